/*
 * Tags the shared player-and-die body with the DieHeld kind. Fields, keys and schema come from
 * DieNotification, so a change to the message body belongs there.
 */
#pragma once

#include "nubo/zindo/notifications/DieNotification.h"

namespace nubo::zindo::notifications {

/// A player held one die.
class DieHeldNotification : public DieNotification {
public:
    DieHeldNotification() : DieNotification(enums::ZindoNetNotificationType::DieHeld) {}

    static void describe(doz::utils::reflect::TypeBuilder<DieHeldNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.DieHeldNotification").super<DieNotification>();
    }
};

}  // namespace nubo::zindo::notifications
