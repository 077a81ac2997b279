// Key tables of the play-and-wait (asynchronous) match messages.

#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/WireKeys.h"
#include "nubo/core/tournament/AsyncActiveMatchesRequest.h"
#include "nubo/core/tournament/AsyncActiveMatchesResponse.h"
#include "nubo/core/tournament/AsyncCancelRequestRequest.h"
#include "nubo/core/tournament/AsyncClientRequestsRequest.h"
#include "nubo/core/tournament/AsyncClientRequestsResponse.h"
#include "nubo/core/tournament/AsyncHideRequestsRequest.h"
#include "nubo/core/tournament/AsyncJoinGameRequest.h"
#include "nubo/core/tournament/AsyncJoinGameResponse.h"
#include "nubo/core/tournament/AsyncNudgeClientRequest.h"

namespace nubo::core::tournament {

using namespace packets;
using namespace packets::wire;

namespace {

// gameConfigId has no condition, while the session id and the compression are left out when empty;
// for compression that means the value none.
constexpr WireKey asyncActiveMatchesRequestKeys[] = {
    key<&AsyncActiveMatchesRequest::gameConfigId>("gameConfigId"),
    key<&AsyncActiveMatchesRequest::gameSessionId>("gameSessionId").omittedWhenEmpty(),
    key<&AsyncActiveMatchesRequest::compression>("compression").omittedWhenEmpty(),
};
// The two ids are not tied to the status, so they count for a failed answer too; compression and
// games count under status OK only. The fromPayload() mark on games works together with
// WirePayload::Value in the schema below.
constexpr WireKey asyncActiveMatchesResponseKeys[] = {
    key<&AsyncActiveMatchesResponse::gameConfigId>("gameConfigId"),
    key<&AsyncActiveMatchesResponse::gameSessionId>("gameSessionId"),
    key<&AsyncActiveMatchesResponse::compression>("compression").when(statusOk),
    key<&AsyncActiveMatchesResponse::games>("games").when(statusOk).fromPayload(),
};
// Several wire names differ from their members: gameSessionId travels as "gameSessId",
// currentPlayerId as "current" and activity as "gameState". The quoted text is what the other side
// sees, so a member can be renamed freely but a string cannot. No key here is conditional or
// marked optional().
constexpr WireKey gameKeys[] = {
    key<&AsyncActiveMatchesResponse::Game::gameSessionId>("gameSessId"),
    key<&AsyncActiveMatchesResponse::Game::isWon>("isWon"),
    key<&AsyncActiveMatchesResponse::Game::matchId>("matchId"),
    key<&AsyncActiveMatchesResponse::Game::currentPlayerId>("current"),
    key<&AsyncActiveMatchesResponse::Game::canNudgePlayerId>("canBeNudgedPlayer"),
    key<&AsyncActiveMatchesResponse::Game::entryFee>("entryFee"),
    key<&AsyncActiveMatchesResponse::Game::level>("level"),
    key<&AsyncActiveMatchesResponse::Game::round>("round"),
    key<&AsyncActiveMatchesResponse::Game::matchConfigId>("matchConfigId"),
    key<&AsyncActiveMatchesResponse::Game::turnExpirationSecs>("turnExpiration"),
    key<&AsyncActiveMatchesResponse::Game::activity>("gameState"),
    key<&AsyncActiveMatchesResponse::Game::players>("players"),
};
constexpr WireKey playerDataKeys[] = {
    key<&AsyncActiveMatchesResponse::PlayerData::name>("name"),
    key<&AsyncActiveMatchesResponse::PlayerData::clid>("cid"),
    key<&AsyncActiveMatchesResponse::PlayerData::rank>("rank"),
};

constexpr WireKey asyncClientRequestsRequestKeys[] = {
    key<&AsyncClientRequestsRequest::gameConfigId>("gameConfigId"),
    key<&AsyncClientRequestsRequest::compression>("compression").omittedWhenEmpty(),
};
// Unlike in the active-matches answer, gameConfigId is tied to status OK as well, so after any
// other status a fresh object keeps its defaults: no id, compression none and no requests.
constexpr WireKey asyncClientRequestsResponseKeys[] = {
    key<&AsyncClientRequestsResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&AsyncClientRequestsResponse::compression>("compression").when(statusOk),
    key<&AsyncClientRequestsResponse::requests>("requests").when(statusOk).fromPayload(),
};
constexpr WireKey clientRequestsKeys[] = {
    key<&AsyncClientRequestsResponse::ClientRequests::incoming>("in"),
    key<&AsyncClientRequestsResponse::ClientRequests::outgoing>("out"),
};
// These keys serve sent challenges too, since the OutgoingRequest schema uses this one as its
// base; a key added here applies to both lists. dateCreated travels as "created" with no codec, so
// its milliseconds pass unconverted.
constexpr WireKey incomingRequestKeys[] = {
    key<&AsyncClientRequestsResponse::IncomingRequest::playerId>("playerId"),
    key<&AsyncClientRequestsResponse::IncomingRequest::gsid>("gsid"),
    key<&AsyncClientRequestsResponse::IncomingRequest::playerName>("playerName"),
    key<&AsyncClientRequestsResponse::IncomingRequest::playerRank>("playerRank"),
    key<&AsyncClientRequestsResponse::IncomingRequest::matchId>("matchId"),
    key<&AsyncClientRequestsResponse::IncomingRequest::configId>("configId"),
    key<&AsyncClientRequestsResponse::IncomingRequest::level>("level"),
    key<&AsyncClientRequestsResponse::IncomingRequest::dateCreated>("created"),
    key<&AsyncClientRequestsResponse::IncomingRequest::entryFee>("entryFee"),
};
// Holds the status alone; the other nine keys of a sent challenge come through the base schema.
constexpr WireKey outgoingRequestKeys[] = {key<&AsyncClientRequestsResponse::OutgoingRequest::status>("status")};

constexpr WireKey asyncHideRequestsRequestKeys[] = {
    key<&AsyncHideRequestsRequest::gameConfigId>("gameConfigId"),
    key<&AsyncHideRequestsRequest::gameSessions>("gameSessions"),
};
constexpr WireKey asyncNudgeClientRequestKeys[] = {
    key<&AsyncNudgeClientRequest::gameConfigId>("gameConfigId"),
    key<&AsyncNudgeClientRequest::gameSessionId>("gameSessionId"),
    key<&AsyncNudgeClientRequest::playerId>("playerId"),
};
constexpr WireKey asyncCancelRequestRequestKeys[] = {
    key<&AsyncCancelRequestRequest::gameConfigId>("gameConfigId"),
    key<&AsyncCancelRequestRequest::gameSessionId>("gameSessionId"),
};
constexpr WireKey asyncJoinGameRequestKeys[] = {
    key<&AsyncJoinGameRequest::gameConfigId>("gameConfigId"),
    key<&AsyncJoinGameRequest::gameSessionId>("gameSessionId"),
};

// The write-order table below picks its entries from here by index, so inserting or moving a line
// changes what is written there without a compile error. Append new keys at the end, or renumber
// the indexes.
constexpr WireKey asyncJoinGameResponseKeys[] = {
    key<&AsyncJoinGameResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&AsyncJoinGameResponse::gameSessionId>("gameSessionId").when(statusOk),
    key<&AsyncJoinGameResponse::gameInstanceId>("gameInstanceId").when(statusOk),
    key<&AsyncJoinGameResponse::host>("host").when(statusOk),
    key<&AsyncJoinGameResponse::ports>("ports").when(statusOk),
    key<&AsyncJoinGameResponse::matchId>("matchId").when(statusOk).optional(),
    key<&AsyncJoinGameResponse::matchConfigId>("matchConfigId").when(statusOk).optional(),
    key<&AsyncJoinGameResponse::registrationId>("registrationId").when(statusOk).optional(),
    key<&AsyncJoinGameResponse::entryFee>("entryFee").when(statusOk).optional(),
};
// The written order is matchId, matchConfigId, gameConfigId, gameSessionId, gameInstanceId, host,
// ports, registrationId, entryFee. The source elements are const, so omittedWhenEmpty() yields a
// changed copy and leaves the read table as it is. With registrationId 7 and entryFee 0, for
// instance, the first is written and the second left out.
constexpr WireKey asyncJoinGameResponseWriteOrder[] = {
    asyncJoinGameResponseKeys[5],
    asyncJoinGameResponseKeys[6],
    asyncJoinGameResponseKeys[0],
    asyncJoinGameResponseKeys[1],
    asyncJoinGameResponseKeys[2],
    asyncJoinGameResponseKeys[3],
    asyncJoinGameResponseKeys[4],
    asyncJoinGameResponseKeys[7].omittedWhenEmpty(),
    asyncJoinGameResponseKeys[8].omittedWhenEmpty(),
};

// Read hook of AsyncJoinGameResponse: it does the ordinary table-driven read, then reports gaps. A
// missing id is logged but the record is kept, and as nothing is returned, the caller has to look
// at the ids itself.
void readAsyncJoinGameResponse(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema& schema) {
    // This has to come first, because the checks below look at the status and the ids that it
    // stores in the record.
    readKeys(json, jsonData, record, schema);
    // The ids are tied to status OK, so without this exit a refused join would log both messages
    // although nothing is amiss.
    if (!statusOk(record)) return;
    // The cast is unchecked; it holds because this function is attached to the
    // AsyncJoinGameResponse schema alone.
    const auto& response = static_cast<const AsyncJoinGameResponse&>(record);
    // 0 is also the default for an absent key, so an explicit 0 is logged just the same. With
    // matchId 0 and matchConfigId 12, only this first message appears.
    if (response.matchId == 0) logger::Log::e("No match id");
    if (response.matchConfigId == 0) logger::Log::e("No match config id");
}

// Only addresses are taken, so these are constant expressions whichever source file defines the
// base schemas, and the order in which files are initialized does not matter.
constexpr const WireSchema* request = &MatchRequest::wireSchema;
constexpr const WireSchema* response = &MatchResponse::wireSchema;

}  // namespace

// constinit makes the compiler reject a schema that would need start-up code, so the tables are
// ready before any dynamically initialized static object can ask for one. The positional form
// gives name, base and keys, in that order.
constinit const WireSchema AsyncActiveMatchesRequest::wireSchema{"AsyncActiveMatchesRequest", request, asyncActiveMatchesRequestKeys};
constinit const WireSchema AsyncActiveMatchesResponse::wireSchema{
    .name = "AsyncActiveMatchesResponse", .base = response, .keys = asyncActiveMatchesResponseKeys, .payload = WirePayload::Value};
// There is no base here: a game is a nested record and has none of the keys that belong to the
// answer around it.
constinit const WireSchema AsyncActiveMatchesResponse::Game::wireSchema{"AsyncActiveMatchesResponse.Game", nullptr, gameKeys};
constinit const WireSchema AsyncActiveMatchesResponse::PlayerData::wireSchema{"AsyncActiveMatchesResponse.PlayerData", nullptr, playerDataKeys};
constinit const WireSchema AsyncClientRequestsRequest::wireSchema{"AsyncClientRequestsRequest", request, asyncClientRequestsRequestKeys};
// With WirePayload::Value a compressed payload decodes to the requests object itself, so "in" and
// "out" sit at its top level and not under a "requests" key.
constinit const WireSchema AsyncClientRequestsResponse::wireSchema{
    .name = "AsyncClientRequestsResponse", .base = response, .keys = asyncClientRequestsResponseKeys, .payload = WirePayload::Value};
constinit const WireSchema AsyncClientRequestsResponse::ClientRequests::wireSchema{"AsyncClientRequestsResponse.ClientRequests", nullptr,
                                                                                   clientRequestsKeys};
constinit const WireSchema AsyncClientRequestsResponse::IncomingRequest::wireSchema{"AsyncClientRequestsResponse.IncomingRequest", nullptr,
                                                                                    incomingRequestKeys};
// The chain to IncomingRequest mirrors the C++ inheritance, and depends on it: the base keys point
// at IncomingRequest members, which an OutgoingRequest also has.
constinit const WireSchema AsyncClientRequestsResponse::OutgoingRequest::wireSchema{
    "AsyncClientRequestsResponse.OutgoingRequest", &AsyncClientRequestsResponse::IncomingRequest::wireSchema, outgoingRequestKeys};
constinit const WireSchema AsyncHideRequestsRequest::wireSchema{"AsyncHideRequestsRequest", request, asyncHideRequestsRequestKeys};
constinit const WireSchema AsyncNudgeClientRequest::wireSchema{"AsyncNudgeClientRequest", request, asyncNudgeClientRequestKeys};
constinit const WireSchema AsyncCancelRequestRequest::wireSchema{"AsyncCancelRequestRequest", request, asyncCancelRequestRequestKeys};
constinit const WireSchema AsyncJoinGameRequest::wireSchema{"AsyncJoinGameRequest", request, asyncJoinGameRequestKeys};
// The one schema in this group with its own write order and read hook. Designated initializers
// must follow the declaration order of the fields in WireSchema.
constinit const WireSchema AsyncJoinGameResponse::wireSchema{.name = "AsyncJoinGameResponse",
                                                             .base = response,
                                                             .keys = asyncJoinGameResponseKeys,
                                                             .writeOrder = asyncJoinGameResponseWriteOrder,
                                                             .read = &readAsyncJoinGameResponse};

}  // namespace nubo::core::tournament
