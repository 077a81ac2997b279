#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "nubo/core/notifications/PushNotification.h"
#include "nubo/core/enums/TurnBasedNotificationType.h"

namespace nubo::core::notifications {

/// An event of a play-and-wait game pushed to the device.
class PlayAndWaitPushNotification : public PushNotification {
public:
    static constexpr std::string_view KEY_TYPE = "Type";
    static constexpr std::string_view KEY_TURN_BASED = "TurnBased";
    static constexpr std::string_view KEY_SENDER_ID = "SenderID";
    static constexpr std::string_view KEY_SESSION_ID = "SessionID";

    /// The payload of a push's text values; null for no map, an empty map, a "TurnBased" that is
    /// not true, or no "Type". A "Type" or "SenderID" that does not parse, or an unknown type id,
    /// is logged as an error and gives null; the id taken for it is lost.
    static std::shared_ptr<PlayAndWaitPushNotification> createFromMap(const std::map<std::string, std::string>* map);

    /// The "TurnBased" flag: exactly "1" or "true" in any letter case; anything else is false.
    static bool stringToBoolean(const std::optional<std::string>& text);

    std::optional<enums::TurnBasedNotificationType> turnBasedNotificationType;
    std::optional<std::string> gameSessionId;
    int64_t senderId = 0;

    PlayAndWaitPushNotification() : PushNotification(Type::PLAY_AND_WAIT) {}
};

}  // namespace nubo::core::notifications
