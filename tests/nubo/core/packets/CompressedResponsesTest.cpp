/*
 * Feeds JSON response messages to parseMessage and checks the records that come back when their
 * lists or texts travel compressed in "cdata" rather than as plain members. A test joins an
 * envelope (the uncompressed members) to a payload, parses the result and looks at fields that
 * only the payload could have supplied. Payloads that can't be read, and translations without a
 * usable "lmod", are covered too, with the captured log showing the reason for a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "nubo/core/general/GetAllBuddiesResponse.h"
#include "nubo/core/general/GetFriendSuggestionsResponse.h"
#include "nubo/core/general/GetLocalizedDataResponse.h"
#include "nubo/core/general/GetPlatformBuddiesResponse.h"
#include "nubo/core/packets/WireTesting.h"
#include "nubo/core/tournament/AsyncActiveMatchesResponse.h"
#include "nubo/core/tournament/AsyncClientRequestsResponse.h"
#include "nubo/core/tournament/AvailableMatchesResponse.h"
#include "nubo/support/HostInstalled.h"
#include "nubo/support/LogCapture.h"

namespace nubo::core::packets {
namespace {

using namespace general;
using namespace tournament;
using enums::CompressionType;
using nubo::testing::cdata;
using nubo::testing::parseMessage;

// GoogleTest builds a new fixture for each test, so log lines from one test can't satisfy a check
// in another. Members are constructed in declaration order, so host is in place before log and
// outlives it.
class CompressedResponsesTest : public ::testing::Test {
protected:
    support::HostInstalled host;
    support::LogCapture log;
};

// The envelope must be a JSON object left open, without its closing brace, because the compression
// members and the brace are appended here. For example {"status":0 becomes
// {"status":0,"compression":"zlib","cdata":"..."}.
std::string compressed(std::string_view envelope, std::string_view payload) {
    return std::string(envelope) + R"(,"compression":"zlib","cdata":")" + cdata(payload) + "\"}";
}

constexpr std::string_view buddy = R"({"id":4,"userName":"d","level":1,"rank":2,"balance":3,"online":true})";

TEST_F(CompressedResponsesTest, APayloadThatIsTheListItselfOrAnObjectHoldingIt) {
    const auto all = parseMessage<GetAllBuddiesResponse>(
        compressed(R"({"category":1,"code":14,"status":0)", R"([{"id":7,"userName":"a"},{"id":8}])"));
    ASSERT_TRUE(all && all->buddies);
    EXPECT_EQ(all->compression, CompressionType::zlib);
    ASSERT_EQ(all->buddies->size(), 2u);
    EXPECT_EQ(all->buddies->at(1).clid, 8);

    // Here the payload is an object with the list under "buddies", while the response above takes
    // a bare array.
    const auto platform = parseMessage<GetPlatformBuddiesResponse>(
        compressed(R"({"category":1,"code":17,"status":0,"onlineOnly":false)", R"({"buddies":[)" + std::string(buddy) + "]}"));
    ASSERT_TRUE(platform && platform->buddies);
    EXPECT_TRUE(platform->buddies->at(0).online);

    // The payload's "out" array fills outgoing, and its numeric status 0 reads as Canceled.
    const auto requests = parseMessage<AsyncClientRequestsResponse>(compressed(
        R"({"category":2,"code":1,"status":0,"request":7,"gameConfigId":"c")",
        R"({"in":[],"out":[{"playerId":1,"playerRank":2,"matchId":3,"configId":4,"level":5,"created":6,"entryFee":7,"status":0}]})"));
    ASSERT_TRUE(requests && requests->requests);
    EXPECT_EQ(requests->gameConfigId, "c");
    EXPECT_EQ(requests->requests->outgoing->at(0).status, enums::AsyncGameStatus::Canceled);

    const auto games = parseMessage<AsyncActiveMatchesResponse>(compressed(
        R"({"category":2,"code":1,"status":0,"request":6)",
        R"([{"gameSessId":"g","isWon":true,"matchId":1,"current":2,"canBeNudgedPlayer":3,"entryFee":4,"level":5,"round":6,)"
        R"("matchConfigId":7,"turnExpiration":8,"gameState":1}])"));
    ASSERT_TRUE(games && games->games);
    EXPECT_TRUE(games->games->at(0).isWon);

    // Written out by hand because compressed() can't produce the upper-case "ZLIB" or add a member
    // after "cdata". The trailing "matchConfigs" is a decoy: the payload's own list is empty, so
    // h2hConfigs would hold an entry if the message were used. The textual id "3" must come out as
    // the number 3.
    const auto matches = parseMessage<AvailableMatchesResponse>(
        R"({"category":2,"code":1,"status":0,"request":1,"gameConfigId":"c","compression":"ZLIB","cdata":")" +
        cdata(R"({"matchConfigs":[],"sngConfigs":[{"id":"3","leid":1,"entryFee":1,"minPlayers":2,"maxPlayers":4,"entryFeeFrom":1,)"
              R"("entryFeeTo":9,"aNudgeTimeoutSecs":1,"aTurnTimeoutSecs":2,"aMatchAutoCancelTimeoutSecs":3}]})") +
        R"(","matchConfigs":[{"ignored":true}]})");
    ASSERT_TRUE(matches && matches->sngConfigs && matches->h2hConfigs);
    EXPECT_EQ(matches->compression, CompressionType::zlib) << "compression is read ignoring letter case";
    EXPECT_TRUE(matches->h2hConfigs->empty()) << "the lists come from the payload, not the message";
    EXPECT_EQ(matches->sngConfigs->at(0).mcid, 3);
    EXPECT_FALSE(log.contains("ERRO"));
}

// Both times name the same instant: 22:13:20 at +02:00 is 20:13:20 UTC, or 1699992800000
// milliseconds since the epoch. With compression "none" the texts are read from the plain "data"
// member.
TEST_F(CompressedResponsesTest, ATranslationPayloadIsTheMapOfTexts) {
    const auto texts = parseMessage<GetLocalizedDataResponse>(compressed(
        R"({"category":1,"code":27,"status":0,"gameConfigId":"c","lang":"de","lmod":"2023-11-14T22:13:20+02:00")",
        R"({"play":"Spielen","quit":"Beenden"})"));
    ASSERT_TRUE(texts && texts->data);
    EXPECT_EQ(texts->lastModified, 1699992800000);
    EXPECT_EQ(texts->data->at("play"), "Spielen");
    EXPECT_EQ(texts->data->size(), 2u);

    const auto plain = parseMessage<GetLocalizedDataResponse>(
        R"({"category":1,"code":27,"status":0,"lang":"fr","lmod":"2023-11-14T20:13:20Z","compression":"none","data":{"play":"Jouer"}})");
    ASSERT_TRUE(plain && plain->data);
    EXPECT_EQ(plain->lastModified, 1699992800000);
    EXPECT_EQ(plain->data->at("play"), "Jouer");
}

// Both tails close the object, one with undecodable "cdata" and one with none. Four responses
// still parse and leave their optional list or map unset, so callers must test it before use; the
// other two yield no message at all.
TEST_F(CompressedResponsesTest, AnUnreadablePayloadLeavesAListNoneOrDropsTheMessageAsEachRecordSays) {
    const std::string broken = R"(,"compression":"zlib","cdata":"not base64!"})";
    const std::string missing = R"(,"compression":"zlib"})";
    for (const std::string& tail : {broken, missing}) {
        const auto all = parseMessage<GetAllBuddiesResponse>(R"({"category":1,"code":14,"status":0)" + tail);
        ASSERT_TRUE(all) << tail;
        EXPECT_FALSE(all->buddies);
        // The empty "data" in the message would give a present but empty list if it were read, so
        // an unset optional proves it was ignored.
        const auto suggestions = parseMessage<GetFriendSuggestionsResponse>(R"({"category":1,"code":21,"status":0,"data":[])" + tail);
        ASSERT_TRUE(suggestions) << tail;
        EXPECT_FALSE(suggestions->data) << "read from the payload, never from the message";
        const auto texts = parseMessage<GetLocalizedDataResponse>(R"({"category":1,"code":27,"status":0,"lmod":"2023-11-14T20:13:20Z")" + tail);
        ASSERT_TRUE(texts) << tail;
        EXPECT_FALSE(texts->data);
        const auto games = parseMessage<AsyncActiveMatchesResponse>(R"({"category":2,"code":1,"status":0,"request":6)" + tail);
        ASSERT_TRUE(games) << tail;
        EXPECT_FALSE(games->games);
        EXPECT_FALSE(parseMessage<GetPlatformBuddiesResponse>(R"({"category":1,"code":17,"status":0,"onlineOnly":true)" + tail)) << tail;
        EXPECT_FALSE(parseMessage<AvailableMatchesResponse>(R"({"category":2,"code":1,"status":0,"request":1)" + tail)) << tail;
    }
    // Checked once after the loop, so it shows that the decoder logged the failure at least once,
    // not for each response.
    EXPECT_TRUE(log.contains("Exception. B64Data: ")) << "the decoder says why";
}

// With status 0, a missing or unparsable "lmod" rejects the whole message, even when "data" is
// present. With status 1 the same gap is accepted and the optional fields stay unset.
TEST_F(CompressedResponsesTest, ATranslationNeedsItsTimeOfChangeUnderOk) {
    EXPECT_FALSE(parseMessage<GetLocalizedDataResponse>(R"({"category":1,"code":27,"status":0,"data":{}})"));
    EXPECT_TRUE(log.contains("Named value not found: lmod"));
    EXPECT_FALSE(parseMessage<GetLocalizedDataResponse>(R"({"category":1,"code":27,"status":0,"lmod":"yesterday"})"));
    EXPECT_TRUE(log.contains("Not an ISO 8601 date-time."));
    const auto refused = parseMessage<GetLocalizedDataResponse>(R"({"category":1,"code":27,"status":1})");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->language, std::nullopt);
}

}  // namespace
}  // namespace nubo::core::packets
