#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The outcome of a platform request as the server reports it ("status"); also carried by some notifications. Travels by its wire id.
enum class Status {
    OK,
    Error,
    Redirect,
    AccessDenied,
    InvalidRequest,
    AuthenticationRequired,
    ServiceUnavailable,
    NoCredits,
    NoWallet,
    AlreadyAuthenticated,
    HasPendingChallenges,
    MaxAsyncGamesReached,
    NotFound,
};

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::Status> {
    static constexpr std::string_view typeName = "Status";
    static constexpr std::array<std::string_view, 13> names{
        "OK",
        "Error",
        "Redirect",
        "AccessDenied",
        "InvalidRequest",
        "AuthenticationRequired",
        "ServiceUnavailable",
        "NoCredits",
        "NoWallet",
        "AlreadyAuthenticated",
        "HasPendingChallenges",
        "MaxAsyncGamesReached",
        "NotFound",
    };
    static constexpr std::array<int32_t, 13> ids{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
};
