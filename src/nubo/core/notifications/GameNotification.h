#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/enums/TurnBasedNotificationType.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// An event of a play-and-wait game.
class GameNotification : public packets::PlatformNotification {
public:
    GameNotification() : PlatformNotification(enums::NotificationType::GameNotification) {}

    enums::TurnBasedNotificationType type = enums::TurnBasedNotificationType::Unknown;
    std::optional<std::string> gameConfigId;
    std::optional<std::string> gsid;
    /// The player who caused the event; 0 when absent.
    int64_t sender = 0;
    /// The event's value; empty when absent.
    std::optional<std::string> value;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
