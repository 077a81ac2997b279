/*
 * Carries one game's figures for the player as a plain record; schema() returns the single
 * wireSchema shared by all instances, so code holding only the base type can reach the field
 * layout.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// The player's data of one game changed.
class PluginDataChangedNotification : public packets::PlatformNotification {
public:
    PluginDataChangedNotification() : PlatformNotification(enums::NotificationType::PluginDataChanged) {}

    // Empty until set, unlike the numbers below, which start at 0.
    std::optional<std::string> gameConfigId;
    int64_t playerId = 0;
    int64_t balance = 0;
    int32_t leid = 0;
    int32_t rank = 0;
    int32_t gameCount = 0;
    int32_t levelsPaid = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
