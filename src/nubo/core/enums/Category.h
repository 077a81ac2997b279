#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The message category of the platform channel's envelope ("category"). Travels by its wire id.
enum class Category { Notification, General, Tournament };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::Category> {
    static constexpr std::string_view typeName = "Category";
    static constexpr std::array<std::string_view, 3> names{"Notification", "General", "Tournament"};
    static constexpr std::array<int32_t, 3> ids{0, 1, 2};
};
