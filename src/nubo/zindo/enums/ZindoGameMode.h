#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::zindo::enums {

/// How a game is played; stored by id in the game history.
enum class ZindoGameMode { Training, H2H, Bet, Nearby };

}  // namespace nubo::zindo::enums

template <>
struct doz::utils::EnumTraits<nubo::zindo::enums::ZindoGameMode> {
    static constexpr std::string_view typeName = "ZindoGameMode";
    static constexpr std::array<std::string_view, 4> names{"Training", "H2H", "Bet", "Nearby"};
    static constexpr std::array<int32_t, 4> ids{0, 1, 2, 3};
};
