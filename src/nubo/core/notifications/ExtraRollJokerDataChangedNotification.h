/*
 * Holds a joker update for one player and game configuration; each field is filled from the JSON
 * key of the same name, through the table that schema() returns.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// The player's extra-roll jokers changed.
class ExtraRollJokerDataChangedNotification : public packets::PlatformNotification {
public:
    ExtraRollJokerDataChangedNotification() : PlatformNotification(enums::NotificationType::ExtraRollJokerDataChanged) {}

    std::optional<std::string> gameConfigId;
    int64_t playerId = 0;
    std::optional<std::string> jokerId;
    /// The jokers the player holds.
    int32_t jokerCount = 0;
    // Read from its own key, not worked out from jokerCount.
    int32_t jokerAward = 0;
    int32_t gameCount = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
