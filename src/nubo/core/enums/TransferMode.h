#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The channel's transfer mode reported by the set-transfer-mode response. Travels by its wire id.
enum class TransferMode { Binary, JSON };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::TransferMode> {
    static constexpr std::string_view typeName = "TransferMode";
    static constexpr std::array<std::string_view, 2> names{"Binary", "JSON"};
    static constexpr std::array<int32_t, 2> ids{0, 1};
};
