// A whole head-to-head game with nothing faked between the game and the wire: a loopback TLS
// frame server plays the platform server and hands out the match, a scripted game server on
// loopback TLS referees the game with the game's own rules engine, and two online controllers
// play it to its result, frame by frame on the render thread of the headless application. One
// player's link drops in the middle of a turn; the controller announces again, reloads the game
// and the game goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brisora/Authenticator.h"
#include "brisora/Player.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordingOnlineGameController.h"
#include "brisora/support/ScriptedGameServer.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/training/ZindoGame.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "support/TempFolder.h"
#include "nubo/zindo/common/Combination.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"

namespace brisora::gamecontrollers {
namespace {

using nubo::zindo::enums::ScoringSequenceOrder;
using nubo::zindo::enums::ZindoNetNotificationType;
using nubo::zindo::enums::ZindoVariation;
using testsupport::OnlineTestBed;
using testsupport::RecordingListener;
using testsupport::RecordingOnlineGameController;
using testsupport::ScriptedGameServer;
using ConnectionState = OnlineGameController::ConnectionState;
namespace notifications = nubo::zindo::notifications;

using testsupport::ADA;

// The packaged rules, the one packaged file the game needs here.
testsupport::PackagedFiles rulesFile() {
    return {{"data/gamedata.json", doz::support::TempFolder::readFile(testsupport::GameTestBed::assetsFolder() + "/data/gamedata.json")}};
}
using testsupport::BO;

// One player's device: the controller and what its game table would hear.
struct Table {
    explicit Table(int64_t playerId) : playerId(playerId) {}

    int64_t playerId;
    std::shared_ptr<RecordingOnlineGameController> controller;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();

    std::shared_ptr<Player> me() const { return controller->getPlayer(playerId); }
    // The server's dice-rolled notifications carry dice; the speculative ones do not.
    size_t serverRolls() const {
        const auto rolls = listener->all<notifications::DiceRolledNotification>();
        return std::count_if(rolls.begin(), rolls.end(), [](const auto& n) { return n->diceValues.has_value(); });
    }
    size_t count(ZindoNetNotificationType type) const {
        const auto types = listener->types();
        return std::count(types.begin(), types.end(), type);
    }
};

class OnlineGameEndToEndTest : public ::testing::Test {
protected:
    ~OnlineGameEndToEndTest() override { Authenticator::resetForTests(); }

    // Frames without frame time (the network is waited for, no timer is due), with the game
    // server answering between them, until `done`.
    template <typename Done>
    bool play(Done done) {
        return online.framesUntil(
            [&] {
                referee->serve();
                return done();
            },
            0.0f);
    }

    // The combination ids of column Any in sheet order: the order of the allowed picks.
    std::vector<int32_t> sheet() const {
        std::vector<int32_t> ids;
        for (const auto& field : training::ZindoGame::sheetFields(*config, global::Zindo::getEmbeddedGameData().get())) {
            if (field.sseq == ScoringSequenceOrder::Any) ids.push_back(field.combination->id);
        }
        return ids;
    }
    int32_t sheetSize() const { return static_cast<int32_t>(sheet().size()); }
    // The combination of the first field in column Any the controller may pick now.
    int32_t firstAllowedCombination(const OnlineGameController& controller) const {
        const auto picks = controller.getAllowedPicks().getAllowedPicksMap();
        const auto column = picks.find(ScoringSequenceOrder::Any);
        if (column == picks.end()) return -1;
        const std::vector<int32_t> sheet = this->sheet();
        for (size_t i = 0; i < column->second.size() && i < sheet.size(); ++i) {
            if (column->second[i].has_value()) return sheet[i];
        }
        return -1;
    }

    OnlineTestBed online{rulesFile()};
    testsupport::TestWallClock clock;
    std::shared_ptr<const nubo::zindo::common::GameConfig> config = testsupport::packagedConfig(ZindoVariation::Standard);
    std::unique_ptr<ScriptedGameServer> referee =
        std::make_unique<ScriptedGameServer>(online.serverCertificate(), "GS-E2E", config,
                                             std::vector<ScriptedGameServer::Seat>{{ADA, "Ada"}, {BO, "Bo"}}, "session-501");
};

TEST_F(OnlineGameEndToEndTest, TwoControllersPlayAWholeMatchThroughALostLinkToItsResult) {
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(online.signIn(ADA));

    // Ada's device registers for a match; the platform answers another configuration's
    // registration first, then hers, then makes the match.
    Table ada(ADA);
    auto adaSettings = std::make_shared<gamesettings::H2HGameSettings>();
    adaSettings->config = config;
    adaSettings->matchConfigId = 7;
    ada.controller = RecordingOnlineGameController::create(adaSettings);
    ada.controller->addNotificationListener(ada.listener);
    ada.controller->start();
    ASSERT_TRUE(play([&] { return online.platform().received().size() == 2; }));
    const auto registration = doz::utils::JsonReader().parse(online.platform().received()[1]);
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->getInt("category", -1), 2);
    EXPECT_EQ(registration->getInt("request", -1), 2) << "a match registration";
    EXPECT_EQ(registration->getInt("matchConfigId", -1), 7);
    EXPECT_EQ(registration->getInt("matchMakingMode", -1), 0);
    EXPECT_EQ(registration->getString("gameConfigId", ""), global::Zindo::getGameConfigId());
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":2,"matchId":8000,"registrationId":70,"matchConfigId":8,"matchMakingMode":0})"));
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":2,"matchId":9001,"registrationId":77,"matchConfigId":7,"matchMakingMode":0})"));
    ASSERT_TRUE(play([&] { return ada.controller->getRegistrationId() == 77; }));
    EXPECT_EQ(ada.controller->getMatchId(), 9001);
    EXPECT_EQ(online.bed().log().count("INFO MatchRegisterResponse. RegistrationID: "), 1) << "the other configuration's was ignored";
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":4,"matchId":"9001","matchConfigId":"7","registrationId":"77",)"
        R"("gameSessionId":"GS-E2E","entryFee":50,"host":"127.0.0.1","ports":[{"port":1,"type":0},{"port":)" +
        std::to_string(referee->port(0)) + R"(,"type":1}]})"));
    ASSERT_TRUE(play([&] { return ada.controller->matchJoins == 1; }));

    // Bo's device was given its own join answer by the platform.
    Table bo(BO);
    bo.controller = RecordingOnlineGameController::create(
        testsupport::joinedSettings(config, testsupport::loopbackJoin(9001, 78, "GS-E2E", 50, referee->port(1))));
    bo.controller->addNotificationListener(bo.listener);
    bo.controller->start();

    // Both announce, say they are ready, and the server starts the game.
    ASSERT_TRUE(play([&] { return ada.controller->isGameStarted() && bo.controller->isGameStarted(); }));
    for (Table* table : {&ada, &bo}) {
        EXPECT_EQ(table->controller->getGameSessionId(), "GS-E2E");
        EXPECT_EQ(table->controller->getEntryFee(), 50);
        EXPECT_EQ(table->controller->getCurrentPlayer()->id, ADA);
        EXPECT_EQ(table->controller->getCurrentPlayerTurnTimeLeft(), 30);
        EXPECT_EQ(table->controller->getConnectionState(), ConnectionState::CONNECTED);
        EXPECT_EQ(table->count(ZindoNetNotificationType::GameStarted), 1u);
    }
    EXPECT_EQ(ada.me()->type, enums::PlayerType::LocalHuman) << "the signed-in player";
    EXPECT_EQ(ada.controller->getPlayer(BO)->type, enums::PlayerType::OnlinePlayer);

    // Turn by turn: the player whose turn it is rolls, holds a die on the first turns and rolls
    // again, and picks the first field the controller says may be picked. Each move reaches the
    // table at the next frame as a speculative notification (the server has not heard of it
    // yet), then as the server's.
    const auto speculative = [&](Table& table, ZindoNetNotificationType type) {
        const size_t before = table.listener->received.size();
        online.bed().frame(0.0f);
        return table.listener->received.size() == before + 1 && table.listener->received.back()->type == type;
    };
    bool dropped = false;
    int32_t turns = 0;
    while (referee->currentSeat() >= 0) {
        Table& table = referee->currentSeat() == 0 ? ada : bo;
        ASSERT_TRUE(play([&] {
            const auto current = table.controller->getCurrentPlayer();
            return current && current->id == table.playerId && table.controller->getNumberOfRollsLeft() == 3;
        })) << "turn " << turns;
        const size_t rolls = table.serverRolls();
        ASSERT_TRUE(table.controller->roll(table.me(), false)) << "turn " << turns;
        ASSERT_TRUE(speculative(table, ZindoNetNotificationType::DiceRolled));
        ASSERT_TRUE(play([&] { return table.serverRolls() == rolls + 1; }));
        if (turns < 2) {
            const size_t held = table.count(ZindoNetNotificationType::DieHeld);
            ASSERT_TRUE(table.controller->hold(table.me(), 0));
            ASSERT_TRUE(speculative(table, ZindoNetNotificationType::DieHeld));
            ASSERT_TRUE(play([&] { return table.count(ZindoNetNotificationType::DieHeld) == held + 2; }));
            ASSERT_TRUE(table.controller->roll(table.me(), false));
            ASSERT_TRUE(speculative(table, ZindoNetNotificationType::DiceRolled));
            ASSERT_TRUE(play([&] { return table.serverRolls() == rolls + 2; }));
            EXPECT_EQ(table.listener->all<notifications::DiceRolledNotification>().back()->rolledDieIndexes,
                      (std::vector<int32_t>{1, 2, 3, 4}))
                << "the held die stayed";
        }
        if (!dropped && table.playerId == BO && turns >= 4) {
            // Bo's link drops after his roll; his controller comes back, announces again and
            // reloads the game from the server, and Ada hears him go and come back.
            dropped = true;
            referee->dropSeat(1);
            ASSERT_TRUE(play([&] { return referee->gameStateRequests(1) == 1 && bo.controller->reloadedStates().size() == 1; }));
            EXPECT_EQ(referee->announces(1), 2);
            EXPECT_EQ(bo.controller->getNumberOfRollsLeft(), 2) << "the turn as the server has it";
            EXPECT_EQ(bo.controller->getCurrentPlayer()->id, BO);
            EXPECT_EQ(bo.controller->getConnectionState(), ConnectionState::CONNECTED);
            ASSERT_TRUE(play([&] { return ada.count(ZindoNetNotificationType::PlayerConnected) == 1; }));
            const auto types = ada.listener->types();
            const auto away = std::find(types.begin(), types.end(), ZindoNetNotificationType::PlayerDisconnected);
            ASSERT_NE(away, types.end());
            EXPECT_NE(std::find(away, types.end(), ZindoNetNotificationType::PlayerConnected), types.end()) << "away, then back";
            EXPECT_TRUE(ada.controller->isPlayerOnline(BO));
        }
        const int32_t combination = firstAllowedCombination(*table.controller);
        ASSERT_GT(combination, 0) << "turn " << turns;
        const size_t picks = table.count(ZindoNetNotificationType::CombinationPicked);
        ASSERT_TRUE(table.controller->pick(table.me(), combination));
        ASSERT_TRUE(speculative(table, ZindoNetNotificationType::CombinationPicked));
        ASSERT_TRUE(play([&] { return table.count(ZindoNetNotificationType::CombinationPicked) == picks + 2; }));
        ++turns;
    }
    ASSERT_TRUE(dropped);
    EXPECT_EQ(turns, 2 * sheetSize()) << "every field of both sheets filled";

    // The end: both tables hear the result, and both controllers are stopped.
    ASSERT_TRUE(play([&] { return ada.controller->isGameFinished() && bo.controller->isGameFinished(); }));
    const auto ranking = referee->game().getPlayerScores();
    for (Table* table : {&ada, &bo}) {
        const auto finished = table->listener->all<notifications::GameFinishedNotification>();
        ASSERT_EQ(finished.size(), 1u);
        ASSERT_EQ(finished[0]->scores->size(), ranking.size());
        for (size_t i = 0; i < ranking.size(); ++i) {
            EXPECT_EQ(finished[0]->scores->at(i).clid, ranking[i].clid);
            EXPECT_EQ(finished[0]->scores->at(i).score, ranking[i].score);
            EXPECT_EQ(finished[0]->scores->at(i).rank, ranking[i].rank);
        }
        EXPECT_EQ(table->listener->types().back(), ZindoNetNotificationType::GameFinished);
        EXPECT_EQ(table->controller->getCurrentPlayer(), nullptr);
        EXPECT_FALSE(table->controller->roll(table->me(), false)) << "stopped: no connection";
        EXPECT_EQ(table->controller->startErrors, 0);
    }
    // The last pick of each player carried the total the result reports.
    for (const auto& line : ranking) {
        const auto picked = ada.listener->all<notifications::CombinationPickedNotification>();
        const auto last = std::find_if(picked.rbegin(), picked.rend(), [&](const auto& n) { return n->playerId == line.clid; });
        ASSERT_NE(last, picked.rend());
        EXPECT_EQ((*last)->totalScore, line.score);
    }
    EXPECT_EQ(bo.controller->stateChanges(),
              (std::vector<RecordingOnlineGameController::Change>{{ConnectionState::DISCONNECTED, ConnectionState::CONNECTED},
                                                                 {ConnectionState::CONNECTED, ConnectionState::CONNECTING},
                                                                 {ConnectionState::CONNECTING, ConnectionState::CONNECTED}}));
    EXPECT_EQ(bo.controller->reloadedStates(), std::vector<std::string>{"GS-E2E"});
    EXPECT_TRUE(referee->unexpected().empty()) << ::testing::PrintToString(referee->unexpected());
    for (const std::string& frame : online.platform().received()) {
        EXPECT_EQ(frame.find(R"("request":3)"), std::string::npos) << "no registration withdrawn after the start: " << frame;
    }
}

}  // namespace
}  // namespace brisora::gamecontrollers
