/*
 * Checks how the buddy list and the request list are replaced, searched and counted, which account
 * types may start buddy actions, and what a failed action leaves behind. The fixture builds the
 * test bed before the event recorder, and the tests work on the shared manager through a
 * reference. List queries answer right after a setter, without a frame, while the recorded event
 * names are read after bed.frame(0) has run.
 */
#include "brisora/BuddyManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/User.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameTestBed.h"
#include "brisora/support/RecordedEvents.h"

namespace brisora {
namespace {

using global::Zindo;
using nubo::core::common::BuddyInfoEx;
using testsupport::GameTestBed;
using testsupport::RecordedEvents;

BuddyInfoEx buddy(int64_t clid, bool online, const std::string& name = "b") {
    BuddyInfoEx info;
    info.clid = clid;
    info.online = online;
    info.userName = name;
    return info;
}

class BuddyManagerTest : public ::testing::Test {
protected:
    // The error popup takes its text from GENERAL_ERROR, so "Error" here must match the popup
    // expected in the test of failing actions.
    GameTestBed bed{testsupport::PackagedFiles{
        {"i18n/translations_en.properties", "BUDDY_INVITATION_SENT=Invitation sent\nGENERAL_ERROR=Error\n"}}};
    RecordedEvents events;
    BuddyManager& buddies = BuddyManager::getInstance();
};

TEST_F(BuddyManagerTest, ListsAreReplacedWholeAndAnsweredFrom) {
    EXPECT_EQ(buddies.getBuddy(7), std::nullopt) << "an empty list";
    // Id 7 is given twice on purpose: both entries stay in the list, so the count is 3, while the
    // lookup stops at "ann". One buddy is online, since 8 and the second 7 are not.
    buddies.setBuddies(BuddyManager::Buddies{buddy(7, true, "ann"), buddy(8, false), buddy(7, false, "second")});
    buddies.setBuddyRequests(BuddyManager::Buddies{buddy(9, false)});
    EXPECT_EQ(buddies.getBuddy(7)->userName, "ann") << "the first with the id";
    EXPECT_EQ(buddies.getBuddy(9), std::nullopt);
    EXPECT_EQ(buddies.getBuddyCount(false), 3);
    EXPECT_EQ(buddies.getOnlineBuddyCount(), 1);
    EXPECT_TRUE(buddies.isBuddy(8));
    // A pending request does not make a buddy: 9 is found among the requests and nowhere else.
    EXPECT_FALSE(buddies.isBuddy(9));
    EXPECT_TRUE(buddies.hasPendingRequest(9));
    EXPECT_FALSE(BuddyManager::containsPlayerId(nullptr, 7));
    bed.frame(0);
    EXPECT_EQ(events.names, (std::vector<std::string>{"BuddyListChanged", "BuddyRequestsChanged"}));

    buddies.setBuddies(std::nullopt);
    EXPECT_TRUE(buddies.getBuddies().empty());
    bed.frame(0);
    // Drops the names recorded so far. The buddy list is empty by now but request 9 is still held,
    // so clear() has one list to announce.
    events.clear();
    buddies.clear();
    bed.frame(0);
    EXPECT_EQ(events.names, std::vector<std::string>{"BuddyRequestsChanged"}) << "only the list that was not empty";
    buddies.clear();
    bed.frame(0);
    EXPECT_EQ(events.names.size(), 1u) << "clearing empty lists publishes nothing";
}

TEST_F(BuddyManagerTest, OnlyAccountsThatAreNeitherUnknownNorGuestsMayStartBuddyActions) {
    for (const auto& [type, allowed] : {std::pair{User::Type::Unknown, false}, std::pair{User::Type::Guest, false},
                                        std::pair{User::Type::Plexa, true}, std::pair{User::Type::Facebook, true}}) {
        auto user = std::make_shared<User>();
        user->type = type;
        // The check takes no argument and judges the current user, so a user of the wanted type is
        // installed before each call.
        Zindo::setUser(user);
        EXPECT_EQ(BuddyManager::canInitiateBuddyAction(), allowed) << doz::utils::enumName(type);
    }
}

TEST_F(BuddyManagerTest, ActionsWithoutAConnectionFailShowTheErrorAndChangeNoList) {
    buddies.setBuddies(BuddyManager::Buddies{buddy(7, true)});
    EXPECT_FALSE(buddies.addBuddy(5));
    EXPECT_FALSE(buddies.removeBuddy(7));
    EXPECT_FALSE(buddies.acceptBuddy(5));
    EXPECT_FALSE(buddies.declineBuddy(5));
    EXPECT_FALSE(buddies.ignoreBuddy(5));
    // Five failing actions leave five log lines but a single popup request, and the one buddy set
    // above is still there, even after removeBuddy(7).
    EXPECT_EQ(Zindo::getInterfaceRequests(), std::vector<std::string>{"MessagePopup: Error\n\nCode: 15"});
    EXPECT_EQ(bed.log().count("INFO PCM. sendRequest. no connection"), 5);
    EXPECT_EQ(buddies.getBuddyCount(false), 1);
}

}  // namespace
}  // namespace brisora
