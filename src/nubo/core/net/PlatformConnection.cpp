/*
 * Runs the platform channel over a replaceable transport. Requests leave through sendMessage();
 * received payloads are parsed on the receiver thread, posted to the render thread, checked for a
 * redirect and then dispatched by category to the on... handlers. A redirect or reset swaps the
 * transport, while the one data listener and its Delivery serve each transport in turn. The
 * Delivery's owner pointer is what lets a posted message outlive this object.
 */
#include "nubo/core/net/PlatformConnection.h"

#include <string>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/Channels.h"
#include "nubo/core/net/NuboConnection.h"
#include "nubo/core/packets/GeneralRequest.h"
#include "nubo/core/packets/GeneralResponse.h"
#include "nubo/core/packets/KnockoutResponse.h"
#include "nubo/core/packets/MatchResponse.h"
#include "nubo/core/packets/PlatformConnectionParser.h"
#include "nubo/core/packets/PlatformNotification.h"
#include "nubo/core/packets/PlatformRequest.h"

namespace nubo::core::net {

using logger::Log;
using namespace packets;

namespace {

// Requests that carry a credential of the player: the sign-in token and the guest upgrade.
bool carriesCredentials(const PlatformRequest& request) {
    // The cast gives null for other kinds of request, which therefore count as carrying no
    // credential.
    const auto* general = dynamic_cast<const GeneralRequest*>(&request);
    return general && (general->requestType == enums::GeneralRequestType::Authenticate ||
                       general->requestType == enums::GeneralRequestType::UpgradeGuestUser);
}

// A host a redirect may name: a name or address of letters, digits, ".", "-" and ":" (IPv6).
bool isRedirectHost(const std::optional<std::string>& host) {
    // Length is checked before the characters: 253 pass, 254 do not.
    if (!host || host->empty() || host->size() > 253) return false;
    for (const char c : *host) {
        // Spelled out as ASCII ranges, so the locale has no say; a host such as "a/b" or "a b" is
        // refused.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

// Holds the shared Delivery rather than the connection, so a payload that arrives while the
// PlatformConnection is being destroyed does not reach it through this listener.
class PlatformConnection::DataReceivedListener : public AbstractNetConnection::DataReceivedListener {
public:
    explicit DataReceivedListener(std::shared_ptr<Delivery> delivery) : delivery_(std::move(delivery)) {}
    void dataReceived(std::vector<uint8_t> data) override { handleReceivedData(delivery_, data); }

private:
    std::shared_ptr<Delivery> delivery_;
};

// The listener is built from delivery and members are initialized in the order the class declares
// them, so delivery must be declared before dataReceivedListener.
PlatformConnection::PlatformConnection(const HostAndPort& endpoint, common::ConnType type)
    : delivery(std::make_shared<Delivery>(Delivery{this})),
      dataReceivedListener(std::make_shared<DataReceivedListener>(delivery)),
      connection(std::make_unique<NuboConnection>(endpoint, type)) {
    attach(*connection);
}

PlatformConnection::~PlatformConnection() {
    // Cleared first: messages already posted hold their own reference to the Delivery, find no
    // owner when they run, and are dropped.
    delivery->owner = nullptr;
    if (connection) {
        connection->setDataReceivedListener(nullptr);
        connection->close();
    }
}

bool PlatformConnection::addStateChangedListener(std::shared_ptr<StateChangedListener> listener) {
    return connection && connection->addStateChangedListener(std::move(listener));
}

bool PlatformConnection::removeStateChangeListener(const std::shared_ptr<StateChangedListener>& listener) {
    return connection && connection->removeStateChangedListener(listener);
}

std::optional<HostAndPort> PlatformConnection::getHostAndPort() { return connection ? connection->getHostAndPort() : std::nullopt; }

std::optional<common::ConnType> PlatformConnection::getConnectionType() {
    return connection ? connection->getConnectionType() : std::nullopt;
}

std::optional<PlatformConnection::State> PlatformConnection::getState() { return connection ? connection->getState() : std::nullopt; }

// Follows isRunning(), so it is already true while the transport is still connecting.
bool PlatformConnection::isConnected() { return connection && connection->isRunning(); }

bool PlatformConnection::open() {
    if (!connection) return false;
    connection->open();
    return true;
}

void PlatformConnection::close() {
    if (connection) connection->close();
}

void PlatformConnection::pause() {
    if (connection) connection->pause();
}

void PlatformConnection::resume() {
    if (connection) connection->resume();
}

void PlatformConnection::resetConnection() {
    // Both getters return copies, which last until the call ends, so they stay valid while the old
    // transport is destroyed.
    if (connection) resetConnection(getHostAndPort(), getConnectionType());
}

bool PlatformConnection::sendRequest(const PlatformRequest* request) {
    // A null request skips the credential check, which would dereference it, and sendMessage()
    // then logs "no request". An Authenticate request on a plain TCP channel is refused before any
    // byte is queued.
    return sendMessage(connection.get(), request,
                       SendRules{.mark = "PC.", .tlsOnly = request && carriesCredentials(*request), .refusal = "credentials go over TLS only."});
}

// These four do nothing, so a message that reaches one of them ends here without a log line.
void PlatformConnection::onNotification(std::shared_ptr<PlatformNotification>) {}
void PlatformConnection::onGeneralResponse(std::shared_ptr<GeneralResponse>) {}
void PlatformConnection::onTournamentMatchResponse(std::shared_ptr<MatchResponse>) {}
void PlatformConnection::onTournamentKnockoutResponse(std::shared_ptr<KnockoutResponse>) {}

void PlatformConnection::attach(NuboConnection& transport) { transport.setDataReceivedListener(dataReceivedListener); }

void PlatformConnection::resetConnection(const std::optional<HostAndPort>& endpoint, std::optional<common::ConnType> type) {
    // The new transport gets the data listener through attach() before it is opened, so no early
    // payload is missed.
    reopenTransport(connection, endpoint, type, [this](NuboConnection& transport) { attach(transport); });
}

void PlatformConnection::handleReceivedData(const std::shared_ptr<Delivery>& delivery, const std::vector<uint8_t>& data) {
    // Runs on the receiver thread and so touches no connection state; a payload that parses to
    // null is dropped here.
    std::shared_ptr<PlatformObject> message = PlatformConnectionParser::parse(data);
    if (!message) return;
    Log::d("Size: " + std::to_string(data.size()));
    doz::Doz::app->postRunnable([delivery, message = std::move(message)] {
        // The owner is looked up when the runnable runs, not when it is posted. A message from a
        // transport replaced in the meantime is still delivered, because the Delivery stays the
        // same.
        if (delivery->owner) delivery->owner->deliver(message);
    });
}

void PlatformConnection::deliver(const std::shared_ptr<PlatformObject>& message) {
    if (!connection) {
        Log::d("No connection");
        return;
    }
    // Comes before dispatching, so onGeneralResponse() never gets a redirect.
    if (handleServerObject(message)) {
        Log::d("Handled");
        return;
    }
    Log::d("Dispatching");
    // Keeps a handler's exception from escaping into the application's runnable loop; the message
    // is not tried again.
    try {
        dispatchPlatformObject(message);
    } catch (const std::exception& e) {
        Log::e(std::string("DispatchException: ") + e.what());
    } catch (...) {
        Log::e("DispatchException: unknown failure");
    }
}

bool PlatformConnection::handleServerObject(const std::shared_ptr<PlatformObject>& message) {
    const auto* response = dynamic_cast<const GeneralResponse*>(message.get());
    // The cast result is tested before status is read, as the category alone does not prove the
    // class.
    if (message->category != enums::Category::General || !response || response->status != enums::Status::Redirect) return false;
    handleRedirect(*response);
    return true;
}

void PlatformConnection::handleRedirect(const GeneralResponse& response) {
    const std::optional<HostAndPort>& endpoint = response.redirectionEndpoint;
    // A channel without a transport has no type and is turned away here as well.
    if (getConnectionType() != common::ConnType::TcpSsl) {
        Log::e("PC. Redirect ignored: the channel is not TLS");
        return;
    }
    // Stricter than HostAndPort::isValid(): port 0 passes there but not here.
    if (!endpoint || !isRedirectHost(endpoint->host) || endpoint->port < 1 || endpoint->port > 65535) {
        Log::e("PC. Redirect ignored: invalid endpoint " + (endpoint ? endpoint->toString() : std::string("null")));
        return;
    }
    Log::i("Redirecting to: " + endpoint->toString());
    // The type is TcpSsl by now, so the new transport is TLS too. The endpoint belongs to the
    // response, not to the old transport, and so outlives the swap.
    resetConnection(endpoint, getConnectionType());
}

void PlatformConnection::dispatchPlatformObject(const std::shared_ptr<PlatformObject>& message) {
    // The category picks the branch and the cast confirms the class; when the two disagree, the
    // message is ignored.
    switch (message->category) {
        case enums::Category::Notification:
            if (auto notification = std::dynamic_pointer_cast<PlatformNotification>(message)) onNotification(std::move(notification));
            return;
        case enums::Category::General:
            if (auto response = std::dynamic_pointer_cast<GeneralResponse>(message)) onGeneralResponse(std::move(response));
            return;
        case enums::Category::Tournament:
            if (auto match = std::dynamic_pointer_cast<MatchResponse>(message)) onTournamentMatchResponse(std::move(match));
            else if (auto knockout = std::dynamic_pointer_cast<KnockoutResponse>(message)) onTournamentKnockoutResponse(std::move(knockout));
            return;
    }
}

}  // namespace nubo::core::net
