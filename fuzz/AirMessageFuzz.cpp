// Feeds arbitrary bytes to the radio broker's message reader, as the broker and every game read
// each packet of the socket between games. A message it reads writes back to bytes that read as
// the same message, and the text a log line would show of its names holds no control character.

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
    // What it writes of the message reads back to the same message (flags other than 0 and 1 read
    // as on, so the bytes themselves may differ).
    const std::vector<uint8_t> written = message->encode();
    const std::optional<AirMessage> again = AirMessage::decode(written);
    if (!again || again->encode() != written) std::abort();
    for (const std::string* text : {&message->from, &message->to, &message->name}) {
        for (const char c : AirMessage::printable(*text)) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x7f) std::abort();
        }
    }
    return 0;
}
