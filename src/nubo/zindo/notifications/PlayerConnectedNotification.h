/*
 * Carries the return of a player as plain data on top of the envelope; the key table gives
 * playerId as a plain number and curPlayerId as decimal text.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// A disconnected player is back: whose turn it is (decimal text) and the timers left.
class PlayerConnectedNotification : public ZindoNetNotification {
public:
    PlayerConnectedNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::PlayerConnected) {}

    int64_t playerId = 0;
    int64_t curPlayerId = 0;
    // Both timers are optional, so test them before use: an unset timer is not the same as 0
    // seconds.
    std::optional<int32_t> secondsLeftForTurn;
    std::optional<int32_t> secondsLeftForReconnect;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<PlayerConnectedNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.PlayerConnectedNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
