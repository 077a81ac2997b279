#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The kind of a manually matched game: an ordinary challenge or a rematch. Travels by its wire id.
enum class ManualMatchingType { Default, Rematch };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::ManualMatchingType> {
    static constexpr std::string_view typeName = "ManualMatchingType";
    static constexpr std::array<std::string_view, 2> names{"Default", "Rematch"};
    static constexpr std::array<int32_t, 2> ids{0, 1};
};
