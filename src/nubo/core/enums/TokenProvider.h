/*
 * Lists the account providers and pairs each, by position, with the name and wire id used for it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The account provider behind a user's token or credentials. Travels by its wire id.
enum class TokenProvider {
    Default,
    Facebook,
    Google,
    GameCenter,
    Yahoo,
    MSN,
    Twitter,
    LinkedIn,
    MySpace,
    Guest,
    Apple,
};

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::TokenProvider> {
    static constexpr std::string_view typeName = "TokenProvider";
    static constexpr std::array<std::string_view, 11> names{
        "Default",
        "Facebook",
        "Google",
        "GameCenter",
        "Yahoo",
        "MSN",
        "Twitter",
        "LinkedIn",
        "MySpace",
        "Guest",
        "Apple",
    };
    // Default holds id 0, so a zero id is a valid provider and not a missing one. Guest is 9 and
    // Apple 10; a new provider needs an entry in all three lists.
    static constexpr std::array<int32_t, 11> ids{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
};
