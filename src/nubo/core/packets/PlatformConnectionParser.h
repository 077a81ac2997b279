#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace doz::utils {
class JsonValue;
}

namespace nubo::core::packets {

class PlatformObject;

/// Turns a received platform frame into its typed response or notification, the class chosen by
/// "category", "code" and, for tournament messages, "request". Outside input never escapes as a
/// failure: a frame that is not UTF-8 JSON, lacks an integer type id, carries an unknown one or
/// fails its class's read gives null and one error line, and the channel goes on with the next
/// frame. Stateless; any thread (the platform socket's receiver calls it).
class PlatformConnectionParser {
public:
    PlatformConnectionParser() = delete;

    /// The frame's payload: UTF-8 JSON text (malformed UTF-8 sequences read as U+FFFD).
    static std::shared_ptr<PlatformObject> parse(std::span<const uint8_t> data);
    /// An already parsed message; null gives null.
    static std::shared_ptr<PlatformObject> parse(const doz::utils::JsonValue* message);
};

}  // namespace nubo::core::packets
