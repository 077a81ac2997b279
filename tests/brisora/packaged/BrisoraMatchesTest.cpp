// The application's answers that restore or start games and the popups they open, on the headless
// host with the packaged assets: unfinished games offered again, buddies' challenges, answers to
// the player's own challenge answers, friend requests and cancelled matches.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "brisora/AsyncGameManager.h"
#include "brisora/Brisora.h"
#include "brisora/BuddyManager.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/OnlineGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ChallengePopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/UserInfoPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "nubo/core/enums/ManualMatchingType.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/general/JoinGameResponse.h"
#include "nubo/core/general/UnfinishedActiveGamesResponse.h"
#include "nubo/core/notifications/FriendRequestReceivedNotification.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/core/notifications/MatchCanceledNotification.h"
#include "nubo/core/tournament/ChallengeAnswerResponse.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora {
namespace {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::general::UnfinishedActiveGamesResponse;
using ui::screens::MainScreen;
using Session = UnfinishedActiveGamesResponse::ActiveGameSessInfo;
using Challenge = nubo::core::notifications::H2HChallengeReceivedNotification;

// The game modes as the server names them in a session's game information.
constexpr const char* kBetMode = "2";
constexpr const char* kH2HMode = "1";

// The defaults fit the data from serverData(), so such a session can be restored: maid 41 is a
// number, mcid 7 is the head-to-head configuration, and bet 10 and multiplier 20 lie in the same
// level. Tests spoil one part at a time, such as maid "12x" or bet 11.
Session matchesSession(const std::string& gsid, const std::string& mode, const std::string& maid = "41", int32_t betId = 10) {
    Session session;
    session.gsid = gsid;
    session.maid = maid;
    session.mcid = "7";
    session.gameInfo = std::vector<UnfinishedActiveGamesResponse::GameInfo>(2);
    session.gameInfo->at(0).name = "type";
    session.gameInfo->at(0).value = "1";
    session.gameInfo->at(1).name = "mode";
    session.gameInfo->at(1).value = mode;
    // Filled in for both modes, so when a head-to-head session is refused as a bet game, the mode
    // is the reason and not missing data.
    session.riskData = UnfinishedActiveGamesResponse::RiskData();
    session.riskData->betId = betId;
    session.riskData->mulId = 20;
    return session;
}

// Server answers are handed straight to the application's handlers, with no network between. What
// they change in the lists of challenges and controllers can be checked at once; a popup needs
// settle() before it can be looked at.
class BrisoraMatchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp at this point, so screen and game stay null. TearDown still runs
        // and copes with that, as resetting an empty pointer does nothing.
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        analytics = &bed.recordAnalytics();
        screen = bed.showMainScreen();
        settle();
        game = std::make_unique<Brisora>(Zindo::getPlatformHelper());
        serverData();
    }
    void TearDown() override {
        // The application goes first, because it works on the screen, and the bed lets go of the
        // screen before it is destroyed.
        game.reset();
        bed.setScreen(nullptr);
        screen.reset();
    }
    void settle() {
        // Up to 100 frames of 0.05 s, 5 s in all, wait for a running animation. The six frames
        // after it run in any case, so a call made while nothing is moving yet still gives a new
        // popup 0.3 s to appear.
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(6, 0.05f);
    }
    // Null when no popup is open and also when the open one is of another type, so one check
    // covers both. The popup is not owned by the caller.
    template <typename T>
    T* current() {
        return dynamic_cast<T*>(screen->getCurrentPopup());
    }

    // Level 1 holds bet 10 and multiplier 20; the game configuration of the variation "1"; the
    // head-to-head configuration 7 (variation "1", low stakes, 100 to 500 chips); buddy 77.
    void serverData() {
        // The variation is read from a session built by the same helper, so the game configuration
        // below fits the sessions without a second copy of the value.
        const Session probe = matchesSession("probe", kBetMode);
        ASSERT_TRUE(probe.getVariation().has_value());
        auto data = std::make_shared<nubo::zindo::common::GameData>();
        nubo::zindo::common::Level level;
        level.id = 1;
        level.bets = std::vector<nubo::zindo::common::Level::Bet>(1);
        level.bets->at(0).id = 10;
        level.multipliers = std::vector<nubo::zindo::common::Level::Multiplier>(1);
        level.multipliers->at(0).id = 20;
        // Level 2 has bet 11 but no multipliers, so bet 11 and multiplier 20 both exist but never
        // in one level.
        nubo::zindo::common::Level other;
        other.id = 2;
        other.bets = std::vector<nubo::zindo::common::Level::Bet>(1);
        other.bets->at(0).id = 11;
        data->levels = std::vector<nubo::zindo::common::Level>{level, other};
        data->gameConfigs = std::vector<nubo::zindo::common::GameConfig>(1);
        data->gameConfigs->at(0).variation = *probe.getVariation();
        Zindo::setGameData(data);
        nubo::zindo::common::MatchConfig config;
        config.mcid = 7;
        config.leid = 1;
        // No single entry fee is set, only the range, so the stakes of this configuration are
        // shown as two amounts.
        config.entryFeeFrom = 100;
        config.entryFeeTo = 500;
        config.configData = std::map<std::string, std::string>{{"GameModId", "1"}, {"Stakes", "Low"}};
        Zindo::setH2HConfigs({config});
        nubo::core::common::BuddyInfoEx buddy;
        buddy.clid = 77;
        buddy.userName = "Bo";
        // Challenges built by challenge() carry no rank, so a rank of 4 in a popup shows that the
        // buddy list was consulted.
        buddy.rank = 4;
        BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{buddy});
    }
    // A training game between the player and the computer, on the game view.
    void startTrainingGame() {
        auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
        settings->config = testsupport::packagedConfig(nubo::zindo::enums::ZindoVariation::Standard);
        screen->startTrainingGame(settings, testsupport::seats({enums::PlayerType::LocalHuman, enums::PlayerType::LocalBotEasy}));
        settle();
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(Zindo::hasActiveGameSession());
    }
    // Stands for one complete list from the server. An empty list is a valid answer and means that
    // nothing is unfinished.
    void unfinished(std::vector<Session> sessions) {
        UnfinishedActiveGamesResponse response;
        response.gameConfigId = Zindo::getGameConfigId();
        response.gameSessions = std::move(sessions);
        game->handlePlatformGeneralResponse(response);
        settle();
    }
    // The async session id is set for live challenges too, so only the synchro type decides how
    // one is treated. The sender must be 77 to be a buddy, and match 900 is the one that
    // matchJoin() answers.
    std::shared_ptr<Challenge> challenge(int64_t from, nubo::core::enums::ManualSynchroType synchro) {
        auto notification = std::make_shared<Challenge>();
        notification->gameConfigId = Zindo::getGameConfigId();
        notification->challenger = Challenge::Challenger();
        notification->challenger->id = from;
        notification->challenger->name = "Bo";
        notification->matchId = 900;
        notification->matchConfigId = 7;
        notification->manualSynchroType = synchro;
        notification->asyncGameSesssionId = "paw-1";
        return notification;
    }
    // Belongs to challenge() through match 900. Its session id differs from the challenge's
    // "paw-1", so a test can tell that a started game took its id from this answer.
    std::shared_ptr<nubo::core::tournament::MatchJoinResponse> matchJoin() {
        auto join = std::make_shared<nubo::core::tournament::MatchJoinResponse>();
        join->gameConfigId = Zindo::getGameConfigId();
        join->matchId = 900;
        join->matchConfigId = 7;
        join->gameSessionId = "live-1";
        return join;
    }

    // Declared before the screen and the application, so it is destroyed after them. The analytics
    // pointer refers to an object the bed hands out and is not freed here.
    testsupport::PopupBed bed;
    testsupport::AnalyticsRecordingHelper* analytics = nullptr;
    std::unique_ptr<MainScreen> screen;
    std::unique_ptr<Brisora> game;
};

TEST_F(BrisoraMatchesTest, AcceptingTheResumeQuestionRestoresOnlyTheLastRestorableSession) {
    // g3 drops out because its maid cannot be read as a number, g2 is then the last one left and
    // is taken, and g1 gets no controller although it could be restored.
    unfinished({matchesSession("g1", kBetMode), matchesSession("g2", kBetMode), matchesSession("g3", kH2HMode, "not-a-number")});
    auto* question = current<ui::popups::ConfirmationPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), Zindo::getText("UNFINISHED_GAME_NOTIFICATION"));
    EXPECT_EQ(question->getAcceptButtonText(), Zindo::getText("YES"));
    bed.screenshot("resume-game-question");
    // Called directly instead of through a click. The pending controller is there as soon as the
    // call returns, so no frames are run before the checks.
    question->onAccept();
    ASSERT_EQ(game->getPendingControllers().size(), 1u);
    const auto* settings = dynamic_cast<const gamesettings::OnlineGameSettings*>(game->getPendingControllers()[0]->getGameSettings().get());
    EXPECT_EQ(settings->gameSessionId, "g2") << "g3's match id is no number";
    EXPECT_TRUE(settings->reconnecting);
    EXPECT_TRUE(screen->isLoadingViewVisible());
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].second.at("status"), "accepted");

    // The join answer for the session, in other letters, starts its controller.
    Settings::connectionType = nubo::core::common::ConnType::TcpSsl;
    nubo::core::general::JoinGameResponse join;
    join.gameConfigId = Zindo::getGameConfigId();
    // Session ids are matched without regard to letter case: "G2" finds the pending "g2".
    join.gameSessionId = "G2";
    join.host = "127.0.0.1";
    join.ports = std::vector<nubo::core::common::ServiceAddress>(1);
    join.ports->at(0).type = Settings::connectionType;
    join.ports->at(0).port = 1;
    game->handlePlatformGeneralResponse(join);
    // The controller moves from the pending list to the started one. That is all the test looks
    // at, so nothing has to answer on port 1.
    EXPECT_TRUE(game->getPendingControllers().empty());
    EXPECT_EQ(game->getStartedControllers().size(), 1u);
}

TEST_F(BrisoraMatchesTest, DeclinedSessionsAreNeverOfferedAgainUntilTheServerListsNone) {
    unfinished({matchesSession("g1", kBetMode), matchesSession("g2", kH2HMode)});
    auto* question = current<ui::popups::ConfirmationPopup>();
    ASSERT_NE(question, nullptr);
    question->onCancel();
    settle();
    // One refusal covers every session in the list, not just the one that would have been
    // restored.
    EXPECT_EQ(Settings::getDeclinedUnfinishedActiveGames(), (std::set<std::string>{"g1", "g2"}));
    EXPECT_EQ(analytics->events.at(0).second.at("status"), "cancelled");
    EXPECT_TRUE(game->getPendingControllers().empty());

    unfinished({matchesSession("g1", kBetMode), matchesSession("g2", kH2HMode)});
    // Both sessions are filtered out by their stored ids, which leaves nothing to ask about.
    EXPECT_FALSE(screen->hasCurrentPopup());
    EXPECT_EQ(bed.logged("Removing declined GSID: g1"), 1);
    // An empty list from the server clears the stored ids, so the set does not keep sessions that
    // are over.
    unfinished({});
    EXPECT_TRUE(Settings::getDeclinedUnfinishedActiveGames().empty());
}

// A game goes on behind the settings the player opened from its table. The server lists an
// online game's own session among the unfinished ones, and resuming it would join that game
// twice: while any game runs, nothing is offered.
TEST_F(BrisoraMatchesTest, NoResumeQuestionWhileAGameRunsBehindAnotherView) {
    startTrainingGame();
    screen->getGameView()->onShowSettings();
    settle();
    ASSERT_EQ(screen->getActiveView(), screen->getViews().settings.get());
    // The list is empty although the game still runs. A check built on this list alone would open
    // the question and break the expectations below.
    ASSERT_TRUE(Zindo::getActiveGameSessions().empty()) << "the game view is not the active view";
    unfinished({matchesSession("g1", kBetMode)});
    EXPECT_FALSE(screen->hasCurrentPopup());
    EXPECT_TRUE(game->getPendingControllers().empty());
}

// A play-and-wait game's result while another game is on screen is left to that screen; with no
// game on screen it starts the controller that reports it.
TEST_F(BrisoraMatchesTest, APlayAndWaitResultWhileAGameIsOnScreenIsLeftToThatScreen) {
    AsyncGameManager::Game match;
    match.gameSessionId = "paw-1";
    match.matchConfigId = 7;
    match.matchId = 41;
    const std::vector<AsyncGameManager::Game> matches{match};
    AsyncGameManager::getInstance().setActiveMatches(&matches);
    auto result = std::make_shared<nubo::core::general::GameResultResponse>();
    // Written in capitals while the stored match has "paw-1": the result has to be matched to it
    // regardless of letter case.
    result->gsid = "PAW-1";
    result->data.emplace(2);
    for (int32_t i = 0; i < 2; ++i) {
        result->data->at(i).clid = 77 + i;
        result->data->at(i).rank = i + 1;
        result->data->at(i).name = "P" + std::to_string(i);
    }
    startTrainingGame();
    game->handlePlatformGeneralResponse(result);
    // No controller and, just below, no log line: the result is turned away before any handling
    // starts.
    EXPECT_TRUE(game->getStartedControllers().empty());
    EXPECT_EQ(bed.logged("GSID: PAW-1. Handling async match"), 0);

    // The same result object is used again, so the game on screen is the only thing that differs
    // between the two calls.
    screen->getGameView()->clearGames();
    game->handlePlatformGeneralResponse(result);
    EXPECT_EQ(game->getStartedControllers().size(), 1u);
    EXPECT_EQ(bed.logged("GSID: PAW-1. Handling async match"), 1);
}

TEST_F(BrisoraMatchesTest, ABetSessionNeedsItsBetAndMultiplierInTheSameLevel) {
    EXPECT_NE(Brisora::getBetGameSettingsForActiveGame(matchesSession("g", kBetMode, "1", 10)), nullptr);
    EXPECT_EQ(Brisora::getBetGameSettingsForActiveGame(matchesSession("g", kBetMode, "1", 11)), nullptr)
        << "bet 11 lives in level 2, the multiplier only in level 1";
    // Exactly one line, from the second call; the first found its pair in level 1 and logged
    // nothing.
    EXPECT_EQ(bed.logged("ERRO Bet and multiplier not found!"), 1);
    EXPECT_EQ(Brisora::getBetGameSettingsForActiveGame(matchesSession("g", kH2HMode)), nullptr);
    // 9000000000 does not fit into 32 bits, so the match id has to be parsed and kept as a 64-bit
    // number.
    const auto h2h = Brisora::getH2HGameSettingsForActiveGame(matchesSession("g", kH2HMode, "9000000000"));
    ASSERT_NE(h2h, nullptr);
    EXPECT_EQ(h2h->matchId, 9000000000LL);
    EXPECT_EQ(h2h->matchConfigId, 7);
    // The whole text must be a number: "12x" is refused and not read as 12.
    EXPECT_EQ(Brisora::getH2HGameSettingsForActiveGame(matchesSession("g", kH2HMode, "12x")), nullptr);
}

TEST_F(BrisoraMatchesTest, ABuddysLiveChallengeIsShownAndRejectingItStartsNothingLater) {
    const auto notification = challenge(77, nubo::core::enums::ManualSynchroType::Default);
    game->handlePlatformNotification(std::shared_ptr<const Challenge>(notification));
    settle();
    auto* popup = current<ui::popups::ChallengePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getData().isAsync);
    // The notification brings no rank; this one comes from the buddy entry for 77.
    EXPECT_EQ(popup->getData().challengerRank, 4);
    EXPECT_EQ(popup->getData().stakesString,
              ui::Utility::getStringWithUnit(100) + " *" + " - " + ui::Utility::getStringWithUnit(500) + " *");
    EXPECT_EQ(game->getPendingChallenges().size(), 1u);
    bed.screenshot("buddy-challenge");
    // Rejecting removes the pending entry. A join answer is matched against those entries, so the
    // one for match 900 that follows finds nothing to start.
    popup->onReject();
    EXPECT_TRUE(game->getPendingChallenges().empty());
    game->handlePlatformMatchResponse(std::shared_ptr<const nubo::core::tournament::MatchJoinResponse>(matchJoin()));
    EXPECT_TRUE(game->getStartedControllers().empty()) << "the rejected challenge's match starts nothing";
}

TEST_F(BrisoraMatchesTest, AnAcceptedChallengesMatchStartsWhenItsJoinAnswerArrives) {
    game->handlePlatformNotification(std::shared_ptr<const Challenge>(challenge(77, nubo::core::enums::ManualSynchroType::Default)));
    settle();
    auto* popup = current<ui::popups::ChallengePopup>();
    ASSERT_NE(popup, nullptr);
    popup->onAccept();
    // Accepting starts no game by itself. The entry has to stay, since it is what connects the
    // later join answer for match 900 with this challenge.
    EXPECT_EQ(game->getPendingChallenges().size(), 1u) << "kept until the match starts";
    game->handlePlatformMatchResponse(std::shared_ptr<const nubo::core::tournament::MatchJoinResponse>(matchJoin()));
    EXPECT_TRUE(game->getPendingChallenges().empty());
    ASSERT_EQ(game->getStartedControllers().size(), 1u);
    EXPECT_EQ(game->getStartedControllers()[0]->getGameSessionId(), "live-1");
}

// Each of the three differs in one point from a challenge that would be shown: a sender who is no
// buddy, a match configuration other than 7, a foreign game configuration. The three log lines,
// once each, show that every one was refused for its own reason.
TEST_F(BrisoraMatchesTest, ChallengesFromStrangersOrOfUnknownConfigurationsShowNothing) {
    game->handlePlatformNotification(std::shared_ptr<const Challenge>(challenge(78, nubo::core::enums::ManualSynchroType::Default)));
    auto unknown = challenge(77, nubo::core::enums::ManualSynchroType::Default);
    unknown->matchConfigId = 8;
    game->handlePlatformNotification(std::shared_ptr<const Challenge>(unknown));
    auto other = challenge(77, nubo::core::enums::ManualSynchroType::Default);
    other->gameConfigId = "another-title";
    game->handlePlatformNotification(std::shared_ptr<const Challenge>(other));
    settle();
    EXPECT_FALSE(screen->hasCurrentPopup());
    EXPECT_TRUE(game->getPendingChallenges().empty());
    EXPECT_EQ(bed.logged("ERRO Challenger: 78 is not a buddy."), 1);
    EXPECT_EQ(bed.logged("ERRO Unknown MatchConfigId: 8"), 1);
    EXPECT_EQ(bed.logged("ERRO Unknown GameConfigId: another-title"), 1);
}

TEST_F(BrisoraMatchesTest, APlayAndWaitChallengeJoinsTheRequestsAndItsPopupOnlyCloses) {
    game->handlePlatformNotification(std::shared_ptr<const Challenge>(challenge(77, nubo::core::enums::ManualSynchroType::Async)));
    settle();
    auto* popup = current<ui::popups::ChallengePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getData().closeButtonOnly);
    // A play-and-wait challenge is kept among the incoming requests of AsyncGameManager and not
    // among the pending ones, so no join answer is awaited for it.
    EXPECT_TRUE(game->getPendingChallenges().empty());
    const auto& incoming = AsyncGameManager::getInstance().getIncomingRequests();
    ASSERT_EQ(incoming.size(), 1u);
    EXPECT_EQ(incoming[0].gsid, "paw-1");
    EXPECT_EQ(incoming[0].playerId, 77);
    EXPECT_EQ(incoming[0].level, 1);
    // Rejecting from this popup is no more than closing it.
    popup->onReject();
    EXPECT_TRUE(popup->isClosed());
}

TEST_F(BrisoraMatchesTest, ARefusedAnswerForLackOfChipsNamesTheChallenger) {
    // The answer carries a match id but no name. The challenger is looked up among the incoming
    // requests, so these have to be in place before the answer is handled.
    AsyncGameManager::ClientRequests requests;
    requests.incoming = std::vector<AsyncGameManager::IncomingRequest>(1);
    requests.incoming->at(0).matchId = 900;
    requests.incoming->at(0).playerName = "Bo";
    AsyncGameManager::getInstance().setClientRequests(&requests);
    nubo::core::tournament::ChallengeAnswerResponse answer;
    answer.maid = 900;
    answer.status = nubo::core::enums::Status::NoCredits;
    game->handlePlatformMatchResponse(answer);
    settle();
    auto* popup = current<ui::popups::MessagePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMessage(), Zindo::getFormattedText("CHALLENGE_REJECTED_BY_X", "Bo"));
    answer.maid = 901;
    game->handlePlatformMatchResponse(answer);
    settle();
    // The first message has not been closed, so a second one would be waiting in the queue.
    EXPECT_EQ(screen->getPopupQueueSize(), 0u) << "no request of that match: nothing to tell";
}

TEST_F(BrisoraMatchesTest, AFriendRequestIsShownOncePerPlayerAndEveryRequestIsListed) {
    nubo::core::notifications::FriendRequestReceivedNotification request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.userId = 88;
    request.userName = "Cy";
    request.requestedStatus = nubo::core::enums::SocialContactFriendsStatus::Requested;
    game->handlePlatformNotification(request);
    // The same request again: it is added to the list a second time, while the card for user 88 is
    // asked for just once.
    game->handlePlatformNotification(request);
    EXPECT_EQ(BuddyManager::getInstance().getBuddyRequests().size(), 2u);
    int32_t shown = 0;
    for (const auto& line : Zindo::getInterfaceRequests()) shown += line == "UserInfoPopup: 88" ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(bed.logged("Friend request already displayed. UserID: 88"), 1);
    // Checked before any frame runs, when a second card would still be waiting behind the first.
    EXPECT_EQ(screen->getPopupQueueSize(), 0u) << "one card";
    settle();
    auto* card = current<ui::popups::UserInfoPopup>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isBuddyRequestNotification());
    EXPECT_EQ(card->getBuddyInfo().clid, 88);
    bed.screenshot("buddy-request-card");
    // The card must be gone before the next popup can become the current one.
    card->close();
    settle();

    // The same user once more, with another status. The rule of one card per player does not hold
    // this back: it opens a message instead of a card.
    request.requestedStatus = nubo::core::enums::SocialContactFriendsStatus::Accept;
    game->handlePlatformNotification(request);
    settle();
    auto* accepted = current<ui::popups::MessagePopup>();
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->getMessage(), Zindo::getFormattedText("BUDDY_INVITATION_ACCEPTED", "Cy"));
}

TEST_F(BrisoraMatchesTest, ACancelledMatchClosesItsChallenge) {
    game->handlePlatformNotification(std::shared_ptr<const Challenge>(challenge(77, nubo::core::enums::ManualSynchroType::Default)));
    settle();
    auto* popup = current<ui::popups::ChallengePopup>();
    ASSERT_NE(popup, nullptr);
    nubo::core::notifications::MatchCanceledNotification canceled;
    // The match id is all that links a cancellation to a popup. 901 must leave the popup for match
    // 900 untouched, and the same notification with 900 then closes it.
    canceled.matchId = 901;
    game->handlePlatformNotification(canceled);
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), popup) << "another match";
    canceled.matchId = 900;
    game->handlePlatformNotification(canceled);
    settle();
    EXPECT_FALSE(screen->hasCurrentPopup());
}

// A rematch request that no game on screen takes (its table is gone, and it was not closed by
// the player) is the buddy's ordinary challenge, answered from its popup.
TEST_F(BrisoraMatchesTest, ARematchNoGameTakesIsShownAsTheBuddysChallenge) {
    auto rematch = challenge(77, nubo::core::enums::ManualSynchroType::Default);
    rematch->manualMatchingType = nubo::core::enums::ManualMatchingType::Rematch;
    // No game was started in this test, so there is no table for the old match 899 that could take
    // the rematch.
    rematch->oldMatchId = 899;
    game->handlePlatformNotification(std::shared_ptr<const Challenge>(rematch));
    settle();
    auto* popup = current<ui::popups::ChallengePopup>();
    ASSERT_NE(popup, nullptr) << "not dropped";
    // The popup stands for the new match 900, not the old 899, and the challenge is kept pending
    // like any other, so that a join answer can still start it.
    EXPECT_EQ(popup->getData().matchId, 900);
    EXPECT_EQ(game->getPendingChallenges().size(), 1u);
}

// Needs neither screen nor server data, since the text is worked out from the configuration passed
// in.
TEST(BrisoraStakesTest, TheStakesAreTheFeeOrTheRangeOfFees) {
    nubo::zindo::common::MatchConfig config;
    config.entryFee = 250;
    EXPECT_EQ(Brisora::getStakesString(config), ui::Utility::getStringWithUnit(250) + " *");
    // A fee of 0 means there is no single fee, and the text becomes the range from 100 to 500.
    config.entryFee = 0;
    config.entryFeeFrom = 100;
    config.entryFeeTo = 500;
    EXPECT_EQ(Brisora::getStakesString(config), ui::Utility::getStringWithUnit(100) + " * - " + ui::Utility::getStringWithUnit(500) + " *");
}

}  // namespace
}  // namespace brisora
