#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::zindo::enums {

/// The rule variants. The wire form is the id: a number in game configurations, its decimal text
/// in game states and match configurations.
enum class ZindoVariation { American, Standard, Maxi };

}  // namespace nubo::zindo::enums

template <>
struct doz::utils::EnumTraits<nubo::zindo::enums::ZindoVariation> {
    static constexpr std::string_view typeName = "ZindoVariation";
    static constexpr std::array<std::string_view, 3> names{"American", "Standard", "Maxi"};
    static constexpr std::array<int32_t, 3> ids{1, 2, 3};
};
