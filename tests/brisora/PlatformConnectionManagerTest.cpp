/*
 * Drives the connection manager singleton against the platform server and back office of an
 * OnlineTestBed and checks what goes over the wire, which events come out and what happens to the
 * stored credentials. Most tests begin with signIn(), which uses up the first platform frame, so
 * later requests are read from frame 2 on. Work is done frame by frame: framesUntil() runs the
 * application until a condition holds, and platformFrame(n) gives the nth frame the platform
 * received. RecordedEvents gathers the events that incoming messages turn into.
 */
#include "brisora/PlatformConnectionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brisora/Authenticator.h"
#include "brisora/BuddyManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/User.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordedEvents.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/enums/ChallengeAnswer.h"
#include "nubo/core/enums/SocialContactFriendsStatus.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/general/PingRequest.h"

namespace brisora {
namespace {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::enums::TokenProvider;
using testsupport::OnlineTestBed;
using testsupport::RecordedEvents;
using Manager = PlatformConnectionManager;

class PlatformConnectionManagerTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the authenticator is reset
    // while the test bed and the event recorder still exist.
    ~PlatformConnectionManagerTest() override { Authenticator::resetForTests(); }

    Manager& manager() { return Manager::getInstance(); }
    // Starts with stored credentials and answers the sign-in as player 42.
    void signIn() {
        // The credentials must be stored before start(). With an empty token the manager would
        // first fetch a guest account from the back office, and tests that count back office
        // requests would see one more.
        Settings::saveCredentials("stored-token", TokenProvider::Default);
        manager().start();
        // Waits for the sign-in request, since the answer below makes sense only once the manager
        // has asked.
        ASSERT_FALSE(online.platformFrame(1).empty());
        ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(42, "plexa-42")));
        // The answer is handled while frames run, so the state has to be awaited and cannot be
        // read right after sendFrame().
        ASSERT_TRUE(online.framesUntil([&] {
            return manager().getConnectionState()->getState() == PlatformConnectionState::State::Authenticated;
        }));
    }

    OnlineTestBed online{testsupport::PackagedFiles{
        {"i18n/translations_en.properties", "BUDDY_INVITATION_SENT=Invitation sent\nGENERAL_ERROR=Error\n"}}};
    // Declared after the bed, so it is created once the bed is up and destroyed before the bed
    // goes down.
    RecordedEvents events;
};

TEST_F(PlatformConnectionManagerTest, AStoppedManagerSendsNothingAndChangesNothing) {
    Manager::dispose();
    // The second call finds nothing left to dispose of and must do no harm.
    Manager::dispose();
    Settings::saveCredentials("kept", TokenProvider::Facebook);
    // Each sender fetches the instance again when it is called. All of them must return false, and
    // each logs one line, so the count of 5 below has to follow the length of this list.
    const std::vector<std::function<bool()>> senders = {
        [] { return Manager::getInstance().sendJoinGameRequest(std::nullopt); },
        [] { return Manager::getInstance().sendGetPlatformBuddiesRequest(); },
        [] { return Manager::getInstance().sendAsyncActiveMatchesRequest(); },
        [] { return Manager::getInstance().sendPingRequest(); },
        [] { return Manager::getInstance().sendAsyncHideRequestsRequest("g"); },
    };
    for (const auto& send : senders) EXPECT_FALSE(send());
    EXPECT_EQ(online.bed().log().count("INFO PCM. sendRequest. no connection"), 5);
    EXPECT_EQ(manager().getConnectionState(), nullptr);
    manager().logout();
    manager().pause();
    manager().resume();
    manager().resetConnection(true);
    // On a stopped manager logout() leaves the credentials alone. With a running one it clears
    // them, as the logout test below shows.
    EXPECT_EQ(Settings::authToken, "kept");
    // Stored credentials together with resume() and resetConnection(true) are still not enough to
    // open a connection; only start() does that.
    EXPECT_EQ(online.platform().connections(), 0);

    // A manager that was started and then stopped must behave like one that never ran: no state
    // object, and senders that refuse.
    manager().start();
    manager().stop();
    EXPECT_EQ(manager().getConnectionState(), nullptr);
    EXPECT_FALSE(manager().sendGetLocalesRequest());
}

TEST_F(PlatformConnectionManagerTest, StartingAgainStopsTheOldChannelFirst) {
    manager().start();
    const std::shared_ptr<PlatformConnectionState> first = manager().getConnectionState();
    // Waits until the first channel has really connected, so that the second start() has a live
    // connection to close.
    ASSERT_TRUE(online.framesUntil([&] { return online.platform().connections() == 1; }));
    // Without this check the log line expected after the second start() could have come from the
    // first one.
    EXPECT_FALSE(online.bed().log().contains("INFO Stopping"));
    manager().start();
    EXPECT_TRUE(online.bed().log().contains("INFO Stopping"));
    const std::shared_ptr<PlatformConnectionState> second = manager().getConnectionState();
    EXPECT_NE(first, second) << "a new channel comes with a new authenticator";
    EXPECT_EQ(second->toString(), "PlatformConnectionState[state=Waiting,waitingState=WaitingConnection,errorState=NoError");
    EXPECT_FALSE(online.platformFrame(1).empty()) << "the new channel signs in";
    // Exactly one sign-in frame arrives although two channels were started. If the first one were
    // still alive, its own sign-in could make this 2.
    EXPECT_EQ(online.platform().received().size(), 1u) << "the old channel is gone";
}

// Sends each request once after a sign-in as player 42, then parses the JSON that reached the
// platform and checks the fields the sender had to fill in by itself or from its arguments.
TEST_F(PlatformConnectionManagerTest, SendersFillTheirRequests) {
    signIn();
    const std::string config = Zindo::getGameConfigId();
    struct Case {
        std::function<bool()> send;
        std::function<void(const doz::utils::JsonValue&)> check;
    };
    const Case cases[] = {
        {[] { return Manager::getInstance().sendGetPlatformBuddiesRequest(); },
         [&](const doz::utils::JsonValue& v) {
             // The fallback values here differ from the expected ones (0 against 17, true against
             // false), so a field missing from the frame fails the check instead of passing by
             // default.
             EXPECT_EQ(v.getInt("code", 0), 17);
             EXPECT_FALSE(v.getBoolean("onlineOnly", true));
             EXPECT_EQ(v.getString("gameConfigId", ""), config);
         }},
        {[] { return Manager::getInstance().sendAsyncActiveMatchesRequest(); },
         [](const doz::utils::JsonValue& v) { EXPECT_FALSE(v.has("gameSessionId")); }},
        {[] { return Manager::getInstance().sendAsyncActiveMatchesRequest("G1"); },
         [](const doz::utils::JsonValue& v) { EXPECT_EQ(v.getString("gameSessionId", ""), "G1"); }},
        {[] { return Manager::getInstance().sendGetPlayerRankRequest(); },
         [](const doz::utils::JsonValue& v) {
             const doz::utils::JsonValue* ids = v.get("playerIds");
             ASSERT_NE(ids, nullptr);
             // The caller names no player, so the sender puts in the signed-in user's own id, the
             // 42 from signIn().
             ASSERT_EQ(ids->size(), 1);
             EXPECT_EQ(ids->get(0)->asLong(), 42);
         }},
        {[] { return Manager::getInstance().sendAsyncHideRequestsRequest("G2"); },
         [](const doz::utils::JsonValue& v) {
             const doz::utils::JsonValue* sessions = v.get("gameSessions");
             ASSERT_NE(sessions, nullptr);
             ASSERT_EQ(sessions->size(), 1);
             EXPECT_EQ(sessions->get(0)->asString(), "G2");
         }},
        {[] {
             return Manager::getInstance().sendUpdateFriendsStatusRequest(
                 77, nubo::core::enums::SocialContactFriendsStatus::Accept);
         },
         [](const doz::utils::JsonValue& v) {
             EXPECT_EQ(v.getLong("userFriendID", 0), 77);
             // Accept travels as 1. The fallback of -9 keeps a missing status apart from a real
             // one, including the 0 that stands for a new request.
             EXPECT_EQ(v.getInt("status", -9), 1);
         }},
        {[] { return Manager::getInstance().sendPingRequest(); },
         [](const doz::utils::JsonValue& v) { EXPECT_GT(v.getLong("ts", 0), 1600000000000); }},
        {[] { return Manager::getInstance().sendAsyncNudgeClientRequest("G3", 9); },
         [](const doz::utils::JsonValue& v) { EXPECT_EQ(v.getString("gameSessionId", ""), "G3"); }},
        {[] { return Manager::getInstance().sendH2HChallengeAnswerRequest(5, nubo::core::enums::ChallengeAnswer::Accept); },
         [](const doz::utils::JsonValue& v) { EXPECT_EQ(v.getLong("matchId", 0), 5); }},
    };
    // Frame 1 was the sign-in, so the first case reads frame 2 and the ninth reads frame 10. This
    // works only while nothing else is sent in between; an extra automatic request would shift
    // every later case.
    size_t frames = 1;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.send());
        const std::string frame = online.platformFrame(++frames);
        // Adds the raw frame to each failure message, including failures raised inside the check
        // function.
        SCOPED_TRACE(frame);
        const auto value = doz::utils::JsonReader().parse(frame);
        ASSERT_NE(value, nullptr);
        c.check(*value);
    }
}

TEST_F(PlatformConnectionManagerTest, EveryMessageBecomesAnEventAndTheSignInAnswerReachesTheAuthenticatorFirst) {
    signIn();
    // One more frame after the state change, so that events of the sign-in still under way are
    // recorded before the comparison.
    online.bed().frame(0);
    // The order is the point: the user changes come before the response event, so a listener to
    // that event already finds the signed-in user.
    EXPECT_EQ(events.withoutStates(),
              (std::vector<std::string>{"UserChange", "UserDataChange", "PlatformGeneralResponse AuthenticationResponse"}));
    events.clear();
    // Category 1 becomes a general response and category 0 a notification. Category 2 is split
    // further by its code: 1 gives a match response and 2 a knockout response.
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":1,"code":28,"status":0,"ts":1})"));
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":0,"code":24,"sender":9,"msg":"hi","gsid":"g"})"));
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":2,"code":1,"status":2,"request":4})"));
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":2,"code":2,"status":0,"request":1,"tournamentConfigs":[]})"));
    // Unlike withoutStates(), this list also holds state events, so the test relies on the
    // connection state not changing while the four messages arrive.
    ASSERT_TRUE(online.framesUntil([&] { return events.names.size() == 4; })) << ::testing::PrintToString(events.names);
    EXPECT_EQ(events.names,
              (std::vector<std::string>{"PlatformGeneralResponse PingResponse", "PlatformNotification ChatMessageNotification",
                                        "PlatformMatchResponse MatchJoinResponse",
                                        "PlatformKnockoutResponse AvailableTournamentsResponse"}));
}

TEST_F(PlatformConnectionManagerTest, ABuddyInvitationThatGoesOutSaysSo) {
    signIn();
    EXPECT_TRUE(BuddyManager::getInstance().addBuddy(5));
    // Checked before any further frame is run, so the popup follows from the request being sent
    // and not from an answer of the platform.
    EXPECT_EQ(Zindo::getInterfaceRequests(), std::vector<std::string>{"MessagePopup: Invitation sent"});
    const auto value = doz::utils::JsonReader().parse(online.platformFrame(2));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getLong("userFriendID", 0), 5);
    EXPECT_EQ(value->getInt("status", -9), 0) << "Requested";
}

TEST_F(PlatformConnectionManagerTest, LeavingAuthenticatedDropsTheUserAndTheBuddies) {
    signIn();
    // One buddy is enough to make the empty list at the end meaningful.
    BuddyManager::getInstance().setBuddies(BuddyManager::Buddies(1));
    EXPECT_TRUE(Zindo::getUser()->isAuthenticated);
    online.platform().dropConnections();
    // The manager learns of the lost link only while frames run. The buddies are then checked
    // without further waiting, so they must be dropped by the time the user is.
    ASSERT_TRUE(online.framesUntil([&] { return !Zindo::getUser()->isAuthenticated; }));
    EXPECT_EQ(Zindo::getUser()->id, 0);
    EXPECT_TRUE(BuddyManager::getInstance().getBuddies().empty());
}

TEST_F(PlatformConnectionManagerTest, LogoutForgetsTheCredentialsAndMakesAGuestAccount) {
    signIn();
    manager().logout();
    // The token is gone as soon as logout() returns, before any frame runs. The wait for frame 2
    // below then gives the manager time to fetch a guest account and sign in with it.
    EXPECT_EQ(Settings::authToken, "");
    EXPECT_FALSE(online.platformFrame(2).empty());
    // Signing in with the stored token needed no back office request, so the only one is for the
    // new guest account.
    EXPECT_EQ(online.backoffice().requests().size(), 1u);
    EXPECT_EQ(Settings::authToken, "guest-plexa-token");
}

}  // namespace
}  // namespace brisora
