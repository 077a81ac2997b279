// The whole application on the headless host with nothing faked between it and the wire: the
// back office and the web server on loopback HTTPS, the platform server and the application's
// game server as loopback TLS frame servers the test answers, and a scripted game server that
// referees the match. A fresh install starts, answers its privacy questions, gets a guest
// account, signs in, receives its game data, is pinged, survives a dropped link, registers for a
// match and plays it through the online controller, and shuts down saving its state.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brisora/Authenticator.h"
#include "brisora/Brisora.h"
#include "brisora/BrisoraZindoConnection.h"
#include "brisora/User.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordingOnlineGameController.h"
#include "brisora/support/ScriptedGameServer.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/training/ZindoGame.h"
#include "nubo/zindo/common/Combination.h"
#include "doz/utils/Base64Coder.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/common/Utility.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/wrappers/PlatformCompressor.h"
#include "nubo/zindo/enums/ConsentState.h"
#include "support/LoopbackFrameServer.h"
#include "support/TempFolder.h"

namespace brisora {
namespace {

using gamesettings::Settings;
using global::Zindo;
using nubo::zindo::enums::ZindoVariation;
using testsupport::ADA;
using testsupport::BO;
using testsupport::OnlineTestBed;
using testsupport::RecordingListener;
using testsupport::RecordingOnlineGameController;
using testsupport::ScriptedGameServer;

testsupport::PackagedFiles appRulesFile() {
    return {{"data/gamedata.json",
             doz::support::TempFolder::readFile(testsupport::GameTestBed::assetsFolder() + "/data/gamedata.json")}};
}

// A frame's JSON, or null when it is none.
std::unique_ptr<doz::utils::JsonValue> appFrame(const std::string& frame) { return doz::utils::JsonReader().parse(frame); }

// Whether a platform frame is the general request `code` (category 1).
bool isGeneralRequest(const std::string& frame, int32_t code) {
    const auto json = appFrame(frame);
    return json && json->getInt("category", -1) == 1 && json->getInt("code", -1) == code;
}

// Whether a platform frame is the match request `request` (category 2).
bool isMatchRequest(const std::string& frame, int32_t request) {
    const auto json = appFrame(frame);
    return json && json->getInt("category", -1) == 2 && json->getInt("request", -1) == request;
}

// The combination of the first field in column Any the controller may pick now; -1 for none.
int32_t firstAllowedPick(const gamecontrollers::OnlineGameController& controller, const nubo::zindo::common::GameConfig& config) {
    std::vector<int32_t> sheet;
    for (const auto& field : training::ZindoGame::sheetFields(config, Zindo::getEmbeddedGameData().get())) {
        if (field.sseq == nubo::zindo::enums::ScoringSequenceOrder::Any) sheet.push_back(field.combination->id);
    }
    const auto picks = controller.getAllowedPicks().getAllowedPicksMap();
    const auto column = picks.find(nubo::zindo::enums::ScoringSequenceOrder::Any);
    if (column == picks.end()) return -1;
    for (size_t i = 0; i < column->second.size() && i < sheet.size(); ++i) {
        if (column->second[i].has_value()) return sheet[i];
    }
    return -1;
}

class BrisoraEndToEndTest : public ::testing::Test {
protected:
    BrisoraEndToEndTest() {
        online.backoffice().route("/zindo/sos.php", [](const doz::support::LoopbackHttpServer::Request&) {
            return OnlineTestBed::jsonReply(R"({"notification":"","app-versions":[{"platform":"linux","varsions":[{"version":"1.1"}]}]})");
        });
        online.backoffice().route("/zindo/video_rewards_per_level.php", [](const doz::support::LoopbackHttpServer::Request&) {
            return OnlineTestBed::jsonReply("10,20,30,40,50,60,70,80,90");
        });
        Settings::BuildSettings build = Settings::getBuildSettings();
        build.primaryWebHost = build.secondaryWebHost = "127.0.0.1:" + std::to_string(online.backoffice().port());
        Settings::setBuildSettings(build);
        Settings::load();
        gameServer.setEcho(false);
    }
    ~BrisoraEndToEndTest() override {
        online.bed().setGame(nullptr);
        game.reset();
        Authenticator::resetForTests();
    }

    // Frames without frame time (nothing timed falls due) until `done`.
    template <typename Done>
    bool network(Done done) {
        return online.framesUntil(
            [&] {
                if (referee) referee->serve();
                return done();
            },
            0.0f);
    }
    // The platform frame after the `count` seen so far.
    // The platform's next frame that is no ping.
    std::string nextPlatformFrame(size_t& count) {
        while (network([&] { return online.platform().received().size() > count; })) {
            std::string frame = online.platform().received()[count++];
            if (!isGeneralRequest(frame, 28)) return frame;
        }
        return "";
    }
    // The sign-in request the channel sends 0.2 s after it connected: the `signIns`-th.
    std::string signInFrame(size_t& count, int32_t signIns) {
        auto& log = online.bed().log();
        if (!network([&] { return log.count("authentication request") >= signIns; })) return "";
        for (int32_t i = 0; i < 3; ++i) online.bed().frame(0.1f);
        return nextPlatformFrame(count);
    }
    // The game server's next frame that is no ping of the channel (pings are answered).
    std::string nextGameFrame(size_t& count) {
        while (network([&] { return gameServer.received().size() > count; })) {
            const std::string frame = gameServer.received()[count++];
            const auto json = appFrame(frame);
            if (!json || json->getInt("request", -1) != 255 || json->getInt("code", -1) != 8) return frame;
            gameServer.sendFrame(R"({"request":255,"status":0,"code":8,"ts":)" + std::to_string(json->getLong("ts", 0)) + "}");
        }
        return "";
    }
    std::string joinAnswer() const {
        return R"({"category":1,"code":4,"status":0,"gameConfigId":")" + Zindo::getGameConfigId() +
               R"(","host":"127.0.0.1","ports":[{"port":1,"type":0},{"port":)" + std::to_string(gameServer.port()) +
               R"(,"type":1}]})";
    }
    // The rules as the game asked for them: compressed into "cdata".
    std::string gameDataAnswer() const {
        std::string rules = doz::support::TempFolder::readFile(testsupport::GameTestBed::assetsFolder() + "/data/gamedata.json");
        rules.replace(rules.find(R"("playerId": 0)"), 13, R"("playerId": 501, "userName": "Ada")");
        const std::string cdata = doz::utils::Base64Coder::encode(nubo::wrappers::PlatformCompressor().compress(rules));
        return R"({"request":1,"status":0,"compression":"zlib","cdata":")" + cdata + R"("})";
    }

    OnlineTestBed online{appRulesFile()};
    doz::support::LoopbackFrameServer gameServer{online.serverCertificate()};
    std::unique_ptr<ScriptedGameServer> referee;
    std::unique_ptr<Brisora> game;
};

TEST_F(BrisoraEndToEndTest, AFreshInstallSignsInPlaysAnOnlineMatchThroughADroppedLinkAndShutsDownSavingItsState) {
    auto& log = online.bed().log();
    ASSERT_EQ(Settings::authToken, "") << "a fresh install";
    ASSERT_FALSE(Settings::privacyPolicyAccepted);
    ASSERT_EQ(Settings::connectionType, nubo::core::common::ConnType::TcpSsl);

    // The start: the loading is handed to the render thread, then the privacy questions come
    // before anything goes on the network.
    game = std::make_unique<Brisora>(Zindo::getPlatformHelper());
    online.bed().setGame(game.get());
    game->create();
    ASSERT_TRUE(network([&] { return log.count("INFO Creating main screen") == 1; }));
    EXPECT_EQ(Settings::gameStartCount, 1);
    // On the phone's host the main screen comes at once when questions are to be asked.
    EXPECT_EQ(log.count("INFO Switching immediately"), 1);
    ASSERT_EQ(log.count("INFO Switching to main screen"), 1);
    EXPECT_EQ(log.count("ERRO ShowPopup. No main screen!"), 1) << "the privacy question";
    EXPECT_FALSE(game->isNetInitialized());
    online.bed().frame(1.0f);
    EXPECT_TRUE(online.platform().received().empty()) << "nothing sent before the answers";
    game->acceptPrivacyPolicy();
    EXPECT_TRUE(Settings::privacyPolicyAccepted);
    game->answerPersonalizedExperience(true);
    EXPECT_EQ(Settings::personalizedAdsConsentState, nubo::zindo::enums::ConsentState::Granted);
    ASSERT_TRUE(game->isNetInitialized());

    // 0.2 s later the platform channel opens: a guest account from the back office, the sign-in.
    online.bed().frame(0.25f);
    size_t platformCount = 0;
    const std::string signIn = signInFrame(platformCount, 1);
    ASSERT_TRUE(isGeneralRequest(signIn, 1)) << signIn;
    EXPECT_EQ(nubo::core::common::Utility::hexToString(appFrame(signIn)->getString("token", "")), "guest-plexa-token");
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(ADA, "plexa-501", "9")));

    // Signed in: the game server is asked for, and the application's own channel announces.
    const std::string join = nextPlatformFrame(platformCount);
    ASSERT_TRUE(isGeneralRequest(join, 4)) << join;
    EXPECT_TRUE(network([&] { return game->isStartupComplete(); }));
    ASSERT_TRUE(online.platform().sendFrame(joinAnswer()));
    size_t gameCount = 0;
    const std::string announce = nextGameFrame(gameCount);
    ASSERT_NE(announce.find(R"("sessionId":"session-501")"), std::string::npos) << announce;
    ASSERT_TRUE(gameServer.sendFrame(R"({"request":0,"status":0})"));

    // Accepted: the game data and the leaderboards are asked for; with the game data, the
    // player's data on the platform.
    std::vector<std::string> asked{nextGameFrame(gameCount), nextGameFrame(gameCount)};
    EXPECT_EQ(asked[0], R"({"request":1,"compression":"zlib"})");
    EXPECT_EQ(asked[1], R"({"request":255,"code":6})");
    ASSERT_TRUE(gameServer.sendFrame(gameDataAnswer()));
    ASSERT_TRUE(gameServer.sendFrame(R"({"request":255,"status":0,"code":6,"leaderboards":[{"name":"Weekly","index":1}]})"));
    for (const int32_t code : {12, 13, 11, 17, 15, 6}) {
        const std::string frame = nextPlatformFrame(platformCount);
        EXPECT_TRUE(isGeneralRequest(frame, code)) << code << " " << frame;
    }
    ASSERT_TRUE(isMatchRequest(nextPlatformFrame(platformCount), 1)) << "the available matches";
    ASSERT_NE(Zindo::getGameData(), nullptr);
    EXPECT_EQ(Zindo::getGameData()->playerId, ADA);
    EXPECT_EQ(Zindo::getUser()->userName, "Ada");
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":1,"code":12,"status":0,"n_games":4,"n_level_games_paid":1,"n_levels_unlocked":2,)"
                                            R"("levels":[{"number":1,"name":"Beginner","cond":{"balance":0,"n_games":0},"urls":{}}]})"));
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":2,"code":1,"status":0,"request":1,"gameConfigId":")" +
                                            Zindo::getGameConfigId() +
                                            R"(","matchConfigs":[{"id":"7","name":"Duel","leid":1,"entryFee":50,"minPlayers":2,"maxPlayers":2,)"
                                            R"("entryFeeFrom":0,"entryFeeTo":0,"aNudgeTimeoutSecs":0,"aTurnTimeoutSecs":0,)"
                                            R"("aMatchAutoCancelTimeoutSecs":0,"configData":{"GameModId":"0"}}]})"));
    EXPECT_TRUE(isMatchRequest(nextPlatformFrame(platformCount), 6)) << "the play-and-wait games";
    EXPECT_TRUE(isMatchRequest(nextPlatformFrame(platformCount), 7)) << "the play-and-wait requests";

    // Everything for online play is there: the balance is asked for and shown.
    ASSERT_TRUE(network([&] { return Zindo::getReadyOnlineState(); }));
    EXPECT_EQ(Zindo::getUser()->gameCount, 4);
    EXPECT_EQ(nextGameFrame(gameCount), R"({"request":16})");
    ASSERT_TRUE(gameServer.sendFrame(R"({"request":16,"status":0,"credits":1500})"));
    ASSERT_TRUE(network([&] { return Zindo::getUser()->balance == 1500; }));

    // Pinged: once 4 s have passed since the start the check sends a ping; its answer clears the
    // count.
    for (int32_t i = 0; i < 20 && game->getPendingPlatformPingResponses() == 0; ++i) online.bed().frame(0.5f);
    ASSERT_EQ(game->getPendingPlatformPingResponses(), 1);
    std::string ping;
    ASSERT_TRUE(network([&] {
        for (const std::string& frame : online.platform().received()) {
            if (isGeneralRequest(frame, 28)) ping = frame;
        }
        return !ping.empty();
    }));
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":1,"code":28,"status":0,"ts":)" +
                                            std::to_string(appFrame(ping)->getLong("ts", 0)) + "}"));
    ASSERT_TRUE(network([&] { return game->getPendingPlatformPingResponses() == 0; }));
    EXPECT_EQ(log.count("DEBG PlatformPingResponse. Elapsed: "), 1);

    // The link drops: the channel signs in again with the same request, the game server is
    // joined again and the held game data is used at once.
    online.platform().dropConnections();
    EXPECT_EQ(signInFrame(platformCount, 2), signIn);
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(ADA, "plexa-501", "9")));
    ASSERT_TRUE(isGeneralRequest(nextPlatformFrame(platformCount), 4));
    ASSERT_TRUE(online.platform().sendFrame(joinAnswer()));
    std::string again;
    while (again.rfind(R"({"request":0,)", 0) != 0) {
        again = nextGameFrame(gameCount);  // the balance, asked again once the player was ready again
        ASSERT_FALSE(again.empty());
    }
    ASSERT_NE(again.find(R"("sessionId":"session-501")"), std::string::npos) << again;
    ASSERT_TRUE(gameServer.sendFrame(R"({"request":0,"status":0})"));
    ASSERT_TRUE(network([&] { return log.count("DEBG Already received: GameData") == 1; }));
    // The log permission of the signed-in player is asked once, whatever the number of sign-ins.
    ASSERT_TRUE(online.backoffice().waitForRequests(4));
    const auto backofficeRequests = online.backoffice().requests();
    EXPECT_EQ(backofficeRequests.size(), 4u) << "one guest account, one version file, one reward table, one log permission";
    EXPECT_EQ(std::count_if(backofficeRequests.begin(), backofficeRequests.end(),
                            [](const auto& request) {
                                return request.path == "/zindo/rest/report.php" && request.method == "GET" &&
                                       request.query == "type=game_log&clid=501";
                            }),
              1);

    // A match: the lobby registers through the online controller, the platform makes the match,
    // and the scripted game server referees it against a second device.
    referee = std::make_unique<ScriptedGameServer>(online.serverCertificate(), "GS-APP",
                                                   testsupport::packagedConfig(ZindoVariation::Standard),
                                                   std::vector<ScriptedGameServer::Seat>{{ADA, "Ada"}, {BO, "Bo"}}, "session-501");
    const auto config = testsupport::packagedConfig(ZindoVariation::Standard);
    ASSERT_NE(config, nullptr);
    auto adaSettings = std::make_shared<gamesettings::H2HGameSettings>();
    adaSettings->config = config;
    adaSettings->matchConfigId = 7;
    auto ada = RecordingOnlineGameController::create(adaSettings);
    auto adaHeard = std::make_shared<RecordingListener>();
    ada->addNotificationListener(adaHeard);
    ada->start();
    std::string registration;
    ASSERT_TRUE(network([&] {
        while (registration.empty() && online.platform().received().size() > platformCount) {
            const std::string frame = online.platform().received()[platformCount++];
            if (isMatchRequest(frame, 2)) registration = frame;
        }
        return !registration.empty();
    }));
    EXPECT_EQ(appFrame(registration)->getInt("matchConfigId", -1), 7);
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":2,"matchId":9001,"registrationId":77,"matchConfigId":7,"matchMakingMode":0})"));
    ASSERT_TRUE(network([&] { return ada->getRegistrationId() == 77; }));
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":4,"matchId":"9001","matchConfigId":"7","registrationId":"77",)"
        R"("gameSessionId":"GS-APP","entryFee":50,"host":"127.0.0.1","ports":[{"port":)" +
        std::to_string(referee->port(0)) + R"(,"type":1}]})"));
    auto bo = RecordingOnlineGameController::create(
        testsupport::joinedSettings(config, testsupport::loopbackJoin(9001, 78, "GS-APP", 50, referee->port(1))));
    bo->start();
    ASSERT_TRUE(network([&] { return ada->isGameStarted() && bo->isGameStarted(); }));

    // Turn by turn each player rolls once and picks the first field that may be picked.
    int32_t turns = 0;
    while (referee->currentSeat() >= 0 && turns < 100) {
        const auto& table = referee->currentSeat() == 0 ? ada : bo;
        const int64_t me = referee->currentSeat() == 0 ? ADA : BO;
        ASSERT_TRUE(network([&] {
            const auto current = table->getCurrentPlayer();
            return referee->currentSeat() < 0 || (current && current->id == me && table->getNumberOfRollsLeft() == 3);
        }));
        if (referee->currentSeat() < 0) break;
        ASSERT_TRUE(table->roll(table->getPlayer(me), false));
        ASSERT_TRUE(network([&] { return table->getNumberOfRollsLeft() == 2 && firstAllowedPick(*table, *config) > 0; }));
        const int32_t combination = firstAllowedPick(*table, *config);
        ASSERT_TRUE(table->pick(table->getPlayer(me), combination));
        ASSERT_TRUE(network([&] {
            const auto current = table->getCurrentPlayer();
            return referee->currentSeat() < 0 || !current || current->id != me;
        }));
        ++turns;
    }
    ASSERT_TRUE(network([&] { return ada->isGameFinished() && bo->isGameFinished(); }));
    EXPECT_GT(turns, 2);
    EXPECT_EQ(ada->startErrors, 0);
    EXPECT_TRUE(referee->unexpected().empty()) << ::testing::PrintToString(referee->unexpected());

    // Shut down: the state is saved, every connection closed, nothing left running.
    game->pause();
    EXPECT_TRUE(game->areConnectionsClosedOnPause());
    EXPECT_EQ(log.count("INFO Paused. Connections closed"), 1);
    game->dispose();
    EXPECT_EQ(log.count("INFO Disposing"), 1);
    EXPECT_EQ(game->getZindoConnection(), nullptr);
    const std::string preferences = doz::support::TempFolder::readFile(online.bed().folder() / "preferences/Brisora");
    EXPECT_NE(preferences.find("privacy_accepted"), std::string::npos) << preferences;
    EXPECT_NE(preferences.find("game_start_count"), std::string::npos);
    for (const std::string& line : log.lines()) {
        for (const char* secret : {"guest-plexa-token", "plexa-501", "session-501"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace brisora
