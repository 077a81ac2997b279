// The main screen's side of nearby play: its lobby, whose games start on this screen, and the
// handler that lets a running game take a newly identified link.

#include <memory>
#include <utility>
#include <vector>

#include "brisora/Player.h"
#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/NearbyView.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PConnection.h"
#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace brisora::ui::screens {

namespace {

/// The lobby of the main screen: its games start on the screen.
class MainScreenNearbyView : public views::NearbyView {
public:
    void onStartGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings, PlayerList players) override {
        if (screen != nullptr) screen->startNearbyGame(std::move(settings), std::move(players));
    }
    MainScreen* screen = nullptr;
};

/// Lets the screen decide first about each identified link.
class MainScreenNearbyConnections : public views::NearbyView::ConnectionHandler {
public:
    explicit MainScreenNearbyConnections(MainScreen& screen) : screen(screen) {}
    bool handleConnected(const std::shared_ptr<nubo::core::p2p::P2PConnection>& connection) override {
        return screen.handleNearbyConnected(connection);
    }

private:
    MainScreen& screen;
};

/// A nearby game of the main screen: a failed start opens the lobby again, and a rematch shows on
/// the screen like any new game. The screen outlives its games' callbacks only while `alive`.
class MainScreenNearbyGame : public gamecontrollers::NearbyGameController {
public:
    MainScreenNearbyGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings, PlayerList players, MainScreen& screen,
                         std::weak_ptr<bool> alive)
        : NearbyGameController(std::move(settings), std::move(players)), screen(screen), alive(std::move(alive)) {}

    void onGameStartError() override {
        if (!alive.expired()) screen.nearbyGameFailedToStart(this);
    }

protected:
    std::shared_ptr<gamecontrollers::NearbyGameController> startNearbyGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings,
                                                                          PlayerList players) override {
        if (alive.expired()) return NearbyGameController::startNearbyGame(std::move(settings), std::move(players));
        return std::dynamic_pointer_cast<gamecontrollers::NearbyGameController>(
            screen.makeNearbyGame(std::move(settings), std::move(players)));
    }

private:
    MainScreen& screen;
    std::weak_ptr<bool> alive;
};

/// Shows a bet or nearby game once it reports that it started; stays for the rest of the game and
/// ignores everything else.
class MainScreenGameStartListener : public gamecontrollers::GameController::NotificationListener {
public:
    MainScreenGameStartListener(MainScreen& screen, std::weak_ptr<bool> alive, std::weak_ptr<gamecontrollers::GameController> controller)
        : screen(screen), alive(std::move(alive)), controller(std::move(controller)) {}
    void handle(const std::shared_ptr<gamecontrollers::GameController::Notification>& notification) override {
        if (notification == nullptr || notification->type != nubo::zindo::enums::ZindoNetNotificationType::GameStarted) return;
        auto game = controller.lock();
        if (game != nullptr && !alive.expired()) screen.nearbyGameStarted(game);
    }

private:
    MainScreen& screen;
    std::weak_ptr<bool> alive;
    std::weak_ptr<gamecontrollers::GameController> controller;
};

}  // namespace

std::shared_ptr<views::NearbyView> MainScreen::createNearbyView() {
    auto view = views::NearbyView::create<MainScreenNearbyView>();
    view->screen = this;
    view->setConnectionHandler(std::make_shared<MainScreenNearbyConnections>(*this));
    return view;
}

void MainScreen::initializeP2PManager() {
    if (auto* nearby = dynamic_cast<views::NearbyView*>(views.nearby.get())) nearby->initializeP2PManager();
}

void MainScreen::updateSettings() {
    if (auto* nearby = dynamic_cast<views::NearbyView*>(views.nearby.get())) nearby->updateSettings();
}

bool MainScreen::handleNearbyConnected(const std::shared_ptr<nubo::core::p2p::P2PConnection>& connection) {
    if (hasActiveGameSession()) {
        // Nobody would use the link: it is closed rather than left open.
        nubo::core::logger::Log::e("Active game session(s) in progress. Marking as handled!");
        if (connection != nullptr) connection->close();
        return true;
    }
    nubo::core::logger::Log::e("Connection not handled by main screen");
    return false;
}

void MainScreen::startNearbyGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings, std::vector<std::shared_ptr<Player>> players) {
    makeNearbyGame(std::move(settings), std::move(players));
}

std::shared_ptr<gamecontrollers::GameController> MainScreen::makeNearbyGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings,
                                                                          std::vector<std::shared_ptr<Player>> players) {
    auto controller = std::make_shared<MainScreenNearbyGame>(std::move(settings), std::move(players), *this, alive);
    controller->addNotificationListener(std::make_shared<MainScreenGameStartListener>(*this, alive, controller));
    if (auto* nearby = dynamic_cast<views::NearbyView*>(views.nearby.get())) nearby->setDisabled(true);
    InputGuard::delayUserInputAccept(5000);
    // Kept until it starts or fails: nothing else holds a game that is still starting.
    nearbyGameStarting = controller;
    controller->start();
    return controller;
}

void MainScreen::nearbyGameFailedToStart(const gamecontrollers::GameController* controller) {
    if (controller != nullptr && controller != nearbyGameStarting.get()) return;
    nearbyGameStarting = nullptr;
    InputGuard::delayUserInputAccept(100);
    if (auto* nearby = dynamic_cast<views::NearbyView*>(views.nearby.get())) nearby->setDisabled(false);
}

void MainScreen::nearbyGameStarted(const std::shared_ptr<gamecontrollers::GameController>& controller) {
    if (controller == nearbyGameStarting) nearbyGameStarting = nullptr;
    InputGuard::delayUserInputAccept(500);
    nubo::core::logger::Log::e("No game view for the nearby game");
}

}  // namespace brisora::ui::screens
