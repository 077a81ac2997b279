#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The answer to a head-to-head or play-and-wait challenge. Travels by its wire id.
enum class ChallengeAnswer { Accept, Decline };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::ChallengeAnswer> {
    static constexpr std::string_view typeName = "ChallengeAnswer";
    static constexpr std::array<std::string_view, 2> names{"Accept", "Decline"};
    static constexpr std::array<int32_t, 2> ids{1, 2};
};
