#pragma once

#include <memory>

namespace doz::utils {
class JsonValue;
}

namespace nubo::core::notifications {

class PushNotification;

/// The typed form of a remote push's payload (outside input): a friend-status push from the
/// dictionary (or JSON text) under "UpdateFriendsStatus", else a play-and-wait push from the one
/// under "TurnBased"; none for anything else. The values are read as texts; only the payload's
/// keys reach the log.
std::shared_ptr<PushNotification> readPushPayload(const doz::utils::JsonValue* payload);

}  // namespace nubo::core::notifications
