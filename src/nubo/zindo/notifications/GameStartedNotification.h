#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// The game began: its session, variant (the id's decimal text under "gameModId"), the player
/// who begins and the seats. Local games send an empty session id and no turn time.
class GameStartedNotification : public ZindoNetNotification {
public:
    class PlayerInfo : public core::packets::WireRecord {
    public:
        int64_t clid = 0;
        std::optional<std::string> name;
        int32_t gameRank = 0;
        int64_t balance = 0;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }

        static void describe(doz::utils::reflect::TypeBuilder<PlayerInfo>& t) {
            t.name("com.korvane.nubo.zindo.notifications.GameStartedNotification$PlayerInfo").member();
        }
    };

    GameStartedNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::GameStarted) {}

    std::optional<std::string> gameSessionId;
    int32_t gameModId = 0;
    int64_t curPlayerId = 0;
    std::optional<int32_t> secondsLeftForTurn;
    std::optional<std::vector<PlayerInfo>> players;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<GameStartedNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.GameStartedNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
