#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "doz/utils/Enums.h"

namespace nubo::core::p2p {

class P2PContext;
class P2PMessage;

enum class P2PConnectionState { CLOSED, DISCONNECTED, CONNECTED };

/// One link to another phone, carrying whole messages. The core part here runs the message
/// pipeline: it stamps, checks, serialises and sends messages, and parses received bodies on the
/// transport's thread, then checks and delivers them on the render thread (through the context's
/// post). A transport subclasses it and fills in open, close, dispose and sendData.
///
/// Listeners are borrowed: their owner removes them before it goes. Made with std::make_shared;
/// posted deliveries hold the connection weakly.
class P2PConnection : public std::enable_shared_from_this<P2PConnection> {
public:
    using State = P2PConnectionState;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void stateChanged() {}
        virtual void messageSent(const std::shared_ptr<P2PMessage>& message) { (void)message; }
        virtual void messageReceived(const std::shared_ptr<P2PMessage>& message) { (void)message; }
    };

    P2PConnection(std::shared_ptr<P2PContext> context, bool incoming);
    virtual ~P2PConnection() = default;
    P2PConnection(const P2PConnection&) = delete;
    P2PConnection& operator=(const P2PConnection&) = delete;

    State getState() const { return state; }
    const std::string& getRemoteDeviceId() const { return remoteDeviceId; }
    /// Stores the id; absent is the empty text. Once an id is set it is kept: a different one is
    /// refused with an error line (a peer cannot take another phone's identity on a link).
    bool setRemoteDeviceId(const std::optional<std::string>& id);
    bool isIncoming() const { return incoming; }
    bool isOutgoing() const { return !incoming; }
    int64_t getTimeCreated() const { return timeCreated; }
    bool addListener(Listener* listener);
    bool removeListener(Listener* listener);

    /// One complete received body; any thread.
    void dataReceived(std::span<const uint8_t> bytes);
    /// One body reported as sent; any thread.
    void dataSent(std::span<const uint8_t> bytes);
    /// Changes the state and tells the listeners, on the caller's thread; nothing when unchanged.
    void setState(State newState);
    /// Stamps and sends one message; true when the transport took the bytes.
    bool sendMessage(const std::shared_ptr<P2PMessage>& message);

    virtual void dispose() = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool sendData(std::span<const uint8_t> bytes) = 0;

    std::string toString() const;
    P2PContext& getContext() const { return *context; }

protected:
    /// A transport that learns the link runs the other way (two phones that opened it at once,
    /// one of which yields) turns it into the incoming one before it is reported.
    void becomeIncoming() { incoming = true; }

private:
    void notifyStateChanged();
    void notifyMessageSent(const std::shared_ptr<P2PMessage>& message);
    void notifyMessageReceived(const std::shared_ptr<P2PMessage>& message);
    void handleMessageReceived(const std::shared_ptr<P2PMessage>& message);
    bool sendObject(const P2PMessage& message);

    std::shared_ptr<P2PContext> context;
    std::vector<Listener*> listeners;
    std::string remoteDeviceId;
    State state = State::CLOSED;
    int64_t timeCreated = 0;
    bool incoming = false;
};

}  // namespace nubo::core::p2p

template <>
struct doz::utils::EnumTraits<nubo::core::p2p::P2PConnectionState> {
    static constexpr std::string_view typeName = "P2PConnection$State";
    static constexpr std::array<std::string_view, 3> names{"CLOSED", "DISCONNECTED", "CONNECTED"};
};
