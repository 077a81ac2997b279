// The main screen's nearby lobby: its games start on this screen, and a running game may take a
// newly identified link first.

#include <memory>
#include <utility>

#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/NearbyView.h"
#include "brisora/ui/views/TrainingView.h"
#include "nubo/core/p2p/P2PConnection.h"

namespace brisora::ui::screens {

namespace mainscreen_nearby {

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
        return screen.handleConnected(connection);
    }

private:
    MainScreen& screen;
};

}  // namespace mainscreen_nearby

std::shared_ptr<views::NearbyView> MainScreen::createNearbyView() {
    auto view = views::NearbyView::create<mainscreen_nearby::MainScreenNearbyView>();
    view->screen = this;
    view->setConnectionHandler(std::make_shared<mainscreen_nearby::MainScreenNearbyConnections>(*this));
    return view;
}

void MainScreen::initializeP2PManager() {
    if (auto* nearby = dynamic_cast<views::NearbyView*>(views.nearby.get())) nearby->initializeP2PManager();
}

void MainScreen::updateSettings() {
    if (auto* training = dynamic_cast<views::TrainingView*>(views.training.get())) training->updateSettings();
    if (auto* nearby = dynamic_cast<views::NearbyView*>(views.nearby.get())) nearby->updateSettings();
}

}  // namespace brisora::ui::screens
