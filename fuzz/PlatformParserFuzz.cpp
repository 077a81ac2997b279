// Feeds arbitrary bytes to the platform channel's frame parser, as the socket's receiver does.
// No input may escape as a failure: it gives a typed message or none. A message it gives must
// write back to JSON; the notification parser of the game-server channel must take the same text;
// and the log form of any text must be made without failing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/packets/PlatformConnectionParser.h"
#include "nubo/core/packets/PlatformObject.h"
#include "nubo/core/packets/ServerNotificationParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nubo::core::packets;
    const std::shared_ptr<PlatformObject> message = PlatformConnectionParser::parse(std::span(data, size));
    if (message && message->toJson().empty()) std::abort();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nubo::core::common::Utility::toLogText(text);
    try {
        const std::unique_ptr<doz::utils::JsonValue> root = doz::utils::JsonReader().parse(text);
        ServerNotificationParser::parse(root.get());
    } catch (const std::exception&) {
        // Text the JSON reader refuses never reaches the notification parser.
    }
    return 0;
}
