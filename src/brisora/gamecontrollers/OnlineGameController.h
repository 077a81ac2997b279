#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "brisora/events/PlatformMatchResponseEvent.h"
#include "brisora/events/PlatformNotificationEvent.h"
#include "brisora/gamecontrollers/GameController.h"
#include "doz/utils/Enums.h"
#include "nubo/core/common/ConnType.h"
#include "nubo/zindo/enums/ZindoNetResponseStatus.h"

namespace nubo::core::common {
class PeriodicTask;
}
namespace nubo::core::net {
class HostAndPort;
}
namespace nubo::core::notifications {
class ChatMessageNotification;
}
namespace nubo::core::plugin {
class AnnounceResponse;
}
namespace nubo::core::tournament {
class AsyncJoinGameResponse;
class MatchJoinResponse;
class MatchRegisterResponse;
}  // namespace nubo::core::tournament
namespace nubo::zindo::messages {
class GameStateResponse;
class HoldDiceResponse;
class LeaveGameResponse;
class PickCombinationResponse;
class ReadyToAsyncGameResponse;
class ReadyToStartResponse;
class RollDiceResponse;
class StartGameResponse;
class TimerInfoResponse;
class UnholdDiceResponse;
class ZindoNetRequest;
}  // namespace nubo::zindo::messages
namespace nubo::zindo::notifications {
class CombinationPickedNotification;
class DiceRolledNotification;
class DieHeldNotification;
class DieUnheldNotification;
class GameFinishedNotification;
class GameStartedNotification;
class MatchCanceledNotification;
class PlayerConnectedNotification;
class PlayerDisconnectedNotification;
class PlayerLeftNotification;
}  // namespace nubo::zindo::notifications
namespace nubo::core::plugin {
enum class ConnectionQuality;
}
namespace brisora::enums {
using nubo::core::plugin::ConnectionQuality;
}
namespace brisora::gamesettings {
class BetGameSettings;
class H2HGameSettings;
}  // namespace brisora::gamesettings

namespace brisora::gamecontrollers {

/// The controller of a game the game server referees: a bet game (the player alone, with a
/// stake) or a head-to-head match (two players matched on the platform channel, live or
/// play-and-wait). It has no rules engine: moves go to the game server as requests, and the
/// server's answers and notifications become the same game notifications a training game gives.
/// Each accepted move is also delivered at once, on the next frame, as a speculative
/// notification built on the device; the server's own follows.
///
/// start() registers for a match (or joins with a join answer it was given, or connects straight
/// to a known game server), opens its own game-server connection and announces the player on
/// every CONNECTED of its socket and every sign-in of the platform channel. From the second
/// accepted announce on, it reloads the whole game from the server. A game that has not started
/// 20 s of frame time after start() ends in the start error: onGameStartError(), then stop().
///
/// Ownership and threads: made with std::make_shared (its delayed work and its connection hold it
/// weakly, and do nothing once it has gone or stopped); render thread only. The owner calls
/// stop() when it is done with the game: it closes the connection, withdraws a pending
/// registration, cancels every planned task and drops every notification listener. The owner's
/// quality, state, timer and chat listeners stay registered and are held strongly.
class OnlineGameController : public GameController, public std::enable_shared_from_this<OnlineGameController> {
public:
    /// The game-server connection as the game sees it.
    enum class ConnectionState { DISCONNECTED, CONNECTING, CONNECTED };

    class ConnectionStateChangeListener {
    public:
        virtual ~ConnectionStateChangeListener() = default;
        virtual void stateChanged(ConnectionState oldState, ConnectionState newState) = 0;
    };
    class ConnectionQualityChangeListener {
    public:
        virtual ~ConnectionQualityChangeListener() = default;
        virtual void update(enums::ConnectionQuality quality) = 0;
    };
    /// Told after fresh timer values arrived; it reads them through the controller's getters.
    class TimerInfoListener {
    public:
        virtual ~TimerInfoListener() = default;
        virtual void update() = 0;
    };
    /// A chat line of this game: the sender's player id and the text as the sender typed it.
    class ChatListener {
    public:
        virtual ~ChatListener() = default;
        virtual void handle(int64_t sender, const std::string& message) = 0;
    };

    /// One count-down of the server's: the milliseconds it had left when the device received it,
    /// counted down against the device's wall clock (doz::utils::TimeUtils::millis).
    class PlayerTimeInfo {
    public:
        PlayerTimeInfo(int64_t timeLeft, int64_t timeStamp) : timeLeft(timeLeft), timeStamp(timeStamp) {}
        /// Never below 0.
        int64_t getTimeLeftMSec() const;
        /// 0 with 1,000 ms or less left; otherwise (milliseconds + 990) / 1000.
        int32_t getTimeLeftSec() const;

        const int64_t timeLeft;
        const int64_t timeStamp;
    };
    /// The count-downs of one player; none is not running.
    struct PlayerTimes {
        std::optional<PlayerTimeInfo> reconnect;
        std::optional<PlayerTimeInfo> turn;
    };
    struct PlayerOnlineState {
        bool online = true;
        bool hasLeft = false;
    };

    /// Frame time after start() by which the game must have started.
    static constexpr float GAME_START_TIMEOUT_SECONDS = 20.0f;
    /// Refused requests in a row that reset the connection to reload the game; the next refusal
    /// gives up with the connection error and the start error.
    static constexpr int32_t MAX_REFUSAL_RESETS = 3;
    /// Frame time before the second reset in a row; it doubles for each further one (the first
    /// reset is at once).
    static constexpr float REFUSAL_RESET_BACKOFF_SECONDS = 2.0f;
    /// The connection error's text when the texts have none.
    static constexpr const char* CONNECTION_ERROR_FALLBACK = "Connection error";

    explicit OnlineGameController(std::shared_ptr<gamesettings::BetGameSettings> settings);
    explicit OnlineGameController(std::shared_ptr<gamesettings::H2HGameSettings> settings);
    /// An owner that did not stop the controller leaves it closed: its connection is closed and
    /// unregistered, its tasks removed.
    ~OnlineGameController() override;

    void dispose() override {}
    /// The session id; empty while there is none.
    std::string getGameSessionId() const override { return gameSessionId.value_or(""); }
    int64_t timeGameStarted() const override { return timeStarted; }
    bool isGameStarted() const override { return timeStarted != 0; }
    bool isGameFinished() const override { return finished; }
    /// Online and not left.
    bool isPlayerConnected(const std::shared_ptr<Player>& player) const override;
    PlayerList getPlayers(bool active, bool left) const override;
    using GameController::getPlayers;
    void start() override;
    void stop() override;
    int64_t getEntryFee() const override { return entryFee; }
    int32_t getNumberOfRollsLeft() const override { return rollsLeft; }
    bool getCanUseExtraRollJoker() const override { return false; }
    /// The server's last allowed picks; an empty map while there are none.
    nubo::zindo::common::AllowedPicks getAllowedPicks() const override;
    bool isSpeculativeExecutionEnabled() const override { return true; }
    /// Applies the platform's result of this game (the session compared ignoring case) and stops;
    /// false for another game's result. A play-and-wait result whose ranks disagree with its
    /// awards is re-ranked in place first.
    bool handleGameResultResponse(nubo::core::general::GameResultResponse& response) override;
    bool roll(const std::shared_ptr<Player>& player, bool useJoker) override;
    bool pick(const std::shared_ptr<Player>& player, int32_t combinationId) override;
    /// Sends the hold while the player can still roll; after the last roll only the speculative
    /// notification moves the die.
    bool hold(const std::shared_ptr<Player>& player, int32_t dieIndex) override;
    bool unhold(const std::shared_ptr<Player>& player, int32_t dieIndex) override;
    /// Asks the server to let the player leave (hiding a play-and-wait game); the server's
    /// answers drive the rest.
    bool leaveGame() override;

    /// The settings when the mode is Bet (respectively H2H), else null.
    std::shared_ptr<gamesettings::BetGameSettings> getBetSettings() const;
    std::shared_ptr<gamesettings::H2HGameSettings> getH2HSettings() const;

    // Listener lists: false for null or a listener already there (add) or not there (remove);
    // each call goes to a copy of the list, in registration order.
    bool addConnectionStateChangeListener(std::shared_ptr<ConnectionStateChangeListener> listener);
    bool removeConnectionStateChangeListener(const std::shared_ptr<ConnectionStateChangeListener>& listener);
    bool addConnectionQualityChangeListener(std::shared_ptr<ConnectionQualityChangeListener> listener);
    bool removeConnectionQualityChangeListener(const std::shared_ptr<ConnectionQualityChangeListener>& listener);
    bool addTimerInfoListener(std::shared_ptr<TimerInfoListener> listener);
    bool removeTimerInfoListener(const std::shared_ptr<TimerInfoListener>& listener);
    bool addChatListener(std::shared_ptr<ChatListener> listener);
    bool removeChatListener(const std::shared_ptr<ChatListener>& listener);

    /// The last quality the connection reported (VeryPoor before any).
    enums::ConnectionQuality getConnectionQuality() const { return connectionQuality; }
    ConnectionState getConnectionState() const { return connectionState; }
    /// Asks the server for fresh timer values; the timer listeners hear of them.
    void updateTimerInfo();
    bool isAsync() const { return isAsync_; }
    /// False for a player never seen.
    bool isPlayerOnline(int64_t playerId) const;
    bool hasPlayerLeft(int64_t playerId) const;
    /// Whole seconds, or none when that count-down is not running.
    std::optional<int32_t> getPlayerReconnectTimeLeft(int64_t playerId) const;
    std::optional<int32_t> getPlayerTurnTimeLeft(int64_t playerId) const;
    /// None also when there is no current player.
    std::optional<int32_t> getCurrentPlayerTurnTimeLeft() const;
    std::optional<int32_t> getCurrentPlayerReconnectTimeLeft() const;
    int64_t getMatchId() const { return matchId; }
    int64_t getRegistrationId() const { return registrationId; }
    /// Sends the text unchanged; whether it was sent.
    bool sendChatMessage(const std::string& text);

    /// Hooks for the owner, empty here: the platform made the match and the game server is
    /// about to be reached; the match was canceled (the start error follows).
    virtual void onMatchJoinFinished() {}
    virtual void onMatchCanceled() {}

private:
    class Connection;
    class SocketStateListener;
    struct JoinAnswer;

    void openZindoConnection(const nubo::core::net::HostAndPort& endpoint, nubo::core::common::ConnType type);
    nubo::core::net::HostAndPort getZindoEndpoint() const;
    /// Connection set, its socket running and its link up.
    bool hasOpenConnection() const;
    /// Drops the socket and opens a new one; the rejoin follows its CONNECTED.
    void replaceSocket();
    bool sendGameRequest(const nubo::zindo::messages::ZindoNetRequest& request);

    // The platform channel.
    bool sendMatchRegisterRequest();
    bool startMatchRegistration();
    void onPlatformMatchResponse(const events::PlatformMatchResponseEvent& event);
    void onPlatformNotification(const events::PlatformNotificationEvent& event);
    void onPlatformConnectionStateChanged(const events::PlatformConnectionStateChangedEvent& event);
    void onMatchRegisterResponse(const nubo::core::tournament::MatchRegisterResponse& response);
    void onJoinAnswer(const JoinAnswer& answer);
    bool requestGameResult();

    // The game-server socket and the announce.
    void onSocketStateChanged(const Connection* origin, bool connected);
    bool sendAnnounceRequest();
    bool sendGameStateRequest();
    bool sendStartGameRequest();
    bool sendReadyToStartRequest();
    bool sendReadyToAsyncGameRequest();
    bool sendChatRequest(const std::string& text);
    /// With an open connection, the request `send` sends; "<name>. No connection" or
    /// "<name>. Failed to send request." otherwise.
    bool sendWhenOpen(std::string_view name, const std::function<bool()>& send);
    void updateGameState(const nubo::zindo::common::GameState& state);
    void setConnectionState(ConnectionState newState);

    // The game-server's answers and notifications.
    void received(const nubo::core::plugin::AnnounceResponse& response);
    void received(const nubo::zindo::messages::StartGameResponse& response);
    void received(const nubo::zindo::messages::LeaveGameResponse& response);
    void received(const nubo::zindo::messages::RollDiceResponse& response);
    void received(const nubo::zindo::messages::PickCombinationResponse& response);
    void received(const nubo::zindo::messages::HoldDiceResponse& response);
    void received(const nubo::zindo::messages::UnholdDiceResponse& response);
    void received(const nubo::zindo::messages::ReadyToStartResponse& response);
    void received(const nubo::zindo::messages::GameStateResponse& response);
    void received(const nubo::zindo::messages::TimerInfoResponse& response);
    void received(const nubo::zindo::messages::ReadyToAsyncGameResponse& response);
    void received(const std::shared_ptr<nubo::zindo::notifications::PlayerLeftNotification>& notification);
    void received(const std::shared_ptr<nubo::zindo::notifications::GameStartedNotification>& notification);
    void received(const std::shared_ptr<nubo::zindo::notifications::DiceRolledNotification>& notification);
    void received(const std::shared_ptr<nubo::zindo::notifications::CombinationPickedNotification>& notification);
    void received(const std::shared_ptr<nubo::zindo::notifications::GameFinishedNotification>& notification);
    void received(const std::shared_ptr<nubo::zindo::notifications::DieHeldNotification>& notification);
    void received(const std::shared_ptr<nubo::zindo::notifications::DieUnheldNotification>& notification);
    void received(const std::shared_ptr<nubo::zindo::notifications::MatchCanceledNotification>& notification);
    void received(const std::shared_ptr<nubo::zindo::notifications::PlayerDisconnectedNotification>& notification);
    void received(const std::shared_ptr<nubo::zindo::notifications::PlayerConnectedNotification>& notification);
    void received(const nubo::core::notifications::ChatMessageNotification& notification);
    void qualityChanged(enums::ConnectionQuality quality);
    /// OK: the server accepted a request. Otherwise the warning and a reset of the connection,
    /// which reloads the game (bounded, see MAX_REFUSAL_RESETS).
    bool checkResponseStatus(nubo::zindo::enums::ZindoNetResponseStatus status, std::string_view className);
    void serverAccepted() { refusalsInARow = 0; }
    void resetAfterRefusal();
    void fixGameResultResponseRanks(nubo::core::general::GameResultResponse& response) const;

    // Moves.
    bool canSendGameRequest() const;
    bool changeHold(const std::shared_ptr<Player>& player, int32_t dieIndex, bool held);
    /// When a game request may be sent, what `send` sends; "<move>. Cannot send request." or
    /// "<move>. Failed to send request." otherwise.
    bool sendMove(std::string_view move, const std::function<bool()>& send);
    /// Delivered at the next frame, or before the next message of the server if that comes first.
    void sendSpeculativeNotification(std::shared_ptr<Notification> notification);
    void deliverSpeculativeNotifications();

    // Players, timers and online states.
    PlayerList playersOf(const nubo::zindo::notifications::GameStartedNotification& notification);
    int64_t localUserIdOrStored() const;
    PlayerTimes* getPlayerTimes(int64_t playerId, bool create);
    const PlayerTimes* findPlayerTimes(int64_t playerId) const;
    void updatePlayerTurnTime(int64_t playerId, int64_t now, std::optional<int32_t> secondsLeft);
    void updatePlayerReconnectTime(int64_t playerId, int64_t now, std::optional<int32_t> secondsLeft);
    void setPlayerIsOnline(int64_t playerId, bool online);
    void setPlayerHasLeft(int64_t playerId);
    void addMissingOnlineState(int64_t playerId);

    // Start, start error, delayed work.
    void startGameStartMonitorTask();
    void stopGameStartMonitorTask();
    void notifyGameStartError();
    /// The message popup with the text of "CONNECTION_ERROR_GENERAL".
    void showConnectionError();
    void setGameStarted();
    /// A one-shot task of the facade's manager that reaches this controller only while it lives
    /// and is not stopped.
    std::shared_ptr<nubo::core::common::PeriodicTask> planTask(float delay, void (*work)(OnlineGameController&));
    void cancelTask(std::shared_ptr<nubo::core::common::PeriodicTask>& task);
    void cancelPlannedTasks();
    void closeConnection();

    enums::ConnectionQuality connectionQuality;
    std::vector<std::shared_ptr<ConnectionQualityChangeListener>> connectionQualityChangeListeners;
    std::vector<std::shared_ptr<ConnectionStateChangeListener>> connectionStateChangeListeners;
    ConnectionState connectionState = ConnectionState::DISCONNECTED;
    std::vector<std::shared_ptr<TimerInfoListener>> timerInfoListeners;
    std::vector<std::shared_ptr<ChatListener>> chatListeners;
    std::shared_ptr<Connection> connection;
    std::optional<std::string> gameSessionId;
    int32_t entryFee = 0;
    bool ready = false;
    bool reconnecting = false;
    int64_t timeStarted = 0;
    bool finished = false;
    bool isAsync_ = false;
    int32_t rollsLeft = 0;
    bool canUseJoker = false;
    std::optional<nubo::zindo::common::AllowedPicks> allowedPicks;
    int64_t matchId = 0;
    int64_t registrationId = 0;
    std::shared_ptr<nubo::core::common::PeriodicTask> gameStartMonitorTask;
    std::shared_ptr<events::PlatformMatchResponseListener> platformMatchResponseListener;
    std::shared_ptr<events::PlatformNotificationListener> platformNotificationListener;
    std::shared_ptr<events::PlatformConnectionStateChangedListener> platformConnectionStateChangedListener;
    std::map<int64_t, PlayerTimes> playerTimesMap;
    std::map<int64_t, PlayerOnlineState> playerOnlineStateMap;

    /// The link of the current connection's socket is up (its last state report was CONNECTED).
    bool linkUp = false;
    /// Set by stop(), cleared by start(): planned work does nothing in between.
    bool stopped = false;
    /// Requests the server refused since it last accepted one.
    int32_t refusalsInARow = 0;
    std::shared_ptr<nubo::core::common::PeriodicTask> refusalResetTask;
    std::vector<std::shared_ptr<Notification>> speculativeNotifications;
    std::shared_ptr<nubo::core::common::PeriodicTask> speculativeTask;
    /// Connections closed by stop(), released in a later frame: one may be delivering the
    /// message that stopped the controller.
    std::vector<std::shared_ptr<Connection>> closedConnections;
};

}  // namespace brisora::gamecontrollers

template <>
struct doz::utils::EnumTraits<brisora::gamecontrollers::OnlineGameController::ConnectionState> {
    static constexpr std::string_view typeName = "OnlineGameController.ConnectionState";
    static constexpr std::array<std::string_view, 3> names{"DISCONNECTED", "CONNECTING", "CONNECTED"};
};
