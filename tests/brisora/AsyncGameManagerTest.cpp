/*
 * Exercises the manager of play-and-wait matches: its lists of active matches and of incoming and
 * outgoing requests, and what notifications, server responses and hide requests do to them. The
 * manager is a singleton, so a test sets the lists first, triggers one action and then looks at
 * the lists, the published events, the log, the interface requests or the frames sent to a test
 * platform server. Published events show up only after deliver(), and frames are read strictly in
 * sequence through a running counter. Tests that expect frames have to sign in first.
 */
#include "brisora/AsyncGameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/Authenticator.h"
#include "brisora/Brisora.h"
#include "brisora/BuddyManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordedEvents.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/enums/ManualSynchroType.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/notifications/GameNotification.h"
#include "nubo/core/tournament/AsyncHideRequestsResponse.h"
#include "nubo/core/tournament/MatchRegisterResponse.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace brisora {
namespace {

using global::Zindo;
using nubo::core::enums::AsyncGameStatus;
using nubo::core::enums::Status;
using nubo::core::enums::TurnBasedNotificationType;
using testsupport::OnlineTestBed;
using testsupport::RecordedEvents;
using Game = AsyncGameManager::Game;

Game match(const std::string& gsid, std::vector<std::pair<int64_t, std::string>> players = {}) {
    Game game;
    game.gameSessionId = gsid;
    // Creates the optional player list even when no players are given, so a match from this helper
    // has an empty list rather than none.
    game.players.emplace();
    for (const auto& [clid, name] : players) {
        game.players->emplace_back();
        game.players->back().clid = clid;
        game.players->back().name = name;
    }
    return game;
}

// Builds both request lists from session ids alone. Outgoing entries start as Wait, so that a
// later change to Accepted or Rejected is visible.
AsyncGameManager::ClientRequests requests(std::vector<std::string> incoming, std::vector<std::string> outgoing) {
    AsyncGameManager::ClientRequests made;
    for (const std::string& gsid : incoming) made.incoming->emplace_back().gsid = gsid;
    for (const std::string& gsid : outgoing) {
        made.outgoing->emplace_back().gsid = gsid;
        made.outgoing->back().status = AsyncGameStatus::Wait;
    }
    return made;
}

// Sender and value matter to some types only: the tests give a sender with Nudge and a value with
// TimeLeft, and leave both at their defaults elsewhere.
nubo::core::notifications::GameNotification notification(TurnBasedNotificationType type, const std::string& gsid,
                                                         int64_t sender = 0, const std::string& value = "") {
    nubo::core::notifications::GameNotification made;
    made.type = type;
    made.gsid = gsid;
    made.sender = sender;
    made.value = value;
    return made;
}

class AsyncGameManagerTest : public ::testing::Test {
protected:
    // Signing in leaves static state in Authenticator. The destructor body runs before the members
    // are destroyed, so the reset happens while the test bed still exists.
    ~AsyncGameManagerTest() override { Authenticator::resetForTests(); }

    // Signs in on the test platform server as player 42; its frames so far are counted.
    void signIn() {
        // With stored credentials the manager signs in directly, so the sign-in request is the
        // first frame the platform server receives.
        gamesettings::Settings::saveCredentials("stored-token", nubo::core::enums::TokenProvider::Default);
        PlatformConnectionManager::getInstance().start();
        ASSERT_FALSE(online.platformFrame(1).empty());
        ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(42, "plexa-42")));
        ASSERT_TRUE(online.framesUntil([&] {
            return PlatformConnectionManager::getInstance().getConnectionState()->getState() ==
                   PlatformConnectionState::State::Authenticated;
        }));
        // Frame 1 was the sign-in request, so the first nextFrame() after this reads frame 2.
        frames = 1;
    }
    // The next frame the platform server receives, as JSON.
    std::unique_ptr<doz::utils::JsonValue> nextFrame() { return doz::utils::JsonReader().parse(online.platformFrame(++frames)); }
    // Delivers the events published so far.
    void deliver() {
        online.bed().frame(0);
        online.bed().frame(0);
    }

    // Supplies the texts behind the expected popups: a value of 5 turns "{0} minutes left" into "5
    // minutes left".
    OnlineTestBed online{testsupport::PackagedFiles{
        {"i18n/translations_en.properties",
         "PAW_X_MINUTES_LEFT_TO_PICK={0} minutes left\nPAW_NUDGED_BY_X=Nudged by {0}\nGENERAL_ERROR=Error\n"}}};
    RecordedEvents events;
    // Members are initialised in the order of declaration, so the test bed is up before the event
    // recorder and before the manager is first asked for.
    AsyncGameManager& manager = AsyncGameManager::getInstance();
    size_t frames = 0;
};

TEST_F(AsyncGameManagerTest, SessionsAreMatchedIgnoringCaseAndAMatchReplacesItsRequests) {
    const std::vector<Game> games{match("ABC"), match("def")};
    manager.setActiveMatches(&games);
    // The ids differ from the match "ABC" in case alone, while "x" and "y" belong to no match and
    // must survive the replacement below.
    const auto pending = requests({"abc", "x"}, {"Abc", "y"});
    manager.setClientRequests(&pending);
    EXPECT_EQ(manager.getActiveMatches("abc").size(), 1u);
    EXPECT_EQ(manager.getIncomingRequests("ABC").size(), 1u);
    EXPECT_EQ(manager.getOutgoingRequests("aBc").size(), 1u);
    deliver();
    EXPECT_EQ(events.names, (std::vector<std::string>{"AsyncActiveMatchesChanged", "AsyncClientRequestsChanged"}));

    events.clear();
    // "abc" takes out "ABC" and goes to the end, so the matches change from [ABC, def] to [def,
    // abc]. Both requests for that session are dropped as well, leaving "x" and "y".
    const Game replaced = match("abc", {{1, "new"}});
    manager.setActiveMatch(&replaced);
    ASSERT_EQ(manager.getActiveMatches().size(), 2u);
    EXPECT_EQ(manager.getActiveMatches().back().players->at(0).name, "new") << "appended last";
    EXPECT_EQ(manager.getIncomingRequests().size(), 1u);
    EXPECT_EQ(manager.getOutgoingRequests().size(), 1u);
    // Null is ignored: the match count stays and no further event is published. Both events in the
    // next check come from the replacement, requests first and matches second.
    manager.setActiveMatch(nullptr);
    deliver();
    EXPECT_EQ(events.names, (std::vector<std::string>{"AsyncClientRequestsChanged", "AsyncActiveMatchesChanged"}));
}

TEST_F(AsyncGameManagerTest, SettingItsOwnListsChangesNothingAndClearingEmptyListsPublishesNothing) {
    manager.clear();
    // The manager is handed the address of its own list. It has to notice this and do nothing,
    // since emptying the target before copying would also empty the source.
    manager.setActiveMatches(&manager.getActiveMatches());
    manager.setClientRequests(&manager.getClientRequests());
    deliver();
    EXPECT_TRUE(events.names.empty());
    manager.setActiveMatches(nullptr);
    manager.setClientRequests(nullptr);
    deliver();
    EXPECT_EQ(events.names.size(), 2u) << "null replaces with nothing, and is announced";
    const std::vector<Game> games{match("a")};
    manager.setActiveMatches(&games);
    // Delivers the event of the setter and then forgets it, so the last check sees the events of
    // clear() alone. The request lists are empty at that point, which is why only the matches are
    // announced.
    deliver();
    events.clear();
    manager.clear();
    deliver();
    EXPECT_EQ(events.names, std::vector<std::string>{"AsyncActiveMatchesChanged"});
}

TEST_F(AsyncGameManagerTest, RequestsAreAddedOnceAndRemovedBySession) {
    AsyncGameManager::IncomingRequest request;
    request.gsid = "g1";
    manager.addClientRequest(&request);
    // The pointer refers to an element inside the manager's own list. The session is already
    // present, so nothing is appended; appending could move the list's storage while the argument
    // still points into it.
    manager.addClientRequest(&manager.getIncomingRequests().front());
    manager.addClientRequest(nullptr);
    EXPECT_EQ(manager.getIncomingRequests().size(), 1u);
    const auto pending = requests({}, {"out"});
    // Replaces both lists at once, so the incoming "g1" from above goes away too.
    manager.setClientRequests(&pending);
    // The first call removes "out" despite the different case. The second finds nothing and logs
    // the warning, and an absent id is accepted as well.
    manager.removeOutgoingRequest(std::string("OUT"));
    manager.removeOutgoingRequest(std::string("OUT"));
    manager.removeOutgoingRequest(std::nullopt);
    EXPECT_TRUE(manager.getOutgoingRequests().empty());
    EXPECT_TRUE(online.bed().log().contains("WARN No outgoing requests found for gsid: OUT"));
    manager.removeGame("none");
    EXPECT_TRUE(online.bed().log().contains("WARN No match found for gsid: none"));
}

TEST_F(AsyncGameManagerTest, TurnNotificationsPatchTheListsAndShowWhatHappened) {
    signIn();
    // Player 42 is the one signIn() signed in, and 7 is the opponent whose name the nudge popup
    // has to show.
    const std::vector<Game> games{match("m1", {{7, "Ann"}, {42, "Me"}})};
    manager.setActiveMatches(&games);
    const auto pending = requests({"in"}, {"out"});
    manager.setClientRequests(&pending);

    // A picked score makes the manager ask the platform for that match; the frame carries its
    // session id.
    manager.handleNotification(notification(TurnBasedNotificationType::PickScore, "m1"));
    EXPECT_EQ(nextFrame()->getString("gameSessionId", ""), "m1");
    manager.handleNotification(notification(TurnBasedNotificationType::TimeLeft, "m1", 0, "5"));
    // Sender 7 is looked up among the players of the match and becomes "Ann". The two nudges after
    // it show no popup: 99 is not a player of m1, and the session "nothing" is unknown, which is
    // logged.
    manager.handleNotification(notification(TurnBasedNotificationType::Nudge, "M1", 7));
    manager.handleNotification(notification(TurnBasedNotificationType::Nudge, "m1", 99));
    manager.handleNotification(notification(TurnBasedNotificationType::Nudge, "nothing", 7));
    EXPECT_EQ(Zindo::getInterfaceRequests(),
              (std::vector<std::string>{"Sound: AsyncNotification", "MessagePopup: 5 minutes left", "MessagePopup: Nudged by Ann"}));
    EXPECT_TRUE(online.bed().log().contains("WARN No match found for gsid: nothing"));

    // Finds the stored "out", marks it and asks for the match. The frame carries the id as the
    // notification spelled it, "OUT".
    manager.handleNotification(notification(TurnBasedNotificationType::ChallengeAccepted, "OUT"));
    EXPECT_EQ(manager.getOutgoingRequests()[0].status, AsyncGameStatus::Accepted);
    EXPECT_EQ(nextFrame()->getString("gameSessionId", ""), "OUT");
    // A declined request stays in the list as Rejected, so the player can see the outcome; a
    // cancelled one, further down, is removed.
    manager.handleNotification(notification(TurnBasedNotificationType::ChallengeDeclined, "out"));
    EXPECT_EQ(manager.getOutgoingRequests()[0].status, AsyncGameStatus::Rejected);
    manager.handleNotification(notification(TurnBasedNotificationType::ChallengeDeclined, "gone"));
    EXPECT_TRUE(online.bed().log().contains("WARN GSID: gone. Status: Rejected. Not found!"));
    manager.handleNotification(notification(TurnBasedNotificationType::MatchCanceled, "in"));
    EXPECT_TRUE(manager.getIncomingRequests().empty());
    manager.handleNotification(notification(TurnBasedNotificationType::MatchCanceled, "in"));
    EXPECT_TRUE(online.bed().log().contains("WARN No request found for GSID: in"));
    manager.handleNotification(notification(TurnBasedNotificationType::SendRequest, "x"));
    EXPECT_TRUE(online.bed().log().contains("WARN Unhandled GameNotification: SendRequest"));
    manager.handleNotification(notification(TurnBasedNotificationType::GameEnd, "m1"));
    // Reads the frame right after the one for "OUT". The notifications in between must therefore
    // not have sent anything.
    EXPECT_EQ(nextFrame()->getString("gameSessionId", ""), "m1");
}

TEST_F(AsyncGameManagerTest, HidingDropsTheEntriesOnlyOnceTheChannelTookTheRequest) {
    const std::vector<Game> games{match("g")};
    manager.setActiveMatches(&games);
    manager.hideClientRequest("unknown");
    EXPECT_TRUE(online.bed().log().contains("WARN No requests found for gsid: unknown"));
    // Nobody is signed in yet, so the request cannot be sent. The entry has to stay, or the list
    // would lose a match the platform was never told to hide.
    manager.hideClientRequest("g");
    EXPECT_TRUE(online.bed().log().contains("WARN Hide request failed for gsid: g"));
    EXPECT_EQ(manager.getActiveMatches().size(), 1u) << "refused: nothing removed";

    signIn();
    // Now the request goes out and the match is dropped at once, before the platform has answered.
    // The session is found regardless of case, and the frame carries "G" as passed in.
    manager.hideClientRequest("G");
    EXPECT_TRUE(manager.getActiveMatches().empty());
    const auto hide = nextFrame();
    EXPECT_EQ(hide->getInt("request", 0), 8);
    EXPECT_EQ(hide->get("gameSessions")->get(0)->asString(), "G");

    // The platform refused: the application asks for fresh lists, so what was dropped comes back.
    Brisora game(Zindo::getPlatformHelper());
    nubo::core::tournament::AsyncHideRequestsResponse refused;
    refused.status = Status::Error;
    // A refusal means the entry was dropped too early. Nothing is restored locally; the lists are
    // fetched anew, first the requests (7) and then the matches (6).
    game.handlePlatformMatchResponse(refused);
    EXPECT_EQ(nextFrame()->getInt("request", 0), 7) << "the client requests";
    EXPECT_EQ(nextFrame()->getInt("request", 0), 6) << "the active matches";
    EXPECT_TRUE(online.bed().log().contains("ERRO AsyncHideRequestsResponse. Status: Error"));
    nubo::core::tournament::AsyncHideRequestsResponse accepted;
    game.handlePlatformMatchResponse(accepted);
    // Lets half a second pass so that a wrongly sent frame would have time to arrive. After an
    // accepted hide no refresh is expected.
    online.bed().frame(0.5f);
    EXPECT_EQ(online.platform().received().size(), frames);
}

TEST_F(AsyncGameManagerTest, AnUnaffordableChallengeShowsAsARejectedRequest) {
    signIn();
    // Links configuration 4 to level 40. The response names the configuration alone, so the level
    // of the rejected entry has to be looked up here.
    std::vector<nubo::zindo::common::MatchConfig> configs(1);
    configs[0].mcid = 4;
    configs[0].leid = 40;
    Zindo::setH2HConfigs(configs);
    nubo::core::common::BuddyInfoEx buddy;
    buddy.clid = 77;
    buddy.userName = "Bo";
    buddy.rank = 3;
    BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{buddy});

    nubo::core::tournament::MatchRegisterResponse response;
    response.synchroType = nubo::core::enums::ManualSynchroType::Async;
    // The platform refused the challenge, so its lists will not contain it. The manager builds the
    // entry itself, taking name and rank from the buddy list, level from the configuration and
    // match id from the response.
    response.status = Status::NoCredits;
    response.mcid = 4;
    response.maid = 555;
    response.challengedPlayerId = 77;
    manager.handleResponse(response);
    ASSERT_EQ(manager.getOutgoingRequests().size(), 1u);
    // A reference into the manager's list, valid only while that list is left alone; all its
    // checks come before the next handleResponse().
    const AsyncGameManager::OutgoingRequest& rejected = manager.getOutgoingRequests()[0];
    EXPECT_EQ(rejected.status, AsyncGameStatus::Rejected);
    EXPECT_EQ(rejected.playerName, "Bo");
    EXPECT_EQ(rejected.playerRank, 3);
    EXPECT_EQ(rejected.level, 40);
    EXPECT_EQ(rejected.matchId, 555);
    EXPECT_EQ(rejected.gsid, "");
    online.bed().frame(0.5f);
    EXPECT_EQ(online.platform().received().size(), frames) << "no refresh";

    // 78 is not a buddy, so there is no name or rank to build an entry from. The manager logs this
    // and falls back to asking the platform for the requests.
    response.challengedPlayerId = 78;
    manager.handleResponse(response);
    EXPECT_TRUE(online.bed().log().contains("WARN No buddy info for clid: 78"));
    EXPECT_TRUE(online.bed().log().contains("WARN MatchRegisterResponse failed. Status: NoCredits"));
    EXPECT_EQ(nextFrame()->getInt("request", 0), 7) << "the requests are asked for again";
    // Same failure, but not an asynchronous match: the manager leaves it alone and no frame
    // follows.
    response.synchroType = nubo::core::enums::ManualSynchroType::Default;
    manager.handleResponse(response);
    online.bed().frame(0.5f);
    EXPECT_EQ(online.platform().received().size(), frames) << "not a play-and-wait registration";
}

TEST_F(AsyncGameManagerTest, ARewardOfferIsValidForTwoMinutesAndTakenOnce) {
    using Offer = AsyncGameManager::PendingRewardOffer;
    const int64_t made = 1700000000000;
    // Passing the time makes the limit exact: 120000 ms after the offer was made is still valid,
    // 120001 ms is not. An amount of 0 is invalid even at the moment the offer is made.
    EXPECT_TRUE(Offer(true, 10, enums::VideoRewardType::DoubleOtherDailyWin, "g", made).isValid(made + 120000));
    EXPECT_FALSE(Offer(true, 10, enums::VideoRewardType::DoubleOtherDailyWin, "g", made).isValid(made + 120001));
    EXPECT_FALSE(Offer(true, 0, enums::VideoRewardType::DoubleOtherDailyWin, "g", made).isValid(made));
    EXPECT_FALSE(Offer(false, 10, enums::VideoRewardType::SaveAllLostChips, "", made).isValid(made));
    manager.setPendingRewardOffer(false, 30, enums::VideoRewardType::SaveAllLostChips, "g");
    const auto offer = manager.takePendingRewardOffer();
    ASSERT_TRUE(offer.has_value());
    EXPECT_FALSE(offer->isWin());
    EXPECT_EQ(offer->getAmount(), 30);
    // Without an argument the current time is used, so an offer just made through the manager is
    // still inside its two minutes.
    EXPECT_TRUE(offer->isValid());
    // Taking the offer removes it from the manager, so the same reward cannot be collected twice.
    EXPECT_EQ(manager.takePendingRewardOffer(), std::nullopt);
}

}  // namespace
}  // namespace brisora
