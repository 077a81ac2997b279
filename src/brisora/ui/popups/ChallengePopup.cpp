/*
 * Builds the actors of a challenge popup once in the constructor, fills their translated texts in
 * a separate step that runs again on a language change, and places them by proportion in layout().
 * The copied challenge data steers all three: isAsync decides whether a name label exists,
 * closeButtonOnly which texts and buttons show. Taps go to the virtual hooks. The bottom note
 * stays outside the actor tree until its first text arrives, then lifts everything above it. The
 * language listener holds a raw pointer to the popup, so dispose() must unregister it before the
 * popup goes.
 */
#include "brisora/ui/popups/ChallengePopup.h"

#include <algorithm>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/detail/PersonName.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace challengepopupdetail {
std::shared_ptr<doz::scenes::scene2d::ui::Label> centredLabel(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font,
                                                              const doz::graphics::Color& color,
                                                              const std::string& text = "") {
    using doz::scenes::scene2d::ui::Label;
    // Each label gets a style of its own, so a later change to one label's style, such as the
    // bottom note's background, leaves the others as they are.
    auto label = Label::create(text, std::make_shared<Label::LabelStyle>(font, color));
    label->setAlignment(doz::utils::Align::center);
    // Taps pass through the text to whatever lies beneath it.
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

/// A button whose face is the region itself, with the three tints.
std::shared_ptr<doz::scenes::scene2d::ui::TextButton> regionButton(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    using doz::scenes::scene2d::ui::TextButton;
    auto style = std::make_shared<TextButton::TextButtonStyle>();
    style->font = global::Assets::font32;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 4, 3);
    // One region gives all four faces: the plain drawable for up, and tinted variants of it for
    // over, down and disabled.
    auto up = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region);
    style->up = up;
    style->over = up->tint(Utility::TINT_COLOR_OVER);
    style->down = up->tint(Utility::TINT_COLOR_DOWN);
    style->disabled = up->tint(Utility::TINT_COLOR_DISABLED);
    return TextButton::create("", style);
}

// Strips plain spaces only, so tabs and line breaks stay. For "  a b " the first kept index is 2
// and the last 4, so 3 characters remain: "a b". Empty or all-blank text returns early, before
// npos could enter the length calculation.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace challengepopupdetail

ChallengePopup::ChallengePopup(Data challenge) : data(std::move(challenge)) {
    using doz::graphics::Color;
    using doz::scenes::scene2d::ui::Image;
    using global::Assets;
    using nubo::zindo::enums::ZindoVariation;
    namespace cp = challengepopupdetail;
    const auto& headers = Assets::texChallengeBackgroundRank;
    // A negative rank, or one equal to or above the number of headers, falls back to header 0, so
    // the list needs at least one entry.
    const size_t rank = data.challengerRank >= 0 && static_cast<size_t>(data.challengerRank) < headers.size()
                            ? static_cast<size_t>(data.challengerRank)
                            : 0;
    imgHeader = Image::create(headers.at(rank));
    addActor(imgHeader);
    // With isAsync the name label stays null, and so does what getPlayerLabel() returns; layout()
    // tests the same flag before touching it.
    if (!data.isAsync) {
        lblPlayer = cp::centredLabel(Assets::font24, Color::YELLOW, data.challengerName);
        addActor(lblPlayer);
    }
    lblSubtitle = cp::centredLabel(Assets::font24, Color::WHITE);
    // The async subtitle wraps over a tall area of the header; otherwise it is a single line,
    // shrunk to fit in layout().
    lblSubtitle->setWrap(data.isAsync);
    addActor(lblSubtitle);
    // The nine-patch keeps its borders unstretched while layout() gives the frame whatever height
    // the header leaves.
    imgFrame = Image::create(std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texPopup315x288, 40, 50, 40, 60));
    addActor(imgFrame);
    imgVariation = Image::create(data.variation == ZindoVariation::American   ? Assets::texBtnZindoAmerican
                                 : data.variation == ZindoVariation::Standard ? Assets::texBtnZindoStandard
                                                                               : Assets::texBtnZindoMaxi);
    addActor(imgVariation);
    lblStakesType = cp::centredLabel(Assets::font32, Color::WHITE);
    addActor(lblStakesType);
    lblStakesRange = cp::centredLabel(Assets::font32, Color::WHITE, data.stakesString);
    addActor(lblStakesRange);
    btnAccept = cp::regionButton(Assets::texGreenButton);
    btnAccept->setVisible(!data.closeButtonOnly);
    addActor(btnAccept);
    btnReject = cp::regionButton(Assets::texRedButton);
    addActor(btnReject);
    lblBottomNote = cp::centredLabel(data.isAsync ? Assets::font24 : Assets::font32, Color::WHITE);
    lblBottomNote->getStyle()->background = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texRoundedRectBlack, 10, 10, 10, 10));
    lblBottomNote->setWrap(true);
    // Visibility doubles as the "has a note" flag: setBottomNote() reads it to add the label once,
    // and layout() to reserve room for it.
    lblBottomNote->setVisible(false);

    // The hooks are virtual and called at tap time, so a subclass's override runs although the
    // wiring happens in this constructor.
    widgets::common::GuardedClickListener::on(btnAccept, [this] { onAccept(); });
    widgets::common::GuardedClickListener::on(btnReject, [this] { onReject(); });
    languageChangeListener =
        events::LambdaEventListener<events::LanguageChangeEvent>::create([this](const auto&) { retranslateUI(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);
    // Must follow the creation of the labels and buttons, which it dereferences without checks.
    retranslateUI();
}

// A subclass's part is already destroyed here, so only this class's dispose() can run; the
// qualified name makes that plain.
ChallengePopup::~ChallengePopup() { ChallengePopup::dispose(); }

void ChallengePopup::retranslateUI() {
    using global::Zindo;
    using StakesType = nubo::zindo::common::MatchConfig::StakesType;
    if (data.closeButtonOnly) {
        lblSubtitle->setText(Zindo::getFormattedText("ASYNC_CHALLENGE_RECEIVED", data.challengerName));
        btnReject->setText(Zindo::getText("CLOSE"));
    } else {
        // The name is formatted as empty because it has its own label; trimming removes the space
        // left where it would stand, so " wants to play" becomes "wants to play".
        lblSubtitle->setText(challengepopupdetail::trimmed(Zindo::getFormattedText("X_WANTS_TO_PLAY", std::string())));
        btnAccept->setText(Zindo::getText("ACCEPT"));
        btnReject->setText(Zindo::getText("REJECT"));
    }
    switch (data.stakesType) {
        case StakesType::Low: lblStakesType->setText(Zindo::getText("ONLINE_LOW_STAKES")); break;
        case StakesType::High: lblStakesType->setText(Zindo::getText("ONLINE_HIGH_STAKES")); break;
        // An unknown value keeps the label's present text, which is empty after construction, and
        // logs the number.
        default:
            nubo::core::logger::Log::e("Unknown stakes type: " + std::to_string(static_cast<int>(data.stakesType)));
            break;
    }
}

void ChallengePopup::setBottomNote(const std::string& text) {
    lblBottomNote->setText(text);
    if (!lblBottomNote->isVisible()) {
        lblBottomNote->setVisible(true);
        // Added last, the note is drawn over the actors added before it.
        addActor(lblBottomNote);
    }
    invalidate();
    // Laying out directly makes the new positions hold as soon as this call returns.
    layout();
}

void ChallengePopup::aboutToShow() { global::Zindo::playSoundReceivedWithBuddyMatchRequest(); }

void ChallengePopup::dispose() {
    ZindoPopup::dispose();
    // An explicit dispose() is followed by the destructor's; the null listener marks the removal
    // as done.
    if (languageChangeListener == nullptr) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->removeListener(languageChangeListener);
    languageChangeListener.reset();
}

void ChallengePopup::layout() {
    ZindoPopup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    const float sx = width / 520;
    const float sy = height / 420;
    float lift = 0;
    if (lblBottomNote->isVisible()) {
        // A wrapping label's preferred height depends on its width, so the width is set first.
        lblBottomNote->setWidth(0.9f * width);
        const float noteHeight = lblBottomNote->getPrefHeight();
        lblBottomNote->setBounds(width / 2 - 0.45f * width, 0, 0.9f * width, noteHeight);
        // The content overlaps the note's top by 15 design units: at full size a note 60 high
        // gives a lift of 45.
        lift = lblBottomNote->getTop() - 15 * sy;
    }
    const float headerWidth = 0.96f * width;
    const float headerHeight = Utility::scaledHeight(*imgHeader, headerWidth);
    imgHeader->setBounds(width / 2 - headerWidth / 2, height - headerHeight + lift, headerWidth, headerHeight);
    // The frame's top ends 30 design units above the header's lower edge, so the two overlap
    // without a gap.
    imgFrame->setBounds(0, lift, width, height - headerHeight + 30 * sy);
    const float headerY = imgHeader->getY();
    if (data.isAsync) {
        lblSubtitle->setBounds(144 * sx, headerY + 0.26f * headerHeight, 0.67f * headerWidth, 0.62f * headerHeight);
    } else {
        const float labelWidth = 0.68f * headerWidth;
        const float labelHeight = 0.25f * headerHeight;
        lblPlayer->setBounds(140 * sx, headerY + 0.57f * headerHeight, labelWidth, labelHeight);
        widgets::common::detail::fitPersonName(lblPlayer);  // a long name stays readable, then is cut
        // The subtitle sits directly under the name: the name spans 0.57 to 0.82 of the header's
        // height, the subtitle 0.32 to 0.57.
        lblSubtitle->setBounds(140 * sx, headerY + 0.57f * headerHeight - labelHeight, labelWidth, labelHeight);
        Utility::adjustFontScale(lblSubtitle);  // "wants to play with you" is long in some languages
    }
    const float buttonWidth = 0.42f * width;
    // The buttons meet at the middle: at width 520 each is 218.4 wide, accept from 41.6 to 260 and
    // reject from 260 to 478.4. Accept is placed even when hidden, because the variation picture
    // takes its position from it.
    btnAccept->setBounds(width / 2 - buttonWidth, 40 * sy + lift, buttonWidth, 80 * sy);
    btnReject->setBounds(width / 2, 40 * sy + lift, buttonWidth, 80 * sy);
    // A long answer shrinks to the buttons' faces (within their rounded ends), both alike.
    Utility::adjustFontScale(std::vector<std::shared_ptr<doz::scenes::scene2d::ui::TextButton>>{btnAccept, btnReject},
                             buttonWidth - 52 * sx);
    imgVariation->setBounds(btnAccept->getX(), btnAccept->getTop() + 10 * sy, buttonWidth,
                            Utility::scaledHeight(*imgVariation, buttonWidth));
    lblStakesRange->setBounds(btnReject->getX(), btnReject->getTop() + 30 * sy, buttonWidth, 50 * sy);
    lblStakesType->setBounds(btnReject->getX(), lblStakesRange->getTop(), buttonWidth, 50 * sy);
    Utility::adjustFontScale(lblStakesRange);
    Utility::adjustFontScale(lblStakesType);
    // Centring the lone close button comes last, because the stakes labels take their x from its
    // right-hand position and must stay in that column.
    if (data.closeButtonOnly) btnReject->setX(width / 2 - buttonWidth / 2);
}

}  // namespace brisora::ui::popups
