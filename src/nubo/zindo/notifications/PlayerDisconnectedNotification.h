#pragma once

#include <cstdint>
#include <optional>

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// A player lost the connection, with the seconds left to come back. The key of that time is
/// "secondsLeftToReconnect", unlike the other notifications' "secondsLeftForReconnect".
class PlayerDisconnectedNotification : public ZindoNetNotification {
public:
    PlayerDisconnectedNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::PlayerDisconnected) {}

    int64_t playerId = 0;
    std::optional<int32_t> secondsLeftForReconnect;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<PlayerDisconnectedNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.PlayerDisconnectedNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
