#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::zindo::enums {

/// The rule variants. Travels by its wire id, as a number or, where a record says so, as its
/// decimal text (nubo::core::enums::fromNumberAsString).
enum class ZindoVariation { American, Standard, Maxi };

}  // namespace nubo::zindo::enums

template <>
struct doz::utils::EnumTraits<nubo::zindo::enums::ZindoVariation> {
    static constexpr std::string_view typeName = "ZindoVariation";
    static constexpr std::array<std::string_view, 3> names{"American", "Standard", "Maxi"};
    static constexpr std::array<int32_t, 3> ids{1, 2, 3};
};
