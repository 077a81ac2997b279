#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "nubo/core/common/ConnType.h"
#include "nubo/core/net/AbstractNetConnection.h"
#include "nubo/core/net/HostAndPort.h"

namespace nubo::core::net {

/// A thin wrapper of one transport, which it asks of the installed host for an endpoint and a
/// type; every operation forwards to it. Without a transport the listener operations and
/// isRunning() answer false, the getters none, sends fail with "NC. sendData. no connection" and
/// the rest does nothing. Owned by one PlatformConnection; render thread only.
class NuboConnection {
public:
    using StateChangedListener = AbstractNetConnection::StateChangedListener;
    using DataReceivedListener = AbstractNetConnection::DataReceivedListener;

    NuboConnection(const std::optional<HostAndPort>& endpoint, std::optional<common::ConnType> type);
    ~NuboConnection();
    NuboConnection(const NuboConnection&) = delete;
    NuboConnection& operator=(const NuboConnection&) = delete;

    bool addStateChangedListener(std::shared_ptr<StateChangedListener> listener);
    bool removeStateChangedListener(const std::shared_ptr<StateChangedListener>& listener);
    /// A copy of the transport's state listeners; a new empty list without a transport.
    std::vector<std::shared_ptr<StateChangedListener>> getStateChangedListeners();
    void setStateChangedListeners(std::vector<std::shared_ptr<StateChangedListener>> listeners);
    void setDataReceivedListener(std::shared_ptr<DataReceivedListener> listener);
    std::optional<HostAndPort> getHostAndPort();
    std::optional<common::ConnType> getConnectionType();
    bool isRunning();
    std::optional<AbstractNetConnection::State> getState();
    void open();
    void close();
    bool sendData(std::vector<uint8_t> data);
    void pause();
    void resume();

private:
    std::shared_ptr<AbstractNetConnection> connection;
};

}  // namespace nubo::core::net
