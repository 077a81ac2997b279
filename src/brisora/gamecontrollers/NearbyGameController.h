#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "brisora/gamecontrollers/GameController.h"
#include "nubo/core/p2p/P2PConnection.h"

namespace nubo::core::common {
class PeriodicTask;
}
namespace nubo::core::p2p {
class P2PContext;
class P2PManager;
class P2PMessage;
class P2PNode;
class P2PNodeAdapter;
}  // namespace nubo::core::p2p
namespace brisora::gamesettings {
class NearbyGameSettings;
}
namespace brisora::training {
class ZindoGame;
}

namespace brisora::gamecontrollers {

/// A game between phones in one room, one human on each, linked by the nearby-play layer. Every
/// phone runs its own controller with its own rules engine built from the same configuration and
/// the same ordered seats. The acting phone applies its move, shows it and floods the notification
/// to the others, which apply it to their engine and check that they agree on the next player.
/// The host (the phone with only outgoing links) proposes the game and starts it once every guest
/// said yes; after the start the phones complete the mesh, lost links become players who left,
/// and a rematch with the same players starts once all of them asked.
///
/// A received move is accepted only from the phone that seats the acting player, and every
/// message only when the phone that handed it over is the one at the other end of its link.
///
/// Made with std::make_shared; render thread only. stop() removes its listeners and task.
class NearbyGameController : public GameController, public std::enable_shared_from_this<NearbyGameController> {
public:
    static constexpr bool REPORT_ALL_ACTIVE_PLAYERS_AS_CONNECTED = true;
    static constexpr float GAME_START_TIMEOUT_SECONDS = 20.0f;

    /// `context` is this phone's nearby layer (the process's by default).
    NearbyGameController(std::shared_ptr<gamesettings::NearbyGameSettings> settings, PlayerList players,
                         std::shared_ptr<nubo::core::p2p::P2PContext> context = nullptr);
    ~NearbyGameController() override;

    void dispose() override {}
    std::string getGameSessionId() const override;
    int64_t timeGameStarted() const override { return timeStarted; }
    bool isGameStarted() const override;
    bool isGameFinished() const override;
    bool isPlayerConnected(const std::shared_ptr<Player>& player) const override;
    PlayerList getPlayers(bool active, bool inactive) const override;
    using GameController::getPlayers;
    void start() override;
    void stop() override;
    int64_t getEntryFee() const override { return 0; }
    int32_t getNumberOfRollsLeft() const override;
    bool getCanUseExtraRollJoker() const override { return false; }
    nubo::zindo::common::AllowedPicks getAllowedPicks() const override;
    bool isSpeculativeExecutionEnabled() const override { return false; }
    bool handleGameResultResponse(nubo::core::general::GameResultResponse&) override { return false; }
    bool roll(const std::shared_ptr<Player>& player, bool useJoker) override;
    bool pick(const std::shared_ptr<Player>& player, int32_t combinationId) override;
    bool hold(const std::shared_ptr<Player>& player, int32_t dieIndex) override;
    bool unhold(const std::shared_ptr<Player>& player, int32_t dieIndex) override;
    bool leaveGame() override;

    virtual void requestPlayAgain();
    virtual PlayerList getActiveConnectedPlayers() const;
    /// Takes a newly connected link into the game; false when it leads to no player of the game.
    virtual bool handleConnected(const std::shared_ptr<nubo::core::p2p::P2PConnection>& connection);

    /// The successor id of a 32-character session id; empty after an error line.
    static std::string getNextGameSessionId(const std::string& gsid);
    /// The controller of the rematch this controller started, if any.
    const std::shared_ptr<NearbyGameController>& getRematchController() const { return rematchController; }
    const std::vector<std::shared_ptr<nubo::core::p2p::P2PConnection>>& getConnections() const { return connections; }

protected:
    /// Creates and starts the controller of the rematch (the screen overrides it to show the game).
    virtual std::shared_ptr<NearbyGameController> startNearbyGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings,
                                                                 PlayerList players);

private:
    class ConnectionListener;
    using ConnectionPtr = std::shared_ptr<nubo::core::p2p::P2PConnection>;
    using MessagePtr = std::shared_ptr<nubo::core::p2p::P2PMessage>;

    nubo::core::p2p::P2PManager* manager() const;
    std::shared_ptr<Player> getLocalPlayer() const;
    bool isLocalPlayer(int64_t id) const;
    std::shared_ptr<Player> findPlayerForUdid(const std::optional<std::string>& udid) const;
    std::shared_ptr<Player> findPlayerForNode(const nubo::core::p2p::P2PNode* node) const;
    std::shared_ptr<Player> findPlayerForConnection(const ConnectionPtr& connection) const;
    static std::vector<ConnectionPtr> getOpenConnectionsForDeviceId(const std::string& udid, const std::vector<ConnectionPtr>& list);
    bool canSendGameRequest() const;
    void setGameStarted();
    void notifyGameStartError();
    void addConnectionListener(const ConnectionPtr& connection);
    void removeConnectionListeners();
    void startGameStartMonitorTask();
    void stopGameStartMonitorTask();
    void broadcastMessage(const MessagePtr& message);
    void broadcastReadyToStartRequest();
    std::vector<nubo::core::p2p::P2PNodeAdapter> getNodeAdaptersForPlayer(const Player& player) const;
    void sendReadyToStartResponse(const ConnectionPtr& connection, bool result);
    void startGame();
    void handleMessage(const ConnectionPtr& connection, const MessagePtr& message);
    bool isSentBySeatOf(const MessagePtr& message, int64_t playerId) const;
    void notifyPlayerDisconnected(int64_t id);
    void checkGameFinished();
    void openAdditionalConnections();
    void openAdditionalConnections(const MessagePtr& message);
    void openAdditionalConnection(const nubo::core::p2p::P2PNode& node);
    void checkToStartRematch();
    void startRematch();
    void handlePlayerDisconnected(int64_t id);
    void handleStateChanged(const ConnectionPtr& connection);
    void handleMessageReceived(const ConnectionPtr& connection, const MessagePtr& message);

    std::shared_ptr<gamesettings::NearbyGameSettings> nearbySettings;
    std::shared_ptr<nubo::core::p2p::P2PContext> context;
    std::unique_ptr<training::ZindoGame> game;
    std::vector<ConnectionPtr> connections;
    std::set<std::string> neededConnectionsToOpen;
    std::set<std::string> pendingReadyToStart;
    std::set<int64_t> connectedPlayers;
    std::set<int64_t> rematchPlayers;
    std::map<nubo::core::p2p::P2PConnection*, std::unique_ptr<ConnectionListener>> connectionListeners;
    std::shared_ptr<nubo::core::common::PeriodicTask> gameStartMonitorTask;
    std::shared_ptr<NearbyGameController> rematchController;
    bool rematchRequested = false;
    bool additionalConnectionsRequested = false;
    int64_t timeStarted = 0;
};

}  // namespace brisora::gamecontrollers
