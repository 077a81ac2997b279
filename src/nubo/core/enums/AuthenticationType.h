#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// How an authentication request proves the user. Travels by its wire id.
enum class AuthenticationType { Token, Password };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::AuthenticationType> {
    static constexpr std::string_view typeName = "AuthenticationType";
    static constexpr std::array<std::string_view, 2> names{"Token", "Password"};
    static constexpr std::array<int32_t, 2> ids{1, 2};
};
