// The main screen's games: training, nearby and bet games started into the game view, online
// games handed over when they started, and the questions about running games that the facade and
// the platform's messages ask.

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamecontrollers/TrainingGameController.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/ChallengePopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/views/NearbyView.h"
#include "brisora/ui/views/TrainingView.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/MatchCanceledNotification.h"
#include "nubo/core/p2p/P2PConnection.h"
#include "nubo/zindo/enums/ZindoNetNotificationType.h"
#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace brisora::ui::screens {

namespace mainscreen_games {

void logEvent(const std::string& name) {
    if (auto helper = global::Zindo::getPlatformHelper()) helper->logEvent(name);
}

// The game view of the main screen: a finished game lets held-back popups through, the
// instructions and settings buttons lead to their views, and the last table closed goes home.
class MainScreenGameView : public views::GameView {
public:
    explicit MainScreenGameView(MainScreen& screen) : screen(screen) {}
    void onGameFinished() override { screen.gameFinished(); }
    void onShowInstructions() override {
        logEvent("click_instructions");
        screen.setActiveView(screen.getViews().instructions);
    }
    void onShowSettings() override {
        logEvent("click_settings");
        screen.setActiveView(screen.getViews().settings);
    }
    void onClose() override { screen.setActiveView(screen.getViews().mainMenu); }

private:
    MainScreen& screen;
};

// The training view of the main screen: its start button starts the game it sets up.
class MainScreenTrainingView : public views::TrainingView {
public:
    explicit MainScreenTrainingView(MainScreen& screen) : screen(screen) {}
    void onStartGameClicked() override { screen.startTrainingGame(); }

private:
    MainScreen& screen;
};

// Bet and nearby games start on the server or between phones; the screen learns of a failed start
// through the controller and of a started game through its GameStarted notification.
struct StartHooks {
    std::weak_ptr<bool> alive;
    std::function<void()> failed;
};

class MainScreenOnlineGameController : public gamecontrollers::OnlineGameController {
public:
    MainScreenOnlineGameController(std::shared_ptr<gamesettings::BetGameSettings> settings, StartHooks hooks)
        : OnlineGameController(std::move(settings)), hooks(std::move(hooks)) {}
    void onGameStartError() override {
        if (!hooks.alive.expired() && hooks.failed) hooks.failed();
    }

private:
    StartHooks hooks;
};

class MainScreenNearbyGameController : public gamecontrollers::NearbyGameController {
public:
    using Rematch = std::function<std::shared_ptr<gamecontrollers::NearbyGameController>(
        std::shared_ptr<gamesettings::NearbyGameSettings>, gamecontrollers::GameController::PlayerList)>;

    MainScreenNearbyGameController(std::shared_ptr<gamesettings::NearbyGameSettings> settings,
                                   gamecontrollers::GameController::PlayerList players, StartHooks hooks, Rematch rematch)
        : NearbyGameController(std::move(settings), std::move(players)), hooks(std::move(hooks)), rematch(std::move(rematch)) {}
    void onGameStartError() override {
        if (!hooks.alive.expired() && hooks.failed) hooks.failed();
    }
    // A rematch is started by the screen like any nearby game, so that it reaches the game view.
    std::shared_ptr<gamecontrollers::NearbyGameController> startNearbyGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings,
                                                                          PlayerList players) override {
        if (hooks.alive.expired() || !rematch) return NearbyGameController::startNearbyGame(std::move(settings), std::move(players));
        return rematch(std::move(settings), std::move(players));
    }

private:
    StartHooks hooks;
    Rematch rematch;
};

// Waits for the game to start, then puts it into the game view. It stays registered for the rest
// of the game and ignores everything else; it holds the controller weakly (the controller holds
// it).
class GameStartListener : public gamecontrollers::GameController::NotificationListener {
public:
    GameStartListener(std::weak_ptr<bool> alive, std::function<void(const std::shared_ptr<gamecontrollers::GameController>&)> started,
                      std::weak_ptr<gamecontrollers::GameController> controller)
        : alive(std::move(alive)), started(std::move(started)), controller(std::move(controller)) {}
    void handle(const std::shared_ptr<gamecontrollers::GameController::Notification>& notification) override {
        if (notification == nullptr || notification->type != nubo::zindo::enums::ZindoNetNotificationType::GameStarted) return;
        auto game = controller.lock();
        if (game == nullptr || alive.expired()) return;
        started(game);
    }

private:
    std::weak_ptr<bool> alive;
    std::function<void(const std::shared_ptr<gamecontrollers::GameController>&)> started;
    std::weak_ptr<gamecontrollers::GameController> controller;
};

}  // namespace mainscreen_games

void MainScreen::createGameViews(Views& made) {
    auto game = std::make_shared<mainscreen_games::MainScreenGameView>(*this);
    game->initialize();
    made.game = game;
    auto training = std::make_shared<mainscreen_games::MainScreenTrainingView>(*this);
    training->initialize();
    made.training = training;
}

views::GameView* MainScreen::getGameView() const { return dynamic_cast<views::GameView*>(views.game.get()); }

void MainScreen::startTrainingGame() {
    auto* training = dynamic_cast<views::TrainingView*>(views.training.get());
    if (training == nullptr) {
        nubo::core::logger::Log::e("StartTrainingGame. No training view");
        return;
    }
    startTrainingGame(training->getGameSettings(), training->getPlayerList());
}

void MainScreen::startTrainingGame(std::shared_ptr<gamesettings::TrainingGameSettings> settings, PlayerList players) {
    auto* game = getGameView();
    if (game == nullptr) {
        nubo::core::logger::Log::e("StartTrainingGame. No game view");
        return;
    }
    auto controller = std::make_shared<gamecontrollers::TrainingGameController>(std::move(settings), std::move(players));
    game->clearGames();
    game->setGameSwitchVisible(false);
    game->setGame(controller);
    controller->start();
    setActiveView(views.game);
}

void MainScreen::showStartedGame(const std::shared_ptr<gamecontrollers::GameController>& controller) {
    auto* game = getGameView();
    if (game == nullptr) return;
    InputGuard::delayUserInputAccept(500);
    game->clearGames();
    game->setGameSwitchVisible(false);
    game->setGame(controller);
    setActiveView(views.game);
}

namespace mainscreen_games {

// Disables the view (its own buttons, not its back button) and blocks input while a game is being
// started; a failed start enables it again. A started game's view is enabled again when it is
// next shown (its aboutToShow).
template <typename View>
mainscreen_games::StartHooks startingFrom(const MainScreen::ViewPtr& view, std::weak_ptr<bool> alive) {
    const auto starting = std::dynamic_pointer_cast<View>(view);
    if (starting != nullptr) starting->setDisabled(true);
    InputGuard::delayUserInputAccept(MainScreen::GAME_START_INPUT_BLOCK_MS);
    std::weak_ptr<View> weakView = starting;
    return {std::move(alive), [weakView] {
                InputGuard::delayUserInputAccept(100);
                if (auto failed = weakView.lock()) failed->setDisabled(false);
            }};
}

}  // namespace mainscreen_games

std::shared_ptr<gamecontrollers::NearbyGameController> MainScreen::launchNearbyGame(
    std::shared_ptr<gamesettings::NearbyGameSettings> settings, PlayerList players) {
    auto hooks = mainscreen_games::startingFrom<views::NearbyView>(views.nearby, alive);
    std::weak_ptr<bool> weakAlive = alive;
    auto rematch = [this, weakAlive](std::shared_ptr<gamesettings::NearbyGameSettings> next, PlayerList seats)
        -> std::shared_ptr<gamecontrollers::NearbyGameController> {
        if (weakAlive.expired()) return nullptr;
        return launchNearbyGame(std::move(next), std::move(seats));
    };
    auto controller = std::make_shared<mainscreen_games::MainScreenNearbyGameController>(std::move(settings),
                                                                                         std::move(players), hooks, rematch);
    startGameIntoView(controller, startingNearbyGame);
    return controller;
}

void MainScreen::startGameIntoView(const std::shared_ptr<gamecontrollers::GameController>& controller,
                                   std::shared_ptr<gamecontrollers::GameController>& starting) {
    controller->addNotificationListener(std::make_shared<mainscreen_games::GameStartListener>(
        alive,
        [this, &starting](const auto& game) {
            showStartedGame(game);
            if (starting == game) starting = nullptr;
        },
        controller));
    // Nothing else holds the game until it starts: the screen keeps it (a failed one until the
    // next start, as it reports the failure from inside its own calls).
    starting = controller;
    controller->start();
}

void MainScreen::startBetGame(std::shared_ptr<gamesettings::BetGameSettings> settings) {
    auto hooks = mainscreen_games::startingFrom<views::BetView>(views.bet, alive);
    startGameIntoView(std::make_shared<mainscreen_games::MainScreenOnlineGameController>(std::move(settings), hooks),
                      startingBetGame);
}

void MainScreen::gameStarted(const std::shared_ptr<gamecontrollers::OnlineGameController>& controller) {
    auto* game = getGameView();
    if (game == nullptr || controller == nullptr) return;
    game->setGameSwitchVisible(false);
    game->setGame(controller);
    std::weak_ptr<bool> weakAlive = alive;
    // The switch comes at the next frame, after the caller has returned.
    auto task = std::make_shared<nubo::core::common::PeriodicTask>(
        [this, weakAlive] {
            if (!weakAlive.expired()) setActiveView(views.game);
        },
        0.0f);
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->add(task);
}

void MainScreen::gameFinished() {
    std::weak_ptr<bool> weakAlive = alive;
    auto task = std::make_shared<nubo::core::common::PeriodicTask>(
        [this, weakAlive] {
            if (!weakAlive.expired()) resumeDelayedPopups();
        },
        0.5f);
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->add(task);
}

bool MainScreen::hasActiveGameSession() const {
    const auto* game = getGameView();
    return game != nullptr && !game->getActiveGameSessions(true).empty();
}

bool MainScreen::hasActiveOnlineGameSessions() const {
    const auto* game = getGameView();
    return game != nullptr && game->hasActiveOnlineGameSessions();
}

std::vector<std::string> MainScreen::getActiveGameSessions() const {
    const auto* game = getGameView();
    if (game == nullptr || getActiveView() != game) return {};
    return game->getActiveGameSessions();
}

bool MainScreen::shouldKeepScreenOn() const {
    const auto* game = getGameView();
    return game != nullptr && game->shouldKeepScreenOn();
}

bool MainScreen::handleRematchNotification(const nubo::core::notifications::H2HChallengeReceivedNotification& notification) {
    auto* game = getGameView();
    return game != nullptr && game->handleRematchNotification(notification);
}

bool MainScreen::handleGameResultResponse(nubo::core::general::GameResultResponse& response) {
    auto* game = getGameView();
    return game != nullptr && game->handleGameResultResponse(response);
}

bool MainScreen::isChallengePopupForMatch(const PopupPtr& popup, int64_t matchId) {
    const auto* challenge = dynamic_cast<const popups::ChallengePopup*>(popup.get());
    return challenge != nullptr && challenge->getData().matchId == matchId;
}

void MainScreen::handleMatchCanceledNotification(const nubo::core::notifications::MatchCanceledNotification& notification) {
    const int64_t matchId = notification.matchId;
    std::set<PopupPtr> found;
    if (isChallengePopupForMatch(currentPopup, matchId)) found.insert(currentPopup);
    for (const auto& queued : popupQueue) {
        if (isChallengePopupForMatch(queued.popup, matchId)) found.insert(queued.popup);
    }
    for (const auto& delayed : delayedPopupQueue) {
        if (isChallengePopupForMatch(delayed, matchId)) found.insert(delayed);
    }
    // A waiting popup only leaves its queue; the popup on screen slides out.
    for (const auto& popup : found) hidePopup(popup);
}

bool MainScreen::handleConnected(const std::shared_ptr<nubo::core::p2p::P2PConnection>& connection) {
    auto* game = getGameView();
    if (game != nullptr && game->handleConnected(connection)) {
        nubo::core::logger::Log::e("Connection handled by game view");
        return true;
    }
    if (hasActiveGameSession()) {
        // No second game starts while one runs: the lobby refuses the link's challenge and
        // closes it then.
        nubo::core::logger::Log::e("Active game session(s) in progress. Marking as handled!");
        return true;
    }
    nubo::core::logger::Log::e("Connection not handled by main screen");
    return false;
}

}  // namespace brisora::ui::screens
