#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/net/AbstractNetConnection.h"
#include "nubo/core/wrappers/AbstractThread.h"

namespace nubo::wrappers {

class Waker;

/// What a receiver waits on between a failed connect and the next attempt: the wall clock unless
/// a test steps the receivers with a clock of its own.
class ConnectRetryClock {
public:
    virtual ~ConnectRetryClock() = default;
    /// Waits until `milliseconds` have passed on this clock, or until `cancel` is woken (the
    /// connection closed or paused), leaving that wake-up pending; the milliseconds left then, 0
    /// once the time has passed. Called on receiver threads.
    virtual int32_t wait(int32_t milliseconds, Waker& cancel) = 0;
};

/// The framed TCP/TLS socket transport. open() starts a receiver thread that connects (retrying a
/// failed connect after RETRY_DELAY_MS, reconnecting at once after a lost link, and after
/// RETRY_DELAY_MS again when bad frames ended two or more links in a row), reads frames and
/// hands each payload to the data listener on that thread; each live socket has a sender thread
/// that writes the queued payloads as frames. A paused connection keeps its socket but neither
/// reads nor writes; one paused wait of MAX_PAUSE_TIME_MS drops the socket until resume().
/// Without a socket it makes no attempt while paused, and a pause does not shorten the wait
/// after a failed connect.
///
/// TLS checks the server's chain against the trusted roots (the system's store unless settings
/// name a file) and its name against the endpoint's host, always. A refused certificate is an
/// error line naming the reason.
///
/// A lasting reason for failing connects (the same one at every retry) and the refused sends
/// while there is no link are logged once per endpoint, again when the reason changes and after
/// a link was up, across the connection objects that reach the endpoint one after another.
///
/// Each open() starts a new generation: a receiver left over from before a close() ends at its
/// next turn without touching the connection. Payloads accepted by sendData but never written
/// are reported to the dropped-data listener and logged. Frames longer than
/// FrameReader::MAX_FRAME_LENGTH drop the link like a length below 1.
///
/// Threads: public operations from the owner's thread; one lock and condition guard the state,
/// the send queue and the listeners. Destroying the object closes it and joins its threads.
class PlatformNetConnection : public core::net::AbstractNetConnection {
public:
    static constexpr int64_t MAX_PAUSE_TIME_MS = 300000;
    static constexpr int32_t STATE_CLOSED = 1;
    static constexpr int32_t STATE_DISCONNECTED = 2;
    static constexpr int32_t STATE_CONNECTED = 4;
    static constexpr int32_t STATE_PAUSED = 8;
    /// The read time-out: how soon a reader notices a pause or a write failure at the latest.
    static constexpr int32_t READ_TIMEOUT_MS = 1000;
    /// The wait after a failed connect.
    static constexpr int32_t RETRY_DELAY_MS = 1000;

    struct TlsSettings {
        /// A PEM file of the roots to trust; empty for the system's store.
        std::string trustedCertificatesFile;
        /// The PEM text of roots trusted besides those, read once; empty for none.
        std::string additionalCertificates;
    };

    /// Without an endpoint the connection cannot connect. With one, a type other than Tcp and
    /// TcpSsl is an IllegalStateException "ConnType: " + the type's name ("null" for none).
    /// `retryClock` null waits on the wall clock.
    static std::shared_ptr<PlatformNetConnection> create(std::optional<core::net::HostAndPort> endpoint,
                                                         std::optional<core::common::ConnType> type,
                                                         TlsSettings tls = {},
                                                         std::shared_ptr<ConnectRetryClock> retryClock = nullptr);
    PlatformNetConnection(std::optional<core::net::HostAndPort> endpoint, std::optional<core::common::ConnType> type,
                          TlsSettings tls = {}, std::shared_ptr<ConnectRetryClock> retryClock = nullptr);
    ~PlatformNetConnection() override;
    PlatformNetConnection(const PlatformNetConnection&) = delete;
    PlatformNetConnection& operator=(const PlatformNetConnection&) = delete;

    void open() override;
    void close() override;
    void pause() override;
    void resume() override;
    /// False when closed, before the first connect ("PNC. No sender") and for an empty payload.
    bool sendData(std::vector<uint8_t> data) override;
    std::optional<core::net::HostAndPort> getHostAndPort() override;
    std::optional<core::common::ConnType> getConnectionType() override;
    bool isRunning() override;
    State getState() override;
    bool addStateChangedListener(std::shared_ptr<StateChangedListener> listener) override;
    bool removeStateChangedListener(const std::shared_ptr<StateChangedListener>& listener) override;
    std::vector<std::shared_ptr<StateChangedListener>> getStateChangedListeners() override;
    void setStateChangedListeners(std::vector<std::shared_ptr<StateChangedListener>> listeners) override;
    void setDataReceivedListener(std::shared_ptr<DataReceivedListener> listener) override;
    void setDataDroppedListener(std::shared_ptr<DataDroppedListener> listener) override;

    /// The state bits (STATE_...).
    int32_t getStateBits();
    /// The log prefix: "tcp://host:port. ", "ssl://host:port. " or "[null]. ".
    const std::string& getIdent() const;
    /// Test hook: the longest single paused wait.
    void setMaxPauseTimeForTests(int64_t milliseconds);
    /// Test hook: forgets the lasting conditions already logged, for every endpoint.
    static void forgetLoggedConditionsForTests();

    struct Core;

private:
    struct ReceiverThread {
        std::unique_ptr<core::wrappers::AbstractThread> thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    std::shared_ptr<Core> core_;
    // Every receiver started and not yet joined; the owner's thread only.
    std::vector<ReceiverThread> receivers_;
};

}  // namespace nubo::wrappers
