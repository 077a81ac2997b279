/*
 * Holds a list of news entries, filled from the JSON key of the same name through the key table
 * that schema() returns.
 */
#pragma once

#include <optional>
#include <vector>

#include "nubo/core/common/ChangeLogEntry.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// Server news items.
class ChangeLogNotification : public packets::PlatformNotification {
public:
    ChangeLogNotification() : PlatformNotification(enums::NotificationType::ChangeLog) {}

    // Unset until a list is read into it, which differs from an empty list.
    std::optional<std::vector<common::ChangeLogEntry>> notifications;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
