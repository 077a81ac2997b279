// Key tables of the general messages on a player's standing: results, statistics, ranks, levels
// and awards.

#include "nubo/core/general/CollectPendingPlayerAwardRequest.h"
#include "nubo/core/general/CollectPendingPlayerAwardResponse.h"
#include "nubo/core/general/GameResultRequest.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/general/GameStatisticsRequest.h"
#include "nubo/core/general/GameStatisticsResponse.h"
#include "nubo/core/general/GetPlayerLevelRequest.h"
#include "nubo/core/general/GetPlayerLevelResponse.h"
#include "nubo/core/general/GetPlayerRankRequest.h"
#include "nubo/core/general/GetPlayerRankResponse.h"
#include "nubo/core/general/PendingPlayerAwardsResponse.h"
#include "nubo/core/general/PlayerStatisticsResponse.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::core::general {

using namespace packets;
using namespace packets::wire;

namespace {

// The request sends "filters" at the top level; in the answer they come back inside "statistics".
constexpr WireKey gameStatisticsRequestKeys[] = {
    key<&GameStatisticsRequest::gameConfigId>("gameConfigId"),
    key<&GameStatisticsRequest::filters>("filters"),
};
// The numbers are nested: "statistics" holds a record that in turn holds "scores" and "results".
// The status condition stands on the outer keys, which is enough, since the inner records are
// reached only through "statistics".
constexpr WireKey gameStatisticsResponseKeys[] = {
    key<&GameStatisticsResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&GameStatisticsResponse::playerId>("playerId").when(statusOk),
    key<&GameStatisticsResponse::statistics>("statistics").when(statusOk),
};
// "numGames" is the one key here that is marked lenient; the nested parts are read in the normal
// way.
constexpr WireKey statisticsKeys[] = {
    key<&GameStatisticsResponse::Statistics::numGames>("numGames").lenient(),
    key<&GameStatisticsResponse::Statistics::filters>("filters"),
    key<&GameStatisticsResponse::Statistics::scores>("scores"),
    key<&GameStatisticsResponse::Statistics::results>("results"),
};
constexpr WireKey scoresKeys[] = {
    key<&GameStatisticsResponse::Scores::min>("min"),
    key<&GameStatisticsResponse::Scores::max>("max"),
    key<&GameStatisticsResponse::Scores::avg>("avg"),
};
// Not to be confused with resultKeys further down, which belongs to the player statistics. Both
// are arrays of the same element type, so the types do not reveal a mix-up in the schemas below.
constexpr WireKey resultsKeys[] = {
    key<&GameStatisticsResponse::Results::won>("won"),
    key<&GameStatisticsResponse::Results::lost>("lost"),
    key<&GameStatisticsResponse::Results::draw>("draw"),
};

constexpr WireKey gameResultRequestKeys[] = {key<&GameResultRequest::gsid>("gsid")};
// Both the session id and the player data need status OK. A failed answer does not repeat "gsid",
// so the caller has to keep the one it asked for.
constexpr WireKey gameResultResponseKeys[] = {
    key<&GameResultResponse::gsid>("gsid").when(statusOk),
    key<&GameResultResponse::data>("data").when(statusOk),
};
// One entry per player in "data". clid travels as "id"; the remaining members keep their names on
// the wire.
constexpr WireKey gamePlayerKeys[] = {
    key<&GameResultResponse::GamePlayer::clid>("id"),
    key<&GameResultResponse::GamePlayer::award>("award"),
    key<&GameResultResponse::GamePlayer::loss>("loss"),
    key<&GameResultResponse::GamePlayer::score>("score"),
    key<&GameResultResponse::GamePlayer::result>("result"),
    key<&GameResultResponse::GamePlayer::rank>("rank"),
    key<&GameResultResponse::GamePlayer::name>("name"),
};

constexpr WireKey getPlayerLevelRequestKeys[] = {key<&GetPlayerLevelRequest::gameConfigId>("gameConfigId")};
// "gameConfigId" has no status condition, so a failed answer still tells which game it is about;
// the numbers and levels come with status OK. The wire names do not follow the members: levelsPaid
// is "n_level_games_paid", gameCount is "n_games".
constexpr WireKey getPlayerLevelResponseKeys[] = {
    key<&GetPlayerLevelResponse::gameConfigId>("gameConfigId"),
    key<&GetPlayerLevelResponse::gameCount>("n_games").when(statusOk),
    key<&GetPlayerLevelResponse::levelsPaid>("n_level_games_paid").when(statusOk),
    key<&GetPlayerLevelResponse::levelsUnlocked>("n_levels_unlocked").when(statusOk),
    key<&GetPlayerLevelResponse::levels>("levels").when(statusOk),
};

// Asks for several players at once through "playerIds".
constexpr WireKey getPlayerRankRequestKeys[] = {
    key<&GetPlayerRankRequest::gameConfigId>("gameConfigId"),
    key<&GetPlayerRankRequest::playerIds>("playerIds"),
};
// Here the game id does depend on status OK, unlike in the level answer above.
constexpr WireKey getPlayerRankResponseKeys[] = {
    key<&GetPlayerRankResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&GetPlayerRankResponse::ranks>("ranks").when(statusOk),
};
// Each rank names its player, so results can be matched to the requested ids without relying on
// their order. "rank" takes integers only, as "ts" does in the ping answer, but no extra reader is
// installed here to log a wrong type.
constexpr WireKey rankKeys[] = {
    key<&GetPlayerRankResponse::Rank::playerId>("playerId"),
    key<&GetPlayerRankResponse::Rank::rank>("rank").integerOnly(),
};

// The list member results is bound to the singular "result".
constexpr WireKey playerStatisticsResponseKeys[] = {
    key<&PlayerStatisticsResponse::params>("params").when(statusOk),
    key<&PlayerStatisticsResponse::results>("result").when(statusOk),
};
// The period travels as "from" and "to". An unset date and an empty one look the same on the wire,
// since both leave the key out; clid and pcid have no such mark.
constexpr WireKey paramsKeys[] = {
    key<&PlayerStatisticsResponse::Params::clid>("clid"),
    key<&PlayerStatisticsResponse::Params::pcid>("pcid"),
    key<&PlayerStatisticsResponse::Params::dateFrom>("from").omittedWhenEmpty(),
    key<&PlayerStatisticsResponse::Params::dateTo>("to").omittedWhenEmpty(),
};
constexpr WireKey resultKeys[] = {
    key<&PlayerStatisticsResponse::Result::clid>("clid"),
    key<&PlayerStatisticsResponse::Result::pcid>("pcid"),
    key<&PlayerStatisticsResponse::Result::data>("data"),
};
// Both are maps from a name to a number, so a new kind of count or average needs no new key here.
// Counts are 32-bit integers, averages are doubles: {"cnt": {"a": 3}, "avg": {"a": 1.5}} gives
// counts["a"] == 3 and averages["a"] == 1.5.
constexpr WireKey dataKeys[] = {
    key<&PlayerStatisticsResponse::Data::counts>("cnt"),
    key<&PlayerStatisticsResponse::Data::averages>("avg"),
};

// Leaving the condition off "gameConfigId" is deliberate in effect: an answer with a failure
// status can still be matched to its game, while the awards stay unset.
constexpr WireKey pendingPlayerAwardsResponseKeys[] = {
    key<&PendingPlayerAwardsResponse::gameConfigId>("gameConfigId"),
    key<&PendingPlayerAwardsResponse::awards>("awards").when(statusOk),
};
// The game session id found here, together with the game id of the enclosing answer, fills the two
// keys of the collect request below.
constexpr WireKey awardKeys[] = {
    key<&PendingPlayerAwardsResponse::Award::gameSessionId>("gameSessionId"),
    key<&PendingPlayerAwardsResponse::Award::amount>("amount"),
};

constexpr WireKey collectPendingPlayerAwardRequestKeys[] = {
    key<&CollectPendingPlayerAwardRequest::gameConfigId>("gameConfigId"),
    key<&CollectPendingPlayerAwardRequest::gameSessionId>("gameSessionId"),
};
// Both ids are repeated under any status, so a failed collection can be traced to its award.
// "amount" comes with status OK only; look at the status before using it.
constexpr WireKey collectPendingPlayerAwardResponseKeys[] = {
    key<&CollectPendingPlayerAwardResponse::gameConfigId>("gameConfigId"),
    key<&CollectPendingPlayerAwardResponse::gameSessionId>("gameSessionId"),
    key<&CollectPendingPlayerAwardResponse::amount>("amount").when(statusOk),
};

}  // namespace

// The schemas refer to the key tables above, which are constexpr arrays at namespace scope and so
// live as long as the program. constinit keeps it all constant: a table or schema that needed
// run-time code would fail to compile.
constinit const WireSchema GameStatisticsRequest::wireSchema{"GameStatisticsRequest", &GeneralRequest::wireSchema, gameStatisticsRequestKeys};
constinit const WireSchema GameStatisticsResponse::wireSchema{"GameStatisticsResponse", &GeneralResponse::wireSchema, gameStatisticsResponseKeys};
// The records inside a message have no base schema. Their dotted names repeat the nesting of the
// C++ types, which keeps Statistics, Scores and Results apart from similar names elsewhere.
constinit const WireSchema GameStatisticsResponse::Statistics::wireSchema{"GameStatisticsResponse.Statistics", nullptr, statisticsKeys};
constinit const WireSchema GameStatisticsResponse::Scores::wireSchema{"GameStatisticsResponse.Scores", nullptr, scoresKeys};
constinit const WireSchema GameStatisticsResponse::Results::wireSchema{"GameStatisticsResponse.Results", nullptr, resultsKeys};
constinit const WireSchema GameResultRequest::wireSchema{"GameResultRequest", &GeneralRequest::wireSchema, gameResultRequestKeys};
constinit const WireSchema GameResultResponse::wireSchema{"GameResultResponse", &GeneralResponse::wireSchema, gameResultResponseKeys};
constinit const WireSchema GameResultResponse::GamePlayer::wireSchema{"GameResultResponse.GamePlayer", nullptr, gamePlayerKeys};
constinit const WireSchema GetPlayerLevelRequest::wireSchema{"GetPlayerLevelRequest", &GeneralRequest::wireSchema, getPlayerLevelRequestKeys};
constinit const WireSchema GetPlayerLevelResponse::wireSchema{"GetPlayerLevelResponse", &GeneralResponse::wireSchema, getPlayerLevelResponseKeys};
constinit const WireSchema GetPlayerRankRequest::wireSchema{"GetPlayerRankRequest", &GeneralRequest::wireSchema, getPlayerRankRequestKeys};
constinit const WireSchema GetPlayerRankResponse::wireSchema{"GetPlayerRankResponse", &GeneralResponse::wireSchema, getPlayerRankResponseKeys};
constinit const WireSchema GetPlayerRankResponse::Rank::wireSchema{"GetPlayerRankResponse.Rank", nullptr, rankKeys};
constinit const WireSchema PlayerStatisticsResponse::wireSchema{"PlayerStatisticsResponse", &GeneralResponse::wireSchema, playerStatisticsResponseKeys};
constinit const WireSchema PlayerStatisticsResponse::Params::wireSchema{"PlayerStatisticsResponse.Params", nullptr, paramsKeys};
// Takes resultKeys, the table with "clid", "pcid" and "data"; resultsKeys with the won and lost
// counts belongs to GameStatisticsResponse.
constinit const WireSchema PlayerStatisticsResponse::Result::wireSchema{"PlayerStatisticsResponse.Result", nullptr, resultKeys};
constinit const WireSchema PlayerStatisticsResponse::Data::wireSchema{"PlayerStatisticsResponse.Data", nullptr, dataKeys};
constinit const WireSchema PendingPlayerAwardsResponse::wireSchema{"PendingPlayerAwardsResponse", &GeneralResponse::wireSchema, pendingPlayerAwardsResponseKeys};
constinit const WireSchema PendingPlayerAwardsResponse::Award::wireSchema{"PendingPlayerAwardsResponse.Award", nullptr, awardKeys};
constinit const WireSchema CollectPendingPlayerAwardRequest::wireSchema{"CollectPendingPlayerAwardRequest", &GeneralRequest::wireSchema,
                                                                        collectPendingPlayerAwardRequestKeys};
// A response builds on GeneralResponse and a request on GeneralRequest; with the wrong base, the
// inherited keys would belong to another record type.
constinit const WireSchema CollectPendingPlayerAwardResponse::wireSchema{"CollectPendingPlayerAwardResponse", &GeneralResponse::wireSchema,
                                                                         collectPendingPlayerAwardResponseKeys};

}  // namespace nubo::core::general
