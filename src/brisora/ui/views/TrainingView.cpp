/*
 * Lets the player set up a training game: a variant, a number of players and a row of seats, from
 * which getPlayerList and getGameSettings derive what the game needs. The widgets mirror the
 * shared Settings::training object, filled from it by loadSettings and retranslateUI. Changes flow
 * back by different routes: variant and player count are stored at once, an edited name goes into
 * the settings in memory, and the seat types are copied when the view is about to hide. Instances
 * have to come from create(), since the callbacks rely on weak_from_this. A focus check driven by
 * draw() triggers a new layout when another seat's name is being edited.
 */
#include "brisora/ui/views/TrainingView.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "brisora/Player.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/detail/PopupStyles.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/lobby/NumberOfPlayersSelector.h"
#include "brisora/ui/widgets/lobby/TrainingPlayerWidget.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::ui::views {

namespace trainingview_detail {

// The players selector of the view: a change shows the seats that take part.
class TrainingPlayersSelector : public widgets::lobby::NumberOfPlayersSelector {
public:
    explicit TrainingPlayersSelector(std::function<void()> changed) : changed(std::move(changed)) {}
    // The test guards against an empty callback, whose call would throw std::bad_function_call.
    void onValueChanged() override {
        if (changed) changed();
    }

private:
    std::function<void()> changed;
};

// A seat of the view: an edited name goes to the view.
class TrainingSeat : public widgets::lobby::TrainingPlayerWidget {
public:
    explicit TrainingSeat(std::function<void()> changed) : changed(std::move(changed)) {}
    void onPlayerNameChanged() override {
        if (changed) changed();
    }

private:
    std::function<void()> changed;
};

// The training settings; defaults when the settings were never loaded.
gamesettings::Settings::TrainingSettings& trainingSettings() {
    // Creates the object on first use and keeps it in Settings::training, so later calls see the
    // same one. The reference is into that shared object: fetch it anew for each use, as it
    // dangles once the pointer is replaced and the old object freed. Fields not set here keep the
    // defaults of TrainingSettings.
    if (gamesettings::Settings::training == nullptr) {
        auto defaults = std::make_shared<gamesettings::Settings::TrainingSettings>();
        defaults->numberOfPlayers = 2;
        defaults->playerTypes = {enums::PlayerType::LocalHuman, enums::PlayerType::LocalBotEasy,
                                 enums::PlayerType::LocalBotMedium, enums::PlayerType::LocalBotHard};
        gamesettings::Settings::training = std::move(defaults);
    }
    return *gamesettings::Settings::training;
}

// A choice of the variant or the number of players is stored at once, as the settings view
// stores its choices: a game that is ended without a pause keeps it.
void storeTrainingChoice(const std::function<void(gamesettings::Settings::TrainingSettings&)>& choose) {
    choose(trainingSettings());
    // Before the settings are loaded the choice stays in memory; saving then would write defaults
    // over what was stored earlier.
    if (gamesettings::Settings::loaded) gamesettings::Settings::save();
}

// The variant selector's listener of the view.
class TrainingVariationListener : public widgets::lobby::VariationSelectorWidget::VariationChangeListener {
public:
    // Writes straight to the shared settings and holds no pointer to the view, so it needs no
    // check that the view is still alive.
    void variationChanged(nubo::zindo::enums::ZindoVariation variation) override {
        storeTrainingChoice([variation](auto& training) { training.variation = variation; });
    }
};

// Indexed by seat; retranslateUI falls back to these keys for a seat without a stored name.
constexpr const char* kDefaultSeatNameKeys[TrainingView::NUM_PLAYERS] = {"PLAYER_ONE_NAME", "PLAYER_TWO_NAME",
                                                                         "PLAYER_THREE_NAME", "PLAYER_FOUR_NAME"};

}  // namespace trainingview_detail

// Repeats nothing if dispose() already ran, thanks to the disposed flag.
TrainingView::~TrainingView() { dispose(); }

// The set-up is a separate step because weak_from_this yields an empty pointer until a shared_ptr
// owns the object; in the constructor the callbacks would be bound to nothing.
std::shared_ptr<TrainingView> TrainingView::create() {
    auto view = std::make_shared<TrainingView>();
    view->initialize();
    return view;
}

// Order matters: the selectors, the seats and the start button must exist before loadSettings,
// setClickListeners and retranslateUI, which dereference them without a null test.
void TrainingView::initialize() {
    createVariationSelector();
    createPlayerCountWidgets();
    createPlayerWidgets();
    createStartGameButton();
    createViewBackButton();
    createViewTitle();
    loadSettings();
    setClickListeners();
    retranslateUI();
    updatePlayerWidgetsVisibility();
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        // weak_from_this gives a pointer to the Actor base, so the callbacks cast it back; the
        // cast is valid because the object is this TrainingView.
        std::weak_ptr<doz::scenes::scene2d::Actor> weakView = weak_from_this();
        auto listener = events::LambdaEventListener<events::LanguageChangeEvent>::create([weakView](const auto&) {
            if (auto view = weakView.lock()) static_cast<TrainingView&>(*view).retranslateUI();
        });
        dispatcher->addListener(listener);
        // Holds the registered listener for its later removal, and asks for the dispatcher again
        // since it may no longer exist then.
        unregisterListener = [listener] {
            if (auto* events = global::Zindo::getEventDispatcher()) events->removeListener(listener);
        };
    }
    pack();
}

void TrainingView::createVariationSelector() {
    variationSelector = widgets::lobby::VariationSelectorWidget::create();
    variationSelector->addVariationChangeListener(std::make_shared<trainingview_detail::TrainingVariationListener>());
    addActor(variationSelector);
}

void TrainingView::createPlayerCountWidgets() {
    auto style = popups::detail::whiteLabelStyle(global::Assets::font38);
    lblPlayers = Label::create(std::string_view(""), style);
    lblPlayers->setAlignment(doz::utils::Align::center);
    lblPlayers->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    lblPlayers->setEllipsis(std::string("..."));
    addActor(lblPlayers);
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = weak_from_this();
    // On a new count the seats are shown or hidden first, then the count is stored. The view is
    // held weakly because it owns the selector that holds this callback.
    numberOfPlayersSelector = std::make_shared<trainingview_detail::TrainingPlayersSelector>([weakView] {
        auto view = weakView.lock();
        if (view == nullptr) return;
        auto& owner = static_cast<TrainingView&>(*view);
        owner.updatePlayerWidgetsVisibility();
        const int32_t count = owner.numberOfPlayersSelector->getValue();
        trainingview_detail::storeTrainingChoice([count](auto& training) { training.numberOfPlayers = count; });
    });
    numberOfPlayersSelector->build();
    addActor(numberOfPlayersSelector);
}

void TrainingView::createPlayerWidgets() {
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = weak_from_this();
    for (int32_t i = 0; i < NUM_PLAYERS; ++i) {
        // The index is captured by value, so the callback still names its own seat after the loop
        // has moved on.
        auto seat = std::make_shared<trainingview_detail::TrainingSeat>([weakView, i] {
            if (auto view = weakView.lock()) static_cast<TrainingView&>(*view).playerNameChanged(i);
        });
        // The first seat is always the person holding the device.
        seat->build(i != 0);
        // Seats 0 and 2 face left, 1 and 3 right. layoutPlayerWidgets uses the same parity to
        // choose the side, so the two must change together.
        seat->setPlayerPosition(i % 2 == 0 ? widgets::lobby::TrainingPlayerWidget::PlayerPosition::LEFT
                                           : widgets::lobby::TrainingPlayerWidget::PlayerPosition::RIGHT);
        playerWidgets[static_cast<size_t>(i)] = seat;
        addActor(seat);
    }
}

void TrainingView::createStartGameButton() {
    auto style = popups::detail::popupButtonStyle(global::Assets::texRedButton, global::Assets::font38);
    btnStartGame = doz::scenes::scene2d::ui::TextButton::create(std::string_view(""), style);
    addActor(btnStartGame);
}

void TrainingView::setClickListeners() {
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = weak_from_this();
    widgets::common::GuardedClickListener::on(btnStartGame, [weakView] {
        auto view = weakView.lock();
        if (view == nullptr) return;
        auto& owner = static_cast<TrainingView&>(*view);
        // Within this code only aboutToShow enables the button again, so it stays off after a
        // start until the view is shown anew.
        owner.btnStartGame->setDisabled(true);
        nubo::core::logger::Log::i("Start Game");
        global::Zindo::playSoundButtonClicked();
        // The locked pointer above keeps the view alive through this call, even if the start makes
        // its owner let go of it.
        owner.onStartGameClicked();
    });
}

// Puts the edited name into the settings in memory, without a save of its own, and then refreshes
// the texts. Clearing the name of index 1 stores an empty string, and the refresh shows the
// PLAYER_TWO_NAME text in its place.
void TrainingView::playerNameChanged(int32_t index) {
    const auto name = playerWidgets[static_cast<size_t>(index)]->getPlayerName();
    nubo::core::logger::Log::d("PlayerName: " + name);
    trainingview_detail::trainingSettings().playerNames[static_cast<size_t>(index)] = name;
    retranslateUI();
}

// Copies seat types, variant and count into the widgets; the names are left to retranslateUI. The
// count is clamped to 1..NUM_PLAYERS, so a stored 0 becomes 1, which keeps later indexing by count
// inside the seat array.
void TrainingView::loadSettings() {
    auto& training = trainingview_detail::trainingSettings();
    for (size_t i = 0; i < playerWidgets.size(); ++i) playerWidgets[i]->setPlayerType(training.playerTypes[i]);
    variationSelector->setSelectedVariation(training.variation);
    // The stored count comes from a file: a value outside the seats shows the nearest count.
    numberOfPlayersSelector->setValue(std::clamp(training.numberOfPlayers, 1, NUM_PLAYERS), false);
    // Called outright so that the visible seats match the count whether or not setValue reports a
    // change.
    updatePlayerWidgetsVisibility();
}

// The reverse of loadSettings, in memory. This is where the seat types get back into the settings,
// and a count that was out of range on loading is replaced by the one the selector holds.
void TrainingView::updateSettings() {
    auto& training = trainingview_detail::trainingSettings();
    for (size_t i = 0; i < playerWidgets.size(); ++i) training.playerTypes[i] = playerWidgets[i]->getPlayerType();
    training.variation = variationSelector->getSelectedVariation();
    training.numberOfPlayers = numberOfPlayersSelector->getValue();
}

// Reads the settings again on each showing, so values changed in the meantime replace what the
// widgets still hold.
void TrainingView::aboutToShow() {
    loadSettings();
    btnStartGame->setDisabled(false);
}

void TrainingView::aboutToHide() { updateSettings(); }

void TrainingView::dispose() {
    if (disposed) return;
    disposed = true;
    if (unregisterListener) unregisterListener();
    unregisterListener = nullptr;
    // The null tests matter for an object whose initialize() did not run or did not finish, since
    // the destructor comes through here too.
    for (const auto& seat : playerWidgets) {
        if (seat != nullptr) seat->dispose();
    }
    if (variationSelector != nullptr) variationSelector->dispose();
}

// Finds the first embedded config of the selected variant and returns a copy, which outlives the
// embedded data. The result is null when there is no data, no config list or no match.
std::shared_ptr<const nubo::zindo::common::GameConfig> TrainingView::getGameConfig() const {
    const auto data = global::Zindo::getEmbeddedGameData();
    if (data == nullptr || !data->gameConfigs) return nullptr;
    const auto variation = variationSelector->getSelectedVariation();
    for (const auto& config : *data->gameConfigs) {
        if (config.variation == variation) return std::make_shared<const nubo::zindo::common::GameConfig>(config);
    }
    return nullptr;
}

std::shared_ptr<gamesettings::TrainingGameSettings> TrainingView::getGameSettings() {
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    // May be null, as getGameConfig explains, so a user of the settings has to test it.
    settings->config = getGameConfig();
    return settings;
}

// Takes the first seats up to the chosen count and numbers them from 1: a count of 3 gives ids 1,
// 2 and 3 from seats 0, 1 and 2. Hidden seats are left out although they keep their type and name.
std::vector<std::shared_ptr<Player>> TrainingView::getPlayerList() {
    std::vector<std::shared_ptr<Player>> players;
    const int32_t count = numberOfPlayersSelector->getValue();
    for (int32_t i = 0; i < count; ++i) {
        auto player = std::make_shared<Player>();
        player->id = i + 1;
        player->type = playerWidgets[static_cast<size_t>(i)]->getPlayerType();
        player->name = playerWidgets[static_cast<size_t>(i)]->getPlayerName();
        player->rank = 0;
        players.push_back(std::move(player));
    }
    return players;
}

// A name the player entered survives a language change, while a seat with an empty stored name
// gets the default in the new language. Also serves as the refresh after a name edit.
void TrainingView::retranslateUI() {
    setViewTitleText(global::Zindo::getText("TRAINING_TITLE"));
    lblPlayers->setText(global::Zindo::getText("TRAINING_PLAYERS"));
    btnStartGame->setText(global::Zindo::getText("START_GAME"));
    const auto& names = trainingview_detail::trainingSettings().playerNames;
    for (size_t i = 0; i < playerWidgets.size(); ++i) {
        playerWidgets[i]->setPlayerName(names[i].empty() ? global::Zindo::getText(trainingview_detail::kDefaultSeatNameKeys[i])
                                                         : names[i]);
    }
}

void TrainingView::updatePlayerWidgetsVisibility() {
    const int32_t count = numberOfPlayersSelector->getValue();
    // With a count of 2, seats 0 and 1 pass the test and seats 2 and 3 are hidden.
    for (int32_t i = 0; i < NUM_PLAYERS; ++i) playerWidgets[static_cast<size_t>(i)]->setVisible(count > i);
}

// Works from the title downwards, each widget taking its y from the one above, so the steps cannot
// be swapped. The y axis points up, hence the subtracted heights. The start button is the
// exception, placed 50 units above the bottom edge.
void TrainingView::layout() {
    ZindoView::layout();
    const float sx = getWidth() / getPrefWidth();
    const float sy = getHeight() / getPrefHeight();

    // In a view wider than preferred the selector stops growing at 92 percent of the preferred
    // width; in a narrower one it shrinks along.
    const float selectorWidth = std::min(getPrefWidth(), getWidth()) * 0.92f;
    const float selectorHeight = Utility::scaledHeight(*variationSelector, selectorWidth);
    variationSelector->setSize(selectorWidth, selectorHeight);
    variationSelector->setPosition(getWidth() / 2 - selectorWidth / 2, getViewTitleY() - selectorHeight - 8 * sy);

    lblPlayers->setSize(getWidth(), 40 * sy);
    lblPlayers->setPosition(0, variationSelector->getY() - lblPlayers->getHeight() - 16 * sy);

    auto& selector = *numberOfPlayersSelector;
    selector.setSize(selector.getPrefWidth() * 1.2f * sx, selector.getPrefHeight() * 1.2f * sy);
    selector.setPosition(getWidth() / 2 - selector.getWidth() / 2, lblPlayers->getY() - selector.getHeight() - 4 * sy);

    btnStartGame->setSize(btnStartGame->getPrefWidth() * sx, btnStartGame->getPrefHeight() * sy);
    btnStartGame->setPosition(getWidth() / 2 - btnStartGame->getWidth() / 2, 50 * sy);
    Utility::setTextOffsetsY(btnStartGame->getStyle().get(), 4 * sy, 3 * sy);

    // Has to follow the placing of the players selector, whose y is the starting point for the
    // seats.
    layoutPlayerWidgets(sx, sy);

    // The seats are missing from this list on purpose: their visibility follows the player count
    // in updatePlayerWidgetsVisibility.
    setViewTitleVisible(true);
    variationSelector->setVisible(true);
    lblPlayers->setVisible(true);
    selector.setVisible(true);
    btnStartGame->setVisible(true);
}

void TrainingView::layoutPlayerWidgets(float sx, float sy) {
    // Becomes the height of the tallest seat, so the row steps below suit them all.
    float h = 0;
    for (const auto& seat : playerWidgets) {
        seat->setSize(seat->getPrefWidth() * sx, seat->getPrefHeight() * sy);
        h = std::max(h, seat->getHeight());
    }
    const bool portrait = global::Zindo::getOrientation() == doz::Input::Orientation::Portrait;
    const float selectorY = numberOfPlayersSelector->getY();
    if (portrait) {
        // The first seat stands right under the selector, whose lower part its box would
        // otherwise cover and take the taps of; each next one 0.55 of a seat lower.
        float y = selectorY - 20 * sy - h + 0.55f * h;
        // The start value includes 0.55 h because the loop subtracts it before placing. With sy 1,
        // h 100 and selectorY 500, y starts at 435 and the seats land at 380, 325, 270 and 215.
        // Neighbours overlap in height but stand on opposite sides; seats on one side are 1.1 h
        // apart.
        for (size_t i = 0; i < playerWidgets.size(); ++i) {
            auto& seat = *playerWidgets[i];
            y -= 0.55f * h;
            seat.setPosition(i % 2 == 0 ? 20 * sx : getWidth() - seat.getWidth() - 20 * sx, y);
            seat.layout();
        }
        return;
    }
    // Seats stand in pairs around the middle, and y drops only at an even index. With sy 1, h 100
    // and selectorY 500, seats 0 and 1 share y 350 and seats 2 and 3 share 240.
    float y = selectorY - 40 * sy;
    for (size_t i = 0; i < playerWidgets.size(); ++i) {
        auto& seat = *playerWidgets[i];
        if (i % 2 == 0) y -= 1.1f * h;
        seat.setPosition(i % 2 == 0 ? getWidth() / 2 - 20 * sx - seat.getWidth() : getWidth() / 2 + 20 * sx, y);
        seat.layout();
    }
}

// Serves as the per-frame hook. The check runs after the drawing, so a layout it asks for shows in
// a later frame.
void TrainingView::draw(doz::graphics::g2d::Batch& batch, float parentAlpha) {
    ZindoView::draw(batch, parentAlpha);
    update();
}

// Does its work on one call in FOCUS_CHECK_FRAMES: were that 10, nine calls would return here and
// the tenth would reset the counter and check.
void TrainingView::update() {
    if (++frameCounter < FOCUS_CHECK_FRAMES) return;
    frameCounter = 0;
    // Stays null when the view has no stage or the focus is outside the seats' name fields, which
    // counts as a state of its own.
    const doz::scenes::scene2d::Actor* focused = nullptr;
    if (auto* stage = getStage()) {
        const auto* focus = stage->getKeyboardFocus();
        for (const auto& seat : playerWidgets) {
            // Compares addresses, so the field is first cast to the Actor base that the stage
            // hands out. What is kept is the seat, not its text field.
            if (focus != nullptr && focus == static_cast<const doz::scenes::scene2d::Actor*>(&seat->getTextField())) focused = seat.get();
        }
    }
    // Invalidates on a change alone, which spares a new layout at every check. Moving from seat 0
    // to seat 1 between two checks causes one, and leaving the fields causes another.
    if (focused != focusedSeat) {
        focusedSeat = focused;
        invalidate();
    }
}

}  // namespace brisora::ui::views
