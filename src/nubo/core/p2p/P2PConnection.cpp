/*
 * Moves messages between a transport's raw bytes and the listeners. Outgoing ones are stamped,
 * recorded as seen, checked, turned into JSON and passed to the transport's sendData. Incoming
 * bodies are parsed on the calling thread, then posted to the context, where the connection state,
 * validity, seen and path checks decide whether listeners get them. The transport also reports
 * sent bodies through dataSent, which takes the same parse-and-post route. The seen record and the
 * path checks work together to stop messages from circling between phones.
 */
#include "nubo/core/p2p/P2PConnection.h"

#include <algorithm>

#include "doz/utils/JsonValue.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PLogText.h"
#include "nubo/core/p2p/P2PMessages.h"

namespace nubo::core::p2p {

using logger::Log;

namespace {

/// Bodies are personal data in uploaded logs: debug level, cut short, and masked since another
/// phone wrote them.
std::string p2pLogExcerpt(const std::string& text) { return p2pLogText(text, P2P_LOGGED_BODY_BYTES); }

/// The body as a message: the JSON is logged under `label` once it parses, before it is read as
/// a message; an unknown message is logged too when `logUnknown`.
std::shared_ptr<P2PMessage> p2pParseBody(std::span<const uint8_t> bytes, const char* label, bool logUnknown) {
    // Tested before parsing, so an oversized body costs no JSON work; one of exactly
    // MAX_BODY_BYTES is still accepted, matching the limit in sendObject.
    if (bytes.size() > P2PMessage::MAX_BODY_BYTES) {
        Log::e("Failed to parse data!");
        return nullptr;
    }
    std::unique_ptr<doz::utils::JsonValue> json = common::Utility::byteArrayToJson(bytes);
    if (json == nullptr) {
        Log::e("Failed to parse data!");
        return nullptr;
    }
    Log::d(label + p2pLogExcerpt(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    std::shared_ptr<P2PMessage> message = P2PMessageParser::parse(json.get());
    if (message == nullptr && logUnknown) Log::e("Failed to parse json");
    return message;
}

}  // namespace

P2PConnection::P2PConnection(std::shared_ptr<P2PContext> context, bool incoming)
    : context(std::move(context)), incoming(incoming) {
    // Needs `this->`: the plain name is the parameter, which the initialiser list has already
    // moved from and left null.
    timeCreated = this->context->clock();
}

// Repeating the stored id succeeds. After "a" is set, both "b" and an absent id (read as "") are
// refused; while the stored id is empty, any value is taken.
bool P2PConnection::setRemoteDeviceId(const std::optional<std::string>& id) {
    const std::string value = id.value_or("");
    if (!remoteDeviceId.empty() && value != remoteDeviceId) {
        Log::e("Remote device id already set. Refusing: " + p2pLogText(value));
        return false;
    }
    remoteDeviceId = value;
    return true;
}

bool P2PConnection::addListener(Listener* listener) {
    if (listener == nullptr || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return false;
    listeners.push_back(listener);
    return true;
}

bool P2PConnection::removeListener(Listener* listener) {
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (listener == nullptr || found == listeners.end()) return false;
    listeners.erase(found);
    return true;
}

// Parsing happens here, so the posted task needs only the message and `bytes` may be reused once
// this returns.
void P2PConnection::dataReceived(std::span<const uint8_t> bytes) {
    std::shared_ptr<P2PMessage> message = p2pParseBody(bytes, "Recv: ", true);
    if (message == nullptr) return;
    Log::d("P2PMessage: " + message->toString());
    // The weak pointer keeps a queued task from prolonging the connection's life; a connection not
    // owned by a shared_ptr would yield an empty one, and its messages would be dropped.
    std::weak_ptr<P2PConnection> weak = weak_from_this();
    context->post([weak, message] {
        const std::shared_ptr<P2PConnection> self = weak.lock();
        // The state is read when the task runs, not when the body arrived: a message queued just
        // before a disconnect is dropped, and one received just before CONNECTED is set can still
        // be delivered.
        if (self == nullptr || self->state != State::CONNECTED) {
            Log::d("Not connected");
            return;
        }
        Log::d("Notifying");
        self->handleMessageReceived(message);
    });
}

// Rebuilds the message from the bytes so that listeners get an object; a body that is JSON but no
// known message is skipped without an error line.
void P2PConnection::dataSent(std::span<const uint8_t> bytes) {
    std::shared_ptr<P2PMessage> message = p2pParseBody(bytes, "Sent: ", false);
    if (message == nullptr) return;
    Log::d("Size: " + std::to_string(bytes.size()));
    std::weak_ptr<P2PConnection> weak = weak_from_this();
    context->post([weak, message] {
        const std::shared_ptr<P2PConnection> self = weak.lock();
        if (self == nullptr || self->state != State::CONNECTED) {
            Log::d("Not connected");
            return;
        }
        Log::d("Notifying");
        self->notifyMessageSent(message);
    });
}

// The order matters: an invalid message is dropped before it can enter the seen record, while one
// that fails the path check has already been recorded, so a later copy stops at the seen check.
void P2PConnection::handleMessageReceived(const std::shared_ptr<P2PMessage>& message) {
    if (!message->isValid()) {
        Log::e("RECV. Invalid message: " + message->toString());
        return;
    }
    if (!message->addToSeenMessages(*context)) {
        Log::d("Discarding bounced message (Seen)");
        return;
    }
    if (message->isLocalDeviceInPath(*context)) {
        Log::d("Discarding bounced message (InPath)");
        return;
    }
    Log::d("Listeners: " + std::to_string(listeners.size()) + ". Message: " + message->toString());
    notifyMessageReceived(message);
}

// Stores the state before notifying, so getState() inside a callback returns the new one.
void P2PConnection::setState(State newState) {
    if (newState == state) return;
    Log::d(std::string(doz::utils::enumName(state)) + " -> " + std::string(doz::utils::enumName(newState)));
    state = newState;
    notifyStateChanged();
}

// Changes the message itself: it stays stamped and recorded as seen even when this returns false.
bool P2PConnection::sendMessage(const std::shared_ptr<P2PMessage>& message) {
    if (message == nullptr) return false;
    message->prepareForSending(*context);
    // Recorded before sending, so a copy that travels back is discarded on receipt. The result is
    // ignored on purpose of flow: a message already recorded, such as one sent over another
    // connection, still goes out.
    message->addToSeenMessages(*context);
    if (!message->isValid()) {
        Log::e("SEND. Invalid message: " + message->toString());
        return false;
    }
    // A phone already on the message's path has had it, so sending it there again would only
    // bounce it. False here means skipped, not a transport failure.
    if (message->isDeviceInPath(remoteDeviceId)) {
        Log::d("Message already seen by device. UUUD: " + p2pLogText(message->uuid.value_or("")) + ". UDID: " + p2pLogText(remoteDeviceId));
        return false;
    }
    return sendObject(*message);
}

bool P2PConnection::sendObject(const P2PMessage& message) {
    const std::string text = message.toJson();
    // Measured in bytes of the final JSON, the same unit and limit the receiving side applies; a
    // longer text would be rejected there.
    if (text.size() > P2PMessage::MAX_BODY_BYTES) {
        Log::e("Failed to send: message too long (" + std::to_string(text.size()) + " bytes)");
        return false;
    }
    Log::d("Sending: " + p2pLogExcerpt(text));
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    // The span points into the local `text`, so a transport that sends later must copy the bytes
    // before sendData returns.
    if (!sendData(std::span<const uint8_t>(data, text.size()))) {
        Log::e("Failed to send: " + p2pLogExcerpt(text));
        return false;
    }
    return true;
}

void P2PConnection::notifyStateChanged() {
    // Walks a copy, so a callback may add or remove listeners without upsetting the loop; one
    // removed during the round is still called in it. The two methods below do the same.
    const std::vector<Listener*> copy = listeners;
    for (Listener* listener : copy) listener->stateChanged();
}

void P2PConnection::notifyMessageSent(const std::shared_ptr<P2PMessage>& message) {
    const std::vector<Listener*> copy = listeners;
    for (Listener* listener : copy) listener->messageSent(message);
}

void P2PConnection::notifyMessageReceived(const std::shared_ptr<P2PMessage>& message) {
    const std::vector<Listener*> copy = listeners;
    for (Listener* listener : copy) listener->messageReceived(message);
}

// A new outgoing link prints as P2PConnection[remote=,incoming=false,state=CLOSED].
std::string P2PConnection::toString() const {
    return std::string("P2PConnection[remote=") + remoteDeviceId + ",incoming=" + (incoming ? "true" : "false") +
           ",state=" + std::string(doz::utils::enumName(state)) + "]";
}

}  // namespace nubo::core::p2p
