// Which class reads each received platform message: one row per type id, in the order of the
// type enumerations.

#include "nubo/core/packets/PlatformMessageTypes.h"

#include <iterator>
#include <limits>
#include <string>

#include "doz/utils/JsonValue.h"
#include "doz/utils/detail/Throw.h"

#include "nubo/core/general/AddDeviceInformationResponse.h"
#include "nubo/core/general/AuthenticationResponse.h"
#include "nubo/core/general/AvailableGamesResponse.h"
#include "nubo/core/general/CollectPendingPlayerAwardResponse.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/general/GameStatisticsResponse.h"
#include "nubo/core/general/GetAllBuddiesResponse.h"
#include "nubo/core/general/GetAllBuddyRequestsResponse.h"
#include "nubo/core/general/GetAssetsInfoResponse.h"
#include "nubo/core/general/GetFriendSuggestionsResponse.h"
#include "nubo/core/general/GetLocalesResponse.h"
#include "nubo/core/general/GetLocalizedDataResponse.h"
#include "nubo/core/general/GetPlatformBuddiesResponse.h"
#include "nubo/core/general/GetPlayerLevelResponse.h"
#include "nubo/core/general/GetPlayerRankResponse.h"
#include "nubo/core/general/GetUserDataResponse.h"
#include "nubo/core/general/JoinGameResponse.h"
#include "nubo/core/general/OnlinePlayersResponse.h"
#include "nubo/core/general/OnlineStatusResponse.h"
#include "nubo/core/general/PendingPlayerAwardsResponse.h"
#include "nubo/core/general/PingResponse.h"
#include "nubo/core/general/PlayerStatisticsResponse.h"
#include "nubo/core/general/ServiceAddressResponse.h"
#include "nubo/core/general/SetTransferModeResponse.h"
#include "nubo/core/general/SetUserDataResponse.h"
#include "nubo/core/general/UnfinishedActiveGamesResponse.h"
#include "nubo/core/general/UpdateFriendsStatusResponse.h"
#include "nubo/core/general/UpgradeGuestUserResponse.h"
#include "nubo/core/notifications/BalanceChangedNotification.h"
#include "nubo/core/notifications/ChangeLogNotification.h"
#include "nubo/core/notifications/ChatMessageNotification.h"
#include "nubo/core/notifications/ExtraRollJokerDataChangedNotification.h"
#include "nubo/core/notifications/FriendRequestReceivedNotification.h"
#include "nubo/core/notifications/GameNotification.h"
#include "nubo/core/notifications/GameSessionFinishedNotification.h"
#include "nubo/core/notifications/GameSessionLimitReachedNotification.h"
#include "nubo/core/notifications/H2HChallengeDeclinedNotification.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/core/notifications/MatchCanceledNotification.h"
#include "nubo/core/notifications/MatchFinishedNotification.h"
#include "nubo/core/notifications/PluginDataChangedNotification.h"
#include "nubo/core/notifications/RealityCheckNotification.h"
#include "nubo/core/notifications/TransactionStatusNotification.h"
#include "nubo/core/notifications/UnregisteredNotification.h"
#include "nubo/core/notifications/VirtBalanceChangedNotification.h"
#include "nubo/core/tournament/AsyncActiveMatchesResponse.h"
#include "nubo/core/tournament/AsyncCancelRequestResponse.h"
#include "nubo/core/tournament/AsyncClientRequestsResponse.h"
#include "nubo/core/tournament/AsyncHideRequestsResponse.h"
#include "nubo/core/tournament/AsyncJoinGameResponse.h"
#include "nubo/core/tournament/AsyncNudgeClientResponse.h"
#include "nubo/core/tournament/AvailableMatchesResponse.h"
#include "nubo/core/tournament/AvailableTournamentsResponse.h"
#include "nubo/core/tournament/ChallengeAnswerResponse.h"
#include "nubo/core/tournament/KnockoutJoinResponse.h"
#include "nubo/core/tournament/KnockoutRegisterResponse.h"
#include "nubo/core/tournament/KnockoutUnregisterResponse.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
#include "nubo/core/tournament/MatchRegisterResponse.h"
#include "nubo/core/tournament/MatchUnregisterResponse.h"

namespace nubo::core::packets {

namespace {

using namespace general;
using namespace notifications;
using namespace tournament;

// Each instantiation is an ordinary function without parameters that returns a pointer to Base, so
// creators of different classes share one function type and fit in one table. T must derive from
// Base and be default constructible, or the row does not compile.
template <typename Base, typename T>
std::shared_ptr<Base> make() {
    // The shared pointer is made for T and only then converted to Base, so its deleter still
    // destroys a whole T when the last Base pointer goes.
    return std::make_shared<T>();
}

// Looks up the creator for a type and runs it. The table is taken by reference to the array, not
// as a pointer, so that its length N is deduced and can be checked at compile time; Base follows
// from the table and E from the type.
template <typename Base, typename E, size_t N>
std::shared_ptr<Base> create(std::shared_ptr<Base> (*const (&table)[N])(), E type) {
    // Guards the number of rows, not their order. A type added to an enumeration without a row
    // here stops the build, but two swapped rows have the same function type and still compile,
    // and each message would then be read by the other one's class.
    static_assert(N == static_cast<size_t>(doz::utils::enumCount<E>()), "one row per type");
    // The index is the position in the enumeration, not the id from the wire, so callers convert
    // the id with fromId first. It is not range-checked at run time: the type must be a declared
    // enumerator.
    const auto row = table[static_cast<size_t>(doz::utils::ordinal(type))];
    // A null row means the type is known but has no class; the null is passed on and the caller
    // decides what to do with it.
    return row ? row() : nullptr;
}

using General = std::shared_ptr<GeneralResponse> (*)();
// The row position is the only link between a type and its class. For example, ordinal 3 picks the
// fourth row and creates a JoinGameResponse. A new type needs its row at the same position as in
// GeneralRequestType, and a type without a class still needs a nullptr row, or the later rows
// would shift and the count would no longer match.
constexpr General generalResponses[] = {
    &make<GeneralResponse, AuthenticationResponse>,
    &make<GeneralResponse, ServiceAddressResponse>,
    &make<GeneralResponse, AvailableGamesResponse>,
    &make<GeneralResponse, JoinGameResponse>,
    &make<GeneralResponse, SetTransferModeResponse>,
    &make<GeneralResponse, UnfinishedActiveGamesResponse>,
    &make<GeneralResponse, AddDeviceInformationResponse>,
    &make<GeneralResponse, GameStatisticsResponse>,
    &make<GeneralResponse, GameResultResponse>,
    &make<GeneralResponse, OnlinePlayersResponse>,
    &make<GeneralResponse, OnlineStatusResponse>,
    &make<GeneralResponse, GetPlayerLevelResponse>,
    &make<GeneralResponse, GetPlayerRankResponse>,
    &make<GeneralResponse, GetAllBuddiesResponse>,
    &make<GeneralResponse, GetAllBuddyRequestsResponse>,
    &make<GeneralResponse, UpdateFriendsStatusResponse>,
    &make<GeneralResponse, GetPlatformBuddiesResponse>,
    &make<GeneralResponse, PlayerStatisticsResponse>,
    &make<GeneralResponse, PendingPlayerAwardsResponse>,
    &make<GeneralResponse, CollectPendingPlayerAwardResponse>,
    &make<GeneralResponse, GetFriendSuggestionsResponse>,
    &make<GeneralResponse, GetUserDataResponse>,
    &make<GeneralResponse, SetUserDataResponse>,
    &make<GeneralResponse, GetAssetsInfoResponse>,
    &make<GeneralResponse, UpgradeGuestUserResponse>,
    &make<GeneralResponse, GetLocalesResponse>,
    &make<GeneralResponse, GetLocalizedDataResponse>,
    &make<GeneralResponse, PingResponse>,
    nullptr,  // AddApplicationNote: no response class
};

using Match = std::shared_ptr<MatchResponse> (*)();
// All eleven rows hold a class, so a declared match type gets an object. A nullptr row put here
// would make parseTournament log the type and return null.
constexpr Match matchResponses[] = {
    &make<MatchResponse, AvailableMatchesResponse>,
    &make<MatchResponse, MatchRegisterResponse>,
    &make<MatchResponse, MatchUnregisterResponse>,
    &make<MatchResponse, MatchJoinResponse>,
    &make<MatchResponse, ChallengeAnswerResponse>,
    &make<MatchResponse, AsyncActiveMatchesResponse>,
    &make<MatchResponse, AsyncClientRequestsResponse>,
    &make<MatchResponse, AsyncHideRequestsResponse>,
    &make<MatchResponse, AsyncNudgeClientResponse>,
    &make<MatchResponse, AsyncCancelRequestResponse>,
    &make<MatchResponse, AsyncJoinGameResponse>,
};

using Knockout = std::shared_ptr<KnockoutResponse> (*)();
// Has its own table because "request" ids are read against a different enumeration for each
// tournament type: the same number may mean one thing under "code" 1 and another under "code" 2.
constexpr Knockout knockoutResponses[] = {
    &make<KnockoutResponse, AvailableTournamentsResponse>,
    &make<KnockoutResponse, KnockoutRegisterResponse>,
    &make<KnockoutResponse, KnockoutUnregisterResponse>,
    &make<KnockoutResponse, KnockoutJoinResponse>,
};

using Notification = std::shared_ptr<PlatformNotification> (*)();
// Rows follow NotificationType, whose value comes from "code" when "category" selects
// notifications. None of the seventeen rows is null, so a declared type gets an object.
constexpr Notification notificationClasses[] = {
    &make<PlatformNotification, GameSessionFinishedNotification>,
    &make<PlatformNotification, MatchFinishedNotification>,
    &make<PlatformNotification, RealityCheckNotification>,
    &make<PlatformNotification, GameSessionLimitReachedNotification>,
    &make<PlatformNotification, ChangeLogNotification>,
    &make<PlatformNotification, TransactionStatusNotification>,
    &make<PlatformNotification, BalanceChangedNotification>,
    &make<PlatformNotification, UnregisteredNotification>,
    &make<PlatformNotification, VirtBalanceChangedNotification>,
    &make<PlatformNotification, H2HChallengeReceivedNotification>,
    &make<PlatformNotification, H2HChallengeDeclinedNotification>,
    &make<PlatformNotification, PluginDataChangedNotification>,
    &make<PlatformNotification, FriendRequestReceivedNotification>,
    &make<PlatformNotification, MatchCanceledNotification>,
    &make<PlatformNotification, GameNotification>,
    &make<PlatformNotification, ChatMessageNotification>,
    &make<PlatformNotification, ExtraRollJokerDataChangedNotification>,
};

}  // namespace

// Reads one integer id of the envelope and throws if it cannot give one, so callers need no error
// value to test for. PlatformConnectionParser calls it inside its try blocks, where the exception
// becomes a log line and a null message.
int32_t envelopeId(const doz::utils::JsonValue& message, std::string_view name) {
    const doz::utils::JsonValue* member = message.get(name);
    // An absent member and one that is not an integer are treated alike. The lines below use the
    // member without another test, so they depend on the throw helper not returning.
    if (!member || !member->isLong()) doz::utils::throwIllegalArgumentException("Invalid type");
    const int64_t id = member->asLong();
    // An id beyond 32 bits is no id of any type.
    if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) {
        // Without this check the cast below would wrap a large id onto a valid one: 4294967298
        // would become 2 and, as a "category", pass for a tournament message. The text holds the
        // number itself, which tells this failure from the one above.
        doz::utils::throwIllegalArgumentException(std::to_string(id));
    }
    return static_cast<int32_t>(id);
}

// The four functions below are the way to the tables, which are private to this source file. Each
// call gives a new object that has not read anything from the message yet; the caller must run its
// read before using the fields. This is the one of the four that can return null for a declared
// type, through its last row.
std::shared_ptr<GeneralResponse> newGeneralResponse(enums::GeneralRequestType type) { return create(generalResponses, type); }
std::shared_ptr<MatchResponse> newMatchResponse(enums::MatchRequestType type) { return create(matchResponses, type); }
std::shared_ptr<KnockoutResponse> newKnockoutResponse(enums::KnockoutRequestType type) { return create(knockoutResponses, type); }
std::shared_ptr<PlatformNotification> newNotification(enums::NotificationType type) { return create(notificationClasses, type); }

}  // namespace nubo::core::packets
