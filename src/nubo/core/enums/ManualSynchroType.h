#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// Whether a manually matched game is played live or as a play-and-wait game. Travels by its wire id.
enum class ManualSynchroType { Default, Async };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::ManualSynchroType> {
    static constexpr std::string_view typeName = "ManualSynchroType";
    static constexpr std::array<std::string_view, 2> names{"Default", "Async"};
    static constexpr std::array<int32_t, 2> ids{0, 1};
};
