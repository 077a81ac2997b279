/*
 * Carries a status and a balance as a plain record, described to base-type code by the shared
 * wireSchema.
 */
#pragma once

#include <cstdint>

#include "nubo/core/enums/Status.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// The player's balance changed.
class VirtBalanceChangedNotification : public packets::PlatformNotification {
public:
    VirtBalanceChangedNotification() : PlatformNotification(enums::NotificationType::VirtBalanceChanged) {}

    // An instance nobody filled in reads as OK with balance 0.
    enums::Status status = enums::Status::OK;
    int64_t balance = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
