#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// How a challenged player has responded so far. Travels by its wire id.
enum class ChallengeResponse { Unknown, None, Accepted, Declined };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::ChallengeResponse> {
    static constexpr std::string_view typeName = "ChallengeResponse";
    static constexpr std::array<std::string_view, 4> names{"Unknown", "None", "Accepted", "Declined"};
    static constexpr std::array<int32_t, 4> ids{0, 1, 2, 3};
};
