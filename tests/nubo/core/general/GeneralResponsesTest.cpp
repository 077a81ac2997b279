/*
 * Feeds literal JSON records through parseMessage as particular response types and checks the
 * typed members that come out. Two outcomes are kept apart throughout: an empty result, meaning
 * the whole record was rejected, and a filled one whose members may hold defaults or std::nullopt.
 * The status member steers much of this, since status 0 is the OK case under which bodies are read
 * and required members enforced, while an error status leaves body members at their defaults. The
 * tests share no state, so each record shows everything its expectations depend on.
 */
#include <gtest/gtest.h>

#include <string>

#include "nubo/core/general/AuthenticationResponse.h"
#include "nubo/core/general/AvailableGamesResponse.h"
#include "nubo/core/general/CollectPendingPlayerAwardResponse.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/general/GameStatisticsResponse.h"
#include "nubo/core/general/GetAssetsInfoResponse.h"
#include "nubo/core/general/GetFriendSuggestionsResponse.h"
#include "nubo/core/general/GetPlatformBuddiesResponse.h"
#include "nubo/core/general/GetPlayerLevelResponse.h"
#include "nubo/core/general/GetPlayerRankResponse.h"
#include "nubo/core/general/GetUserDataResponse.h"
#include "nubo/core/general/JoinGameResponse.h"
#include "nubo/core/general/OnlineStatusResponse.h"
#include "nubo/core/general/PendingPlayerAwardsResponse.h"
#include "nubo/core/general/PingResponse.h"
#include "nubo/core/general/PlayerStatisticsResponse.h"
#include "nubo/core/general/ServiceAddressResponse.h"
#include "nubo/core/general/SetTransferModeResponse.h"
#include "nubo/core/general/UnfinishedActiveGamesResponse.h"
#include "nubo/core/general/UpdateFriendsStatusResponse.h"
#include "nubo/core/packets/WireTesting.h"
#include "nubo/support/LogCapture.h"

namespace nubo::core::general {
namespace {

using enums::Status;
using nubo::testing::parseMessage;
using nubo::testing::readRecord;

// Four records cover the sign-in reply: complete, sparse, wrongly typed and refused. Between them
// they fix which members fall back to a default value and which stay std::nullopt.
TEST(GeneralResponsesTest, SignInReadsItsBodyUnderOkOnlyWithEmptyDefaults) {
    const auto full = parseMessage<AuthenticationResponse>(
        R"({"category":1,"code":1,"status":0,"sessionId":"s","plexaToken":"p","pictureUrl":"u","name":"n","nickName":"nick","provider":"9","playerId":"77"})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->sessionId, "s");
    // The record holds both name "n" and nickName "nick"; userName comes from nickName.
    EXPECT_EQ(full->userName, "nick");
    EXPECT_EQ(full->provider, "9");
    // The id arrives as the text "77" and is still read as the number 77.
    EXPECT_EQ(full->playerId, 77);

    // Under OK a missing nickName or provider becomes empty text and a missing playerId becomes 0,
    // but a missing plexaToken stays std::nullopt. Callers can therefore test the token for
    // presence, but not the name.
    const auto bare = parseMessage<AuthenticationResponse>(R"({"category":1,"code":1,"status":0,"sessionId":"s"})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->userName, "");
    EXPECT_EQ(bare->provider, "");
    EXPECT_EQ(bare->playerId, 0);
    EXPECT_EQ(bare->plexaToken, std::nullopt);

    // An object or null where text or a number belongs is treated like an absent member, so the
    // record is still accepted and the same defaults apply.
    const auto odd = parseMessage<AuthenticationResponse>(R"({"category":1,"code":1,"status":0,"nickName":{"a":1},"provider":null,"playerId":null})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->userName, "");
    EXPECT_EQ(odd->provider, "");
    EXPECT_EQ(odd->playerId, 0);

    const auto refused = parseMessage<AuthenticationResponse>(R"({"category":1,"code":1,"status":5,"sessionId":"s","nickName":"n","playerId":3})");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, Status::AuthenticationRequired);
    EXPECT_EQ(refused->sessionId, std::nullopt);
    // The record does carry a nickName, but status 5 keeps the body from being read. userName is
    // then std::nullopt rather than the empty text that OK would give, which tells a refusal from
    // a nameless sign-in.
    EXPECT_EQ(refused->userName, std::nullopt);
    EXPECT_EQ(refused->playerId, 0);
}

// A wrongly typed timestamp costs only the timestamp: the message still parses, with 0 in its
// place and a line in the log.
TEST(GeneralResponsesTest, PingTakesOnlyAnIntegerTimestamp) {
    struct Case {
        std::string members;
        int64_t timestamp;
        bool complaint;
    };
    // The text "123" and the fraction 1.5 both give 0 with a complaint, while a missing ts gives 0
    // silently. The last case has status 1 and still yields 9, so this member does not depend on
    // OK.
    const Case cases[] = {{R"(,"ts":123)", 123, false}, {R"(,"ts":"123")", 0, true}, {R"(,"ts":1.5)", 0, true}, {"", 0, false}, {R"(,"status":1,"ts":9)", 9, false}};
    for (const Case& c : cases) {
        // Each case gets its own capture, so a complaint logged for one case cannot satisfy or
        // spoil the check of the next.
        support::LogCapture log;
        const auto ping = parseMessage<PingResponse>(R"({"category":1,"code":28)" + c.members + "}");
        ASSERT_TRUE(ping) << c.members;
        EXPECT_EQ(ping->timestamp, c.timestamp) << c.members;
        EXPECT_EQ(log.contains("ERRO Invalid timestamp type"), c.complaint) << c.members;
    }
}

TEST(GeneralResponsesTest, SessionResponsesReadTheirBodyUnderOkOnly) {
    const auto address = parseMessage<ServiceAddressResponse>(R"({"category":1,"code":2,"status":0,"host":"h","ports":[{"port":443,"type":1}]})");
    ASSERT_TRUE(address && address->ports);
    EXPECT_EQ(address->ports->at(0).port, 443);
    EXPECT_EQ(address->ports->at(0).type, common::ConnType::TcpSsl);

    // Host and ports are both present here, yet status 1 leaves them unread. The empty ports
    // member shows this most clearly, because reading it would have given a list of length zero
    // instead.
    const auto joinError = parseMessage<JoinGameResponse>(R"({"category":1,"code":4,"status":1,"host":"h","ports":[]})");
    ASSERT_TRUE(joinError);
    EXPECT_EQ(joinError->host, std::nullopt);
    EXPECT_FALSE(joinError->ports);

    EXPECT_EQ(parseMessage<SetTransferModeResponse>(R"({"category":1,"code":5,"status":0,"mode":1})")->transferMode, enums::TransferMode::JSON);
    // A required member missing under OK rejects the whole message. The next check drops the same
    // member under status 6, where the message is accepted and the mode is std::nullopt.
    EXPECT_FALSE(parseMessage<SetTransferModeResponse>(R"({"category":1,"code":5,"status":0})")) << "the mode is required under OK";
    EXPECT_EQ(parseMessage<SetTransferModeResponse>(R"({"category":1,"code":5,"status":6})")->transferMode, std::nullopt);

    const auto games = parseMessage<AvailableGamesResponse>(
        R"({"category":1,"code":3,"status":0,"games":[{"configId":"p","name":"Dice","activeGameIds":["a","b"]}]})");
    ASSERT_TRUE(games && games->games);
    // The wire name configId fills the member pcid.
    EXPECT_EQ(games->games->at(0).pcid, "p");
    EXPECT_EQ(games->games->at(0).activeGameIds, (std::vector<std::string>{"a", "b"}));
}

TEST(GeneralResponsesTest, UnfinishedSessionsNameTheirVariantModeAndStake) {
    // The adjacent raw literals join into one record with two sessions: the first is filled in,
    // with a repeated info name, and the second has a nameless info entry and no risk object.
    const auto response = parseMessage<UnfinishedActiveGamesResponse>(
        R"({"category":1,"code":6,"status":0,"gameConfigId":"c","gameSessions":[)"
        R"({"id":"g1","maid":"9007199254740993","mcid":"4","gameInfo":[{"name":"type","value":"3"},{"name":"TYPE","value":"1"},{"name":"mode","value":"2"}],)"
        R"("risk":{"bet_id":2}},{"id":"g2","gameInfo":[{"value":"x"},{"name":"mode","value":"02"}]}]})");
    ASSERT_TRUE(response && response->gameSessions);
    const auto& first = response->gameSessions->at(0);
    // Both "type" (3) and "TYPE" (1) match the requested name, and the entry listed first supplies
    // the answer. The variation below is derived from that same 3, so reordering the entries would
    // change it.
    EXPECT_EQ(first.getGameInfoValue("TYPE"), "3") << "names match ignoring case; the first wins";
    EXPECT_EQ(first.getVariation(), zindo::enums::ZindoVariation::Maxi);
    EXPECT_EQ(first.getGameMode(), zindo::enums::ZindoGameMode::Bet);
    ASSERT_TRUE(first.riskData);
    EXPECT_EQ(first.riskData->betId, 2);
    // The risk object holds only bet_id; the absent multiplier member reads as 0 and does not
    // reject the record.
    EXPECT_EQ(first.riskData->mulId, 0);
    // This id is 2^53 + 1, which a double cannot represent. Keeping it as text preserves its last
    // digit.
    EXPECT_EQ(first.maid, "9007199254740993");
    const auto& second = response->gameSessions->at(1);
    EXPECT_FALSE(second.riskData);
    // Asking for no name must not match the entry that has no name, otherwise this would return
    // "x".
    EXPECT_EQ(second.getGameInfoValue(std::nullopt), std::nullopt);
    EXPECT_EQ(second.getVariation(), std::nullopt);
    // The text must match a mode id exactly. Reading it as a number would turn "02" into 2 and
    // wrongly give the Bet mode seen in the first session.
    EXPECT_EQ(second.getGameMode(), std::nullopt) << "\"02\" is no mode id";
    // A session built by hand has no info list at all, and the lookup must cope with that as well
    // as with a list that lacks the name.
    EXPECT_EQ(UnfinishedActiveGamesResponse::ActiveGameSessInfo().getGameInfoValue("type"), std::nullopt);
}

TEST(GeneralResponsesTest, SocialResponsesReadTheirRequiredNumbers) {
    EXPECT_EQ(parseMessage<OnlineStatusResponse>(R"({"category":1,"code":11,"status":0,"data":{"online":1234}})")->data->onlinePlayers, 1234);
    // The requirement reaches into nested objects: data is present, but without its online number
    // the entire message is rejected.
    EXPECT_FALSE(parseMessage<OnlineStatusResponse>(R"({"category":1,"code":11,"status":0,"data":{}})"));

    const auto update = parseMessage<UpdateFriendsStatusResponse>(R"({"category":1,"code":16,"status":0,"result":true,"newStatus":4})");
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->result);
    // The numeric value 4 on the wire maps to the Delete enumerator.
    EXPECT_EQ(update->newStatus, enums::SocialContactFriendsStatus::Delete);

    EXPECT_FALSE(parseMessage<GetPlatformBuddiesResponse>(R"({"category":1,"code":17,"status":0,"buddies":[]})"))
        << "onlineOnly is required under OK";
    const auto buddies = parseMessage<GetPlatformBuddiesResponse>(
        R"({"category":1,"code":17,"status":0,"onlineOnly":true,"buddies":[{"id":1,"level":2,"rank":3,"balance":4,"online":true}]})");
    ASSERT_TRUE(buddies && buddies->buddies);
    EXPECT_TRUE(buddies->buddies->at(0).online);

    const auto suggestions = parseMessage<GetFriendSuggestionsResponse>(
        R"({"category":1,"code":21,"status":0,"gameConfigId":"c","compression":"none","data":[{"id":5,"level":1,"rank":1,"balance":0}]})");
    ASSERT_TRUE(suggestions && suggestions->data);
    // The wire name id becomes clid in a suggestion.
    EXPECT_EQ(suggestions->data->at(0).clid, 5);
    // Unlike the numeric enums above, compression travels as the enumerator's name.
    EXPECT_EQ(suggestions->compression, enums::CompressionType::none);
}

// Covers statistics, results, levels, ranks and awards, where a missing number is sometimes
// harmless and sometimes rejects the message. The pairs of good and incomplete records mark that
// border for each type.
TEST(GeneralResponsesTest, StandingResponsesKeepTheirDefaultsWhereThePartsSay) {
    const auto statistics = parseMessage<GameStatisticsResponse>(
        R"({"category":1,"code":8,"status":0,"playerId":"7","statistics":[{"filters":{"mode":"1"},"scores":{"min":1,"max":9,"avg":5}}]})");
    ASSERT_TRUE(statistics && statistics->statistics);
    // The record has no game count and no results: the count falls back to 0 and results stays
    // empty.
    EXPECT_EQ(statistics->statistics->at(0).numGames, 0);
    EXPECT_EQ(statistics->statistics->at(0).scores->max, 9);
    EXPECT_FALSE(statistics->statistics->at(0).results);
    // Once a scores object is given it must be complete; leaving out min rejects the message even
    // though an absent results object was accepted above.
    EXPECT_FALSE(parseMessage<GameStatisticsResponse>(R"({"category":1,"code":8,"status":0,"statistics":[{"scores":{"max":9,"avg":5}}]})"));

    const auto result = parseMessage<GameResultResponse>(
        R"({"category":1,"code":9,"status":0,"gsid":"g","data":[{"id":1,"award":20,"loss":0,"score":250,"result":1,"rank":1,"name":"a"}]})");
    ASSERT_TRUE(result && result->data);
    EXPECT_EQ(result->data->at(0).result, enums::GameResultStatus::Won);
    // The award is missing from this row, and one incomplete row is enough to reject the whole
    // message.
    EXPECT_FALSE(parseMessage<GameResultResponse>(R"({"category":1,"code":9,"status":0,"data":[{"id":1,"loss":0,"score":2,"result":1,"rank":1}]})"));

    // gameConfigId is read under an error status too, so the caller can tell which game the
    // failure concerns. The three counters are absent here and are not demanded.
    const auto levelError = parseMessage<GetPlayerLevelResponse>(R"({"category":1,"code":12,"status":1,"gameConfigId":"c"})");
    ASSERT_TRUE(levelError);
    EXPECT_EQ(levelError->gameConfigId, "c");
    // Under OK the counters are required, and n_games is the missing one.
    EXPECT_FALSE(parseMessage<GetPlayerLevelResponse>(R"({"category":1,"code":12,"status":0,"gameConfigId":"c","n_level_games_paid":1,"n_levels_unlocked":2})"));
    const auto level = parseMessage<GetPlayerLevelResponse>(
        R"({"category":1,"code":12,"status":0,"n_games":3,"n_level_games_paid":1,"n_levels_unlocked":2,"levels":[{"number":1,"name":"Bronze","urls":{"icon":"i"}}]})");
    ASSERT_TRUE(level && level->levels);
    EXPECT_EQ(level->gameCount, 3);
    EXPECT_FALSE(level->levels->at(0).conditions);

    // Ranks are lenient, unlike result rows: only an integer counts. The values 3, 3.5, "3" and a
    // missing rank give 3, 0, 0 and 0, and all four rows stay in the list.
    const auto ranks = parseMessage<GetPlayerRankResponse>(
        R"({"category":1,"code":13,"status":0,"ranks":[{"playerId":1,"rank":3},{"playerId":2,"rank":3.5},{"playerId":3,"rank":"3"},{"playerId":4}]})");
    ASSERT_TRUE(ranks && ranks->ranks);
    EXPECT_EQ(ranks->ranks->at(0).rank, 3);
    EXPECT_EQ(ranks->ranks->at(1).rank, 0);
    EXPECT_EQ(ranks->ranks->at(2).rank, 0);
    EXPECT_EQ(ranks->ranks->at(3).rank, 0);

    // An empty award object would lack its required members, but status 1 means the list is not
    // read, so the message survives with its gameConfigId. Under OK, an incomplete award rejects
    // the message.
    const auto awardsError = parseMessage<PendingPlayerAwardsResponse>(R"({"category":1,"code":19,"status":1,"gameConfigId":"c","awards":[{}]})");
    ASSERT_TRUE(awardsError);
    EXPECT_EQ(awardsError->gameConfigId, "c");
    EXPECT_FALSE(awardsError->awards);
    EXPECT_FALSE(parseMessage<PendingPlayerAwardsResponse>(R"({"category":1,"code":19,"status":0,"awards":[{"gameSessionId":"g"}]})"));

    const auto collected = parseMessage<CollectPendingPlayerAwardResponse>(
        R"({"category":1,"code":20,"status":1,"gameConfigId":"c","gameSessionId":"g","amount":500})");
    ASSERT_TRUE(collected);
    // The amount of 500 counts only under OK. An error reply reports 0, so nothing is credited by
    // mistake, while the identifying gameSessionId is still kept.
    EXPECT_EQ(collected->amount, 0);
    EXPECT_EQ(collected->gameSessionId, "g");
    EXPECT_EQ(parseMessage<CollectPendingPlayerAwardResponse>(R"({"category":1,"code":20,"status":0,"amount":500})")->amount, 500);
}

TEST(GeneralResponsesTest, PlayerStatisticsCarryNamedNumbersAndAnOptionalPeriod) {
    // The numbers sit in maps keyed by name: cnt fills the integer counts and avg the fractional
    // averages, so new statistics need no new members.
    const auto statistics = parseMessage<PlayerStatisticsResponse>(
        R"({"category":1,"code":18,"status":0,"params":{"clid":"1","pcid":"p","from":"2024-01-01"},)"
        R"("result":[{"clid":"1","pcid":"p","data":{"cnt":{"won":3},"avg":{"score":12.5}}}]})");
    ASSERT_TRUE(statistics && statistics->params && statistics->results);
    EXPECT_EQ(statistics->params->dateFrom, "2024-01-01");
    EXPECT_EQ(statistics->params->dateTo, std::nullopt);
    EXPECT_EQ(statistics->results->at(0).data->counts->at("won"), 3);
    EXPECT_EQ(statistics->results->at(0).data->averages->at("score"), 12.5);

    PlayerStatisticsResponse::Params params;
    params.clid = "1";
    params.dateFrom = "";
    params.dateTo = "2024-02-01";
    // An unset pcid is still written, as an explicit null, whereas the period is optional: this
    // output has a "to" member but no "from".
    EXPECT_EQ(params.toJson(), R"({"clid":"1","pcid":null,"to":"2024-02-01"})");
}

TEST(GeneralResponsesTest, ContentResponsesReadAssetsAndUserData) {
    // With lastModOnly true the reply carries just the modification time. The record supplies burl
    // and files anyway, to show that the flag makes the reader skip them.
    const auto onlyTime = parseMessage<GetAssetsInfoResponse>(
        R"({"category":1,"code":24,"status":0,"data":{"gameConfigId":"c","plat":"ios","akey":"k","lastModOnly":true,"lmod":1700000000000,"burl":"b","files":[]}})");
    ASSERT_TRUE(onlyTime && onlyTime->data);
    // Milliseconds since 1970 exceed 32 bits, so the member has to be 64 bits wide.
    EXPECT_EQ(onlyTime->data->lastModTime, 1700000000000);
    EXPECT_EQ(onlyTime->data->baseUrl, std::nullopt);
    EXPECT_FALSE(onlyTime->data->files);
    // Writing the object back leaves out burl and files altogether instead of writing them as
    // null.
    EXPECT_EQ(onlyTime->data->toJson(), R"({"gameConfigId":"c","plat":"ios","akey":"k","lastModOnly":true,"lmod":1700000000000})");

    const auto files = parseMessage<GetAssetsInfoResponse>(
        R"({"category":1,"code":24,"status":0,"data":{"lastModOnly":false,"lmod":1,"burl":"b","files":[{"name":"a.png","size":10},{"name":"b","size":1,"lmod":5}]}})");
    ASSERT_TRUE(files && files->data && files->data->files);
    EXPECT_EQ(files->data->baseUrl, "b");
    // A file without lmod has an unknown time, std::nullopt, which stays distinct from a time of
    // 0.
    EXPECT_EQ(files->data->files->at(0).lastModified, std::nullopt);
    EXPECT_EQ(files->data->files->at(1).lastModified, 5);

    const auto userData = parseMessage<GetUserDataResponse>(R"({"category":1,"code":22,"status":0,"gameConfigId":"c","data":{"a":[1,{"b":null}]}})");
    ASSERT_TRUE(userData && userData->data);
    // User data has no fixed shape. The round trip shows that nesting, order and the inner null
    // survive unchanged.
    EXPECT_EQ(userData->data->toJson(doz::utils::JsonWriter::OutputType::json), R"({"a":[1,{"b":null}]})");
}

}  // namespace
}  // namespace nubo::core::general
