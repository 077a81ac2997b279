#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "nubo/core/common/ConnType.h"
#include "nubo/core/net/AbstractNetConnection.h"
#include "nubo/core/net/HostAndPort.h"

namespace doz::utils {
class JsonValue;
}

namespace nubo::core::common {
class PeriodicTask;
class PeriodicTaskManager;
}  // namespace nubo::core::common
namespace nubo::core::net {
class NuboConnection;
}
namespace nubo::core::packets {
class NetObject;
}

namespace nubo::core::plugin {

// How good the connection is, rated from its ping time ("ConnectionQuality.h").
enum class ConnectionQuality;

/// The client of one game-server channel: a socket to a game server's plugin that carries the
/// plugin-channel messages. It sends messages as JSON, parses every received frame on the
/// socket's receiver thread, pings the server while connected (2 s of frame time after each
/// answer), rates the link from the round trip, and replaces the socket when the server has
/// been silent too long. It does not announce the player: its users send the announce after
/// CONNECTED.
///
/// Round trip: measured on the receiver thread from the send time this object kept, whatever
/// time stamp the answer carries; an answer with no ping outstanding measures nothing.
///
/// Watchdog: it looks every 0.5 s of frame time, first 2.5 s after pinging began; a silence
/// above MAX_PING_WAIT_MS since the last ping event is reported as the ping time and the socket
/// is replaced. After each replacement the silence starts anew and the allowed silence doubles,
/// up to MAX_RESET_WAIT_MS, until a ping answer arrives: a server out of reach is retried once
/// per period, and a slow connect can finish.
///
/// Safety: the announce, which carries the player's session, goes only over TLS (the transport
/// checks the server's certificate and host name); sent texts are logged without credentials.
///
/// Threads: construction and every operation on the render thread (the socket may be replaced
/// there at any time); onDataReceived is called on the receiver thread, the clock on both. The
/// task manager is borrowed and must outlive the object. A subclass that overrides
/// onDataReceived calls stopReceiving() first in its destructor.
class PluginConnection {
public:
    using State = net::AbstractNetConnection::State;
    using StateChangedListener = net::AbstractNetConnection::StateChangedListener;
    /// Wall-clock milliseconds since 1970; any thread.
    using Clock = std::function<int64_t()>;

    static constexpr int64_t PING_INTERVAL_MS = 2000;
    static constexpr int64_t MAX_PING_WAIT_MS = 5000;
    /// The longest silence the watchdog waits for after repeated replacements.
    static constexpr int64_t MAX_RESET_WAIT_MS = 60000;

    /// Makes the socket for the endpoint, not opened. The ping and watchdog tasks go into
    /// `tasks`; `clock` (the system's wall clock when empty) times the pings.
    PluginConnection(const net::HostAndPort& endpoint, common::ConnType type, common::PeriodicTaskManager& tasks, Clock clock = {});
    virtual ~PluginConnection();
    PluginConnection(const PluginConnection&) = delete;
    PluginConnection& operator=(const PluginConnection&) = delete;

    /// Adds to, or removes from, the socket's state listeners (false without a socket); state
    /// changes reach them on the render thread. Listeners carry over when the socket is replaced.
    virtual bool addStateChangedListener(std::shared_ptr<StateChangedListener> listener);
    virtual bool removeStateChangeListener(const std::shared_ptr<StateChangedListener>& listener);
    virtual std::optional<net::HostAndPort> getHostAndPort();
    virtual std::optional<common::ConnType> getConnectionType();
    /// The socket is running (opened and not closed), also while its link is down.
    virtual bool isConnected();
    /// Forgets the last ping event and opens the socket unless it runs; false without a socket.
    virtual bool open();
    /// Stops the ping, then closes the socket (it may be opened again).
    virtual void close();
    /// Replaces the socket by a new, opened one to the same endpoint.
    virtual void resetConnection();
    virtual void pause();
    /// Resumes the socket and turns the ping on at once.
    virtual void resume();
    /// Queues the message's JSON; true when the socket took it. False, with a log line, for no
    /// socket, no message, a message that cannot be written, an announce over plain TCP, or a
    /// socket that refuses it.
    virtual bool sendRequest(const packets::NetObject* message);

protected:
    /// The round trip changed (render thread).
    virtual void onPingTimeChanged(int64_t milliseconds);
    /// The quality changed (render thread).
    virtual void onConnectionQualityChanged(ConnectionQuality quality);
    /// Every received frame but a ping answer, on the receiver thread: its JSON (null when it was
    /// none) and its plugin-level message (null when the plugin parser found none).
    virtual void onDataReceived(const doz::utils::JsonValue* json, std::shared_ptr<packets::NetObject> message);

    /// No hook runs after this returns (it waits for one that is running). Idempotent.
    void stopReceiving();

private:
    struct Shared;
    class StateListener;
    class DataListener;

    void attach(net::NuboConnection& transport);
    void resetConnection(const std::optional<net::HostAndPort>& endpoint, std::optional<common::ConnType> type);
    void stateChanged(State state);
    void enableAutoPing();
    void disableAutoPing();
    bool isAutoPingEnabled() const { return pingTask != nullptr; }
    void startPingTask(float delay);
    void startPingCheckTask(float delay, float interval);
    void sendPing();
    void checkPing();
    void handleReceivedData(const std::vector<uint8_t>& data);
    void handlePingResponse(std::optional<int64_t> roundTrip);
    void updatePingTime(int64_t milliseconds);
    void updateConnectionQuality(ConnectionQuality quality);
    int64_t now() const;

    std::shared_ptr<Shared> shared;
    common::PeriodicTaskManager& tasks;
    std::unique_ptr<net::NuboConnection> connection;
    std::shared_ptr<StateListener> stateChangedListener;
    std::shared_ptr<DataListener> dataReceivedListener;
    std::shared_ptr<common::PeriodicTask> pingTask;
    std::shared_ptr<common::PeriodicTask> pingCheckTask;
    int64_t lastPingTime = 0;
    int64_t pingTime = 0;
    std::optional<ConnectionQuality> connectionQuality;
    /// Watchdog replacements since the last ping answer.
    int32_t resets = 0;
};

}  // namespace nubo::core::plugin
