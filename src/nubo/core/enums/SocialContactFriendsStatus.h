#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// A friend-request state, or the change asked for it. Travels by its wire id.
enum class SocialContactFriendsStatus { Unknown, Requested, Accept, Decline, Ignore, Delete };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::SocialContactFriendsStatus> {
    static constexpr std::string_view typeName = "SocialContactFriendsStatus";
    static constexpr std::array<std::string_view, 6> names{
        "Unknown",
        "Requested",
        "Accept",
        "Decline",
        "Ignore",
        "Delete",
    };
    static constexpr std::array<int32_t, 6> ids{-1, 0, 1, 2, 3, 4};
};
