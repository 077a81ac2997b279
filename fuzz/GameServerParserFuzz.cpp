// Feeds arbitrary bytes to the game-server channel's parsers, as the socket's receiver does: the
// plugin parser first, then the game parser on the same JSON. No input may escape as a failure:
// each gives a typed message or none, and a message it gives must write back to JSON.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/packets/NetObject.h"
#include "nubo/core/plugin/PluginConnectionParser.h"
#include "nubo/zindo/common/ZindoConnectionParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using nubo::core::packets::NetObject;
    const std::shared_ptr<NetObject> plugin = nubo::core::plugin::PluginConnectionParser::parse(std::span(data, size));
    if (plugin && plugin->toJson().empty()) std::abort();

    std::unique_ptr<doz::utils::JsonValue> root;
    try {
        root = doz::utils::JsonReader().parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;  // text the JSON reader refuses never reaches the game parser
    }
    const std::shared_ptr<NetObject> message = nubo::zindo::common::ZindoConnectionParser::parse(root.get());
    if (message && message->toJson().empty()) std::abort();
    return 0;
}
