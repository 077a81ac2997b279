/*
 * Holds the end result of a game as the envelope's type plus an optional list of per-player
 * records. The list and its records have separate schemas, because a record is nested data and not
 * a notification.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// The game is over: every player's final score, place (1 for the best; equal results share a
/// place) and award.
class GameFinishedNotification : public ZindoNetNotification {
public:
    class PlayerInfo : public core::packets::WireRecord {
    public:
        // Travels under "id", not under the member's name. Player 7 with award 500, score 230 and
        // rank 1 becomes {"id":7,"award":500,"score":230,"rank":1}.
        int64_t clid = 0;
        int64_t award = 0;
        int32_t score = 0;
        int32_t rank = 0;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }

        static void describe(doz::utils::reflect::TypeBuilder<PlayerInfo>& t) {
            t.name("com.korvane.nubo.zindo.notifications.GameFinishedNotification$PlayerInfo").member();
        }
    };

    GameFinishedNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::GameFinished) {}

    // An unset list and an empty list are different states here, so check the optional before
    // going through the players.
    std::optional<std::vector<PlayerInfo>> scores;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<GameFinishedNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.GameFinishedNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
