#pragma once

#include <cstdint>

#include "nubo/core/enums/Status.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// A challenge of this player was declined.
class H2HChallengeDeclinedNotification : public packets::PlatformNotification {
public:
    H2HChallengeDeclinedNotification() : PlatformNotification(enums::NotificationType::H2HChallengeDeclined) {}

    enums::Status status = enums::Status::OK;
    /// The player who declined.
    int64_t playerId = 0;
    int64_t matchId = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
