// Feeds arbitrary bytes to the radio broker's message reader, as the broker and every game read
// each packet of the socket between games. A message it reads writes back to the same bytes, and
// the text a log line would show of its sender's name holds no control character.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/bluetooth/AirLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::bluetooth::AirMessage;
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    const std::optional<AirMessage> message = AirMessage::decode(bytes, &error);
    if (!message) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (message->encode() != bytes) std::abort();
    for (const std::string* text : {&message->from, &message->to, &message->name}) {
        for (const char c : AirMessage::printable(*text)) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x7f) std::abort();
        }
    }
    return 0;
}
