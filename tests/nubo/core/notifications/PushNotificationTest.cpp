/*
 * Checks how two factories turn a map of strings into a push notification. A map that doesn't ask
 * for that kind of push gives null without a log line, while one that does but holds an unreadable
 * value gives null and an error. Both kinds draw their ids from one shared counter, so the
 * expected ids depend on the order of the calls within a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "nubo/core/notifications/FriendStatusPushNotification.h"
#include "nubo/core/notifications/PlayAndWaitPushNotification.h"
#include "nubo/support/LogCapture.h"

namespace nubo::core::notifications {
namespace {

using Map = std::map<std::string, std::string>;
using enums::TurnBasedNotificationType;

class PushNotificationTest : public ::testing::Test {
protected:
    // The id counter outlives a single test, so it is reset before each one; otherwise expected
    // ids such as 1 and 2 would depend on which tests ran earlier.
    void SetUp() override { PushNotification::resetForTests(); }
    support::LogCapture log;
};

TEST_F(PushNotificationTest, AFriendStatusPushCarriesItsInvitation) {
    const Map map{{"Invitation", "12345"}};
    const auto push = FriendStatusPushNotification::createFromMap(&map);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->invitation, 12345);
    EXPECT_EQ(push->type, PushNotification::Type::FRIEND_STATUS);
    EXPECT_EQ(push->id, 1);

    const Map other{{"Other", "1"}};
    const Map empty;
    // The text starts with digits, but the whole of it has to be a number, so "12x" is refused
    // instead of read as 12.
    const Map bad{{"Invitation", "12x"}};
    EXPECT_EQ(FriendStatusPushNotification::createFromMap(nullptr), nullptr);
    EXPECT_EQ(FriendStatusPushNotification::createFromMap(&empty), nullptr);
    EXPECT_EQ(FriendStatusPushNotification::createFromMap(&other), nullptr);
    // This check has to come before the bad map is tried, as it shows that null, empty and
    // unrelated maps are passed over silently.
    EXPECT_FALSE(log.contains("ERRO"));
    EXPECT_EQ(FriendStatusPushNotification::createFromMap(&bad), nullptr);
    EXPECT_EQ(log.count("ERRO FriendStatusPushNotification"), 1);

    const Map next{{"Invitation", "-1"}};
    EXPECT_EQ(FriendStatusPushNotification::createFromMap(&next)->id, 2) << "a failed invitation takes no id";
}

TEST_F(PushNotificationTest, APlayAndWaitPushNeedsATurnBasedFlagAndAType) {
    // An expected type of std::nullopt means that no push is made.
    struct Case {
        Map map;
        std::optional<TurnBasedNotificationType> type;
    };
    // The flag counts as set for "1" or for "true" in any mix of cases, but not for "yes". An
    // empty "Type" is treated like a missing one, while "-1" does give a push, of type Unknown.
    const Case cases[] = {
        {{{"TurnBased", "1"}, {"Type", "3"}}, TurnBasedNotificationType::Nudge},
        {{{"TurnBased", "TRUE"}, {"Type", "3"}}, TurnBasedNotificationType::Nudge},
        {{{"TurnBased", "tRuE"}, {"Type", "-1"}}, TurnBasedNotificationType::Unknown},
        {{{"TurnBased", "0"}, {"Type", "3"}}, std::nullopt},
        {{{"TurnBased", "yes"}, {"Type", "3"}}, std::nullopt},
        {{{"TurnBased", "false"}, {"Type", "3"}}, std::nullopt},
        {{{"Type", "3"}}, std::nullopt},
        {{{"TurnBased", "1"}, {"Type", ""}}, std::nullopt},
        {{{"TurnBased", "1"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto push = PlayAndWaitPushNotification::createFromMap(&c.map);
        EXPECT_EQ(push ? push->turnBasedNotificationType : std::nullopt, c.type) << ::testing::PrintToString(c.map);
    }
    EXPECT_FALSE(log.contains("ERRO"));
}

TEST_F(PushNotificationTest, APlayAndWaitPushTakesSenderAndSessionWhenGiven) {
    // Type "0" is a real value, PickScore, and must not be mistaken for an absent type.
    const Map full{{"TurnBased", "1"}, {"Type", "0"}, {"SenderID", "77"}, {"SessionID", "gs-1"}};
    const auto push = PlayAndWaitPushNotification::createFromMap(&full);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->turnBasedNotificationType, TurnBasedNotificationType::PickScore);
    EXPECT_EQ(push->senderId, 77);
    EXPECT_EQ(push->gameSessionId, "gs-1");
    EXPECT_EQ(push->type, PushNotification::Type::PLAY_AND_WAIT);

    // Empty strings count as not given, so the sender stays 0 and the session stays unset, with no
    // failed number parse.
    const Map blank{{"TurnBased", "1"}, {"Type", "1"}, {"SenderID", ""}, {"SessionID", ""}};
    const auto bare = PlayAndWaitPushNotification::createFromMap(&blank);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->senderId, 0);
    EXPECT_EQ(bare->gameSessionId, std::nullopt);
}

TEST_F(PushNotificationTest, AnUnreadablePlayAndWaitPushIsLoggedAndLosesItsId) {
    const Map unknownType{{"TurnBased", "1"}, {"Type", "8"}};
    const Map badSender{{"TurnBased", "1"}, {"Type", "1"}, {"SenderID", "x"}};
    const Map good{{"TurnBased", "1"}, {"Type", "1"}};
    EXPECT_EQ(PlayAndWaitPushNotification::createFromMap(&unknownType), nullptr);
    EXPECT_EQ(PlayAndWaitPushNotification::createFromMap(&badSender), nullptr);
    EXPECT_EQ(log.count("ERRO PlayAndWaitPushNotification"), 2);
    const Map invitation{{"Invitation", "5"}};
    // The two failed pushes used up ids 1 and 2, so this one gets 3 and the next 4. A failed
    // invitation, in contrast, uses none.
    EXPECT_EQ(FriendStatusPushNotification::createFromMap(&invitation)->id, 3) << "ids are shared by both kinds; two were lost";
    EXPECT_EQ(PlayAndWaitPushNotification::createFromMap(&good)->id, 4);
}

}  // namespace
}  // namespace nubo::core::notifications
