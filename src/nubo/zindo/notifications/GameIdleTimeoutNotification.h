#pragma once

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// The game was idle too long.
/// The kind alone is the message: {"notification":9}.
class GameIdleTimeoutNotification : public ZindoNetNotification {
public:
    GameIdleTimeoutNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::GameIdleTimeout) {}

    static void describe(doz::utils::reflect::TypeBuilder<GameIdleTimeoutNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.GameIdleTimeoutNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
