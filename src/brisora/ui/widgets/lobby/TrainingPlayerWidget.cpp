/*
 * Builds and updates one seat from its type, side and name. build creates the children and
 * listeners; after that setPlayerType drives title, picture and button colours and finishes with a
 * layout pass. Names enter trimmed through setPlayerName, and when the field loses keyboard focus
 * the edited text is compared with that stored name to decide whether onPlayerNameChanged runs.
 * Several listeners capture the seat by raw pointer, so the language listener has to leave the
 * global dispatcher before the seat is gone, which dispose does.
 */
#include "brisora/ui/widgets/lobby/TrainingPlayerWidget.h"

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/carousel/detail/LobbyClickListener.h"
#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/FocusListener.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::lobby {

/// Trims the name on every focus event and tells the seat of a keyboard focus loss.
class TrainingPlayerWidget::NameFocusListener : public doz::scenes::scene2d::utils::FocusListener {
public:
    // Keeps a plain reference: the listener hangs on the seat's own field, so a shared pointer
    // back to the seat would close an ownership cycle.
    explicit NameFocusListener(TrainingPlayerWidget& seat) : seat(seat) {}
    bool handle(doz::scenes::scene2d::Event& event) override {
        auto* focus = dynamic_cast<FocusEvent*>(&event);
        // The cast gives null for other kinds of event, which go straight to the base class.
        if (focus != nullptr) {
            seat.txtName->setText(trimName(seat.txtName->getText()));
            if (focus->getType() == FocusEvent::Type::keyboard && !focus->isFocused()) seat.nameFocusChanged(false);
        }
        return FocusListener::handle(event);
    }

private:
    TrainingPlayerWidget& seat;
};

namespace {

using enums::PlayerType;

// Gives null for a type that has no seat title; retranslateUI then keeps the text already shown.
const char* seatTitleKey(PlayerType type) {
    switch (type) {
        case PlayerType::LocalHuman: return "PLAYER_TYPE_HUMAN";
        case PlayerType::LocalBotEasy: return "PLAYER_TYPE_BOT_EASY";
        case PlayerType::LocalBotMedium: return "PLAYER_TYPE_BOT_MEDIUM";
        case PlayerType::LocalBotHard: return "PLAYER_TYPE_BOT_HARD";
        default: return nullptr;
    }
}

// Gives null for a type outside the four seat types, in which case setPlayerType leaves the old
// picture in place.
std::shared_ptr<doz::graphics::g2d::TextureRegion> seatPicture(PlayerType type) {
    switch (type) {
        case PlayerType::LocalHuman: return global::Assets::texPlayerHuman;
        case PlayerType::LocalBotEasy: return global::Assets::texPlayerBotEasy;
        case PlayerType::LocalBotMedium: return global::Assets::texPlayerBotMedium;
        case PlayerType::LocalBotHard: return global::Assets::texPlayerBotHard;
        default: return nullptr;
    }
}

// Four taps lead from human through easy, medium and hard back to human. A type outside this cycle
// maps to itself, so a tap does not change it.
PlayerType nextSeatType(PlayerType type) {
    switch (type) {
        case PlayerType::LocalHuman: return PlayerType::LocalBotEasy;
        case PlayerType::LocalBotEasy: return PlayerType::LocalBotMedium;
        case PlayerType::LocalBotMedium: return PlayerType::LocalBotHard;
        case PlayerType::LocalBotHard: return PlayerType::LocalHuman;
        default: return type;
    }
}

}  // namespace

TrainingPlayerWidget::TrainingPlayerWidget() = default;

// A virtual call from a destructor runs this class's dispose, not an override in a derived class.
TrainingPlayerWidget::~TrainingPlayerWidget() { dispose(); }

// Construction alone leaves the child pointers null, and most methods use them unchecked. A
// derived class is not made here, so whoever constructs one calls build itself before anything
// else.
std::shared_ptr<TrainingPlayerWidget> TrainingPlayerWidget::create(bool canChangeType) {
    auto seat = std::make_shared<TrainingPlayerWidget>();
    seat->build(canChangeType);
    return seat;
}

// Moves both ends inward past bytes up to the space character: for " Ann " start stops at 1 and
// end at 4, giving "Ann". Text of blanks only ends with start equal to end and yields an empty
// string. The unsigned cast matters where char is signed, since bytes of non-ASCII UTF-8 letters
// would be negative there and be cut off as blanks.
std::string TrainingPlayerWidget::trimName(const std::string& name) {
    size_t start = 0;
    size_t end = name.size();
    while (start < end && static_cast<unsigned char>(name[start]) <= ' ') ++start;
    while (end > start && static_cast<unsigned char>(name[end - 1]) <= ' ') --end;
    return name.substr(start, end - start);
}

void TrainingPlayerWidget::build(bool canChangeType) {
    // A private copy of the region, because setPlayerPosition flips it in place; flipping the
    // shared asset would mirror the bar for its other users too.
    nameBarRegion = std::make_shared<doz::graphics::g2d::TextureRegion>(*global::Assets::texPlayerNameBar);
    imgNameBar = doz::scenes::scene2d::ui::Image::create(nameBarRegion);
    imgNameBar->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgNameBar);
    btnPlayer = doz::scenes::scene2d::ui::ImageButton::create(
        std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>());
    // Fills the still empty style, so btnPlayer has to exist by now.
    restyleButton();
    addActor(btnPlayer);
    imgPlayer = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texPlayerHuman));
    // The picture lies over the button and must let taps through to it.
    imgPlayer->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgPlayer);
    lblTitle = doz::scenes::scene2d::ui::Label::create(
        "", std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE));
    lblTitle->setAlignment(doz::utils::Align::center);
    lblTitle->setEllipsis(true);
    lblTitle->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblTitle);
    auto fieldStyle = std::make_shared<doz::scenes::scene2d::ui::TextField::TextFieldStyle>(
        global::Assets::font32, doz::graphics::Color::WHITE,
        std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texTextCursor),
        std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texTextSelection), nullptr);
    txtName = doz::scenes::scene2d::ui::TextField::create("", fieldStyle);
    txtName->setAlignment(doz::utils::Align::center);
    txtName->setMaxLength(MAX_NAME_LENGTH);
    addActor(txtName);
    imgPencil = doz::scenes::scene2d::ui::Image::create(global::Assets::texPencil);
    imgPencil->addListener(detail::LobbyClickListener::create([this] {
        if (!InputGuard::canAcceptUserInput()) return;
        // The stage is null while the seat is not part of one. Focus is set in code here rather
        // than by a tap on the field, so the on-screen keyboard is requested separately.
        if (auto* stage = getStage()) stage->setKeyboardFocus(txtName.get());
        if (doz::Doz::input != nullptr) doz::Doz::input->setOnscreenKeyboardVisible(true);
    }));
    addActor(imgPencil);
    setPlayerPosition(PlayerPosition::LEFT);
    // The member keeps the same listener object that is registered, as dispose needs it for the
    // removal.
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const events::LanguageChangeEvent&) { retranslateUI(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);
    retranslateUI();
    // Takes the preferred size, 456.7 × 154. It follows the creation of the children because
    // layout dereferences all of them.
    pack();
    if (canChangeType) {
        btnPlayer->addListener(detail::LobbyClickListener::create([this] {
            if (InputGuard::canAcceptUserInput(btnPlayer.get())) setPlayerType(nextSeatType(playerType));
        }));
    } else {
        // A fixed seat gets no click listener. It looks like any other seat, since restyleButton
        // uses the same drawable for the normal and the disabled state.
        btnPlayer->setDisabled(true);
    }
    txtName->addListener(std::make_shared<NameFocusListener>(*this));
}

// May run more than once: the pointer is cleared at the end, so the later call from the destructor
// finds nothing to remove.
void TrainingPlayerWidget::dispose() {
    if (auto* dispatcher = global::Zindo::getEventDispatcher(); dispatcher != nullptr && languageChangeListener) {
        dispatcher->removeListener(languageChangeListener);
    }
    languageChangeListener = nullptr;
}

bool TrainingPlayerWidget::isNameBarMirrored() const { return nameBarRegion && nameBarRegion->isFlipX(); }

void TrainingPlayerWidget::setPlayerPosition(PlayerPosition position) {
    playerPosition = position;
    const bool mirror = position == PlayerPosition::RIGHT;
    // flip toggles rather than sets, so it runs only when the state differs; otherwise setting
    // RIGHT twice would turn the bar back.
    if (nameBarRegion && nameBarRegion->isFlipX() != mirror) nameBarRegion->flip(true, false);
}

// The type is stored first because retranslateUI and restyleButton read the member. layout comes
// last so that the new title gets its font scale.
void TrainingPlayerWidget::setPlayerType(PlayerType type) {
    playerType = type;
    retranslateUI();
    if (const auto picture = seatPicture(type)) {
        // Swaps the region inside the existing drawable; build gave the image a
        // TextureRegionDrawable of its own for this.
        if (auto* drawable = dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(imgPlayer->getDrawable().get())) {
            drawable->setRegion(picture);
        }
    }
    restyleButton();
    layout();
}

// Changes the button's own style object in place: blue for the human, red for every other type.
// The hover and pressed tints derive from the chosen texture, so they are remade with it.
void TrainingPlayerWidget::restyleButton() {
    const auto& texture = playerType == PlayerType::LocalHuman ? global::Assets::texBtnPlayerBlue : global::Assets::texBtnPlayerRed;
    auto drawable = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(texture);
    auto& style = *btnPlayer->getStyle();
    style.imageUp = drawable;
    style.imageDisabled = drawable;
    style.imageOver = drawable->tint(Utility::TINT_COLOR_OVER);
    style.imageDown = drawable->tint(Utility::TINT_COLOR_DOWN);
}

void TrainingPlayerWidget::setPlayerName(const std::string& name) {
    originalPlayerName = trimName(name);
    txtName->setText(*originalPlayerName);
}

// Trims again because the field can still hold blanks at its ends while the user is typing.
std::string TrainingPlayerWidget::getPlayerName() const { return trimName(txtName->getText()); }

// With "Ann" set, leaving the field at "Ann " reports nothing, while "Bob" does. If no name was
// ever set, each loss of focus reports. The remembered name is not updated here, so "Bob" is
// reported again at the next loss unless setPlayerName has run in between.
void TrainingPlayerWidget::nameFocusChanged(bool focused) {
    if (focused) return;
    if (!originalPlayerName || getPlayerName() != *originalPlayerName) onPlayerNameChanged();
}

void TrainingPlayerWidget::retranslateUI() {
    if (const char* key = seatTitleKey(playerType)) lblTitle->setText(global::Zindo::getText(key));
}

void TrainingPlayerWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    // The numbers below are design units, and the axes scale independently. At a width of 913.4 sx
    // is 2, so a right seat's button starts at 656 instead of 328.
    const float sx = getWidth() / DESIGN_WIDTH;
    const float sy = getHeight() / DESIGN_HEIGHT;
    const bool left = playerPosition == PlayerPosition::LEFT;
    Utility::setImageButtonSize(*btnPlayer, 128.7f * sx, 128.7f * sy);
    btnPlayer->setPosition((left ? 0.0f : 328.0f) * sx, 0);
    // Bar and button overlap by almost 19 design units: on the left the bar starts at 110 while
    // the button ends at 128.7.
    imgNameBar->setBounds((left ? 110.0f : 0.0f) * sx, 12 * sy, 346.5f * sx, 103.5f * sy);
    imgPlayer->setBounds((left ? 34.0f : 362.0f) * sx, 38 * sy, 60 * sx, 60 * sy);
    txtName->setBounds((left ? 112.0f : 64.0f) * sx, 52 * sy, 280 * sx, 40 * sy);
    lblTitle->setBounds((left ? 0.0f : 328.0f) * sx, 114 * sy, 120 * sx, 40 * sy);
    Utility::adjustFontScale(lblTitle);  // "Human" is long in some languages: smaller, not cut
    // The pencil sits just beyond the field: on the left the field ends at 392 and the pencil
    // starts at 395; on the right it ends at 61, before the field at 64.
    imgPencil->setBounds((left ? 395.0f : 36.0f) * sx, 55 * sy, 25 * sx, 31 * sy);
}

}  // namespace brisora::ui::widgets::lobby
