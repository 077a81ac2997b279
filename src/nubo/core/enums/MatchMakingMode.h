#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// Automatic matching by the server or manual matching against a chosen player. Travels by its wire id.
enum class MatchMakingMode { Auto, Manual };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::MatchMakingMode> {
    static constexpr std::string_view typeName = "MatchMakingMode";
    static constexpr std::array<std::string_view, 2> names{"Auto", "Manual"};
    static constexpr std::array<int32_t, 2> ids{0, 1};
};
