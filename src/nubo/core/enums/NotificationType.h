/*
 * Defines the platform notifications and maps them by position to names and wire ids. Since the
 * ids have gaps, a constant's ordinal says nothing reliable about its id, and conversions have to
 * go through the traits table.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The type of a platform notification: the envelope's "code" under category `Notification` (3 to 9 and 19 are no notification ids). Travels by its wire id.
enum class NotificationType {
    GameSessionFinished,
    MatchFinished,
    RealityCheck,
    GameSessionLimitReached,
    ChangeLog,
    TransactionStatus,
    BalanceChanged,
    Unregistered,
    VirtBalanceChanged,
    H2HChallengeReceived,
    H2HChallengeDeclined,
    PluginDataChanged,
    FriendRequestReceived,
    MatchCanceled,
    GameNotification,
    ChatMessage,
    ExtraRollJokerDataChanged,
};

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::NotificationType> {
    static constexpr std::string_view typeName = "NotificationType";
    static constexpr std::array<std::string_view, 17> names{
        "GameSessionFinished",
        "MatchFinished",
        "RealityCheck",
        "GameSessionLimitReached",
        "ChangeLog",
        "TransactionStatus",
        "BalanceChanged",
        "Unregistered",
        "VirtBalanceChanged",
        "H2HChallengeReceived",
        "H2HChallengeDeclined",
        "PluginDataChanged",
        "FriendRequestReceived",
        "MatchCanceled",
        "GameNotification",
        "ChatMessage",
        "ExtraRollJokerDataChanged",
    };
    // The distance between ordinal and id changes at each gap: MatchFinished is ordinal 1 with id
    // 2, RealityCheck 2 with 10, PluginDataChanged 11 with 20. A constant inserted in the enum
    // needs its name and id inserted at the same index, or the later ones shift onto wrong ids.
    static constexpr std::array<int32_t, 17> ids{1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25};
};
