#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "nubo/core/p2p/P2PConnection.h"

namespace platform::bluetooth {
class Characteristic;
class PeripheralManager;
class RemoteCentral;
class RemotePeripheral;
}  // namespace platform::bluetooth

namespace nubo::core::p2p {

class P2PBluetoothConnection;

/// Receives the two control words of the link handshake.
class P2PBluetoothConnectionControlHandler {
public:
    virtual ~P2PBluetoothConnectionControlHandler() = default;
    virtual void pingReceived(const std::shared_ptr<P2PBluetoothConnection>& connection) = 0;
    virtual void pongReceived(const std::shared_ptr<P2PBluetoothConnection>& connection) = 0;
};

/// A nearby link over one Bluetooth LE link. Each body goes out as notifications of this phone's
/// transfer characteristic: the header "=XXXX=", the body in pieces of 20 bytes, the footer
/// "=YYYY=". Messages never interleave; the pump fills the radio's transmit queue until it refuses
/// and resumes when the adapter says the queue is ready. Incoming notifications are reassembled;
/// the control words "=PING=" and "=PONG=" go to the control handler, other bodies to the core.
///
/// Bodies are at most MAX_BODY_BYTES: a longer one is refused when queued, and a reassembly that
/// grows past it is dropped. At most MAX_QUEUED_MESSAGES wait to go out. A header that arrives
/// while a body is reassembled starts the body again. Notifications go only to the remote central
/// of this link, never to every subscriber; closing empties the queue.
class P2PBluetoothConnection : public P2PConnection {
public:
    using ControlHandler = P2PBluetoothConnectionControlHandler;
    /// The chunks around each body, and the two control words of the link's set-up.
    static constexpr std::string_view DATA_HEADER = "=XXXX=";
    static constexpr std::string_view DATA_FOOTER = "=YYYY=";
    static constexpr std::string_view DATA_PING = "=PING=";
    static constexpr std::string_view DATA_PONG = "=PONG=";
    static constexpr size_t CHUNK_BYTES = 20;
    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;
    static constexpr size_t MAX_QUEUED_MESSAGES = 64;

    /// One queued outgoing body.
    class Message {
    public:
        explicit Message(std::span<const uint8_t> bytes) : data(bytes.begin(), bytes.end()) {}
        std::optional<std::vector<uint8_t>> getNextChunk() const;
        void incOffset(int64_t n);
        bool isAtBeginning() const { return offset == 0; }
        bool isAtEnd() const { return offset == static_cast<int64_t>(data.size()); }
        bool isHeaderSent() const { return headerSent; }
        void setHeaderSent() { headerSent = true; }
        bool isFooterSent() const { return footerSent; }
        void setFooterSent() { footerSent = true; }

    private:
        std::vector<uint8_t> data;
        int64_t offset = 0;
        bool headerSent = false;
        bool footerSent = false;
    };

    /// One body being reassembled.
    class IncomingMessage {
    public:
        IncomingMessage() {}
        const std::vector<uint8_t>& getData() const { return data; }
        bool isComplete() const { return footerReceived; }
        bool append(std::span<const uint8_t> chunk);

    private:
        std::vector<uint8_t> data;
        bool headerReceived = false;
        bool footerReceived = false;
    };

    static std::shared_ptr<P2PBluetoothConnection> createIncomingConnection(
        std::shared_ptr<P2PContext> context, ControlHandler* handler, std::shared_ptr<platform::bluetooth::Characteristic> characteristic,
        std::shared_ptr<platform::bluetooth::PeripheralManager> peripheralManager, std::shared_ptr<platform::bluetooth::RemoteCentral> central);
    static std::shared_ptr<P2PBluetoothConnection> createOutgoingConnection(
        std::shared_ptr<P2PContext> context, ControlHandler* handler, std::shared_ptr<platform::bluetooth::Characteristic> characteristic,
        std::shared_ptr<platform::bluetooth::PeripheralManager> peripheralManager,
        std::shared_ptr<platform::bluetooth::RemotePeripheral> peripheral);

    P2PBluetoothConnection(std::shared_ptr<P2PContext> context, bool incoming, ControlHandler* handler,
                           std::shared_ptr<platform::bluetooth::Characteristic> characteristic,
                           std::shared_ptr<platform::bluetooth::PeripheralManager> peripheralManager);

    void dispose() override;
    void open() override;
    void close() override;
    /// Queues one body; true, sending nothing, for an empty one; false when a body is dropped: a
    /// too long one, on a closed link, or with a full queue.
    bool sendData(std::span<const uint8_t> bytes) override;

    const std::shared_ptr<platform::bluetooth::RemotePeripheral>& getPeripheral() const { return peripheral; }
    void setPeripheral(std::shared_ptr<platform::bluetooth::RemotePeripheral> value) { peripheral = std::move(value); }
    const std::shared_ptr<platform::bluetooth::RemoteCentral>& getCentral() const { return central; }
    void setCentral(std::shared_ptr<platform::bluetooth::RemoteCentral> value);
    void sendPing();
    void sendPong();
    /// This outgoing link is taken as the incoming one: the other phone opened it too and this
    /// phone yields.
    void yieldToRemote() { becomeIncoming(); }
    void handleDataReceived(std::span<const uint8_t> chunk);
    bool sendNextChunk();
    size_t queuedMessages() const { return messages.size(); }

    static bool isDataEqual(std::span<const uint8_t> a, std::span<const uint8_t> b);

private:
    bool queue(std::span<const uint8_t> bytes);
    bool updateValue(const std::vector<uint8_t>& chunk);

    ControlHandler* controlHandler;
    std::shared_ptr<platform::bluetooth::Characteristic> mutableCharacteristic;
    std::shared_ptr<platform::bluetooth::PeripheralManager> peripheralManager;
    std::shared_ptr<platform::bluetooth::RemotePeripheral> peripheral;
    std::shared_ptr<platform::bluetooth::RemoteCentral> central;
    std::deque<Message> messages;
    std::optional<IncomingMessage> incomingMessage;
};

}  // namespace nubo::core::p2p
