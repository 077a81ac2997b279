/*
 * Names the canceled match and a player by id, both filled from JSON through the table that
 * schema() returns and both 0 until then.
 */
#pragma once

#include <cstdint>

#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// A match was canceled.
class MatchCanceledNotification : public packets::PlatformNotification {
public:
    MatchCanceledNotification() : PlatformNotification(enums::NotificationType::MatchCanceled) {}

    int64_t matchId = 0;
    int64_t playerId = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
