#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// A player left the game: who, whose turn it is now (decimal text) and the session.
class PlayerLeftNotification : public ZindoNetNotification {
public:
    PlayerLeftNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::PlayerLeft) {}

    int64_t playerId = 0;
    int64_t curPlayerId = 0;
    std::optional<std::string> gameSessionId;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<PlayerLeftNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.PlayerLeftNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
