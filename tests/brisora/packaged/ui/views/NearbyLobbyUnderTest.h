#pragma once

#include <memory>
#include <vector>

#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/views/NearbyView.h"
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

}  // namespace brisora::testsupport
