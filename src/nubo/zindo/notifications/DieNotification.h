#pragma once

#include <cstdint>

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// The body shared by the die-held and die-unheld notifications: the player and the 0-based
/// position of the die.
class DieNotification : public ZindoNetNotification {
public:
    int64_t playerId = 0;
    int32_t dieIndex = 0;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<DieNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.DieNotification").super<ZindoNetNotification>();
    }

protected:
    using ZindoNetNotification::ZindoNetNotification;
};

}  // namespace nubo::zindo::notifications
