// Key tables of the live match messages and the knockout-tournament answers.

#include "nubo/core/packets/WireKeys.h"
#include "nubo/core/tournament/AvailableMatchesRequest.h"
#include "nubo/core/tournament/AvailableMatchesResponse.h"
#include "nubo/core/tournament/AvailableTournamentsResponse.h"
#include "nubo/core/tournament/ChallengeAnswerRequest.h"
#include "nubo/core/tournament/ChallengeAnswerResponse.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
#include "nubo/core/tournament/MatchRegisterRequest.h"
#include "nubo/core/tournament/MatchRegisterResponse.h"
#include "nubo/core/tournament/MatchUnregisterRequest.h"
#include "nubo/core/tournament/MatchUnregisterResponse.h"

namespace nubo::core::tournament {

using namespace packets;
using namespace packets::wire;

namespace {

// With compression none, gameConfigId is the one key this table contributes to the request.
constexpr WireKey availableMatchesRequestKeys[] = {
    key<&AvailableMatchesRequest::gameConfigId>("gameConfigId"),
    key<&AvailableMatchesRequest::compression>("compression").omittedWhenEmpty(),
};
// The two lists are marked fromPayload(), while gameConfigId and compression belong to the message
// itself, where the compression can be learned before any payload is decoded.
constexpr WireKey availableMatchesResponseKeys[] = {
    key<&AvailableMatchesResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&AvailableMatchesResponse::compression>("compression").when(statusOk),
    key<&AvailableMatchesResponse::h2hConfigs>("matchConfigs").when(statusOk).fromPayload(),
    key<&AvailableMatchesResponse::sngConfigs>("sngConfigs").when(statusOk).fromPayload(),
};
// The same two lists without the status test and the payload mark, for readMatchConfigs, which is
// handed the object that directly holds them. A list added to the table above needs an entry here
// too.
constexpr WireKey matchConfigListKeys[] = {
    key<&AvailableMatchesResponse::h2hConfigs>("matchConfigs"),
    key<&AvailableMatchesResponse::sngConfigs>("sngConfigs"),
};

// Condition for keys of the register request. The cast is unchecked, so it may be used only in
// tables that describe a MatchRegisterRequest.
bool manual(const WireRecord& request) {
    return static_cast<const MatchRegisterRequest&>(request).matchMakingMode == enums::MatchMakingMode::Manual;
}

// In any mode but Manual, just the first three keys are written. In Manual mode challengedPlayerId
// joins them whatever its value, oldMatchId only when not empty, and the last two only when set.
// Note that manualSynchroType travels as "synchroType".
constexpr WireKey matchRegisterRequestKeys[] = {
    key<&MatchRegisterRequest::gameConfigId>("gameConfigId"),
    key<&MatchRegisterRequest::matchConfigId>("matchConfigId"),
    key<&MatchRegisterRequest::matchMakingMode>("matchMakingMode"),
    key<&MatchRegisterRequest::challengedPlayerId>("challengedPlayerId").when(manual),
    key<&MatchRegisterRequest::oldMatchId>("oldMatchId").when(manual).omittedWhenEmpty(),
    key<&MatchRegisterRequest::manualSynchroType>("synchroType").when(manual).omittedWhenNull(),
    key<&MatchRegisterRequest::manualMatchingType>("manualMatchingType").when(manual).omittedWhenNull(),
};

// No key depends on the status, so a refused registration can still deliver its pending
// challenges. maid travels as "matchId" and mcid as "matchConfigId". The write-order table refers
// to these entries by index, so keep their positions or renumber it.
constexpr WireKey matchRegisterResponseKeys[] = {
    key<&MatchRegisterResponse::maid>("matchId").optional(),
    key<&MatchRegisterResponse::registrationId>("registrationId").optional(),
    key<&MatchRegisterResponse::pendingChallenges>("pendingChallenges"),
    key<&MatchRegisterResponse::mcid>("matchConfigId").optional(),
    key<&MatchRegisterResponse::matchMakingMode>("matchMakingMode"),
    key<&MatchRegisterResponse::manualMatchingType>("manualMatchingType"),
    key<&MatchRegisterResponse::challengedPlayerId>("challengedPlayerId").optional(),
    key<&MatchRegisterResponse::synchroType>("synchroType"),
    key<&MatchRegisterResponse::oldMatchId>("oldMatchId").optional(),
};

// Writing, which the system never does, keeps to status OK and leaves the manual keys to
// manual registrations.
bool okAndManual(const WireRecord& record) {
    // The cast is unchecked and holds because this condition is used only in the write table of
    // MatchRegisterResponse.
    const auto& response = static_cast<const MatchRegisterResponse&>(record);
    return statusOk(record) && response.matchMakingMode == enums::MatchMakingMode::Manual;
}
// Each when() here yields a changed copy, so the table used for reading stays free of conditions.
// Under status OK with a mode other than Manual, at most the first five entries are written; with
// Manual, the last four come into play too; under any other status, none of the nine.
constexpr WireKey matchRegisterResponseWriteOrder[] = {
    matchRegisterResponseKeys[0].when(statusOk),
    matchRegisterResponseKeys[1].when(statusOk),
    matchRegisterResponseKeys[2].when(statusOk).omittedWhenEmpty(),
    matchRegisterResponseKeys[3].when(statusOk),
    matchRegisterResponseKeys[4].when(statusOk),
    matchRegisterResponseKeys[5].when(okAndManual),
    matchRegisterResponseKeys[6].when(okAndManual),
    matchRegisterResponseKeys[7].when(okAndManual),
    matchRegisterResponseKeys[8].when(okAndManual).omittedWhenEmpty(),
};

constexpr WireKey matchUnregisterRequestKeys[] = {key<&MatchUnregisterRequest::registrationId>("registrationId")};
// Here the status test is part of the read table itself and no key is optional(), unlike in the
// registration answer, so no separate write order is needed.
constexpr WireKey matchUnregisterResponseKeys[] = {
    key<&MatchUnregisterResponse::maid>("matchId").when(statusOk),
    key<&MatchUnregisterResponse::registrationId>("registrationId").when(statusOk),
    key<&MatchUnregisterResponse::pendingChallenges>("pendingChallenges").when(statusOk),
};

// The three ids use text codecs matched to the width of their members, 64 bits for matchId and
// registrationId and 32 for matchConfigId. entryFee has no such codec: an id of 1234 is written as
// "1234", a fee of 50 as the number 50.
constexpr WireKey matchJoinResponseKeys[] = {
    key<&MatchJoinResponse::matchId>("matchId", int64TextCodec).when(statusOk),
    key<&MatchJoinResponse::matchConfigId>("matchConfigId", int32TextCodec).when(statusOk),
    key<&MatchJoinResponse::registrationId>("registrationId", int64TextCodec).when(statusOk),
    key<&MatchJoinResponse::gameSessionId>("gameSessionId").when(statusOk),
    key<&MatchJoinResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&MatchJoinResponse::gameInstanceId>("gameInstanceId").when(statusOk),
    key<&MatchJoinResponse::entryFee>("entryFee").when(statusOk),
    key<&MatchJoinResponse::host>("host").when(statusOk),
    key<&MatchJoinResponse::ports>("ports").when(statusOk),
};

constexpr WireKey challengeAnswerRequestKeys[] = {
    key<&ChallengeAnswerRequest::matchId>("matchId"),
    key<&ChallengeAnswerRequest::answer>("answer"),
};
// Only the number needs optional(); pendingChallenges is held in a std::optional, which can show
// its absence by itself.
constexpr WireKey challengeAnswerResponseKeys[] = {
    key<&ChallengeAnswerResponse::maid>("matchId").optional(),
    key<&ChallengeAnswerResponse::pendingChallenges>("pendingChallenges"),
};
// Writing is stricter than reading: both keys need status OK, and an empty list of challenges is
// left out.
constexpr WireKey challengeAnswerResponseWriteOrder[] = {
    challengeAnswerResponseKeys[0].when(statusOk),
    challengeAnswerResponseKeys[1].when(statusOk).omittedWhenEmpty(),
};

constexpr WireKey availableTournamentsResponseKeys[] = {
    key<&AvailableTournamentsResponse::tournamentConfigs>("tournamentConfigs").when(statusOk)};
// type is an enum whose wire ids come from the EnumTraits in the header, for example 1 for H2H and
// 2 for Knockout, so a new kind has to be added there as well.
constexpr WireKey tournamentConfigKeys[] = {
    key<&AvailableTournamentsResponse::TournamentConfig::id>("id"),
    key<&AvailableTournamentsResponse::TournamentConfig::type>("type"),
    key<&AvailableTournamentsResponse::TournamentConfig::name>("name"),
    key<&AvailableTournamentsResponse::TournamentConfig::entryFee>("entryFee"),
    key<&AvailableTournamentsResponse::TournamentConfig::tournaments>("tournaments"),
};
// The members hold milliseconds but the wire holds whole seconds, and secondsCodec converts
// between them: 1700000000 is read as 1700000000000. A time that is not a multiple of 1000 loses
// its fraction when written. A new time key needs the codec too, or it will be off by a factor of
// 1000.
constexpr WireKey tournamentKeys[] = {
    key<&AvailableTournamentsResponse::Tournament::id>("id"),
    key<&AvailableTournamentsResponse::Tournament::name>("name"),
    key<&AvailableTournamentsResponse::Tournament::scheduledFor>("scheduledFor", secondsCodec),
    key<&AvailableTournamentsResponse::Tournament::regOpenTime>("regOpenTime", secondsCodec),
    key<&AvailableTournamentsResponse::Tournament::regCloseTime>("regCloseTime", secondsCodec),
};

// Tournament answers build on KnockoutResponse and not on MatchResponse, so they take their common
// keys from a different base schema.
constexpr const WireSchema* knockout = &KnockoutResponse::wireSchema;

}  // namespace

// Fills the two lists of this object and leaves its other members alone. It does not check the
// status, so that decision rests with the caller.
void AvailableMatchesResponse::readMatchConfigs(Json& json, const JsonValue& value) {
    // The temporary schema has no base, so the common answer keys are not looked for in the given
    // object, which may be a bare payload. It lives until readKeys returns.
    readKeys(json, value, *this, WireSchema{.name = "AvailableMatchesResponse", .keys = matchConfigListKeys});
}

// constinit guarantees that these schemas are built at compile time, so code that runs during
// static initialization can already use them.
constinit const WireSchema AvailableMatchesRequest::wireSchema{"AvailableMatchesRequest", &MatchRequest::wireSchema, availableMatchesRequestKeys};
// WirePayload::Object fits a payload that holds several keys: both lists are looked up by name
// inside it, whereas WirePayload::Value would treat the whole payload as one member's value.
constinit const WireSchema AvailableMatchesResponse::wireSchema{
    .name = "AvailableMatchesResponse", .base = &MatchResponse::wireSchema, .keys = availableMatchesResponseKeys, .payload = WirePayload::Object};
constinit const WireSchema MatchRegisterRequest::wireSchema{"MatchRegisterRequest", &MatchRequest::wireSchema, matchRegisterRequestKeys};
// Reading follows keys and writing follows writeOrder, so a new key has to be entered in both
// tables to travel in both directions.
constinit const WireSchema MatchRegisterResponse::wireSchema{
    .name = "MatchRegisterResponse", .base = &MatchResponse::wireSchema, .keys = matchRegisterResponseKeys, .writeOrder = matchRegisterResponseWriteOrder};
constinit const WireSchema MatchUnregisterRequest::wireSchema{"MatchUnregisterRequest", &MatchRequest::wireSchema, matchUnregisterRequestKeys};
constinit const WireSchema MatchUnregisterResponse::wireSchema{"MatchUnregisterResponse", &MatchResponse::wireSchema, matchUnregisterResponseKeys};
constinit const WireSchema MatchJoinResponse::wireSchema{"MatchJoinResponse", &MatchResponse::wireSchema, matchJoinResponseKeys};
constinit const WireSchema ChallengeAnswerRequest::wireSchema{"ChallengeAnswerRequest", &MatchRequest::wireSchema, challengeAnswerRequestKeys};
constinit const WireSchema ChallengeAnswerResponse::wireSchema{
    .name = "ChallengeAnswerResponse", .base = &MatchResponse::wireSchema, .keys = challengeAnswerResponseKeys, .writeOrder = challengeAnswerResponseWriteOrder};
constinit const WireSchema AvailableTournamentsResponse::wireSchema{"AvailableTournamentsResponse", knockout, availableTournamentsResponseKeys};
// Configurations and tournaments are nested records, so they have no base and carry none of the
// answer's common keys.
constinit const WireSchema AvailableTournamentsResponse::TournamentConfig::wireSchema{"AvailableTournamentsResponse.TournamentConfig", nullptr,
                                                                                     tournamentConfigKeys};
constinit const WireSchema AvailableTournamentsResponse::Tournament::wireSchema{"AvailableTournamentsResponse.Tournament", nullptr,
                                                                               tournamentKeys};

}  // namespace nubo::core::tournament
