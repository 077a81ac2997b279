// Key tables of the general messages about other players: buddies, friend requests, presence.

#include "nubo/core/general/GetAllBuddiesResponse.h"
#include "nubo/core/general/GetAllBuddyRequestsRequest.h"
#include "nubo/core/general/GetAllBuddyRequestsResponse.h"
#include "nubo/core/general/GetFriendSuggestionsRequest.h"
#include "nubo/core/general/GetFriendSuggestionsResponse.h"
#include "nubo/core/general/GetPlatformBuddiesRequest.h"
#include "nubo/core/general/GetPlatformBuddiesResponse.h"
#include "nubo/core/general/OnlinePlayersResponse.h"
#include "nubo/core/general/OnlineStatusRequest.h"
#include "nubo/core/general/OnlineStatusResponse.h"
#include "nubo/core/general/UpdateFriendsStatusRequest.h"
#include "nubo/core/general/UpdateFriendsStatusResponse.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::core::general {

using namespace packets;
using namespace packets::wire;

namespace {

// The game is named by the same key in the request and in an OK answer, so the two can be matched
// by it.
constexpr WireKey onlineStatusRequestKeys[] = {key<&OnlineStatusRequest::gameConfigId>("gameConfigId")};
// "data" is one nested GameStatus record, with the count one level deeper: {"data": {"online": 7}}
// ends as data->onlinePlayers == 7.
constexpr WireKey onlineStatusResponseKeys[] = {
    key<&OnlineStatusResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&OnlineStatusResponse::data>("data").when(statusOk),
};
constexpr WireKey gameStatusKeys[] = {key<&OnlineStatusResponse::GameStatus::onlinePlayers>("online")};

constexpr WireKey onlinePlayersResponseKeys[] = {
    key<&OnlinePlayersResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&OnlinePlayersResponse::data>("data").when(statusOk),
};
// The wire names are short forms: clid travels as "id" and name as "uname". The buddy list further
// down spells its user name "userName", so the two tables cannot be shared.
constexpr WireKey playerInfoKeys[] = {
    key<&OnlinePlayersResponse::PlayerInfo::clid>("id"),
    key<&OnlinePlayersResponse::PlayerInfo::name>("uname"),
};

// The table lists "compression" ahead of "buddies", the key taken from the payload. Writing
// follows a separate order, given next.
constexpr WireKey getAllBuddiesResponseKeys[] = {
    key<&GetAllBuddiesResponse::compression>("compression").when(statusOk),
    key<&GetAllBuddiesResponse::buddies>("buddies").when(statusOk).fromPayload(),
};
// Turns the order round for writing: "buddies" first, then "compression". The entries are copied
// by index, so inserting or moving a key in the table above means adapting the indexes here; a
// stale index still compiles as long as it is in range.
constexpr WireKey getAllBuddiesResponseWriteOrder[] = {getAllBuddiesResponseKeys[1], getAllBuddiesResponseKeys[0]};
constexpr WireKey socialContactKeys[] = {
    key<&GetAllBuddiesResponse::SocialContact::clid>("id"),
    key<&GetAllBuddiesResponse::SocialContact::userName>("userName"),
};

constexpr WireKey getAllBuddyRequestsRequestKeys[] = {key<&GetAllBuddyRequestsRequest::gameConfigId>("gameConfigId")};
// The answer has no "gameConfigId", although the request sends one; a caller that asks for several
// games has to remember which request an answer belongs to.
constexpr WireKey getAllBuddyRequestsResponseKeys[] = {key<&GetAllBuddyRequestsResponse::buddies>("buddies").when(statusOk)};

// Mind the spelling "userFriendID" with a capital "ID"; it follows neither the member name
// friendId nor the style of the other keys.
constexpr WireKey updateFriendsStatusRequestKeys[] = {
    key<&UpdateFriendsStatusRequest::gameConfigId>("gameConfigId"),
    key<&UpdateFriendsStatusRequest::friendId>("userFriendID"),
    key<&UpdateFriendsStatusRequest::status>("status"),
};
// Under status OK "newStatus" must be there, while "result" carries no such mark. Under another
// status neither is expected.
constexpr WireKey updateFriendsStatusResponseKeys[] = {
    key<&UpdateFriendsStatusResponse::result>("result").when(statusOk),
    key<&UpdateFriendsStatusResponse::newStatus>("newStatus").when(statusOk).required(),
};

// compressionType is sent as "compression" and left out when empty, so a request that asks for no
// compression has no such key. "onlineOnly" has no omission mark.
constexpr WireKey getPlatformBuddiesRequestKeys[] = {
    key<&GetPlatformBuddiesRequest::gameConfigId>("gameConfigId"),
    key<&GetPlatformBuddiesRequest::onlineOnly>("onlineOnly"),
    key<&GetPlatformBuddiesRequest::compressionType>("compression").omittedWhenEmpty(),
};
// "onlineOnly" and "compression" are ordinary keys of the message; just the buddy list comes from
// the payload.
constexpr WireKey getPlatformBuddiesResponseKeys[] = {
    key<&GetPlatformBuddiesResponse::onlineOnly>("onlineOnly").when(statusOk),
    key<&GetPlatformBuddiesResponse::compression>("compression").when(statusOk),
    key<&GetPlatformBuddiesResponse::buddies>("buddies").when(statusOk).fromPayload(),
};
// Swaps the last two keys for writing: index 0, 2, 1 gives "onlineOnly", "buddies", "compression".
// As above, the indexes depend on the order of the table.
constexpr WireKey getPlatformBuddiesResponseWriteOrder[] = {
    getPlatformBuddiesResponseKeys[0], getPlatformBuddiesResponseKeys[2], getPlatformBuddiesResponseKeys[1]};

constexpr WireKey getFriendSuggestionsRequestKeys[] = {
    key<&GetFriendSuggestionsRequest::gameConfigId>("gameConfigId"),
    key<&GetFriendSuggestionsRequest::compression>("compression").omittedWhenEmpty(),
};
// Unlike the two buddy lists, this answer names its game under status OK. The suggestions in
// "data" come from the payload, and "compression" is listed ahead of them.
constexpr WireKey getFriendSuggestionsResponseKeys[] = {
    key<&GetFriendSuggestionsResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&GetFriendSuggestionsResponse::compression>("compression").when(statusOk),
    key<&GetFriendSuggestionsResponse::data>("data").when(statusOk).fromPayload(),
};
// The same swap as for the platform buddies: "gameConfigId", "data", "compression".
constexpr WireKey getFriendSuggestionsResponseWriteOrder[] = {
    getFriendSuggestionsResponseKeys[0], getFriendSuggestionsResponseKeys[2], getFriendSuggestionsResponseKeys[1]};

}  // namespace

// The short positional form is enough for a schema with a name, a base and keys. The ones below
// that also have a payload use designated initializers, which name the fields they set and leave
// the rest at their defaults.
constinit const WireSchema OnlineStatusRequest::wireSchema{"OnlineStatusRequest", &GeneralRequest::wireSchema, onlineStatusRequestKeys};
constinit const WireSchema OnlineStatusResponse::wireSchema{"OnlineStatusResponse", &GeneralResponse::wireSchema, onlineStatusResponseKeys};
// The null base keeps the general response keys out of the nested record; the enclosing
// OnlineStatusResponse has them already.
constinit const WireSchema OnlineStatusResponse::GameStatus::wireSchema{"OnlineStatusResponse.GameStatus", nullptr, gameStatusKeys};
constinit const WireSchema OnlinePlayersResponse::wireSchema{"OnlinePlayersResponse", &GeneralResponse::wireSchema, onlinePlayersResponseKeys};
constinit const WireSchema OnlinePlayersResponse::PlayerInfo::wireSchema{"OnlinePlayersResponse.PlayerInfo", nullptr, playerInfoKeys};
// The payload kind and the fromPayload() mark in the key table belong together, so change them
// together. The write order has to be named here too; defining the array alone has no effect.
constinit const WireSchema GetAllBuddiesResponse::wireSchema{.name = "GetAllBuddiesResponse",
                                                             .base = &GeneralResponse::wireSchema,
                                                             .keys = getAllBuddiesResponseKeys,
                                                             .payload = WirePayload::Value,
                                                             .writeOrder = getAllBuddiesResponseWriteOrder};
constinit const WireSchema GetAllBuddiesResponse::SocialContact::wireSchema{"GetAllBuddiesResponse.SocialContact", nullptr, socialContactKeys};
constinit const WireSchema GetAllBuddyRequestsRequest::wireSchema{"GetAllBuddyRequestsRequest", &GeneralRequest::wireSchema, getAllBuddyRequestsRequestKeys};
constinit const WireSchema GetAllBuddyRequestsResponse::wireSchema{"GetAllBuddyRequestsResponse", &GeneralResponse::wireSchema, getAllBuddyRequestsResponseKeys};
constinit const WireSchema UpdateFriendsStatusRequest::wireSchema{"UpdateFriendsStatusRequest", &GeneralRequest::wireSchema, updateFriendsStatusRequestKeys};
constinit const WireSchema UpdateFriendsStatusResponse::wireSchema{"UpdateFriendsStatusResponse", &GeneralResponse::wireSchema, updateFriendsStatusResponseKeys};
constinit const WireSchema GetPlatformBuddiesRequest::wireSchema{"GetPlatformBuddiesRequest", &GeneralRequest::wireSchema, getPlatformBuddiesRequestKeys};
// The payload kind is Object here, whereas the other two messages with a payload use Value. The
// kind is part of the wire format, so do not copy this field from one schema to another.
constinit const WireSchema GetPlatformBuddiesResponse::wireSchema{.name = "GetPlatformBuddiesResponse",
                                                                  .base = &GeneralResponse::wireSchema,
                                                                  .keys = getPlatformBuddiesResponseKeys,
                                                                  .payload = WirePayload::Object,
                                                                  .writeOrder = getPlatformBuddiesResponseWriteOrder};
constinit const WireSchema GetFriendSuggestionsRequest::wireSchema{"GetFriendSuggestionsRequest", &GeneralRequest::wireSchema, getFriendSuggestionsRequestKeys};
// Shares the payload kind Value with GetAllBuddiesResponse, though its payload key is "data" and
// not "buddies".
constinit const WireSchema GetFriendSuggestionsResponse::wireSchema{.name = "GetFriendSuggestionsResponse",
                                                                    .base = &GeneralResponse::wireSchema,
                                                                    .keys = getFriendSuggestionsResponseKeys,
                                                                    .payload = WirePayload::Value,
                                                                    .writeOrder = getFriendSuggestionsResponseWriteOrder};

}  // namespace nubo::core::general
