#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The activity state of a play-and-wait game in the list of active asynchronous matches. Travels by its wire id.
enum class AsyncGameActivity { Reserved, Active, Finished, PreFinished };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::AsyncGameActivity> {
    static constexpr std::string_view typeName = "AsyncGameActivity";
    static constexpr std::array<std::string_view, 4> names{"Reserved", "Active", "Finished", "PreFinished"};
    static constexpr std::array<int32_t, 4> ids{0, 1, 2, 3};
};
