#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::zindo::enums {

/// The type under which the game-server parser reads an answer's "request" id: the request ids,
/// and the two ids of the plugin channel's own answers (Announce 0, ServerNotification 255),
/// which the plugin parser claims first.
enum class ZindoNetResponseType {
    Announce,
    GameData,
    StartGame,
    LeaveGame,
    RollDice,
    PickCombination,
    HoldDice,
    UnholdDice,
    ReadyToStart,
    VirtualMoneyBalance,
    GameState,
    GetPluginVersion,
    TimerInfo,
    SearchPlayers,
    LeaveAsyncGame,
    ReadyToAsyncGame,
    ServerNotification
};

}  // namespace nubo::zindo::enums

template <>
struct doz::utils::EnumTraits<nubo::zindo::enums::ZindoNetResponseType> {
    static constexpr std::string_view typeName = "ZindoNetResponseType";
    static constexpr std::array<std::string_view, 17> names{
        "Announce",     "GameData",            "StartGame", "LeaveGame",        "RollDice",  "PickCombination",
        "HoldDice",     "UnholdDice",          "ReadyToStart", "VirtualMoneyBalance", "GameState", "GetPluginVersion",
        "TimerInfo",    "SearchPlayers",       "LeaveAsyncGame", "ReadyToAsyncGame", "ServerNotification"};
    static constexpr std::array<int32_t, 17> ids{0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 17, 19, 20, 21, 22, 23, 255};
};
