#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::zindo::enums {

/// The player's answer to the personalised-ads consent; the settings store its id.
enum class ConsentState { Unknown, Granted, Declined };

}  // namespace nubo::zindo::enums

template <>
struct doz::utils::EnumTraits<nubo::zindo::enums::ConsentState> {
    static constexpr std::string_view typeName = "ConsentState";
    static constexpr std::array<std::string_view, 3> names{"Unknown", "Granted", "Declined"};
    static constexpr std::array<int32_t, 3> ids{1, 2, 3};
};
