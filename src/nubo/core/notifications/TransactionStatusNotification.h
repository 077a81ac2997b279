#pragma once

#include "nubo/core/enums/TransactionStatus.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// The outcome of a chip transaction on the player's account.
class TransactionStatusNotification : public packets::PlatformNotification {
public:
    TransactionStatusNotification() : PlatformNotification(enums::NotificationType::TransactionStatus) {}

    enums::TransactionStatus status = enums::TransactionStatus::NoFunds;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
