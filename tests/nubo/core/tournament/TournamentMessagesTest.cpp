/*
 * Pins down the JSON of the match and tournament messages, which share an envelope of category,
 * code and request number, with a status added in answers. Requests are filled by a lambda through
 * sent() and compared as whole strings. Answers go through parseMessage(), whose result tests
 * false when the text is refused, hence the checks before fields are read. Much of the detail lies
 * in which keys depend on the status or on another field, which may be missing, and how ids and
 * times are converted. Where errors should be reported, or should not, a log capture is searched
 * or counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nubo/core/packets/WireTesting.h"
#include "nubo/core/tournament/AsyncActiveMatchesRequest.h"
#include "nubo/core/tournament/AsyncActiveMatchesResponse.h"
#include "nubo/core/tournament/AsyncCancelRequestRequest.h"
#include "nubo/core/tournament/AsyncClientRequestsRequest.h"
#include "nubo/core/tournament/AsyncClientRequestsResponse.h"
#include "nubo/core/tournament/AsyncHideRequestsRequest.h"
#include "nubo/core/tournament/AsyncJoinGameRequest.h"
#include "nubo/core/tournament/AsyncJoinGameResponse.h"
#include "nubo/core/tournament/AsyncNudgeClientRequest.h"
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
#include "nubo/support/LogCapture.h"

namespace nubo::core::tournament {
namespace {

using enums::MatchMakingMode;
using enums::Status;
using nubo::testing::parseMessage;

using nubo::testing::sent;

TEST(TournamentMessagesTest, RequestsWriteTheMatchEnvelopeThenTheirKeys) {
    // The text is produced when the loop calls write, and it is compared whole, so a key that
    // moves, appears or disappears fails the case.
    struct Case {
        std::function<std::string()> write;
        std::string json;
    };
    const Case cases[] = {
        {sent<MatchRegisterRequest>([](auto& r) {
             r.gameConfigId = "c";
             r.matchConfigId = 4;
             // The match making mode is left at its default, 0, so the three values set from here
             // on are dropped: the challenged player, the old match and the synchro type are
             // written for a manual registration.
             r.challengedPlayerId = 9;
             r.oldMatchId = 8;
             r.manualSynchroType = enums::ManualSynchroType::Async;
         }),
         R"({"category":2,"code":1,"request":2,"gameConfigId":"c","matchConfigId":4,"matchMakingMode":0})"},
        {sent<MatchRegisterRequest>([](auto& r) {
             r.gameConfigId = "c";
             // In manual mode the challenged player is written, while the old match and both
             // manual types, unset here, leave no key behind.
             r.matchMakingMode = MatchMakingMode::Manual;
             r.challengedPlayerId = 9;
         }),
         R"({"category":2,"code":1,"request":2,"gameConfigId":"c","matchConfigId":0,"matchMakingMode":1,"challengedPlayerId":9})"},
        {sent<MatchRegisterRequest>([](auto& r) {
             r.matchMakingMode = MatchMakingMode::Manual;
             r.challengedPlayerId = 9;
             r.oldMatchId = 8;
             // Default has the value 0 and is still written as synchroType 0: what counts is that
             // the field was set, not that it differs from zero. The unset gameConfigId, by
             // contrast, is written as null.
             r.manualSynchroType = enums::ManualSynchroType::Default;
             r.manualMatchingType = enums::ManualMatchingType::Rematch;
         }),
         R"({"category":2,"code":1,"request":2,"gameConfigId":null,"matchConfigId":0,"matchMakingMode":1,"challengedPlayerId":9,)"
         R"("oldMatchId":8,"synchroType":0,"manualMatchingType":1})"},
        {sent<AvailableMatchesRequest>([](auto& r) { r.gameConfigId = "c"; }), R"({"category":2,"code":1,"request":1,"gameConfigId":"c"})"},
        {sent<AvailableMatchesRequest>([](auto& r) { r.compression = enums::CompressionType::zlib; }),
         R"({"category":2,"code":1,"request":1,"gameConfigId":null,"compression":"zlib"})"},
        {sent<MatchUnregisterRequest>([](auto& r) { r.registrationId = 9007199254740993; }),
         R"({"category":2,"code":1,"request":3,"registrationId":9007199254740993})"},
        {sent<ChallengeAnswerRequest>([](auto& r) {
             r.matchId = 5;
             r.answer = enums::ChallengeAnswer::Decline;
         }),
         R"({"category":2,"code":1,"request":5,"matchId":5,"answer":2})"},
        {sent<AsyncActiveMatchesRequest>([](auto& r) {
             r.gameConfigId = "c";
             // An empty session id is left out just like an unset one; the next case, with "g",
             // shows the key being written.
             r.gameSessionId = "";
         }),
         R"({"category":2,"code":1,"request":6,"gameConfigId":"c"})"},
        {sent<AsyncActiveMatchesRequest>([](auto& r) {
             r.gameConfigId = "c";
             r.gameSessionId = "g";
             r.compression = enums::CompressionType::zlib;
         }),
         R"({"category":2,"code":1,"request":6,"gameConfigId":"c","gameSessionId":"g","compression":"zlib"})"},
        {sent<AsyncClientRequestsRequest>([](auto& r) { r.gameConfigId = "c"; }), R"({"category":2,"code":1,"request":7,"gameConfigId":"c"})"},
        {sent<AsyncHideRequestsRequest>([](auto& r) {
             r.gameConfigId = "c";
             // The ids go out as a JSON array in the order of the vector.
             r.gameSessions = std::vector<std::string>{"a", "b"};
         }),
         R"({"category":2,"code":1,"request":8,"gameConfigId":"c","gameSessions":["a","b"]})"},
        {sent<AsyncNudgeClientRequest>([](auto& r) {
             r.gameConfigId = "c";
             r.gameSessionId = "g";
             r.playerId = 3;
         }),
         R"({"category":2,"code":1,"request":9,"gameConfigId":"c","gameSessionId":"g","playerId":3})"},
        {sent<AsyncCancelRequestRequest>([](auto& r) { r.gameSessionId = "g"; }),
         R"({"category":2,"code":1,"request":10,"gameConfigId":null,"gameSessionId":"g"})"},
        {sent<AsyncJoinGameRequest>([](auto& r) { r.gameSessionId = "g"; }),
         R"({"category":2,"code":1,"request":11,"gameConfigId":null,"gameSessionId":"g"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.write(), c.json);
}

TEST(TournamentMessagesTest, AJoinedMatchKeepsItsIdsToSixtyFourBitsAsTextOrNumbers) {
    // The shared tail begins with a comma and closes the object, so each use supplies the opening
    // brace and the keys up to the match id. Its own ids mix both forms, "4" as text and 7 as a
    // number.
    const std::string rest = R"(,"matchConfigId":"4","registrationId":7,"gameSessionId":"g","entryFee":100,"host":"game.example","ports":[{"port":9443,"type":1}]})";
    // The id is 2 to the power of 53 plus 1, the first whole number a double cannot hold: a detour
    // through floating point would turn the final 3 into a 2. It must arrive intact with and
    // without quotes.
    for (const std::string id : {R"("9007199254740993")", "9007199254740993"}) {
        const auto join = parseMessage<MatchJoinResponse>(R"({"category":2,"code":1,"status":0,"request":4,"matchId":)" + id + rest);
        ASSERT_TRUE(join) << id;
        EXPECT_EQ(join->matchId, 9007199254740993);
        EXPECT_EQ(join->matchConfigId, 4);
        EXPECT_EQ(join->registrationId, 7);
        EXPECT_EQ(join->host, "game.example");
        EXPECT_EQ(join->ports->at(0).port, 9443);
    }
    // The capture starts after the good messages, so the two errors counted below belong to the
    // two refusals: an id that is no number, and no id.
    support::LogCapture log;
    EXPECT_FALSE(parseMessage<MatchJoinResponse>(R"({"category":2,"code":1,"status":0,"request":4,"matchId":"x1")" + rest));
    EXPECT_FALSE(parseMessage<MatchJoinResponse>(R"({"category":2,"code":1,"status":0,"request":4)" + rest)) << "the match id is required";
    EXPECT_EQ(log.count("ERRO"), 2);
    // Under status 1 the missing match id is no obstacle: the message is accepted and the host
    // simply stays unset.
    EXPECT_EQ(parseMessage<MatchJoinResponse>(R"({"category":2,"code":1,"status":1,"request":4})")->host, std::nullopt);

    // On the way out the three ids are quoted, and unset ones become "0". Only this stretch of the
    // text is searched for, which leaves the other keys unchecked.
    MatchJoinResponse written;
    written.matchId = 9007199254740993;
    EXPECT_NE(written.toJson().find(R"("matchId":"9007199254740993","matchConfigId":"0","registrationId":"0")"), std::string::npos);
}

TEST(TournamentMessagesTest, RegistrationAnswersReadEveryKeyOptionallyUnderAnyStatus) {
    // Status 10 is not OK, yet the registration id is read. The absent match id leaves maid at 0,
    // while the mode and the challenges stay unset, so a caller can tell a missing mode from mode
    // 0.
    const auto onlyRegistration = parseMessage<MatchRegisterResponse>(R"({"category":2,"code":1,"status":10,"request":2,"registrationId":5})");
    ASSERT_TRUE(onlyRegistration);
    EXPECT_EQ(onlyRegistration->registrationId, 5);
    EXPECT_EQ(onlyRegistration->maid, 0);
    EXPECT_EQ(onlyRegistration->matchMakingMode, std::nullopt);
    EXPECT_FALSE(onlyRegistration->pendingChallenges);

    const auto full = parseMessage<MatchRegisterResponse>(
        R"({"category":2,"code":1,"status":0,"request":2,"matchId":1,"registrationId":2,"matchConfigId":3,"matchMakingMode":1,)"
        R"("manualMatchingType":0,"challengedPlayerId":4,"synchroType":1,"oldMatchId":5,"pendingChallenges":[{"matchID":1,"players":[]}]})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->mcid, 3);
    EXPECT_EQ(full->synchroType, enums::ManualSynchroType::Async);
    EXPECT_EQ(full->pendingChallenges->size(), 1u);
    // The written text does not follow the order of the text read: status moves ahead of code, and
    // pendingChallenges moves from the end to just after registrationId.
    EXPECT_EQ(full->toJson(),
              R"({"category":2,"status":0,"code":1,"request":2,"matchId":1,"registrationId":2,"pendingChallenges":[{"matchID":1,"players":[]}],)"
              R"("matchConfigId":3,"matchMakingMode":1,"manualMatchingType":0,"challengedPlayerId":4,"synchroType":1,"oldMatchId":5})");
    // Reading and writing differ here: an answer is read under any status, but a match id of 3 set
    // on a refused one does not reach the text.
    MatchRegisterResponse refused;
    refused.status = Status::Error;
    refused.maid = 3;
    EXPECT_EQ(refused.toJson(), R"({"category":2,"status":1,"code":1,"request":2})") << "written under OK only";

    // A match id alone is not enough for this answer. The same text with a registration id added
    // is accepted, and the pending challenges may still be missing.
    EXPECT_FALSE(parseMessage<MatchUnregisterResponse>(R"({"category":2,"code":1,"status":0,"request":3,"matchId":1})"));
    const auto unregistered = parseMessage<MatchUnregisterResponse>(R"({"category":2,"code":1,"status":0,"request":3,"matchId":1,"registrationId":2})");
    ASSERT_TRUE(unregistered);
    EXPECT_FALSE(unregistered->pendingChallenges);

    // The match id is read although status 3 is not OK, and it lands in the field maid.
    const auto answered = parseMessage<ChallengeAnswerResponse>(R"({"category":2,"code":1,"status":3,"request":5,"matchId":8})");
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->maid, 8);
}

TEST(TournamentMessagesTest, MatchConfigurationsComeInTwoLists) {
    const auto matches = parseMessage<AvailableMatchesResponse>(
        R"({"category":2,"code":1,"status":0,"request":1,"gameConfigId":"c","matchConfigs":[{"id":"12","name":"Low","leid":1,"entryFee":10,)"
        R"("minPlayers":2,"maxPlayers":2,"entryFeeFrom":10,"entryFeeTo":10,"aNudgeTimeoutSecs":3600,"aTurnTimeoutSecs":86400,)"
        R"("aMatchAutoCancelTimeoutSecs":172800,"configData":{"GameModId":"2","Stakes":"HIGH"}}],"sngConfigs":[]})");
    // The key matchConfigs fills h2hConfigs and sngConfigs fills the list of the same name. Both
    // must be present before at(0) and empty() are called on them.
    ASSERT_TRUE(matches && matches->h2hConfigs && matches->sngConfigs);
    const zindo::common::MatchConfig& config = matches->h2hConfigs->at(0);
    // The id arrives as the text "12" and is held as a number.
    EXPECT_EQ(config.mcid, 12);
    EXPECT_EQ(config.asyncMatchAutoCancelTimeoutSecs, 172800);
    // Variation and stakes are not keys of their own but are worked out from the texts in
    // configData: GameModId "2" gives Standard and Stakes "HIGH" gives High.
    EXPECT_EQ(config.getVariation(), zindo::enums::ZindoVariation::Standard);
    EXPECT_EQ(config.getStakesType(), zindo::common::MatchConfig::StakesType::High);
    EXPECT_EQ(config.toString(),
              "MatchConfig[mcid=12,name=Low,leid=1,entryFee=10,entryFeeFrom=10,entryFeeTo=10,minPlayers=2,maxPlayers=2,"
              "asyncNudgeTimeoutSecs=3600,asyncTurnTimeoutSecs=86400,asyncMatchAutoCancelTimeoutSecs=172800,configData={GameModId=2, Stakes=HIGH}]");
    EXPECT_TRUE(matches->sngConfigs->empty());
    // One config with nothing but an id is enough to have the whole answer refused, not just that
    // entry.
    EXPECT_FALSE(parseMessage<AvailableMatchesResponse>(R"({"category":2,"code":1,"status":0,"request":1,"matchConfigs":[{"id":"1"}]})"));

    // The lists are read here without an envelope. With only sngConfigs in the text, h2hConfigs
    // stays unset while the other is set and empty, so a list that was not sent can be told from
    // one without entries.
    AvailableMatchesResponse lists;
    doz::utils::Json json;
    lists.readMatchConfigs(json, *doz::utils::JsonReader().parse(R"({"sngConfigs":[]})"));
    EXPECT_FALSE(lists.h2hConfigs);
    ASSERT_TRUE(lists.sngConfigs);
    EXPECT_TRUE(lists.sngConfigs->empty());

    support::LogCapture log;
    zindo::common::MatchConfig odd;
    // Neither value is known: each getter answers with nullopt and logs the text it could not
    // place, and no exception is thrown.
    odd.configData = std::map<std::string, std::string>{{"GameModId", "7"}, {"Stakes", "medium"}};
    EXPECT_EQ(odd.getVariation(), std::nullopt);
    EXPECT_EQ(odd.getStakesType(), std::nullopt);
    EXPECT_TRUE(log.contains("ERRO Unknown variation: 7"));
    EXPECT_TRUE(log.contains("ERRO Unknown stakes type: medium"));
    // A config without configData also has no stakes type, but that is not reported: the error
    // count remains at the two from the unknown values.
    EXPECT_EQ(zindo::common::MatchConfig().getStakesType(), std::nullopt);
    EXPECT_EQ(log.count("ERRO"), 2);
}

TEST(TournamentMessagesTest, TournamentTimesTravelInSeconds) {
    const auto available = parseMessage<AvailableTournamentsResponse>(
        R"({"category":2,"code":2,"status":0,"request":1,"tournamentConfigs":[{"id":"t","type":2,"name":"Cup","entryFee":5,)"
        R"("tournaments":[{"id":"a","name":"A","scheduledFor":1700000000,"regOpenTime":1600000000,"regCloseTime":1699999999}]}]})");
    ASSERT_TRUE(available && available->tournamentConfigs);
    // The reference points into the parsed answer, which therefore has to stay alive as long as
    // config is used.
    const auto& config = available->tournamentConfigs->at(0);
    EXPECT_EQ(config.type, AvailableTournamentsResponse::TournamentConfig::TournamentType::Knockout);
    // Times arrive in seconds and are held in milliseconds, so 1700000000 becomes 1700000000000.
    // Writing divides again, which is why the text below shows the ten-digit values.
    EXPECT_EQ(config.tournaments->at(0).scheduledFor, 1700000000000);
    EXPECT_EQ(config.tournaments->at(0).toJson(),
              R"({"id":"a","name":"A","scheduledFor":1700000000,"regOpenTime":1600000000,"regCloseTime":1699999999})");
    // Here the type is 7 and the id, name and tournaments of the config above are missing; the
    // answer as a whole is refused.
    EXPECT_FALSE(parseMessage<AvailableTournamentsResponse>(
        R"({"category":2,"code":2,"status":0,"request":1,"tournamentConfigs":[{"type":7,"entryFee":5}]})"));
}

TEST(TournamentMessagesTest, PlayAndWaitListsReadTheirIdsUnderAnyStatus) {
    // Under an error status the two ids are still read, but the games are not: the text holds an
    // empty array and the field stays unset.
    const auto failed = parseMessage<AsyncActiveMatchesResponse>(
        R"({"category":2,"code":1,"status":1,"request":6,"gameConfigId":"c","gameSessionId":"g","games":[]})");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->gameConfigId, "c");
    EXPECT_EQ(failed->gameSessionId, "g");
    EXPECT_FALSE(failed->games);

    const auto active = parseMessage<AsyncActiveMatchesResponse>(
        R"({"category":2,"code":1,"status":0,"request":6,"games":[{"gameSessId":"g","isWon":false,"matchId":1,"current":2,"canBeNudgedPlayer":3,)"
        R"("entryFee":50,"level":1,"round":4,"matchConfigId":9,"turnExpiration":3600,"gameState":3,"players":[{"name":"a","cid":2,"rank":7}]}]})");
    ASSERT_TRUE(active && active->games);
    const auto& game = active->games->at(0);
    // Unlike the tournament times, this value is not scaled: 3600 stays 3600, and the field name
    // carries the unit.
    EXPECT_EQ(game.turnExpirationSecs, 3600);
    // The activity comes from the key gameState, where 3 stands for PreFinished, and the player's
    // clid comes from the key cid.
    EXPECT_EQ(game.activity, enums::AsyncGameActivity::PreFinished);
    EXPECT_EQ(game.players->at(0).clid, 2);

    const auto requests = parseMessage<AsyncClientRequestsResponse>(
        R"({"category":2,"code":1,"status":0,"request":7,"gameConfigId":"c","requests":{"in":[{"playerId":1,"gsid":"g","playerRank":2,"matchId":3,)"
        R"("configId":4,"level":5,"created":1700000000123,"entryFee":6}],"out":[{"playerId":1,"playerRank":2,"matchId":3,"configId":4,"level":5,)"
        R"("created":7,"entryFee":6,"status":3}]}})");
    ASSERT_TRUE(requests && requests->requests);
    // The lists travel under the short keys in and out. The creation time is already in
    // milliseconds and is taken over unchanged, so it must not be multiplied as tournament times
    // are.
    EXPECT_EQ(requests->requests->incoming->at(0).dateCreated, 1700000000123);
    EXPECT_EQ(requests->requests->outgoing->at(0).status, enums::AsyncGameStatus::Accepted);
    // The outgoing request had no gsid and no playerName; both are written as null and not left
    // out.
    EXPECT_EQ(requests->requests->outgoing->at(0).toJson(),
              R"({"playerId":1,"gsid":null,"playerName":null,"playerRank":2,"matchId":3,"configId":4,"level":5,"created":7,"entryFee":6,"status":3})");
    // A fresh ClientRequests already holds an empty incoming list, so the list can be reached
    // without a check for an unset value.
    EXPECT_TRUE(AsyncClientRequestsResponse::ClientRequests().incoming->empty());
}

TEST(TournamentMessagesTest, APlayAndWaitJoinTakesNumbersOrTextAndComplainsAboutMissingIds) {
    support::LogCapture log;
    const auto join = parseMessage<AsyncJoinGameResponse>(
        R"({"category":2,"code":1,"status":0,"request":11,"host":"h","matchId":"42","registrationId":"9007199254740993","entryFee":5})");
    ASSERT_TRUE(join);
    EXPECT_EQ(join->matchId, 42);
    EXPECT_EQ(join->registrationId, 9007199254740993);
    // A missing match config id is tolerated: the field is 0, the message is kept and the log gets
    // an error. The match id was present, so no line about it may appear.
    EXPECT_EQ(join->matchConfigId, 0);
    EXPECT_TRUE(log.contains("ERRO No match config id"));
    EXPECT_FALSE(log.contains("No match id"));
    // Numbers and number texts are accepted, but an object in place of the match id has the
    // message refused.
    EXPECT_FALSE(parseMessage<AsyncJoinGameResponse>(R"({"category":2,"code":1,"status":0,"request":11,"matchId":{"a":1}})"));

    // The first capture already holds a line beginning with "No match", so checking that none
    // appears needs a capture of its own.
    support::LogCapture quiet;
    EXPECT_TRUE(parseMessage<AsyncJoinGameResponse>(R"({"category":2,"code":1,"status":1,"request":11})"));
    EXPECT_FALSE(quiet.contains("No match")) << "nothing is read, or missed, under another status";

    // Here the ids are written as plain numbers, whereas MatchJoinResponse quotes them. The unset
    // registration id leaves no key, while the unset texts and ports are written as null.
    AsyncJoinGameResponse made;
    made.matchId = 1;
    made.matchConfigId = 2;
    made.host = "h";
    EXPECT_EQ(made.toJson(), R"({"category":2,"status":0,"code":1,"request":11,"matchId":1,"matchConfigId":2,"gameConfigId":null,)"
                             R"("gameSessionId":null,"gameInstanceId":null,"host":"h","ports":null})");
}

}  // namespace
}  // namespace nubo::core::tournament
