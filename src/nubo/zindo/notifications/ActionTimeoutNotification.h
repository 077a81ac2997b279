#pragma once

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// The current player's time for an action ran out.
/// The kind alone is the message: {"notification":10}.
class ActionTimeoutNotification : public ZindoNetNotification {
public:
    ActionTimeoutNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::ActionTimeout) {}

    static void describe(doz::utils::reflect::TypeBuilder<ActionTimeoutNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.ActionTimeoutNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
