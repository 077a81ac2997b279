#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// One player's result of a finished game. Travels by its wire id.
enum class GameResultStatus { Unknown, Won, Lost, Tie };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::GameResultStatus> {
    static constexpr std::string_view typeName = "GameResultStatus";
    static constexpr std::array<std::string_view, 4> names{"Unknown", "Won", "Lost", "Tie"};
    static constexpr std::array<int32_t, 4> ids{0, 1, 2, 3};
};
