#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "nubo/core/notifications/PushNotification.h"

namespace nubo::core::notifications {

/// A buddy invitation pushed to the device.
class FriendStatusPushNotification : public PushNotification {
public:
    static constexpr std::string_view KEY_INVITATION = "Invitation";

    /// The payload of a push's text values; null for no map, an empty map, no "Invitation" or
    /// one that is no 64-bit decimal number (the last logged as an error). Takes an id only
    /// when it succeeds.
    static std::shared_ptr<FriendStatusPushNotification> createFromMap(const std::map<std::string, std::string>* map);

    /// The id the push's "Invitation" carries.
    int64_t invitation = 0;

    FriendStatusPushNotification() : PushNotification(Type::FRIEND_STATUS) {}
};

}  // namespace nubo::core::notifications
