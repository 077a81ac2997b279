#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace doz::utils {
class JsonValue;
}

namespace nubo::core::packets {
class NetObject;
}

namespace nubo::core::plugin {

/// Turns a received frame of a game-server channel into a platform notification or a plugin-level
/// answer: the announce answer ("request" 0) or a low-level answer ("request" 255, by "code").
/// Only answers are recognised: a message without "status" is never a plugin message. Anything
/// else, and anything that fails to read, gives null; outside input never escapes as a failure.
/// A failed read is logged with one line. Stateless; any thread (the socket's receiver calls it).
class PluginConnectionParser {
public:
    PluginConnectionParser() = delete;

    /// The message of a JSON value; null for none.
    static std::shared_ptr<packets::NetObject> parse(const doz::utils::JsonValue* message);
    /// The same for a frame's UTF-8 bytes; bytes that are no JSON give null.
    static std::shared_ptr<packets::NetObject> parse(std::span<const uint8_t> data);
};

}  // namespace nubo::core::plugin
