#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The outcome of a chip transaction on the player's account (ids 5 to 20 and 22 to 40 are unassigned). Travels by its wire id.
enum class TransactionStatus {
    NoFunds,
    Success,
    InvalidAmount,
    SystemError,
    UnresponsiblePlayer,
    InvalidBonusAmount,
    InvalidBetLimit,
    InvalidLoseLimit,
    InvalidSelfExclusionLimit,
    InvalidCoolingOffLimit,
};

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::TransactionStatus> {
    static constexpr std::string_view typeName = "TransactionStatus";
    static constexpr std::array<std::string_view, 10> names{
        "NoFunds",
        "Success",
        "InvalidAmount",
        "SystemError",
        "UnresponsiblePlayer",
        "InvalidBonusAmount",
        "InvalidBetLimit",
        "InvalidLoseLimit",
        "InvalidSelfExclusionLimit",
        "InvalidCoolingOffLimit",
    };
    static constexpr std::array<int32_t, 10> ids{0, 1, 2, 3, 4, 21, 41, 42, 43, 44};
};
