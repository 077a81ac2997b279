/*
 * Tags the shared player-and-die body with the DieUnheld kind. It differs from the held
 * notification by its type alone, since both report the same inherited schema.
 */
#pragma once

#include "nubo/zindo/notifications/DieNotification.h"

namespace nubo::zindo::notifications {

/// A player released one die.
class DieUnheldNotification : public DieNotification {
public:
    DieUnheldNotification() : DieNotification(enums::ZindoNetNotificationType::DieUnheld) {}

    static void describe(doz::utils::reflect::TypeBuilder<DieUnheldNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.DieUnheldNotification").super<DieNotification>();
    }
};

}  // namespace nubo::zindo::notifications
