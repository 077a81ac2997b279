#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/core/common/ChangeLogEntry.h"
#include "nubo/core/common/LeaderboardData.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/common/LocalizationData.h"
#include "nubo/core/common/MatchConfigWinCount.h"
#include "nubo/core/common/PendingMatchChallenge.h"
#include "nubo/core/common/ServiceAddress.h"
#include "nubo/core/packets/WireTesting.h"
#include "nubo/support/HostInstalled.h"

namespace nubo::core::common {
namespace {

using nubo::testing::readFailure;
using nubo::testing::readRecord;

TEST(SharedRecordsTest, WriteEveryKeyInTableOrder) {
    BuddyInfoEx buddy;
    buddy.clid = 9007199254740993;
    buddy.userName = "ann";
    buddy.level = 3;
    buddy.rank = 12;
    buddy.balance = -5;
    buddy.online = true;
    EXPECT_EQ(buddy.toJson(), R"({"id":9007199254740993,"userName":"ann","level":3,"rank":12,"balance":-5,"online":true})");

    ChangeLogEntry entry;
    entry.content = "News";
    entry.modifiedOn = 1700000000123;
    entry.link.emplace().title = "More";
    entry.link->urls = std::map<std::string, std::string>{{"ios", "https://i"}, {"android", "https://a"}};
    EXPECT_EQ(entry.toJson(), R"({"content":"News","modifiedOn":"1700000000123","link":{"title":"More","urls":{"android":"https://a","ios":"https://i"}}})");

    LevelInfo level;
    level.number = 2;
    EXPECT_EQ(level.toJson(), R"({"number":2,"name":null,"cond":{"balance":0,"n_games":0},"urls":{}})") << "a new level has empty conditions and addresses";

    PendingMatchChallenge challenge;
    challenge.maid = 7;
    challenge.players = std::vector<PendingMatchChallenge::Player>(1);
    challenge.players->at(0).clid = 3;
    challenge.players->at(0).isOwner = true;
    challenge.players->at(0).response = enums::ChallengeResponse::Declined;
    EXPECT_EQ(challenge.toJson(), R"({"matchID":7,"players":[{"id":3,"owner":true,"res":3}]})");

    ServiceAddress address;
    address.port = 4000;
    address.type = ConnType::TcpSsl;
    EXPECT_EQ(address.toJson(), R"({"port":4000,"type":1})");

    MatchConfigWinCount wins;
    wins.matchConfigId = 1;
    wins.winnings = 2;
    wins.loses = 3;
    EXPECT_EQ(wins.toJson(), R"({"matchConfigId":1,"winnings":2,"loses":3})");
}

TEST(SharedRecordsTest, ALeaderboardPageWithoutIndexIsThePageOfNoData) {
    const LeaderboardData none = readRecord<LeaderboardData>(R"({"leaderboard":[{"playerUID":1}]})");
    EXPECT_EQ(none.index, -1);
    ASSERT_TRUE(none.leaderboard && none.caller);
    EXPECT_TRUE(none.leaderboard->empty() && none.caller->empty());
    EXPECT_EQ(LeaderboardData().toJson(), "{}");

    const LeaderboardData page = readRecord<LeaderboardData>(
        R"({"index":2,"leaderboard":[{"playerUID":5,"playerRank":1,"playerName":"a","value":9.5,"additionalData":[{"name":"w","value":3}]}]})");
    EXPECT_EQ(page.index, 2);
    ASSERT_TRUE(page.leaderboard);
    EXPECT_EQ(page.leaderboard->at(0).playerId, 5);
    EXPECT_EQ(page.leaderboard->at(0).value, 9.5);
    EXPECT_EQ(page.leaderboard->at(0).additionalData->at(0).value, 3.0);
    EXPECT_FALSE(page.caller) << "a list of a page with an index is none when missing";
}

TEST(SharedRecordsTest, ReadTheirAbsentKeysByTheirOwnRules) {
    const ChangeLogEntry noLink = readRecord<ChangeLogEntry>(R"({"content":"c","modifiedOn":"12"})");
    ASSERT_TRUE(noLink.link) << "a missing link reads as an empty link";
    EXPECT_FALSE(noLink.link->title);
    EXPECT_FALSE(noLink.link->urls);
    EXPECT_EQ(noLink.modifiedOn, 12);
    EXPECT_FALSE(readRecord<ChangeLogEntry>(R"({"modifiedOn":"12","link":null})").link);

    EXPECT_FALSE(readRecord<LevelInfo>(R"({"number":1})").conditions) << "read without cond, a level has no conditions";
    EXPECT_FALSE(readRecord<LeaderboardInfo>(R"({"index":1})").name);
    EXPECT_EQ(LeaderboardInfo().name, "");
    EXPECT_FALSE(readRecord<BuddyInfoEx>(R"({"id":1,"level":1,"rank":1,"balance":1,"online":false})").userName);

    const PendingMatchChallenge accepted = readRecord<PendingMatchChallenge>(R"({"matchID":1,"players":[{"id":2,"owner":false,"res":2}]})");
    EXPECT_EQ(accepted.players->at(0).response, enums::ChallengeResponse::Accepted);
    EXPECT_EQ(readRecord<ServiceAddress>(R"({"port":4000,"type":1})").type, ConnType::TcpSsl);
}

TEST(SharedRecordsTest, FailWhenARequiredValueIsMissingOrUnknown) {
    struct Case {
        std::function<std::string()> read;
        std::string failure;
    };
    const Case cases[] = {
        {[] { return readFailure<BuddyInfoEx>(R"({"id":1,"userName":"a","level":1,"rank":1,"balance":1})"); }, "Named value not found: online"},
        {[] { return readFailure<ChangeLogEntry>(R"({"content":"c"})"); }, "Named value not found: modifiedOn"},
        {[] { return readFailure<ChangeLogEntry>(R"({"modifiedOn":"yesterday"})"); }, "Not a decimal integer"},
        {[] { return readFailure<PendingMatchChallenge>(R"({"matchID":1,"players":[{"id":2,"owner":false,"res":7}]})"); }, "7"},
        {[] { return readFailure<ServiceAddress>(R"({"port":4000})"); }, "Named value not found: type"},
        {[] { return readFailure<ServiceAddress>(R"({"port":4000,"type":5})"); }, "5"},
        {[] { return readFailure<MatchConfigWinCount>(R"({"matchConfigId":1,"winnings":2})"); }, "Named value not found: loses"},
    };
    for (const Case& c : cases) {
        const std::string failure = c.read();
        EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << failure;
    }
}

TEST(SharedRecordsTest, ATranslationBundleCarriesItsTimeAsIso8601Text) {
    support::HostInstalled host;
    const LocalizationData bundle = readRecord<LocalizationData>(R"({"lang":"de","name":"Deutsch","lmod":"2023-11-14T22:13:20Z"})");
    EXPECT_EQ(bundle.lastModified, 1700000000000);
    EXPECT_EQ(readRecord<LocalizationData>(bundle.toJson()).lastModified, 1700000000000) << bundle.toJson();
    EXPECT_EQ(readRecord<LocalizationData>(R"({"lmod":"2023-11-14T23:43:20+01:30"})").lastModified, 1700000000000);
    EXPECT_EQ(readFailure<LocalizationData>(R"({"lang":"de"})").rfind("Named value not found: lmod", 0), 0u);
    EXPECT_EQ(readFailure<LocalizationData>(R"({"lmod":"14.11.2023"})").rfind("Not an ISO 8601 date-time.", 0), 0u);
}

}  // namespace
}  // namespace nubo::core::common
