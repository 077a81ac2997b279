/*
 * Lists the turn-based game events and pairs each by position with its name and wire id, which
 * lies one below the ordinal.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The event of a turn-based (play-and-wait) game. Travels by its wire id.
enum class TurnBasedNotificationType {
    Unknown,
    PickScore,
    GameEnd,
    TimeLeft,
    Nudge,
    ChallengeAccepted,
    SendRequest,
    MatchCanceled,
    ChallengeDeclined,
};

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::TurnBasedNotificationType> {
    static constexpr std::string_view typeName = "TurnBasedNotificationType";
    static constexpr std::array<std::string_view, 9> names{
        "Unknown",
        "PickScore",
        "GameEnd",
        "TimeLeft",
        "Nudge",
        "ChallengeAccepted",
        "SendRequest",
        "MatchCanceled",
        "ChallengeDeclined",
    };
    // Unknown is -1, so id 0 means PickScore and not an unknown event. MatchCanceled is 6 here but
    // 22 in NotificationType; the ids of the two enums are not interchangeable.
    static constexpr std::array<int32_t, 9> ids{-1, 0, 1, 2, 3, 4, 5, 6, 7};
};
