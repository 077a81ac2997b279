#pragma once

#include <memory>

namespace doz::utils {
class JsonValue;
}

namespace nubo::core::packets {
class NetObject;
}

namespace nubo::zindo::common {

/// Turns one JSON message of the game-server channel into its typed message: what the plugin
/// parser claims (platform notifications, the announce and low-level answers), else a game
/// answer (integer "request" and a "status", by ZindoNetResponseType), else a game notification
/// (integer "notification"). The classes come from constant tables of the type ids, never from a
/// tag in the message. A message whose answer fails to read is tried as a notification; what is
/// none of these gives null. Outside input never escapes as a failure. Stateless; any thread.
class ZindoConnectionParser {
public:
    ZindoConnectionParser() = delete;

    static std::shared_ptr<core::packets::NetObject> parse(const doz::utils::JsonValue* message);
};

}  // namespace nubo::zindo::common
