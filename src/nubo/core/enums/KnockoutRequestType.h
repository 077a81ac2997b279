#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The type of a knockout message: the envelope's "request" under tournament code `Knockout`. Only received. Travels by its wire id.
enum class KnockoutRequestType { Available, Register, Unregister, Join };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::KnockoutRequestType> {
    static constexpr std::string_view typeName = "KnockoutRequestType";
    static constexpr std::array<std::string_view, 4> names{"Available", "Register", "Unregister", "Join"};
    static constexpr std::array<int32_t, 4> ids{1, 2, 3, 4};
};
