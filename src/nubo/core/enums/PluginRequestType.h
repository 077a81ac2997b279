#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The kind of a plugin-channel message, under "request": the announce, or a low-level message
/// whose "code" names it. Travels by its wire id.
enum class PluginRequestType { Announce, LowLevel };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::PluginRequestType> {
    static constexpr std::string_view typeName = "PluginRequestType";
    static constexpr std::array<std::string_view, 2> names{"Announce", "LowLevel"};
    static constexpr std::array<int32_t, 2> ids{0, 255};
};
