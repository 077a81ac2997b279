/*
 * Keeps one game-server transport alive and measures how quickly it answers. Frames arrive through
 * the data listener, are parsed under the shared lock and go to onDataReceived, except ping
 * answers, which are timed and posted to the application. State changes switch a pair of tasks on
 * and off: one sends a ping, the other watches for silence and replaces the transport when it
 * lasts too long. Listeners and tasks hold the Shared block instead of the connection, so clearing
 * its owner is what detaches them.
 */
#include "nubo/core/plugin/PluginConnection.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "nubo/core/plugin/ConnectionQuality.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/Channels.h"
#include "nubo/core/net/NuboConnection.h"
#include "nubo/core/plugin/AnnounceRequest.h"
#include "nubo/core/plugin/PingRequest.h"
#include "nubo/core/plugin/PingResponse.h"
#include "nubo/core/plugin/PluginConnectionParser.h"

namespace nubo::core::plugin {

using doz::utils::JsonValue;
using logger::Log;
using logger::LogLevel;
using net::HostAndPort;

// What the receiver threads, the posted tasks and the frame tasks share with the connection.
// `owner` is written on the render thread under `lock`; the receiver threads read it under `lock`.
struct PluginConnection::Shared {
    std::mutex lock;
    PluginConnection* owner = nullptr;
    // Called from the receiver side and from the frame tasks, so a clock passed in must allow
    // calls from several threads.
    PluginConnection::Clock clock;
    // The wall-clock time the outstanding ping went out; 0 when none is outstanding.
    std::atomic<int64_t> pingSentAt{0};
};

class PluginConnection::StateListener : public net::AbstractNetConnection::StateChangedListener {
public:
    explicit StateListener(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    void stateChanged(State newState) override {
        if (PluginConnection* owner = shared_->owner) owner->stateChanged(newState);
    }

private:
    std::shared_ptr<Shared> shared_;
};

// Holds the lock for the whole handling of a frame, so the owner cannot be cleared halfway through
// one. The lock is not recursive: code run from onDataReceived must not call stopReceiving.
class PluginConnection::DataListener : public net::AbstractNetConnection::DataReceivedListener {
public:
    explicit DataListener(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    void dataReceived(std::vector<uint8_t> data) override {
        std::lock_guard guard(shared_->lock);
        if (shared_->owner) shared_->owner->handleReceivedData(data);
    }

private:
    std::shared_ptr<Shared> shared_;
};

namespace {

// The frame is the answer to a ping: integer "request" 255 and "code" 8, and a "ts". It only
// chooses the log level.
bool isPingResponse(const JsonValue& tree) {
    const JsonValue* request = tree.get("request");
    const JsonValue* code = tree.get("code");
    return request && code && tree.has("ts") && request->isLong() && code->isLong() && request->asLong() == 255 && code->asLong() == 8;
}

}  // namespace

// Hooks up a transport but does not call open on it. Owner and clock are set before the listeners
// are attached, so the first callback already finds both. An empty clock means TimeUtils::millis.
PluginConnection::PluginConnection(const HostAndPort& endpoint, common::ConnType type, common::PeriodicTaskManager& tasks, Clock clock)
    : shared(std::make_shared<Shared>()),
      tasks(tasks),
      stateChangedListener(std::make_shared<StateListener>(shared)),
      dataReceivedListener(std::make_shared<DataListener>(shared)) {
    shared->owner = this;
    shared->clock = clock ? std::move(clock) : Clock(&doz::utils::TimeUtils::millis);
    connection = std::make_unique<net::NuboConnection>(endpoint, type);
    attach(*connection);
}

// The owner goes first, so that neither a frame, a queued task nor the state change caused by
// close reaches an object being destroyed.
PluginConnection::~PluginConnection() {
    stopReceiving();
    disableAutoPing();
    if (connection) {
        connection->setDataReceivedListener(nullptr);
        connection->removeStateChangedListener(stateChangedListener);
        connection->close();
    }
}

// Waits for a frame being handled to finish; later callbacks find no owner and do nothing. This is
// final, as only the constructor sets the owner. A subclass overriding the hooks needs to call it
// in its own destructor, because its members are gone when the base destructor runs.
void PluginConnection::stopReceiving() {
    std::lock_guard guard(shared->lock);
    shared->owner = nullptr;
}

bool PluginConnection::addStateChangedListener(std::shared_ptr<StateChangedListener> listener) {
    return connection && connection->addStateChangedListener(std::move(listener));
}

bool PluginConnection::removeStateChangeListener(const std::shared_ptr<StateChangedListener>& listener) {
    return connection && connection->removeStateChangedListener(listener);
}

std::optional<HostAndPort> PluginConnection::getHostAndPort() { return connection ? connection->getHostAndPort() : std::nullopt; }

std::optional<common::ConnType> PluginConnection::getConnectionType() {
    return connection ? connection->getConnectionType() : std::nullopt;
}

bool PluginConnection::isConnected() { return connection && connection->isRunning(); }

// True means that a transport exists, not that it is connected; the ping starts once the state
// becomes CONNECTED.
bool PluginConnection::open() {
    lastPingTime = 0;
    resets = 0;
    if (!connection) return false;
    if (!connection->isRunning()) connection->open();
    return true;
}

void PluginConnection::close() {
    disableAutoPing();
    resets = 0;
    if (connection) connection->close();
}

// Unlike close, keeps the count of resets, so the lengthened waits still apply after resume.
void PluginConnection::pause() {
    disableAutoPing();
    if (connection) connection->pause();
}

void PluginConnection::resume() {
    if (!connection) return;
    connection->resume();
    enableAutoPing();
}

void PluginConnection::resetConnection() {
    if (!connection) {
        Log::w("PC. resetConnection. no connection");
        return;
    }
    Log::w("PC. resetConnection");
    resetConnection(getHostAndPort(), getConnectionType());
}

bool PluginConnection::sendRequest(const packets::NetObject* message) {
    return net::sendMessage(connection.get(), message,
                            net::SendRules{.mark = "PGC.",
                                           .tlsOnly = dynamic_cast<const AnnounceRequest*>(message) != nullptr,
                                           .refusal = "the session goes over TLS only.",
                                           .level = dynamic_cast<const PingRequest*>(message) ? LogLevel::Verbose : LogLevel::Debug});
}

void PluginConnection::onPingTimeChanged(int64_t) {}
void PluginConnection::onConnectionQualityChanged(ConnectionQuality) {}
void PluginConnection::onDataReceived(const JsonValue*, std::shared_ptr<packets::NetObject>) {}

// Serves the first transport and each replacement with the same two listener objects.
void PluginConnection::attach(net::NuboConnection& transport) {
    transport.addStateChangedListener(stateChangedListener);
    transport.setDataReceivedListener(dataReceivedListener);
}

void PluginConnection::resetConnection(const std::optional<HostAndPort>& endpoint, std::optional<common::ConnType> type) {
    net::reopenTransport(connection, endpoint, type, [this](net::NuboConnection& transport) { attach(transport); });
}

// Every state other than CONNECTED stops the ping.
void PluginConnection::stateChanged(State state) {
    Log::d("State: " + std::string(doz::utils::enumName(state)));
    if (state == State::CONNECTED) enableAutoPing();
    else disableAutoPing();
}

void PluginConnection::enableAutoPing() {
    if (isAutoPingEnabled()) return;
    startPingTask(0.0f);
    // The first check comes after 2 seconds, then one every half second.
    startPingCheckTask(2.0f, 0.5f);
    Log::d("Enabled");
}

void PluginConnection::disableAutoPing() {
    if (!isAutoPingEnabled()) return;
    tasks.remove(pingTask);
    tasks.remove(pingCheckTask);
    pingTask.reset();
    pingCheckTask.reset();
    lastPingTime = 0;
    // An answer still on its way then finds no ping outstanding and yields no round trip.
    shared->pingSentAt = 0;
    Log::d("Disabled");
}

void PluginConnection::startPingTask(float delay) {
    tasks.remove(pingTask);
    // Silence is counted from the scheduling, before the ping has gone out.
    lastPingTime = now();
    pingTask = std::make_shared<common::PeriodicTask>(
        [shared = shared] {
            if (PluginConnection* owner = shared->owner) owner->sendPing();
        },
        delay);
    tasks.add(pingTask);
}

void PluginConnection::startPingCheckTask(float delay, float interval) {
    tasks.remove(pingCheckTask);
    pingCheckTask = std::make_shared<common::PeriodicTask>(
        [shared = shared] {
            if (PluginConnection* owner = shared->owner) owner->checkPing();
        },
        delay, interval);
    tasks.add(pingCheckTask);
}

void PluginConnection::sendPing() {
    if (!isConnected()) return;
    lastPingTime = now();
    // Stored before sending, because the answer may be handled on another thread before
    // sendRequest returns.
    shared->pingSentAt = lastPingTime;
    const PingRequest ping(lastPingTime);
    sendRequest(&ping);
}

void PluginConnection::checkPing() {
    if (!isConnected() || lastPingTime <= 0) return;
    const int64_t silence = now() - lastPingTime;
    // The wait doubles with each reset in a row: 1, 2, 4, 8, then 16 times MAX_PING_WAIT_MS, never
    // above MAX_RESET_WAIT_MS. The inner limit keeps the shift at 4 or less however high the count
    // climbs.
    const int64_t allowed = std::min(MAX_PING_WAIT_MS << std::min(resets, 4), MAX_RESET_WAIT_MS);
    if (silence <= allowed) return;
    Log::w("PingCheckTask. No ping for " + std::to_string(silence) + " ms");
    // The silence itself is reported as the ping time, so 1500 ms without an answer rates as
    // VeryPoor.
    updatePingTime(silence);
    resetConnection();
    // One replacement per silence period, each period longer than the last.
    ++resets;
    // Without a fresh start, the old silence would count against the new transport at the next
    // checks.
    lastPingTime = now();
}

void PluginConnection::handleReceivedData(const std::vector<uint8_t>& data) {
    std::unique_ptr<JsonValue> tree = common::Utility::byteArrayToJson(data);
    std::shared_ptr<packets::NetObject> message;
    if (tree) {
        const LogLevel level = isPingResponse(*tree) ? LogLevel::Verbose : LogLevel::Debug;
        // Skips the costly formatting when no logger takes this level.
        if (Log::getInstance().hasLoggers(level)) {
            const std::string text = common::Utility::toLogText(tree->prettyPrint(doz::utils::JsonWriter::OutputType::json, 80));
            if (level == LogLevel::Verbose) Log::v(text);
            else Log::d(text);
        }
        message = PluginConnectionParser::parse(tree.get());
    }
    if (std::dynamic_pointer_cast<PingResponse>(message)) {
        // Taking the time and zeroing it in one step lets each ping be answered once; a duplicate
        // answer gets no round trip. Sent at 1000 and answered at 1085 gives 85 ms. The echoed
        // time stamp is not used.
        const int64_t sentAt = shared->pingSentAt.exchange(0);
        const std::optional<int64_t> roundTrip = sentAt > 0 ? std::optional<int64_t>(shared->clock() - sentAt) : std::nullopt;
        // Measured here, so waiting in the queue does not lengthen the round trip. The rest is
        // posted because it changes the tasks and counters, which the lock does not guard.
        doz::Doz::app->postRunnable([shared = shared, roundTrip] {
            if (PluginConnection* owner = shared->owner) owner->handlePingResponse(roundTrip);
        });
        return;
    }
    // The tree is null when the bytes gave no JSON, and the message is then null too. The tree is
    // freed on return, so an override must not keep the pointer.
    onDataReceived(tree.get(), std::move(message));
}

void PluginConnection::handlePingResponse(std::optional<int64_t> roundTrip) {
    if (!isAutoPingEnabled()) {
        Log::d("Ping answer while the ping is off. Ignored");
        return;
    }
    if (!roundTrip) {
        Log::w("Ping answer without a ping outstanding. Ignored");
        return;
    }
    lastPingTime = now();
    resets = 0;
    // The next ping is timed from this answer, not from the previous sending.
    startPingTask(static_cast<float>(PING_INTERVAL_MS) / 1000.0f);
    updatePingTime(*roundTrip);
}

void PluginConnection::updatePingTime(int64_t milliseconds) {
    if (milliseconds == pingTime) return;
    pingTime = milliseconds;
    Log::v("Ping: " + std::to_string(milliseconds) + " ms");
    onPingTimeChanged(milliseconds);
    updateConnectionQuality(connectionQualityFromPingTime(milliseconds));
}

// Reports only a change of rating: going from 310 to 350 ms calls onPingTimeChanged, but both are
// Normal, so nothing is reported here.
void PluginConnection::updateConnectionQuality(ConnectionQuality quality) {
    if (connectionQuality == quality) return;
    connectionQuality = quality;
    Log::d("ConnectionQuality: " + std::string(doz::utils::enumName(quality)));
    onConnectionQualityChanged(quality);
}

int64_t PluginConnection::now() const { return shared->clock(); }

}  // namespace nubo::core::plugin
