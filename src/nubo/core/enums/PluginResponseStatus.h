#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The outcome a plugin-channel answer carries under "status". Travels by its wire id.
enum class PluginResponseStatus { OK, Error };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::PluginResponseStatus> {
    static constexpr std::string_view typeName = "PluginResponseStatus";
    static constexpr std::array<std::string_view, 2> names{"OK", "Error"};
    static constexpr std::array<int32_t, 2> ids{0, 1};
};
