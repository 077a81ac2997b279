#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "nubo/core/common/ConnType.h"
#include "nubo/core/net/AbstractNetConnection.h"
#include "nubo/core/net/HostAndPort.h"

namespace nubo::core::packets {
class GeneralResponse;
class KnockoutResponse;
class MatchResponse;
class PlatformNotification;
class PlatformObject;
class PlatformRequest;
}  // namespace nubo::core::packets

namespace nubo::core::net {

class NuboConnection;

/// The client of the platform channel: it sends requests as JSON, parses every received frame on
/// the transport's receiver thread, follows redirects by itself and delivers every other message
/// on the render thread, in arrival order, to one of four handlers a subclass overrides. A
/// handler that fails is logged ("DispatchException: ") and the next message still arrives.
///
/// Safety: a redirect is followed only on a TLS channel and only to a host name or address and a
/// port from 1 to 65535; sign-in and guest-upgrade requests, which carry credentials, go only over
/// TLS. Logged request texts leave the credential values out.
///
/// Threads: every operation and handler on the render thread; the object itself takes no lock.
/// Messages posted before a reset still arrive; none arrives after the object is destroyed.
class PlatformConnection {
public:
    using State = AbstractNetConnection::State;
    using StateChangedListener = AbstractNetConnection::StateChangedListener;

    /// Makes the wrapper and its transport for the endpoint, closed.
    PlatformConnection(const HostAndPort& endpoint, common::ConnType type);
    virtual ~PlatformConnection();
    PlatformConnection(const PlatformConnection&) = delete;
    PlatformConnection& operator=(const PlatformConnection&) = delete;

    virtual bool addStateChangedListener(std::shared_ptr<StateChangedListener> listener);
    virtual bool removeStateChangeListener(const std::shared_ptr<StateChangedListener>& listener);
    virtual std::optional<HostAndPort> getHostAndPort();
    virtual std::optional<common::ConnType> getConnectionType();
    virtual std::optional<State> getState();
    /// From open() to close(), also while the transport is still connecting.
    virtual bool isConnected();
    /// False without a wrapper; otherwise starts the transport.
    virtual bool open();
    virtual void close();
    virtual void pause();
    virtual void resume();
    /// A new, opened transport to the same endpoint, keeping the state listeners.
    virtual void resetConnection();
    /// Queues the request's JSON; true when the transport took it (not yet written). False, with
    /// a log line, for no request, no wrapper, a request that cannot be written, a credential
    /// request over plain TCP, or a transport that refuses it (closed, or not connected yet).
    virtual bool sendRequest(const packets::PlatformRequest* request);

    // The handlers, on the render thread, one message at a time; they do nothing here.
    virtual void onNotification(std::shared_ptr<packets::PlatformNotification> notification);
    virtual void onGeneralResponse(std::shared_ptr<packets::GeneralResponse> response);
    virtual void onTournamentMatchResponse(std::shared_ptr<packets::MatchResponse> response);
    virtual void onTournamentKnockoutResponse(std::shared_ptr<packets::KnockoutResponse> response);

private:
    // What the receiver thread and the posted tasks share; `owner` is cleared by the destructor,
    // and read and written on the render thread only.
    struct Delivery {
        PlatformConnection* owner = nullptr;
    };
    class DataReceivedListener;

    void attach(NuboConnection& transport);
    void resetConnection(const std::optional<HostAndPort>& endpoint, std::optional<common::ConnType> type);
    static void handleReceivedData(const std::shared_ptr<Delivery>& delivery, const std::vector<uint8_t>& data);
    void deliver(const std::shared_ptr<packets::PlatformObject>& message);
    bool handleServerObject(const std::shared_ptr<packets::PlatformObject>& message);
    void handleRedirect(const packets::GeneralResponse& response);
    void dispatchPlatformObject(const std::shared_ptr<packets::PlatformObject>& message);

    std::shared_ptr<Delivery> delivery;
    std::shared_ptr<AbstractNetConnection::DataReceivedListener> dataReceivedListener;
    std::unique_ptr<NuboConnection> connection;
};

}  // namespace nubo::core::net
