#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The edition of the application build, reported by the host.
enum class BuildFlavor { Free, Paid };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::BuildFlavor> {
    static constexpr std::string_view typeName = "BuildFlavor";
    static constexpr std::array<std::string_view, 2> names{"Free", "Paid"};
    static constexpr std::array<int32_t, 2> ids{1, 2};
};
