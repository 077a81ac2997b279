#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::backoffice::enums {

/// The status a back-office service answers with ("StatusCode", by its id). What the player is
/// shown for each is the game's (its texts and error codes).
enum class ResponseStatus {
    OK,
    UserNotFound,
    InvalidUser,
    TokenExpired,
    InvalidToken,
    SystemError,
    BadParameters,
    UserAlreadyExists,
    IPBlocked,
    DuplicateUsername,
    DuplicateNickname,
    DuplicateEmail,
    AccountBlocked,
    AccountInactive,
    AccountLocked,
    InvalidCredentials,
};

}  // namespace nubo::core::backoffice::enums

template <>
struct doz::utils::EnumTraits<nubo::core::backoffice::enums::ResponseStatus> {
    static constexpr std::string_view typeName = "ResponseStatus";
    static constexpr std::array<std::string_view, 16> names{
        "OK",
        "UserNotFound",
        "InvalidUser",
        "TokenExpired",
        "InvalidToken",
        "SystemError",
        "BadParameters",
        "UserAlreadyExists",
        "IPBlocked",
        "DuplicateUsername",
        "DuplicateNickname",
        "DuplicateEmail",
        "AccountBlocked",
        "AccountInactive",
        "AccountLocked",
        "InvalidCredentials",
    };
    static constexpr std::array<int32_t, 16> ids{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
};
