/*
 * Feeds JSON texts through parseMessage and checks which fields come out, so the tests pin the key
 * names, number formats and defaults of the platform notifications. Each text starts with category
 * 0 and a code, and the code goes with one notification type. A readable text gives a result whose
 * fields are compared, while one that lacks a required value gives an empty result and an error in
 * the log. Log captures are opened before the parses whose logging matters, since the assertions
 * search or count what was captured.
 */
#include <gtest/gtest.h>

#include <string>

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
#include "nubo/core/packets/WireTesting.h"
#include "nubo/support/LogCapture.h"

namespace nubo::core::notifications {
namespace {

using enums::Status;
using nubo::testing::parseMessage;

// One capture spans the whole test, so the check at the end covers every parse in between: none of
// these well-formed texts may log an error.
TEST(PlatformNotificationsTest, ReadTheirKeysAfterTheEnvelope) {
    support::LogCapture log;
    // The list arrives under "playerScores" but is read into the field scores.
    const auto scores = parseMessage<GameSessionFinishedNotification>(
        R"({"category":0,"code":1,"gameSessionId":"g","playerScores":[{"clientId":5,"score":200}]})");
    ASSERT_TRUE(scores && scores->scores);
    ASSERT_EQ(scores->scores->size(), 1u);
    EXPECT_EQ(scores->scores->at(0).clientId, 5);
    EXPECT_EQ(scores->scores->at(0).score, 200);

    // The id is 2^53 + 1, which a double can't hold: read through one, it would come out as
    // 9007199254740992 and the comparison would fail. The score of -3 shows that negative scores
    // are kept.
    const auto match = parseMessage<MatchFinishedNotification>(
        R"({"category":0,"code":2,"matchId":9007199254740993,"gameSessions":[{"gameSessionId":"g","playerScores":[{"clientId":1,"score":-3}]}]})");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->matchId, 9007199254740993);
    EXPECT_EQ(match->gameSessions->at(0).playerScores->at(0).score, -3);

    const auto reality = parseMessage<RealityCheckNotification>(R"({"category":0,"code":10,"matchStats":[{"matchConfigId":4,"winnings":1,"loses":2}]})");
    ASSERT_TRUE(reality);
    EXPECT_EQ(reality->matchStats->at(0).loses, 2);

    EXPECT_TRUE(parseMessage<GameSessionLimitReachedNotification>(R"({"category":0,"code":11})"));

    // modifiedOn is sent as the quoted text "5" and still has to arrive as the number 5.
    const auto changeLog = parseMessage<ChangeLogNotification>(R"({"category":0,"code":12,"notifications":[{"content":"c","modifiedOn":"5"}]})");
    ASSERT_TRUE(changeLog);
    EXPECT_EQ(changeLog->notifications->at(0).modifiedOn, 5);

    const auto transaction = parseMessage<TransactionStatusNotification>(R"({"category":0,"code":13,"status":41})");
    ASSERT_TRUE(transaction);
    EXPECT_EQ(transaction->status, enums::TransactionStatus::InvalidBetLimit);

    // Here both ids are strings and stay strings, unlike the numeric matchId of a finished match.
    const auto unregistered = parseMessage<UnregisteredNotification>(R"({"category":0,"code":15,"status":0,"matchId":"17","matchConfigId":"3"})");
    ASSERT_TRUE(unregistered);
    EXPECT_EQ(unregistered->matchId, "17");
    EXPECT_EQ(unregistered->matchConfigId, "3");

    // The key "virtBalance" fills the field balance, which may go below zero.
    const auto virt = parseMessage<VirtBalanceChangedNotification>(R"({"category":0,"code":16,"status":3,"virtBalance":-20})");
    ASSERT_TRUE(virt);
    EXPECT_EQ(virt->status, Status::AccessDenied);
    EXPECT_EQ(virt->balance, -20);

    const auto declined = parseMessage<H2HChallengeDeclinedNotification>(R"({"category":0,"code":18,"status":0,"playerId":4,"matchId":5})");
    ASSERT_TRUE(declined);
    EXPECT_EQ(declined->playerId, 4);

    // Two keys differ from their fields: "n_games" fills gameCount and "n_paid" fills levelsPaid.
    // The distinct values 1 to 6 would reveal a swapped pair.
    const auto plugin = parseMessage<PluginDataChangedNotification>(
        R"({"category":0,"code":20,"gameConfigId":"p","playerId":1,"balance":2,"leid":3,"rank":4,"n_games":5,"n_paid":6})");
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->gameCount, 5);
    EXPECT_EQ(plugin->levelsPaid, 6);

    // On the wire -1 stands for Unknown, and a notification built without any JSON starts with the
    // same value.
    const auto friendRequest = parseMessage<FriendRequestReceivedNotification>(
        R"({"category":0,"code":21,"userId":8,"userName":"b","userRank":1,"userLevel":2,"userBalance":3,"requestedStatus":-1})");
    ASSERT_TRUE(friendRequest);
    EXPECT_EQ(friendRequest->requestedStatus, enums::SocialContactFriendsStatus::Unknown);
    EXPECT_EQ(FriendRequestReceivedNotification().requestedStatus, enums::SocialContactFriendsStatus::Unknown);

    EXPECT_EQ(parseMessage<MatchCanceledNotification>(R"({"category":0,"code":22,"matchId":1,"playerId":2})")->playerId, 2);

    const auto joker = parseMessage<ExtraRollJokerDataChangedNotification>(
        R"({"category":0,"code":25,"gameConfigId":"g","playerId":1,"jokerId":"j","jokerCount":2,"jokerAward":3,"gameCount":4})");
    ASSERT_TRUE(joker);
    EXPECT_EQ(joker->jokerCount, 2);
    EXPECT_EQ(joker->jokerId, "j");
    EXPECT_FALSE(log.contains("ERRO"));
}

TEST(PlatformNotificationsTest, AChallengeReadsItsRenamedKeysAndDefaultsItsOldMatch) {
    // The object is left without its closing brace so that each use can finish it: one appends
    // only "}", the other adds "oldMatchId" first.
    const std::string challenge =
        R"({"category":0,"code":17,"status":0,"matchId":5,"matchConfigId":3,"gameConfigId":"g","challenger":{"id":9,"name":"Bo"},)"
        R"("manualMatchingType":1,"synchroType":1,"asyncGameSesssionId":"async-1")";
    const auto received = parseMessage<H2HChallengeReceivedNotification>(challenge + "}");
    ASSERT_TRUE(received);
    EXPECT_EQ(received->challenger->id, 9);
    EXPECT_EQ(received->challenger->name, "Bo");
    // Both enums are sent as 1 under different keys. "synchroType" is the one that fills
    // manualSynchroType, and "asyncGameSesssionId" has to be matched with its three s's.
    EXPECT_EQ(received->manualMatchingType, enums::ManualMatchingType::Rematch);
    EXPECT_EQ(received->manualSynchroType, enums::ManualSynchroType::Async);
    EXPECT_EQ(received->asyncGameSesssionId, "async-1");
    // A challenge without "oldMatchId" is still accepted and reads as 0; the next line shows that
    // a given 44 replaces that default.
    EXPECT_EQ(received->oldMatchId, 0);
    EXPECT_EQ(parseMessage<H2HChallengeReceivedNotification>(challenge + R"(,"oldMatchId":44})")->oldMatchId, 44);

    support::LogCapture log;
    // This text has no "gameConfigId" either, yet the log is expected to name "synchroType" as the
    // value not found. The error also gives the notification's type ahead of the JSON.
    const std::string withoutSynchro =
        R"({"category":0,"code":17,"status":0,"matchId":5,"matchConfigId":3,"challenger":{"id":9},"manualMatchingType":1})";
    EXPECT_FALSE(parseMessage<H2HChallengeReceivedNotification>(withoutSynchro));
    EXPECT_TRUE(log.contains("ERRO Type: H2HChallengeReceived. JSON: "));
    EXPECT_TRUE(log.contains("Named value not found: synchroType"));
}

TEST(PlatformNotificationsTest, OptionalKeysAndAlternativeScoresKeepTheirDefaults) {
    // Only the type and "gsid" are given. The missing sender becomes 0 and the missing value an
    // empty string, without the notification being dropped.
    const auto game = parseMessage<GameNotification>(R"({"category":0,"code":23,"type":3,"gsid":"g"})");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->type, enums::TurnBasedNotificationType::Nudge);
    EXPECT_EQ(game->sender, 0);
    EXPECT_EQ(game->value, "");
    EXPECT_EQ(parseMessage<GameNotification>(R"({"category":0,"code":23,"type":0,"sender":6,"value":"v"})")->value, "v");
    EXPECT_EQ(GameNotification().type, enums::TurnBasedNotificationType::Unknown);

    // Chat messages use upper-case "MSG" and "GSID", whereas the game notification above uses
    // lower-case "gsid".
    const auto chat = parseMessage<ChatMessageNotification>(R"({"category":0,"code":24,"sender":9,"MSG":"hi","GSID":"g"})");
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->message, "hi");
    EXPECT_EQ(chat->gameSessionId, "g");

    support::LogCapture log;
    // With neither score key present the notification survives: scores is an empty list, not null,
    // and the lack is logged as an error.
    const auto noScores = parseMessage<GameSessionFinishedNotification>(R"({"category":0,"code":1,"gameSessionId":"g"})");
    ASSERT_TRUE(noScores && noScores->scores);
    EXPECT_TRUE(noScores->scores->empty());
    EXPECT_TRUE(log.contains("ERRO No scores found!"));
    // The two lists have different lengths, so the size tells which was read: 1 means "scores", 2
    // would mean "playerScores" and 3 a merge of both.
    const auto both = parseMessage<GameSessionFinishedNotification>(
        R"({"category":0,"code":1,"scores":[{"clientId":1,"score":1}],"playerScores":[{"clientId":2,"score":2},{"clientId":3,"score":3}]})");
    EXPECT_EQ(both->scores->size(), 1u) << "\"scores\" wins over \"playerScores\"";
}

TEST(PlatformNotificationsTest, AMissingRequiredNumberDropsTheNotification) {
    support::LogCapture log;
    // Examples of what drops a notification are code 16 without "virtBalance", code 13 without
    // "status" and a score entry without its "score". The last text does have its number, but type
    // 8 matches no known value, which counts as a failure too.
    for (const char* text : {R"({"category":0,"code":16,"status":0})", R"({"category":0,"code":14,"gameConfigId":"x"})",
                             R"({"category":0,"code":13})", R"({"category":0,"code":24,"msg":"hi"})",
                             R"({"category":0,"code":1,"scores":[{"clientId":1}]})", R"({"category":0,"code":23,"type":8})"}) {
        // Parsing as the common base type leaves it to the code in the text to select the concrete
        // notification.
        EXPECT_FALSE(parseMessage<packets::PlatformNotification>(text)) << text;
    }
    // The count is exact: six texts, one error line for each.
    EXPECT_EQ(log.count("ERRO Type: "), 6);
}

}  // namespace
}  // namespace nubo::core::notifications
