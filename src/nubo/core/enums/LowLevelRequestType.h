#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The low-level messages of the plugin channel, under "code". Travels by its wire id.
enum class LowLevelRequestType { GetPluginMatchesInfo, GetLeaderboardInfos, GetLeaderboardData, Ping, Chat };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::LowLevelRequestType> {
    static constexpr std::string_view typeName = "LowLevelRequestType";
    static constexpr std::array<std::string_view, 5> names{"GetPluginMatchesInfo", "GetLeaderboardInfos", "GetLeaderboardData",
                                                           "Ping", "Chat"};
    static constexpr std::array<int32_t, 5> ids{5, 6, 7, 8, 9};
};
