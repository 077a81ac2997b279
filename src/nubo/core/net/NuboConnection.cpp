/*
 * Forwards each call to a transport that is chosen once, in the constructor, and may be absent.
 * Every method checks for that itself, so callers such as sendMessage() and reopenTransport() need
 * no check of their own and see a missing transport only through the returned values.
 */
#include "nubo/core/net/NuboConnection.h"

#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"

namespace nubo::core::net {

NuboConnection::NuboConnection(const std::optional<HostAndPort>& endpoint, std::optional<common::ConnType> type) {
    // Needs an installed helper, an endpoint and a type. If one is missing, connection stays null
    // for this object's whole life, as nothing assigns it later; getting a transport then takes a
    // new wrapper.
    if (const std::shared_ptr<PlatformHelper> helper = PlatformHelper::installed(); helper && endpoint && type) {
        connection = helper->createNetConnection(*endpoint, *type);
    }
}

// Lets go of the shared transport without calling close(), so the owner closes first, as
// reopenTransport() does.
NuboConnection::~NuboConnection() = default;

bool NuboConnection::addStateChangedListener(std::shared_ptr<StateChangedListener> listener) {
    return connection && connection->addStateChangedListener(std::move(listener));
}

bool NuboConnection::removeStateChangedListener(const std::shared_ptr<StateChangedListener>& listener) {
    return connection && connection->removeStateChangedListener(listener);
}

std::vector<std::shared_ptr<NuboConnection::StateChangedListener>> NuboConnection::getStateChangedListeners() {
    return connection ? connection->getStateChangedListeners() : std::vector<std::shared_ptr<StateChangedListener>>();
}

void NuboConnection::setStateChangedListeners(std::vector<std::shared_ptr<StateChangedListener>> listeners) {
    if (connection) connection->setStateChangedListeners(std::move(listeners));
}

void NuboConnection::setDataReceivedListener(std::shared_ptr<DataReceivedListener> listener) {
    if (connection) connection->setDataReceivedListener(std::move(listener));
}

std::optional<HostAndPort> NuboConnection::getHostAndPort() { return connection ? connection->getHostAndPort() : std::nullopt; }

std::optional<common::ConnType> NuboConnection::getConnectionType() {
    // None differs from TcpSsl, so without a transport sendMessage() refuses a TLS-only message
    // before it gets to sendData().
    return connection ? connection->getConnectionType() : std::nullopt;
}

bool NuboConnection::isRunning() { return connection && connection->isRunning(); }

std::optional<AbstractNetConnection::State> NuboConnection::getState() {
    // None means there is no transport, which is distinct from a transport that reports
    // DISCONNECTED.
    return connection ? std::optional<AbstractNetConnection::State>(connection->getState()) : std::nullopt;
}

void NuboConnection::open() {
    if (connection) connection->open();
}

void NuboConnection::close() {
    if (connection) connection->close();
}

bool NuboConnection::sendData(std::vector<uint8_t> data) {
    if (!connection) {
        logger::Log::i("NC. sendData. no connection");
        return false;
    }
    return connection->sendData(std::move(data));
}

void NuboConnection::pause() {
    if (connection) connection->pause();
}

void NuboConnection::resume() {
    if (connection) connection->resume();
}

}  // namespace nubo::core::net
