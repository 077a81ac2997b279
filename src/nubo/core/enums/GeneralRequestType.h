/*
 * Defines the general request types and ties each constant to its name and wire id through an
 * EnumTraits specialization. The link is by position: the constant, its name and its id stand at
 * the same place in three separate lists. The ids are what the lookups in WireIds.h search, and
 * AddApplicationNoteRequest shows a request handing its constant to the base class.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The type of a general platform message: the envelope's "code" under category `General`. Travels by its wire id.
enum class GeneralRequestType {
    Authenticate,
    ServiceAddress,
    AvailableGames,
    JoinGame,
    SetTransferMode,
    UnfinishedActiveGames,
    AddDeviceInformation,
    GameStatistics,
    GameResult,
    OnlinePlayers,
    OnlineStatus,
    GetPlayerLevel,
    GetPlayerRank,
    GetAllBuddies,
    GetAllBuddyRequests,
    UpdateFriendsStatus,
    GetPlatformBuddies,
    PlayerStatistics,
    PendingPlayerAwards,
    CollectPendingPlayerAward,
    GetFriendSuggestions,
    GetUserData,
    SetUserData,
    GetAssetsInfo,
    UpgradeGuestUser,
    GetLocales,
    GetLocalizedData,
    Ping,
    AddApplicationNote,
};

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::GeneralRequestType> {
    static constexpr std::string_view typeName = "GeneralRequestType";
    // The size is written out, so a missing name still compiles and leaves an empty one at the
    // end; a surplus name does not compile.
    static constexpr std::array<std::string_view, 29> names{
        "Authenticate",
        "ServiceAddress",
        "AvailableGames",
        "JoinGame",
        "SetTransferMode",
        "UnfinishedActiveGames",
        "AddDeviceInformation",
        "GameStatistics",
        "GameResult",
        "OnlinePlayers",
        "OnlineStatus",
        "GetPlayerLevel",
        "GetPlayerRank",
        "GetAllBuddies",
        "GetAllBuddyRequests",
        "UpdateFriendsStatus",
        "GetPlatformBuddies",
        "PlayerStatistics",
        "PendingPlayerAwards",
        "CollectPendingPlayerAward",
        "GetFriendSuggestions",
        "GetUserData",
        "SetUserData",
        "GetAssetsInfo",
        "UpgradeGuestUser",
        "GetLocales",
        "GetLocalizedData",
        "Ping",
        "AddApplicationNote",
    };
    // Each id is one above the constant's ordinal: Authenticate is 0 and travels as 1,
    // AddApplicationNote is 28 and travels as 29. Casting the enum to an integer would therefore
    // send the id of the preceding type.
    static constexpr std::array<int32_t, 29> ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
};
