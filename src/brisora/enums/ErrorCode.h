/*
 * Defines the client-side error codes and the table that gives each its name and number. The
 * enumerators, the names array and the ids array are three parallel lists, so a code that is
 * added, moved or removed must change in all of them. Since the number is shown to the player,
 * moving a code also changes what a reported number means.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace brisora::enums {

/// The client-side failures shown to the player as the general error text and the code's id
/// (its position, 0 to 35; doz::utils::enumId). There is no lookup from an id back to a code.
enum class ErrorCode {
    // Comes first so that its id is 0, which is also what a value-initialized ErrorCode{} gives.
    None,
    StartGameNoBetLevel,
    StartGameNoH2HConfig,
    StartGameNoUser,
    StartGameNoLevel,
    StartGameNoLevelInfo,
    CanStartAsyncGameNoGameData,
    // A failed and a cancelled request have separate codes, here 7 and 8, so the number alone
    // tells which one happened.
    DeleteAccountRequestFailed,
    DeleteAccountRequestCancelled,
    // The ResponseStatus codes take ids 9 to 14.
    ResponseStatusUserNotFound,
    ResponseStatusInvalidUser,
    ResponseStatusTokenExpired,
    ResponseStatusInvalidToken,
    ResponseStatusBadParameters,
    ResponseStatusUnhandled,
    AddBuddyFailedToSendRequest,
    StartBetGameInvalidPreconditions,
    MatchRegisterNoGameConfig,
    RegisterForMatchFailedToSendRequest,
    CollectRewardFailedToSendRequest,
    NudgeOpponentFailedToSendRequest,
    AsyncCancelFailedToSendRequest,
    ResendChallengeFailedToSendRequest,
    ChangeNicknameRequestFailed,
    ChangeNicknameRequestCancelled,
    ChangePasswordInvalidUserType,
    ChangePasswordRequestFailed,
    ChangePasswordRequestCancelled,
    ForgotPasswordRequestFailed,
    ForgotPasswordRequestCancelled,
    GeneratePlexaTokenRequestFailed,
    GeneratePlexaTokenRequestCancelled,
    CreateSupportTicketRequestFailed,
    CreateSupportTicketRequestCancelled,
    RegisterAccountRequestFailed,
    // The last code, id 35. A code added after it leaves the existing numbers alone but needs both
    // array sizes raised to 37.
    RegisterAccountRequestCancelled,
};

}  // namespace brisora::enums

template <>
struct doz::utils::EnumTraits<brisora::enums::ErrorCode> {
    static constexpr std::string_view typeName = "ErrorCode";
    // Position decides the match: entry 14 is "ResponseStatusUnhandled", the enumerator with
    // ordinal 14. The fixed size rejects a surplus name at compile time, but a missing one would
    // leave an empty string at the end.
    static constexpr std::array<std::string_view, 36> names{
        "None",
        "StartGameNoBetLevel",
        "StartGameNoH2HConfig",
        "StartGameNoUser",
        "StartGameNoLevel",
        "StartGameNoLevelInfo",
        "CanStartAsyncGameNoGameData",
        "DeleteAccountRequestFailed",
        "DeleteAccountRequestCancelled",
        "ResponseStatusUserNotFound",
        "ResponseStatusInvalidUser",
        "ResponseStatusTokenExpired",
        "ResponseStatusInvalidToken",
        "ResponseStatusBadParameters",
        "ResponseStatusUnhandled",
        "AddBuddyFailedToSendRequest",
        "StartBetGameInvalidPreconditions",
        "MatchRegisterNoGameConfig",
        "RegisterForMatchFailedToSendRequest",
        "CollectRewardFailedToSendRequest",
        "NudgeOpponentFailedToSendRequest",
        "AsyncCancelFailedToSendRequest",
        "ResendChallengeFailedToSendRequest",
        "ChangeNicknameRequestFailed",
        "ChangeNicknameRequestCancelled",
        "ChangePasswordInvalidUserType",
        "ChangePasswordRequestFailed",
        "ChangePasswordRequestCancelled",
        "ForgotPasswordRequestFailed",
        "ForgotPasswordRequestCancelled",
        "GeneratePlexaTokenRequestFailed",
        "GeneratePlexaTokenRequestCancelled",
        "CreateSupportTicketRequestFailed",
        "CreateSupportTicketRequestCancelled",
        "RegisterAccountRequestFailed",
        "RegisterAccountRequestCancelled",
    };
    // Every id equals its position; a missing entry would silently become a second 0 at the end.
    static constexpr std::array<int32_t, 36> ids{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                                 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
};
