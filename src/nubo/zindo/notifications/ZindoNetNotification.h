#pragma once

#include "nubo/zindo/enums/ZindoNetNotificationType.h"
#include "nubo/zindo/messages/ZindoNetObject.h"

namespace nubo::zindo::notifications {

/// The base of every game notification: its kind travels under "notification" as the type's id,
/// before the notification's own keys. Each subclass's constructor sets its type; reading takes
/// the type from the message (an unknown id fails the read).
class ZindoNetNotification : public messages::ZindoNetObject {
public:
    enums::ZindoNetNotificationType type;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<ZindoNetNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.ZindoNetNotification");
    }

protected:
    explicit ZindoNetNotification(enums::ZindoNetNotificationType type) : type(type) {}
    ZindoNetNotification(const ZindoNetNotification&) = default;
    ZindoNetNotification& operator=(const ZindoNetNotification&) = default;
};

}  // namespace nubo::zindo::notifications
