/*
 * Runs the online match attempts of a level popup, from the two stake buttons to the moment the
 * started game goes to the game view. A button passes its match config to onMatchRegister();
 * startController() then runs an attempt through a Controller, whose hooks and notifications come
 * back to the popup through weak pointers. dropController() cuts those ties, both when a game is
 * handed over and when cancelPendingActions() stops an attempt. A timer guards against a
 * registration that never becomes a game. Callbacks are wrapped by whileAlive(), so the popup has
 * to be owned by a shared_ptr before its sections are created.
 */
#include "brisora/ui/widgets/carousel/HeadToHeadLevelPopupWidget.h"

#include <functional>
#include <string>
#include <utility>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/carousel/detail/StakesText.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/lobby/MatchingWidget.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Align.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace brisora::ui::widgets::carousel {

/// The controller of one attempt: its news reaches the popup while the popup lives and has not
/// let the controller go. The popup is held for the length of each hook: a hook that closes the
/// popup's owner (the table of a rematch overlay) does not free the popup under its own steps.
class HeadToHeadLevelPopupWidget::Controller : public gamecontrollers::OnlineGameController {
public:
    // The opponent's name stays fixed for the attempt and is passed back with every hook, so the
    // popup need not remember whom the attempt was for.
    Controller(std::weak_ptr<HeadToHeadLevelPopupWidget> popup, std::shared_ptr<gamesettings::H2HGameSettings> settings,
               std::string opponent)
        : OnlineGameController(std::move(settings)), popup(std::move(popup)), opponentName(std::move(opponent)) {}
    // After this lock() yields null and the hooks do nothing, even if the controller itself lives
    // on in the game view.
    void detach() { popup.reset(); }
    void onMatchJoinFinished() override {
        if (const auto owner = popup.lock()) owner->onControllerMatchJoinFinished(opponentName);
    }
    void onMatchCanceled() override {
        if (const auto owner = popup.lock()) owner->onControllerMatchCanceled(opponentName);
    }
    void onGameStartError() override {
        if (const auto owner = popup.lock()) owner->onControllerGameStartError(opponentName);
    }
    void onH2HChallengeDeclined() override {
        if (const auto owner = popup.lock()) owner->onControllerChallengeDeclined(opponentName);
    }

private:
    std::weak_ptr<HeadToHeadLevelPopupWidget> popup;
    std::string opponentName;
};

/// Watches the controller for the game's start; the popup cuts it when it lets the controller go.
/// The popup is held while it hands the started game over, which may free it (the table of a
/// play-again or rematch overlay gives way to the new game's).
class HeadToHeadLevelPopupWidget::ControllerListener : public gamecontrollers::GameController::NotificationListener {
public:
    explicit ControllerListener(std::weak_ptr<HeadToHeadLevelPopupWidget> popup) : popup(std::move(popup)) {}
    void detach() { popup.reset(); }
    void handle(const std::shared_ptr<gamecontrollers::GameController::Notification>& notification) override {
        const auto owner = popup.lock();
        if (owner == nullptr || notification == nullptr) return;
        nubo::core::logger::Log::i("Notification: " + std::string(doz::utils::enumName(notification->type)));
        // Other notifications are logged and otherwise ignored.
        if (notification->type != nubo::zindo::enums::ZindoNetNotificationType::GameStarted) return;
        // Stored before the call because holdStartedGame() puts this very notification back into
        // the controller's queue.
        last = notification;
        owner->handleGameStarted();
    }
    // Null until a game has started; a listener made for the next attempt begins with null again.
    std::shared_ptr<gamecontrollers::GameController::Notification> last;

private:
    std::weak_ptr<HeadToHeadLevelPopupWidget> popup;
};

namespace {

// The new variation is ignored here, as the callback asks the popup for the current one.
class HeadToHeadVariationListener : public CarouselPopupWidget::VariationChangeListener {
public:
    explicit HeadToHeadVariationListener(std::function<void()> changed) : changed(std::move(changed)) {}
    void variationChanged(nubo::zindo::enums::ZindoVariation) override { changed(); }

private:
    std::function<void()> changed;
};

}  // namespace

// The name serves as a prefix in log messages; the milliseconds are how long input is held back
// after a cancel or a reset.
HeadToHeadLevelPopupWidget::HeadToHeadLevelPopupWidget(std::string name, int64_t inputResetMs)
    : name(std::move(name)), inputResetMs(inputResetMs) {}

// Covers a popup freed without dispose(). The controller and its listener are only detached, and
// the global registrations are removed directly. The task manager and the dispatcher are checked
// for null before use.
HeadToHeadLevelPopupWidget::~HeadToHeadLevelPopupWidget() {
    if (controllerNotificationListener) controllerNotificationListener->detach();
    if (auto* controller = dynamic_cast<Controller*>(gameController.get())) controller->detach();
    if (matchStartTimerTask) {
        if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(matchStartTimerTask);
    }
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (languageChangeListener) dispatcher->removeListener(languageChangeListener);
        if (matchConfigsReceivedListener) dispatcher->removeListener(matchConfigsReceivedListener);
    }
}

void HeadToHeadLevelPopupWidget::createStakeButtons(const std::shared_ptr<doz::graphics::g2d::TextureRegion>& background) {
    btnLow = Utility::createBigButton(global::Zindo::getText("ONLINE_LOW_STAKES"), background);
    btnHigh = Utility::createBigButton(global::Zindo::getText("ONLINE_HIGH_STAKES"), background);
    // Each button is tied to the address of its config field, not to the config's present value,
    // so a click uses whatever updateMatchConfigs() stored last.
    for (auto [button, config] : {std::pair{&btnLow, &matchConfigLow}, std::pair{&btnHigh, &matchConfigHigh}}) {
        // The init-capture copies the pointer, since a structured binding cannot be captured by
        // name in C++17.
        common::GuardedClickListener::on(*button, whileAlive([this, config = config] {
            global::Zindo::playSoundButtonClicked();
            // Without a config for these stakes the click makes its sound but registers nothing.
            if (*config) onMatchRegister(*config);
        }));
        addActor(*button);
    }
    auto feeStyle = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font24,
                                                                                 Utility::createColor(193, 1, 1));
    // These labels show the stakes text written by updateMatchConfigs() and let taps through.
    for (auto* label : {&lblLow, &lblHigh}) {
        *label = doz::scenes::scene2d::ui::Label::create("", feeStyle);
        (*label)->setAlignment(doz::utils::Align::center);
        (*label)->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        addActor(*label);
    }
}

// Needs a popup already owned by a shared_ptr: from a constructor, weakSelf() and whileAlive()
// would capture an empty pointer and no callback would ever run. The matching widget is created
// before setState() so that the reset of the player info reaches it.
void HeadToHeadLevelPopupWidget::createMatchingSection() {
    matchingWidget = lobby::MatchingWidget::create();
    addActor(matchingWidget);
    setState(State::INITIAL);
    controllerNotificationListener = std::make_shared<ControllerListener>(weakSelf());
    variationChangeListener = std::make_shared<HeadToHeadVariationListener>(whileAlive([this] { updateMatchConfigs(); }));
    addVariationChangeListener(variationChangeListener);
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [retranslate = whileAlive([this] { retranslateUI(); })](const events::LanguageChangeEvent&) { retranslate(); });
    matchConfigsReceivedListener = events::LambdaEventListener<events::MatchConfigsReceivedEvent>::create(
        [update = whileAlive([this] { updateMatchConfigs(); })](const events::MatchConfigsReceivedEvent&) { update(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(languageChangeListener);
        dispatcher->addListener(matchConfigsReceivedListener);
    }
}

// A second call does nothing. The base is disposed first, so from then on actions queued with
// runLater() see isDisposed() and skip their work.
void HeadToHeadLevelPopupWidget::dispose() {
    if (isDisposed()) return;
    CarouselPopupWidget::dispose();
    cancelPendingActions();
    // Not redundant: cancelPendingActions() returns early, with the timer still running, when a
    // game has only just started.
    stopMatchStartTimerTask();
    if (variationChangeListener) removeVariationChangeListener(variationChangeListener);
    variationChangeListener = nullptr;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (languageChangeListener) dispatcher->removeListener(languageChangeListener);
        if (matchConfigsReceivedListener) dispatcher->removeListener(matchConfigsReceivedListener);
    }
    // Cleared so that the destructor does not remove them a second time.
    languageChangeListener = nullptr;
    matchConfigsReceivedListener = nullptr;
}

// The field is set first, so that code reached through setDisabled() or layout() already sees the
// new state. Input to the popup is disabled only in MATCHING.
void HeadToHeadLevelPopupWidget::setState(State newState) {
    state = newState;
    if (state == State::INITIAL) setOnlinePlayerInfo(-1, "");
    setDisabled(state == State::MATCHING);
    layout();
}

void HeadToHeadLevelPopupWidget::setOnlinePlayerInfo(int32_t rank, const std::string& playerName) {
    if (matchingWidget) matchingWidget->setOnlinePlayerInfo(rank, playerName);
}

// Runs on a change of variation and when match configs arrive, which can be before the stake
// buttons exist; until then it does nothing. Without a level both configs are cleared, so the
// buttons register nothing. matchConfigsChanged() comes last, when fields and labels agree.
void HeadToHeadLevelPopupWidget::updateMatchConfigs() {
    if (!lblLow) return;
    const auto* level = getLevel();
    if (level == nullptr) {
        matchConfigLow.reset();
        matchConfigHigh.reset();
    } else {
        matchConfigLow = global::Zindo::getH2HConfig(level->id, getVariation(), MatchConfig::StakesType::Low);
        matchConfigHigh = global::Zindo::getH2HConfig(level->id, getVariation(), MatchConfig::StakesType::High);
    }
    lblLow->setText(detail::stakesText(matchConfigLow));
    lblHigh->setText(detail::stakesText(matchConfigHigh));
    matchConfigsChanged();
}

// Returns null, with an error logged, when the config has no variation or no game rules are known
// for it, so the result must be checked before startController().
std::shared_ptr<gamesettings::H2HGameSettings> HeadToHeadLevelPopupWidget::createGameSettings(
    const MatchConfig& config, nubo::core::enums::MatchMakingMode mode) {
    const auto variation = config.getVariation();
    std::shared_ptr<const nubo::zindo::common::GameConfig> rules;
    if (variation) rules = global::Zindo::getGameConfig(*variation);
    if (!rules) {
        nubo::core::logger::Log::e("Cannot find game config. Variation: " +
                                   (variation ? std::string(doz::utils::enumName(*variation)) : std::string("null")));
        return nullptr;
    }
    auto settings = std::make_shared<gamesettings::H2HGameSettings>();
    settings->config = rules;
    settings->matchConfigId = config.mcid;
    settings->matchMakingMode = mode;
    return settings;
}

// The controller is stored and the listener attached before start(), so that news arriving during
// the start is not lost. An earlier attempt has to be let go first, as the assignment neither
// stops nor detaches it.
void HeadToHeadLevelPopupWidget::startController(const std::shared_ptr<gamesettings::H2HGameSettings>& settings,
                                                 const std::string& opponentName) {
    auto controller = std::make_shared<Controller>(weakSelf(), settings, opponentName);
    gameController = controller;
    controller->addNotificationListener(controllerNotificationListener);
    controller->start();
}

// The registration is cleared and the timer stopped first, so that the timeout cannot cancel a
// game that has begun. False means there is no controller, and handOverController() must then not
// be called, since it uses the controller unchecked.
bool HeadToHeadLevelPopupWidget::holdStartedGame() {
    registrationId = 0;
    stopMatchStartTimerTask();
    if (!gameController) {
        nubo::core::logger::Log::w("Null GameController");
        return false;
    }
    gameController->setPauseNotifications(true);
    // The notification goes back into the queue after the pause is set, so it is not used up by
    // this popup.
    gameController->enqueueNotification(controllerNotificationListener->last);
    return true;
}

void HeadToHeadLevelPopupWidget::handOverController() {
    // The game view owns the game from here: the popup lets go of the controller and its
    // listener, so nothing it does later can stop that game.
    auto controller = gameController;
    // Copied before dropController() clears gameController; cancelPendingActions() needs the time
    // later to recognise a game that has just been handed over. The local pointer keeps the
    // controller alive meanwhile.
    handedOverStartMs = controller->timeGameStarted();
    dropController();
    // Comes after the drop because it may lead to this popup being closed, and closing must no
    // longer find a controller to stop.
    global::Zindo::gameStarted(controller);
    InputGuard::delayUserInputAccept(100);
}

// Lets the controller go without stopping it; whether it stops is up to the caller. The detached
// listener is of no further use, so a fresh one is made for the next attempt. The old one takes
// its stored notification with it, so holdStartedGame() has to run before this.
void HeadToHeadLevelPopupWidget::dropController() {
    if (!gameController) return;
    controllerNotificationListener->detach();
    gameController->removeNotificationListener(controllerNotificationListener);
    controllerNotificationListener = std::make_shared<ControllerListener>(weakSelf());
    // gameController is held by its base type, and only the popup's own Controller has a link to
    // cut.
    if (auto* controller = dynamic_cast<Controller*>(gameController.get())) controller->detach();
    gameController = nullptr;
}

bool HeadToHeadLevelPopupWidget::cancelPendingActions() {
    // The game's start, also when its controller has gone to the game view already.
    const int64_t started =
        gameController && gameController->isGameStarted() ? gameController->timeGameStarted() : handedOverStartMs;
    // Zero stands for no started game. Within GAME_STARTED_CLOSE_GUARD_MS of the start the cancel
    // is refused: it returns false and changes nothing. Once that time has passed the cancel goes
    // ahead, though a game already handed over is not stopped, because gameController is null by
    // then.
    if (started != 0) {
        nubo::core::logger::Log::w(name + "::cancelPendingActions. Game already started!");
        if (doz::utils::TimeUtils::millis() - started < GAME_STARTED_CLOSE_GUARD_MS) return false;
    }
    handedOverStartMs = 0;
    if (gameController) {
        auto stopping = gameController;
        // Dropped before stop(), so that hooks fired by the stopping do not reach the popup as if
        // the attempt had failed by itself. The local pointer keeps the controller alive until
        // stop() returns.
        dropController();
        stopping->stop();
    }
    registrationId = 0;
    stopMatchStartTimerTask();
    InputGuard::delayUserInputAccept(inputResetMs);
    return true;
}

// Resets the registration, timer and display but leaves the controller alone; an attempt still
// running has to be cancelled beforehand.
void HeadToHeadLevelPopupWidget::setInitialState() {
    registrationId = 0;
    stopMatchStartTimerTask();
    setState(State::INITIAL);
    InputGuard::delayUserInputAccept(inputResetMs);
}

// The variation lives in a static setting, so a popup that loads it starts with the one saved
// last.
void HeadToHeadLevelPopupWidget::loadSettings() { setVariation(gamesettings::Settings::onlineModeVariation); }

void HeadToHeadLevelPopupWidget::saveSettings() { gamesettings::Settings::onlineModeVariation = getVariation(); }

void HeadToHeadLevelPopupWidget::startMatchStartTimerTask() {
    // At most one timeout is pending; starting again begins the wait anew.
    stopMatchStartTimerTask();
    matchStartTimerTask = runLater(MATCH_START_TIMEOUT, [this] {
        // Forgotten first, so that the stop calls made further on do not try to remove the task
        // that is just running.
        matchStartTimerTask = nullptr;
        // The timeout counts only for the registration still waiting. If the popup and the
        // controller both hold 7, the attempt is given up; if the popup's id is back to 0, or the
        // controller has moved on to 8, nothing happens.
        if (!gameController || registrationId == 0 || gameController->getRegistrationId() != registrationId) return;
        nubo::core::logger::Log::w("Setting initial state. RegistrationID: " + std::to_string(registrationId));
        onMatchStartTimedOut();
    });
}

// Cancelling comes first, as setInitialState() by itself would not stop the controller.
void HeadToHeadLevelPopupWidget::onMatchStartTimedOut() {
    cancelPendingActions();
    setInitialState();
}

// The result is empty while no shared_ptr owns the popup, and also during its destruction.
std::weak_ptr<HeadToHeadLevelPopupWidget> HeadToHeadLevelPopupWidget::weakSelf() {
    return std::static_pointer_cast<HeadToHeadLevelPopupWidget>(weak_from_this().lock());
}

// The callback holds only a weak pointer, so a listener or task stored elsewhere does not keep the
// popup alive. That is also why the steps may capture a bare this: they run only while the lock
// succeeds.
std::function<void()> HeadToHeadLevelPopupWidget::whileAlive(std::function<void()> step) {
    return [popup = weak_from_this(), step = std::move(step)] {
        // Held until the step returns, whatever the step does to the popup's owner.
        if (const auto held = popup.lock()) step();
    };
}

// The returned task is the handle for removing it early. Without a task manager the result is null
// and the action never runs.
std::shared_ptr<nubo::core::common::PeriodicTask> HeadToHeadLevelPopupWidget::runLater(float seconds, std::function<void()> action) {
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return nullptr;
    auto task = std::make_shared<nubo::core::common::PeriodicTask>(
        whileAlive([this, action = std::move(action)] {
            // A popup can be disposed yet still be held by someone, so being alive is not enough.
            if (!isDisposed()) action();
        }),
        seconds);
    tasks->add(task);
    return task;
}

// Does nothing when no timer is set, so it can be called from every path that ends a wait.
void HeadToHeadLevelPopupWidget::stopMatchStartTimerTask() {
    if (!matchStartTimerTask) return;
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(matchStartTimerTask);
    matchStartTimerTask = nullptr;
}

}  // namespace brisora::ui::widgets::carousel
