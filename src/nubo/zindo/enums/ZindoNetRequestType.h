#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::zindo::enums {

/// The request types of the game-server channel, written under "request"; an answer echoes the
/// id of the request it answers. GetPluginVersion has no request class: only its answer exists.
enum class ZindoNetRequestType {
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
    ReadyToAsyncGame
};

}  // namespace nubo::zindo::enums

template <>
struct doz::utils::EnumTraits<nubo::zindo::enums::ZindoNetRequestType> {
    static constexpr std::string_view typeName = "ZindoNetRequestType";
    static constexpr std::array<std::string_view, 15> names{
        "GameData",  "StartGame",        "LeaveGame", "RollDice",      "PickCombination",
        "HoldDice",  "UnholdDice",       "ReadyToStart", "VirtualMoneyBalance", "GameState",
        "GetPluginVersion", "TimerInfo", "SearchPlayers", "LeaveAsyncGame", "ReadyToAsyncGame"};
    static constexpr std::array<int32_t, 15> ids{1, 2, 3, 4, 5, 6, 7, 8, 16, 17, 19, 20, 21, 22, 23};
};
