/*
 * Turns bodies into framed notifications and back. Outgoing bodies enter through queue, wait as
 * Message objects and leave through the pump sendNextChunk, which works on the front message only.
 * The pump is started by queue when the list was empty, by setCentral, and from outside when the
 * radio has room again. Incoming chunks go through handleDataReceived into one IncomingMessage,
 * and a finished body is handed on as a control word or as data. The connection state gates data
 * bodies in both directions, but not the control words.
 */
#include "nubo/core/p2p/bluetooth/P2PBluetoothConnection.h"

#include <algorithm>
#include <string_view>

#include "nubo/core/logger/Log.h"
#include "platform/bluetooth/Radio.h"

namespace nubo::core::p2p {

using logger::Log;

namespace {

// A view without a copy, so the text must outlive the span. The callers here pass the static
// framing constants.
std::span<const uint8_t> bleBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Only looks at the next piece: the offset moves in incOffset once the radio has taken the piece,
// so a refused one is read again unchanged. A body of 45 bytes gives 20, 20 and 5 bytes, then
// nullopt.
std::optional<std::vector<uint8_t>> P2PBluetoothConnection::Message::getNextChunk() const {
    const auto length = static_cast<int64_t>(data.size());
    const int64_t count = std::min<int64_t>(static_cast<int64_t>(CHUNK_BYTES), length - offset);
    if (count <= 0) return std::nullopt;
    const auto begin = data.begin() + offset;
    return std::vector<uint8_t>(begin, begin + count);
}

// Zero and negative steps are logged and leave the offset alone. A step past the end is clamped to
// the length, so isAtEnd, which tests for equality, still becomes true and the footer can follow.
void P2PBluetoothConnection::Message::incOffset(int64_t n) {
    const auto length = static_cast<int64_t>(data.size());
    if (n == 0) {
        Log::e("Zero offset");
    } else if (n < 0) {
        Log::e("Negative offset: " + std::to_string(n));
    } else if (offset + n > length) {
        Log::e("Offset OOR: " + std::to_string(offset + n) + ". Max: " + std::to_string(length) + ". Current: " + std::to_string(offset));
        offset = length;
    } else {
        offset += n;
    }
}

bool P2PBluetoothConnection::IncomingMessage::append(std::span<const uint8_t> chunk) {
    if (footerReceived) {
        Log::e("Appending to complete message!");
        return false;
    }
    // The header is tested before headerReceived, so it can restart a body at any point before the
    // footer. Framing is recognised only when the whole chunk equals the marker.
    if (isDataEqual(chunk, bleBytes(P2PBluetoothConnection::DATA_HEADER))) {
        if (headerReceived) Log::w("Header inside a message. Starting again");
        headerReceived = true;
        data.clear();
        Log::d("Got header");
        return true;
    }
    if (!headerReceived) {
        Log::e("Discarding data. Expected header!");
        return false;
    }
    if (isDataEqual(chunk, bleBytes(P2PBluetoothConnection::DATA_FOOTER))) {
        footerReceived = true;
        Log::d("Got footer");
        return true;
    }
    // Dropping the body also forgets the header, so its remaining pieces and its footer are
    // refused until a new header arrives. A body of exactly MAX_BODY_BYTES still passes.
    if (chunk.size() > CHUNK_BYTES || data.size() + chunk.size() > MAX_BODY_BYTES) {
        Log::e("Message too long. Discarding " + std::to_string(data.size() + chunk.size()) + " bytes");
        data.clear();
        headerReceived = false;
        return false;
    }
    data.insert(data.end(), chunk.begin(), chunk.end());
    return true;
}

P2PBluetoothConnection::P2PBluetoothConnection(std::shared_ptr<P2PContext> context, bool incoming, ControlHandler* handler,
                                               std::shared_ptr<platform::bluetooth::Characteristic> characteristic,
                                               std::shared_ptr<platform::bluetooth::PeripheralManager> peripheralManager)
    : P2PConnection(std::move(context), incoming),
      controlHandler(handler),
      mutableCharacteristic(std::move(characteristic)),
      peripheralManager(std::move(peripheralManager)) {}

// The central is known from the start here, so the first queued message can go out at once. The
// handler is kept as a plain pointer and must outlive the connection's use of it.
std::shared_ptr<P2PBluetoothConnection> P2PBluetoothConnection::createIncomingConnection(
    std::shared_ptr<P2PContext> context, ControlHandler* handler, std::shared_ptr<platform::bluetooth::Characteristic> characteristic,
    std::shared_ptr<platform::bluetooth::PeripheralManager> peripheralManager, std::shared_ptr<platform::bluetooth::RemoteCentral> central) {
    auto connection = std::make_shared<P2PBluetoothConnection>(std::move(context), true, handler, std::move(characteristic),
                                                               std::move(peripheralManager));
    connection->central = std::move(central);
    return connection;
}

// No central is set yet: whatever is queued waits until setCentral names the phone that
// subscribed.
std::shared_ptr<P2PBluetoothConnection> P2PBluetoothConnection::createOutgoingConnection(
    std::shared_ptr<P2PContext> context, ControlHandler* handler, std::shared_ptr<platform::bluetooth::Characteristic> characteristic,
    std::shared_ptr<platform::bluetooth::PeripheralManager> peripheralManager,
    std::shared_ptr<platform::bluetooth::RemotePeripheral> peripheral) {
    auto connection = std::make_shared<P2PBluetoothConnection>(std::move(context), false, handler, std::move(characteristic),
                                                               std::move(peripheralManager));
    connection->peripheral = std::move(peripheral);
    return connection;
}

void P2PBluetoothConnection::dispose() {
    Log::d("Disposing");
    close();
}

void P2PBluetoothConnection::open() {
    Log::d("Opening");
    setState(State::CONNECTED);
}

void P2PBluetoothConnection::close() {
    Log::d("Closing");
    messages.clear();
    setState(State::CLOSED);
}

// True means the body was queued, not that it has reached the other phone.
bool P2PBluetoothConnection::sendData(std::span<const uint8_t> bytes) {
    // Nothing to send is nothing lost.
    if (bytes.empty()) return true;
    if (getState() == State::CLOSED) {
        Log::w("Connection closed. Not sending " + std::to_string(bytes.size()) + " bytes");
        return false;
    }
    return queue(bytes);
}

void P2PBluetoothConnection::setCentral(std::shared_ptr<platform::bluetooth::RemoteCentral> value) {
    central = std::move(value);
    // Messages queued while no central was known were held back by updateValue. Nothing else was
    // going to restart the pump for them, so it is done here.
    if (central != nullptr) sendNextChunk();
}

// Goes straight to queue, past the state check of sendData, because the handshake runs before the
// link is reported as connected. The word is framed like any body: header, "=PING=", footer.
void P2PBluetoothConnection::sendPing() { queue(bleBytes(P2PBluetoothConnection::DATA_PING)); }

void P2PBluetoothConnection::sendPong() { queue(bleBytes(P2PBluetoothConnection::DATA_PONG)); }

bool P2PBluetoothConnection::queue(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    if (bytes.size() > MAX_BODY_BYTES) {
        Log::e("Body too long: " + std::to_string(bytes.size()));
        return false;
    }
    if (messages.size() >= MAX_QUEUED_MESSAGES) {
        Log::e("Send queue full. Dropping " + std::to_string(bytes.size()) + " bytes");
        return false;
    }
    messages.emplace_back(bytes);
    // Only the first message starts the pump. With others ahead of it, the pump has already
    // stopped at a refusal, and the new message keeps its place until the pump is resumed.
    if (messages.size() == 1) sendNextChunk();
    return true;
}

// Sends until the queue is empty or the radio refuses, and tells whether at least one chunk was
// taken in this call. A body of 45 bytes takes five rounds: header, 20, 20, 5, footer.
bool P2PBluetoothConnection::sendNextChunk() {
    bool sent = false;
    while (!messages.empty()) {
        Message& message = messages.front();
        enum class Step { Header, Footer, Piece } step;
        std::optional<std::vector<uint8_t>> chunk;
        // After the header the offset is still 0, so headerSent is what moves the message on to
        // its first piece.
        if (message.isAtBeginning() && !message.isHeaderSent()) {
            step = Step::Header;
            const auto bytes = bleBytes(P2PBluetoothConnection::DATA_HEADER);
            chunk = std::vector<uint8_t>(bytes.begin(), bytes.end());
        } else if (message.isAtEnd() && !message.isFooterSent()) {
            step = Step::Footer;
            const auto bytes = bleBytes(P2PBluetoothConnection::DATA_FOOTER);
            chunk = std::vector<uint8_t>(bytes.begin(), bytes.end());
        } else {
            step = Step::Piece;
            chunk = message.getNextChunk();
        }
        // A message with nothing left to give is removed, otherwise the loop would meet it again
        // forever.
        if (!chunk || chunk->empty()) {
            Log::w("No chunk to send");
            messages.pop_front();
            continue;
        }
        if (!updateValue(*chunk)) {
            Log::w(std::string("UpdateValue failed. HasCentral: ") + (central ? "true" : "false") + ". Size: " + std::to_string(chunk->size()));
            // Neither the flags nor the offset have changed yet, so the next call builds the same
            // chunk again and nothing is lost or doubled.
            return sent;
        }
        Log::d("UpdateValue. Size: " + std::to_string(chunk->size()));
        sent = true;
        if (step == Step::Header) {
            message.setHeaderSent();
        } else if (step == Step::Footer) {
            message.setFooterSent();
            // The reference message points into the queue and is invalid after this line.
            messages.pop_front();
            Log::d("Message sent");
        } else {
            message.incOffset(static_cast<int64_t>(chunk->size()));
        }
    }
    return sent;
}

bool P2PBluetoothConnection::updateValue(const std::vector<uint8_t>& chunk) {
    if (peripheralManager == nullptr || mutableCharacteristic == nullptr) {
        Log::e("Null value!");
        return false;
    }
    // Only to this link's central: an update for every subscriber would reach the other phones
    // too and break their reassembly. The pump resumes once the central is known.
    if (central == nullptr) return false;
    return peripheralManager->updateValue(chunk, mutableCharacteristic, central);
}

// The sizes are compared first because std::equal with three iterators would read past the end of
// a shorter b.
bool P2PBluetoothConnection::isDataEqual(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void P2PBluetoothConnection::handleDataReceived(std::span<const uint8_t> chunk) {
    if (!incomingMessage) incomingMessage.emplace();
    if (!incomingMessage->append(chunk)) {
        // The reassembly object stays after a refusal: it remembers whether a header is needed
        // before more data counts.
        Log::w("Failed to append the data!");
        return;
    }
    if (!incomingMessage->isComplete()) return;
    Log::d("Message complete!");
    // Copied before the reset, since getData refers into the object being destroyed. Resetting
    // before the body is handed on lets the next header start a fresh message.
    const std::vector<uint8_t> body = incomingMessage->getData();
    incomingMessage.reset();
    // Needs the connection to be owned by a shared_ptr, as the two create functions arrange.
    auto self = std::static_pointer_cast<P2PBluetoothConnection>(shared_from_this());
    if (isDataEqual(body, bleBytes(P2PBluetoothConnection::DATA_PING))) {
        Log::d("PingReceived");
        if (controlHandler != nullptr) controlHandler->pingReceived(self);
        return;
    }
    if (isDataEqual(body, bleBytes(P2PBluetoothConnection::DATA_PONG))) {
        Log::d("PongReceived");
        if (controlHandler != nullptr) controlHandler->pongReceived(self);
        return;
    }
    if (getState() != State::CLOSED) {
        dataReceived(body);
    } else {
        Log::w("Connection closed. Discarding received data (" + std::to_string(body.size()) + " bytes)");
    }
}

}  // namespace nubo::core::p2p
