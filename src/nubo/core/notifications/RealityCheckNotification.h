/*
 * Carries the player's win counts as a plain record, with schema() handing the class's one shared
 * wireSchema to code that knows only the base type.
 */
#pragma once

#include <optional>
#include <vector>

#include "nubo/core/common/MatchConfigWinCount.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// The player's record per match configuration.
class RealityCheckNotification : public packets::PlatformNotification {
public:
    RealityCheckNotification() : PlatformNotification(enums::NotificationType::RealityCheck) {}

    // No list (nullopt) and an empty list are different values.
    std::optional<std::vector<common::MatchConfigWinCount>> matchStats;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
