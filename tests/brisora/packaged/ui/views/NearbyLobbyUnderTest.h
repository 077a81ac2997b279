#pragma once

#include <memory>
#include <vector>

#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/NearbyView.h"
#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/core/p2p/P2PContext.h"

namespace brisora::testsupport {

/// A lobby whose invitations are kept for the test to answer and whose games start on the
/// phone's own nearby layer.
class NearbyLobbyUnderTest : public ui::views::NearbyView {
public:
    void onStartGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings, PlayerList players) override {
        startedSettings.push_back(settings);
        startedPlayers.push_back(players);
        controller = std::make_shared<gamecontrollers::NearbyGameController>(settings, players, context);
        controller->start();
    }
    void showInvitation(const std::shared_ptr<ui::popups::ConfirmationPopup>& popup) override { invitations.push_back(popup); }

    std::shared_ptr<nubo::core::p2p::P2PContext> context;
    std::vector<std::shared_ptr<ui::popups::ConfirmationPopup>> invitations;
    std::vector<std::shared_ptr<gamesettings::NearbyGameSettings>> startedSettings;
    std::vector<PlayerList> startedPlayers;
    std::shared_ptr<gamecontrollers::NearbyGameController> controller;
};

/// Radio work, posted work and frames of 0.05 s until the main screen is still.
inline void settleNearbyScreen(nubo::support::BleWorld& world, ScreenTestBed& bed, const ui::screens::MainScreen& screen) {
    for (int i = 0; i < 6; ++i) {
        world.settle();
        bed.frame(0.05f);
    }
    bed.framesUntil(100, [&] { return !screen.isAnimating(); }, 0.05f);
    world.settle();
    bed.frames(4, 0.05f);
}

}  // namespace brisora::testsupport
