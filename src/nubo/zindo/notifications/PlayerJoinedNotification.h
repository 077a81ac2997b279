/*
 * Carries a nested player record beside the current player and the session. The record has its own
 * schema without the envelope, and the outer class adds the type.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// A player joined the game: who, whose turn it is (decimal text) and the session.
class PlayerJoinedNotification : public ZindoNetNotification {
public:
    /// The joining player: "id" (required) and "name".
    class PlayerInfo : public core::packets::WireRecord {
    public:
        // The optional<PlayerInfo> member below is instantiated while the enclosing class is still
        // incomplete. An implicit or defaulted constructor would need the member initialisers
        // before the compiler can use them, which may fail to compile; a written body avoids that.
        PlayerInfo() {}

        int64_t clid = 0;
        std::optional<std::string> name;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }

        static void describe(doz::utils::reflect::TypeBuilder<PlayerInfo>& t) {
            t.name("com.korvane.nubo.zindo.notifications.PlayerJoinedNotification$PlayerInfo").member();
        }
    };

    PlayerJoinedNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::PlayerJoined) {}

    // May be unset, so check it before reading the id, which would otherwise look like 0 by
    // default.
    std::optional<PlayerInfo> player;
    int64_t curPlayerId = 0;
    std::optional<std::string> gameSessionId;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<PlayerJoinedNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.PlayerJoinedNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
