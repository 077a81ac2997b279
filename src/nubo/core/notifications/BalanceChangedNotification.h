#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// The player's balance changed; the game truncates it to whole chips.
class BalanceChangedNotification : public packets::PlatformNotification {
public:
    BalanceChangedNotification() : PlatformNotification(enums::NotificationType::BalanceChanged) {}

    std::optional<std::string> gameConfigId;
    double balance = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
