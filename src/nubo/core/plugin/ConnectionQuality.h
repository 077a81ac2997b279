#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::plugin {

/// How good a game-server connection is, rated from its ping time; the id equals the position.
enum class ConnectionQuality { VeryPoor, Poor, Normal, Good, VeryGood };

/// The quality of a round trip of that many milliseconds: up to 120 VeryGood, up to 300 Good,
/// up to 600 Normal, up to 1200 Poor, above that VeryPoor.
constexpr ConnectionQuality connectionQualityFromPingTime(int64_t milliseconds) {
    if (milliseconds <= 120) return ConnectionQuality::VeryGood;
    if (milliseconds <= 300) return ConnectionQuality::Good;
    if (milliseconds <= 600) return ConnectionQuality::Normal;
    if (milliseconds <= 1200) return ConnectionQuality::Poor;
    return ConnectionQuality::VeryPoor;
}

}  // namespace nubo::core::plugin

template <>
struct doz::utils::EnumTraits<nubo::core::plugin::ConnectionQuality> {
    static constexpr std::string_view typeName = "ConnectionQuality";
    static constexpr std::array<std::string_view, 5> names{"VeryPoor", "Poor", "Normal", "Good", "VeryGood"};
    static constexpr std::array<int32_t, 5> ids{0, 1, 2, 3, 4};
};
