#pragma once

#include <memory>

#include "nubo/core/enums/NotificationType.h"

namespace doz::utils {
class JsonValue;
}

namespace nubo::core::packets {

class PlatformNotification;

/// Turns a JSON object into a platform notification, for the platform channel and for platform
/// notifications arriving over a game-server channel. Stateless; any thread.
class ServerNotificationParser {
public:
    ServerNotificationParser() = delete;

    /// The notification a game-server channel received; null, without a log line, for anything
    /// that is not a readable platform notification (no integer "category" or "code", an unknown
    /// code, another category, a failing read).
    static std::shared_ptr<PlatformNotification> parse(const doz::utils::JsonValue* message);

    /// The notification of that type read from the message; null with the error line "Type: " +
    /// the type's name + ". JSON: " + the message (credentials left out) when it cannot be read.
    static std::shared_ptr<PlatformNotification> parse(const doz::utils::JsonValue& message, enums::NotificationType type);
};

}  // namespace nubo::core::packets
