#pragma once

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// The game's match was cancelled (not the platform notification of that name).
/// The kind alone is the message: {"notification":8}.
class MatchCanceledNotification : public ZindoNetNotification {
public:
    MatchCanceledNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::MatchCanceled) {}

    static void describe(doz::utils::reflect::TypeBuilder<MatchCanceledNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.MatchCanceledNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
