// Feeds arbitrary bytes to a nearby link as notifications of its transfer characteristic, as the
// Bluetooth LE connection receives them: the bytes are cut into chunks (each led by one byte:
// 0xFE the header "=XXXX=", 0xFF the footer "=YYYY=", else a length of at most 20 that may run
// past the end), reassembled, and every body is parsed and checked as the link does. The whole
// input also goes to the message parser as one body. No input may escape as a failure, and a
// message the parser gives writes back to JSON that parses to a message of the same type.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PMessages.h"
#include "nubo/core/p2p/bluetooth/P2PBluetoothConnection.h"

namespace {

using nubo::core::p2p::P2PBluetoothConnection;
using nubo::core::p2p::P2PContext;
using nubo::core::p2p::P2PMessage;
using nubo::core::p2p::P2PMessageParser;

void fuzzP2PBody(std::span<const uint8_t> bytes) {
    const std::unique_ptr<doz::utils::JsonValue> json = nubo::core::common::Utility::byteArrayToJson(bytes);
    if (json == nullptr) return;
    const std::shared_ptr<P2PMessage> message = P2PMessageParser::parse(json.get());
    if (message == nullptr) return;
    (void)message->isValid();
    (void)message->toString();
    const std::string written = message->toJson();
    const std::span<const uint8_t> again(reinterpret_cast<const uint8_t*>(written.data()), written.size());
    const std::unique_ptr<doz::utils::JsonValue> rereadJson = nubo::core::common::Utility::byteArrayToJson(again);
    const std::shared_ptr<P2PMessage> reread = rereadJson ? P2PMessageParser::parse(rereadJson.get()) : nullptr;
    if (reread == nullptr || reread->type != message->type) std::abort();
}

void fuzzP2PLink(const uint8_t* data, size_t size) {
    static const std::string header = "=XXXX=";
    static const std::string footer = "=YYYY=";
    auto context = std::make_shared<P2PContext>();
    std::deque<std::function<void()>> posted;
    context->deviceId = [] { return std::string("fuzz-device"); };
    context->clock = [] { return int64_t{1700000000000}; };
    context->uuid = [] { return std::string("00000000-0000-0000-0000-000000000000"); };
    context->post = [&posted](std::function<void()> task) { posted.push_back(std::move(task)); };
    auto connection = std::make_shared<P2PBluetoothConnection>(context, true, nullptr, nullptr, nullptr);
    connection->open();
    size_t at = 0;
    while (at < size) {
        const uint8_t lead = data[at++];
        if (lead == 0xFE || lead == 0xFF) {
            const std::string& word = lead == 0xFE ? header : footer;
            connection->handleDataReceived(std::span(reinterpret_cast<const uint8_t*>(word.data()), word.size()));
            continue;
        }
        const size_t length = std::min<size_t>(lead % (P2PBluetoothConnection::CHUNK_BYTES + 1), size - at);
        connection->handleDataReceived(std::span(data + at, length));
        at += length;
    }
    while (!posted.empty()) {
        std::function<void()> task = std::move(posted.front());
        posted.pop_front();
        task();
    }
    connection->dispose();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzP2PLink(data, size);
    fuzzP2PBody(std::span(data, size));
    return 0;
}
