// The online controller's side of the platform channel: match registration, join answers,
// challenges, cancels and game results, against a loopback TLS platform server after a real
// sign-in, and a loopback TLS game server where a game server is needed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brisora/Authenticator.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordingOnlineGameController.h"
#include "brisora/support/TestWallClock.h"
#include "nubo/core/general/GameResultResponse.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "support/LoopbackFrameServer.h"
#include "support/TempFolder.h"

namespace brisora::gamecontrollers {
namespace {

using global::Zindo;
using nubo::core::enums::MatchMakingMode;
using nubo::zindo::enums::ZindoVariation;
using testsupport::OnlineTestBed;
using testsupport::RecordingOnlineGameController;

// The platform's acceptance of a registration. Its matchMakingMode 0 has to agree with the Auto
// mode that settings() registers with by default, since an answer for another mode is ignored. The
// ids 77 and 9001 come back in the later joins, cancels and withdrawals.
constexpr const char* REGISTERED =
    R"({"category":2,"code":1,"status":0,"request":2,"matchId":9001,"registrationId":77,"matchConfigId":7,"matchMakingMode":0})";
constexpr const char* UNREGISTERED_77 = R"({"category":2,"code":1,"request":3,"registrationId":77})";

// The real game data are read from the assets, while the texts are cut down to the single entry
// these tests look for. A popup that shows this sentence therefore took it from the packaged
// translation and not from a built-in text.
testsupport::PackagedFiles rulesAndTexts() {
    return {{"data/gamedata.json", doz::support::TempFolder::readFile(testsupport::GameTestBed::assetsFolder() + "/data/gamedata.json")},
            {"i18n/translations_en.properties", "CONNECTION_ERROR_GENERAL=The game cannot be reached\n"}};
}

// Signing in leaves one frame at the platform server, which fixes the numbering in the tests:
// frame 1 is the sign-in, frame 2 the first thing the controller sends, and frame 3 the next, such
// as the withdrawal of a registration.
class OnlineGameControllerPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(online.signIn(501)); }
    ~OnlineGameControllerPlatformTest() override { Authenticator::resetForTests(); }

    // No endpoint and no game session id are set, so start() has to register with the platform
    // first. joined() adds both and skips that step.
    std::shared_ptr<gamesettings::H2HGameSettings> settings(MatchMakingMode mode = MatchMakingMode::Auto) {
        auto h = std::make_shared<gamesettings::H2HGameSettings>();
        h->config = testsupport::packagedConfig(ZindoVariation::Standard);
        h->matchConfigId = 7;
        h->matchMakingMode = mode;
        return h;
    }
    void start(std::shared_ptr<gamesettings::H2HGameSettings> h) {
        controller = RecordingOnlineGameController::create(std::move(h));
        controller->start();
    }
    // Frames without frame time until the platform server holds `count` frames; the newest.
    std::string platformFrame(size_t count) {
        // Passing 0 as frame time keeps the controller's own timers still, so waiting for the
        // network does not use up its 20 seconds to start. count is one-based: 3 waits for three
        // frames and reads index 2. A timeout gives an empty string, which makes the comparison in
        // the test fail instead of reading past the end.
        if (!online.framesUntil([&] { return online.platform().received().size() >= count; }, 0.0f)) return "";
        return online.platform().received()[count - 1];
    }
    size_t platformFrames() { return online.platform().received().size(); }
    // Sends the frame and runs frames until the log holds `line`.
    bool answerUntil(const std::string& frame, const std::string& line) {
        // The whole log is searched, so the awaited line must be one that has not been written
        // before, or the wait ends before the frame was handled.
        return online.platform().sendFrame(frame) && online.framesUntil([&] { return online.bed().log().contains(line); }, 0.0f);
    }
    // Registers and waits until the registration is known.
    void register77() {
        const size_t before = platformFrames();
        start(settings());
        ASSERT_FALSE(platformFrame(before + 1).empty());
        ASSERT_TRUE(online.platform().sendFrame(REGISTERED));
        ASSERT_TRUE(online.framesUntil([&] { return controller->getRegistrationId() == 77; }, 0.0f));
    }

    OnlineTestBed online{rulesAndTexts()};
    testsupport::TestWallClock clock;
    std::shared_ptr<RecordingOnlineGameController> controller;
};

// In each case the challenged player, the synchro type and the matching type are set, and the
// frame shows which of them the controller passes on. Auto sends none of them, nor its oldMatchId
// of 8. Manual adds the challenged player, and Manual with an oldMatchId other than 0 adds the old
// match and both types as well.
TEST_F(OnlineGameControllerPlatformTest, TheRegistrationCarriesTheChallengeAndRematchFieldsOnlyWhenManual) {
    struct Case {
        const char* name;
        MatchMakingMode mode;
        int64_t oldMatchId;
        const char* expected;
    };
    const std::string gcid = Zindo::getGameConfigId();
    const Case cases[] = {
        {"automatic", MatchMakingMode::Auto, 8, R"({"category":2,"code":1,"request":2,"gameConfigId":"GCID","matchConfigId":7,"matchMakingMode":0})"},
        {"a challenge", MatchMakingMode::Manual, 0,
         R"({"category":2,"code":1,"request":2,"gameConfigId":"GCID","matchConfigId":7,"matchMakingMode":1,"challengedPlayerId":502})"},
        {"a rematch", MatchMakingMode::Manual, 8,
         R"({"category":2,"code":1,"request":2,"gameConfigId":"GCID","matchConfigId":7,"matchMakingMode":1,"challengedPlayerId":502,)"
         R"("oldMatchId":8,"synchroType":1,"manualMatchingType":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = settings(c.mode);
        h->challengedPlayerId = 502;
        h->oldMatchId = c.oldMatchId;
        h->manualSynchroType = nubo::core::enums::ManualSynchroType::Async;
        h->manualMatchingType = nubo::core::enums::ManualMatchingType::Rematch;
        const size_t before = platformFrames();
        start(h);
        std::string expected = c.expected;
        expected.replace(expected.find("GCID"), 4, gcid);
        EXPECT_EQ(platformFrame(before + 1), expected);
        // The platform has not answered yet, so the controller holds no registration id and stop()
        // must not send a withdrawal. Stopping here also keeps this round's controller out of the
        // next round's count.
        controller->stop();
        EXPECT_EQ(platformFrames(), before + 1) << "nothing to withdraw before the platform registered it";
    }
}

TEST_F(OnlineGameControllerPlatformTest, ARegistrationWithoutThePlatformChannelShowsTheConnectionError) {
    PlatformConnectionManager::getInstance().stop();
    start(settings());
    EXPECT_EQ(Zindo::getInterfaceRequests().back(), "MessagePopup: The game cannot be reached");
    EXPECT_EQ(controller->startErrors, 1);
}

// Answers are matched in two stages: a registration by its match-making mode, a join by its
// registration id. In both foreign cases the test first waits for the event in the log, so the
// answer has arrived when the check finds nothing changed.
TEST_F(OnlineGameControllerPlatformTest, AnswersOfOtherRegistrationsAreIgnoredAndAJoinWithoutAUsablePortWithdrawsTheRegistration) {
    start(settings());
    ASSERT_FALSE(platformFrame(2).empty());
    ASSERT_TRUE(answerUntil(
        R"({"category":2,"code":1,"status":0,"request":2,"matchId":1,"registrationId":1,"matchConfigId":7,"matchMakingMode":1})",
        "INFO PlatformMatchResponseEvent: Register"));
    EXPECT_EQ(controller->getRegistrationId(), 0) << "another match-making mode's answer";
    ASSERT_TRUE(answerUntil(REGISTERED, "INFO MatchRegisterResponse. RegistrationID: 77. MatchID: 9001"));
    // Shared by both joins, so the registration id is the only difference between them. The single
    // port has type 0, which yields no endpoint here, as the null in the log shows. The ids are
    // sent as strings and must be read as numbers.
    const std::string ports = R"("matchConfigId":"7","gameSessionId":"GS-1","entryFee":10,"host":"127.0.0.1","ports":[{"port":9000,"type":0}]})";
    ASSERT_TRUE(answerUntil(R"({"category":2,"code":1,"status":0,"request":4,"matchId":"9001","registrationId":"78",)" + ports,
                            "INFO PlatformMatchResponseEvent: Join"));
    EXPECT_FALSE(online.bed().log().contains("MatchJoinResponse. GSID")) << "another registration's join";
    ASSERT_TRUE(answerUntil(R"({"category":2,"code":1,"status":0,"request":4,"matchId":"9001","registrationId":"77",)" + ports,
                            "ERRO JoinGame. No endpoint!"));
    EXPECT_TRUE(online.bed().log().contains("INFO MatchJoinResponse. GSID: GS-1. EntryFee: 10. Endpoint: null"));
    EXPECT_EQ(controller->matchJoins, 0);
    EXPECT_EQ(controller->startErrors, 1);
    EXPECT_EQ(platformFrame(3), UNREGISTERED_77);
    for (int second = 0; second < 30; ++second) online.bed().frame(1.0f);
    EXPECT_EQ(controller->startErrors, 1);
}

TEST_F(OnlineGameControllerPlatformTest, ARegistrationThatLeadsToNoGameIn20SecondsIsWithdrawn) {
    register77();
    // The frames in register77() carry no time, so the count starts at zero here: 19 seconds are
    // under the limit, and three more make 22, past it.
    for (int second = 0; second < 19; ++second) online.bed().frame(1.0f);
    EXPECT_EQ(controller->startErrors, 0);
    for (int second = 0; second < 3; ++second) online.bed().frame(1.0f);
    EXPECT_EQ(controller->startErrors, 1);
    EXPECT_EQ(platformFrame(3), UNREGISTERED_77);
}

TEST_F(OnlineGameControllerPlatformTest, ADeclinedChallengeIsToldToTheOwnerAndACanceledMatchEndsTheStart) {
    register77();
    // The decline for match 5 is sent without waiting. Both frames use one connection and arrive
    // in order, so once the line for 9001 is logged the foreign one has been dealt with, and a
    // count of 1 means it was ignored.
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":0,"code":18,"status":0,"playerId":502,"matchId":5})"));
    ASSERT_TRUE(answerUntil(R"({"category":0,"code":18,"status":0,"playerId":502,"matchId":9001})",
                            "INFO H2HChallengeDeclined: 9001. Opponent: 502"));
    EXPECT_EQ(controller->challengesDeclined, 1) << "only this match's";
    EXPECT_EQ(controller->startErrors, 0) << "the owner decides what follows";
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":0,"code":22,"matchId":5,"playerId":502})"));
    ASSERT_TRUE(answerUntil(R"({"category":0,"code":22,"matchId":9001,"playerId":502})", "INFO MatchCanceled: 9001"));
    EXPECT_EQ(online.bed().log().count("INFO MatchCanceled: "), 1);
    EXPECT_EQ(controller->matchesCanceled, 1);
    EXPECT_EQ(controller->startErrors, 1);
    EXPECT_EQ(platformFrame(3), UNREGISTERED_77);
}

// Stands outside the fixture because that one packages the translation. Here the game data entry
// alone is copied, the text lookup finds nothing, and the popup falls back to a built-in sentence.
TEST(OnlineGameControllerTextsTest, WithoutItsTextTheConnectionErrorStillShowsAndTheStartEnds) {
    OnlineTestBed online{{*rulesAndTexts().find("data/gamedata.json")}};
    ASSERT_TRUE(online.signIn(501));
    PlatformConnectionManager::getInstance().stop();
    auto h = std::make_shared<gamesettings::H2HGameSettings>();
    h->config = testsupport::packagedConfig(ZindoVariation::Standard);
    h->matchConfigId = 7;
    const auto controller = RecordingOnlineGameController::create(h);
    controller->start();
    EXPECT_EQ(Zindo::getInterfaceRequests().back(), "MessagePopup: Connection error");
    EXPECT_EQ(controller->startErrors, 1);
    Authenticator::resetForTests();
}

// The controller with a known game server on loopback.
class OnlineGameControllerWithGameServerTest : public OnlineGameControllerPlatformTest {
protected:
    // With session id and endpoint known, start() connects straight to the game server. Nothing is
    // registered, so platform frame 2 is free for the request of a game result.
    std::shared_ptr<gamesettings::H2HGameSettings> joined() {
        auto h = settings();
        h->gameSessionId = "GS-1";
        h->endpoint = nubo::core::net::HostAndPort("127.0.0.1", game.port());
        return h;
    }
    std::string gameRequest(size_t count) {
        if (!online.framesUntil([&] { return gameRequests().size() >= count; }, 0.0f)) return "";
        return gameRequests()[count - 1];
    }
    // Pings are sent alongside the requests and would shift the numbering, so frames beginning
    // with their prefix are left out and gameRequest(1) is the announce.
    std::vector<std::string> gameRequests() const {
        std::vector<std::string> list;
        for (const std::string& frame : game.received()) {
            if (frame.rfind(R"({"request":255,"code":8,)", 0) != 0) list.push_back(frame);
        }
        return list;
    }

    doz::support::LoopbackFrameServer game{online.serverCertificate()};
};

TEST_F(OnlineGameControllerWithGameServerTest, ARejectedAnnounceAsksThePlatformForTheGameResult) {
    game.setEcho(false);
    start(joined());
    ASSERT_EQ(gameRequest(1).rfind(R"({"request":0,)", 0), 0u);
    // Instead of ending the start, a refused announce for a known session makes the controller ask
    // the platform for the result, and no start error is raised while it waits.
    ASSERT_TRUE(game.sendFrame(R"({"request":0,"status":1})"));
    EXPECT_EQ(platformFrame(2), R"({"category":1,"code":9,"gsid":"GS-1"})");
    EXPECT_TRUE(online.bed().log().contains("ERRO Announce failed. Requested game result. GSID: GS-1"));
    EXPECT_EQ(controller->startErrors, 0) << "the result will tell";

    // The result arrives through the application and ends the game.
    const size_t before = platformFrames();
    nubo::core::general::GameResultResponse result;
    result.gsid = "GS-1";
    result.data.emplace(1);
    result.data->at(0).clid = 501;
    EXPECT_TRUE(controller->handleGameResultResponse(result));
    EXPECT_TRUE(controller->isGameFinished());
    EXPECT_EQ(controller->getPlayer(501)->type, enums::PlayerType::LocalHuman);
    EXPECT_EQ(platformFrames(), before) << "no registration to withdraw";
}

TEST_F(OnlineGameControllerWithGameServerTest, AnUnfinishedGameJoinedAgainReloadsItsStateFromTheFirstAnnounceAndEverySignIn) {
    game.setEcho(false);
    auto h = joined();
    h->reconnecting = true;
    start(h);
    ASSERT_EQ(gameRequest(1).rfind(R"({"request":0,)", 0), 0u);
    ASSERT_TRUE(game.sendFrame(R"({"request":0,"status":0})"));
    EXPECT_EQ(gameRequest(2), R"({"request":17})") << "no ready-to-start: the game's state";
    // The turn belongs to player 0, so to nobody, and that sends the controller to the platform
    // for the result. Ada's entry has no online field and she counts as offline; Bo's hasLeft
    // marks him as gone.
    ASSERT_TRUE(game.sendFrame(
        R"({"request":17,"status":0,"gameSessionId":"GS-1","gameModId":"2","curPlayerId":"0","entryFee":0,"rollsLeft":0,)"
        R"("allowedPicks":[[],[],[]],"players":[{"playerId":501,"playerName":"Ada","rank":1,"totalScore":80},)"
        R"({"playerId":502,"playerName":"Bo","rank":2,"totalScore":60,"hasLeft":true}]})"));
    EXPECT_EQ(platformFrame(2), R"({"category":1,"code":9,"gsid":"GS-1"})") << "nobody has the turn: the game is over";
    EXPECT_TRUE(controller->isGameStarted());
    EXPECT_EQ(controller->reloadedStates(), std::vector<std::string>{"GS-1"});
    EXPECT_TRUE(controller->hasPlayerLeft(502));
    EXPECT_FALSE(controller->isPlayerOnline(501)) << "as the server reported";

    // The platform channel signs in again: the game server learns the new session.
    online.platform().dropConnections();
    ASSERT_FALSE(online.platformFrame(3).empty()) << "the sign-in sent again (after a pause of frame time)";
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(501, "plexa-501", "9")));
    EXPECT_EQ(gameRequest(3).rfind(R"({"request":0,)", 0), 0u) << "announced again";
    EXPECT_TRUE(online.bed().log().contains("WARN PC. Ready: false")) << "while the platform was signing in";
}

}  // namespace
}  // namespace brisora::gamecontrollers
