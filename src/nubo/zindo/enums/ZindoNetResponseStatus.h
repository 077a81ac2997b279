/*
 * Defines the answer statuses with their names and wire ids, which are matched by position in the
 * two arrays.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::zindo::enums {

/// The outcome a game-server answer carries under "status" (no status has id 3).
enum class ZindoNetResponseStatus {
    OK,
    Error,
    NoCredits,
    NoPlayerData,
    NoUserData,
    GameCanceled,
    AccessDenied,
    AlreadyDone,
    InvalidRequest,
    NoGame,
    InvalidData,
    UnsupportedFormat
};

}  // namespace nubo::zindo::enums

template <>
struct doz::utils::EnumTraits<nubo::zindo::enums::ZindoNetResponseStatus> {
    static constexpr std::string_view typeName = "ZindoNetResponseStatus";
    static constexpr std::array<std::string_view, 12> names{
        "OK",           "Error",        "NoCredits", "NoPlayerData", "NoUserData",  "GameCanceled",
        "AccessDenied", "AlreadyDone",  "InvalidRequest", "NoGame",  "InvalidData", "UnsupportedFormat"};
    // Because 3 is skipped, id and ordinal part from NoPlayerData on: it has ordinal 3 but id 4,
    // and UnsupportedFormat has ordinal 11 but id 12. Casting a wire number straight to the
    // enumeration would therefore pick the wrong status.
    static constexpr std::array<int32_t, 12> ids{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
};
