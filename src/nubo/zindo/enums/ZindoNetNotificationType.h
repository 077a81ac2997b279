/*
 * Defines the notification types and ties each to its name and wire id by position, so the
 * enumerators and both arrays must keep the same order and length.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::zindo::enums {

/// The notification types of the game-server channel, carried under "notification".
enum class ZindoNetNotificationType {
    // ZindoConnectionParser uses the ordinal as a row number in its notification table, so
    // inserting or moving a type here means doing the same there.
    PlayerJoined,
    PlayerLeft,
    GameStarted,
    DiceRolled,
    CombinationPicked,
    GameFinished,
    DieHeld,
    DieUnheld,
    MatchCanceled,
    GameIdleTimeout,
    ActionTimeout,
    ReconnectTimeout,
    PlayerDisconnected,
    PlayerConnected,
    Bonus
};

}  // namespace nubo::zindo::enums

template <>
struct doz::utils::EnumTraits<nubo::zindo::enums::ZindoNetNotificationType> {
    static constexpr std::string_view typeName = "ZindoNetNotificationType";
    static constexpr std::array<std::string_view, 15> names{
        "PlayerJoined",   "PlayerLeft",   "GameStarted",     "DiceRolled",       "CombinationPicked",
        "GameFinished",   "DieHeld",      "DieUnheld",       "MatchCanceled",    "GameIdleTimeout",
        "ActionTimeout",  "ReconnectTimeout", "PlayerDisconnected", "PlayerConnected", "Bonus"};
    // Ids equal the ordinals here, without gaps: Bonus is both ordinal 14 and id 14.
    static constexpr std::array<int32_t, 15> ids{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
};
