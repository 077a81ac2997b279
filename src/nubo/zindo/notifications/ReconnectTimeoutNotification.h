#pragma once

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// A disconnected player's time to come back ran out.
/// The kind alone is the message: {"notification":11}.
class ReconnectTimeoutNotification : public ZindoNetNotification {
public:
    ReconnectTimeoutNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::ReconnectTimeout) {}

    static void describe(doz::utils::reflect::TypeBuilder<ReconnectTimeoutNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.ReconnectTimeoutNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
