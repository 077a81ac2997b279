#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "nubo/core/common/ConnType.h"
#include "nubo/core/net/AbstractNetConnection.h"
#include "nubo/core/net/HostAndPort.h"
#include "nubo/core/plugin/PluginConnection.h"

namespace nubo::core::plugin {
enum class ConnectionQuality;
}
namespace brisora::enums {
using nubo::core::plugin::ConnectionQuality;
}
namespace nubo::core::packets {
class NetObject;
}
namespace nubo::core::plugin {
class AnnounceResponse;
class GetPluginMatchesInfoResponse;
class GetLeaderboardInfosResponse;
class GetLeaderboardDataResponse;
class PingResponse;
class LowLevelRequest;
class PluginRequest;
}  // namespace nubo::core::plugin

namespace nubo::core::notifications {
class GameSessionFinishedNotification;
class MatchFinishedNotification;
class RealityCheckNotification;
class GameSessionLimitReachedNotification;
class ChangeLogNotification;
class TransactionStatusNotification;
class BalanceChangedNotification;
class UnregisteredNotification;
class VirtBalanceChangedNotification;
class H2HChallengeReceivedNotification;
class H2HChallengeDeclinedNotification;
class PluginDataChangedNotification;
class FriendRequestReceivedNotification;
class MatchCanceledNotification;
class GameNotification;
class ChatMessageNotification;
}  // namespace nubo::core::notifications

namespace nubo::zindo::messages {
class ZindoNetRequest;
class GameDataResponse;
class StartGameResponse;
class LeaveGameResponse;
class RollDiceResponse;
class PickCombinationResponse;
class HoldDiceResponse;
class UnholdDiceResponse;
class ReadyToStartResponse;
class VirtualMoneyBalanceResponse;
class GameStateResponse;
class GetPluginVersionResponse;
class TimerInfoResponse;
class SearchPlayersResponse;
class LeaveAsyncGameResponse;
class ReadyToAsyncGameResponse;
}  // namespace nubo::zindo::messages

namespace nubo::zindo::notifications {
class PlayerJoinedNotification;
class PlayerLeftNotification;
class GameStartedNotification;
class DiceRolledNotification;
class CombinationPickedNotification;
class GameFinishedNotification;
class DieHeldNotification;
class DieUnheldNotification;
class MatchCanceledNotification;
class GameIdleTimeoutNotification;
class ActionTimeoutNotification;
class ReconnectTimeoutNotification;
class PlayerDisconnectedNotification;
class PlayerConnectedNotification;
class BonusNotification;
}  // namespace nubo::zindo::notifications

namespace brisora::net {

/// One channel to a game server: it sends the game's requests and the plugin layer's requests,
/// turns every received frame into its typed message on the socket's receiver thread, and hands
/// each to one handler on the render thread, one at a time, in arrival order. Every handler does
/// nothing here: users subclass the connection and override the handlers they need (a subclass
/// writes `using ZindoConnection::onResponse;` and `using ZindoConnection::onNotification;` so
/// the other overloads stay visible). A handler that fails is logged ("DispatchException: ") and
/// the next message still arrives.
///
/// The connection does not announce the player: after its state listener reports CONNECTED, the
/// user sends an AnnounceRequest, which goes only over TLS. Ping answers never reach a handler:
/// they time the link (onPingTimeUpdate, onConnectionQualityUpdate).
///
/// Threads: every operation and handler on the render thread. The game's facade must be
/// initialised (its periodic tasks drive the ping) and outlive the connection. A message that
/// arrived before close() is still delivered; none arrives after the object is destroyed.
class ZindoConnection {
public:
    using State = nubo::core::net::AbstractNetConnection::State;
    using StateChangedListener = nubo::core::net::AbstractNetConnection::StateChangedListener;
    using Clock = nubo::core::plugin::PluginConnection::Clock;

    /// The channel to the endpoint, not opened; `clock` (the system's wall clock when empty) times
    /// the pings. Without an initialised facade, an IllegalStateException.
    ZindoConnection(const nubo::core::net::HostAndPort& endpoint, nubo::core::common::ConnType type, Clock clock = {});
    virtual ~ZindoConnection();
    ZindoConnection(const ZindoConnection&) = delete;
    ZindoConnection& operator=(const ZindoConnection&) = delete;

    virtual bool addStateChangedListener(std::shared_ptr<StateChangedListener> listener);
    virtual bool removeStateChangedListener(const std::shared_ptr<StateChangedListener>& listener);
    virtual std::optional<nubo::core::net::HostAndPort> getHostAndPort();
    /// The socket is running (opened and not closed), whether or not its link is up now.
    virtual bool isConnected();
    virtual bool open();
    virtual void close();
    virtual void resetConnection();
    virtual void pause();
    virtual void resume();
    /// Ping, chat and leaderboard requests.
    virtual bool sendRequest(const nubo::core::plugin::LowLevelRequest* request);
    /// The announce.
    virtual bool sendRequest(const nubo::core::plugin::PluginRequest* request);
    /// The game's requests.
    virtual bool sendRequest(const nubo::zindo::messages::ZindoNetRequest* request);

    // The handlers, on the render thread; they do nothing here.
    virtual void onResponse(std::shared_ptr<nubo::core::plugin::AnnounceResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::core::plugin::GetPluginMatchesInfoResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::core::plugin::GetLeaderboardInfosResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::core::plugin::GetLeaderboardDataResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::core::plugin::PingResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::GameDataResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::StartGameResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::LeaveGameResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::RollDiceResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::PickCombinationResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::HoldDiceResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::UnholdDiceResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::ReadyToStartResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::VirtualMoneyBalanceResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::GameStateResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::GetPluginVersionResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::TimerInfoResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::SearchPlayersResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::LeaveAsyncGameResponse> response);
    virtual void onResponse(std::shared_ptr<nubo::zindo::messages::ReadyToAsyncGameResponse> response);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::PlayerJoinedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::PlayerLeftNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::GameStartedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::DiceRolledNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::CombinationPickedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::GameFinishedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::DieHeldNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::DieUnheldNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::MatchCanceledNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::GameIdleTimeoutNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::ActionTimeoutNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::ReconnectTimeoutNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::PlayerDisconnectedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::PlayerConnectedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::zindo::notifications::BonusNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::GameSessionFinishedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::MatchFinishedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::RealityCheckNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::GameSessionLimitReachedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::ChangeLogNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::TransactionStatusNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::BalanceChangedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::UnregisteredNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::VirtBalanceChangedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::H2HChallengeReceivedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::H2HChallengeDeclinedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::PluginDataChangedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::FriendRequestReceivedNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::MatchCanceledNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::GameNotification> notification);
    virtual void onNotification(std::shared_ptr<nubo::core::notifications::ChatMessageNotification> notification);
    /// The round trip of the last ping, in milliseconds, when it changed.
    virtual void onPingTimeUpdate(int64_t milliseconds);
    /// The quality rated from it, when it changed.
    virtual void onConnectionQualityUpdate(enums::ConnectionQuality quality);

private:
    // What the receiver thread and the posted tasks share; `owner` is cleared by the destructor,
    // and read and written on the render thread only.
    struct Delivery {
        ZindoConnection* owner = nullptr;
    };
    class Channel;

    void dispatchNetObject(const std::shared_ptr<nubo::core::packets::NetObject>& object);
    void dispatchZindoResponse(const std::shared_ptr<nubo::core::packets::NetObject>& object);
    void dispatchZindoNotification(const std::shared_ptr<nubo::core::packets::NetObject>& object);
    void dispatchPlatformNotification(const std::shared_ptr<nubo::core::packets::NetObject>& object);
    void dispatchLowLevelResponse(const std::shared_ptr<nubo::core::packets::NetObject>& object);

    std::shared_ptr<Delivery> delivery;
    std::unique_ptr<Channel> connection;
};

}  // namespace brisora::net
