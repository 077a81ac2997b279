/*
 * Drives the online controller from a scripted game server on loopback and checks both of its
 * sides: the exact JSON it sends, and what it tells listeners, owner, interface and log. A live
 * start runs through announce, ready or start request, and the server's notification, and the
 * helpers walk through that order. Outgoing frames are counted over the server's whole life, so
 * tests add to a count taken before a step. Incoming ones are handled in frames, which the tests
 * run by hand, with or without frame time. Games already finished start from a stored result and
 * open no connection.
 */
#include "brisora/gamecontrollers/OnlineGameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "brisora/Player.h"
#include "brisora/User.h"
#include "brisora/enums/ConnectionQuality.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameServerBed.h"
#include "brisora/support/RecordingOnlineGameController.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/support/TestWallClock.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/tournament/AsyncJoinGameResponse.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "support/LoopbackFrameServer.h"

namespace brisora::gamecontrollers {
namespace {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::common::ConnType;
using nubo::core::net::HostAndPort;
using nubo::zindo::enums::ScoringSequenceOrder;
using nubo::zindo::enums::ZindoNetNotificationType;
using nubo::zindo::enums::ZindoVariation;
using testsupport::RecordingListener;
using testsupport::RecordingOnlineGameController;
using ConnectionState = OnlineGameController::ConnectionState;
namespace notifications = nubo::zindo::notifications;

using testsupport::ADA;
using testsupport::BO;

// The same acceptance serves the first announce and those after a reset; what the controller sends
// next depends on its settings and on whether it is reconnecting.
constexpr const char* ANNOUNCED = R"({"request":0,"status":0})";
// Ada, the signed-in player, is both the first of the list and the one named as having the turn,
// so tests built on this cannot tell which of the two decides. PlayersComeAndGoAsTheServerReports
// sets them apart.
constexpr const char* GAME_STARTED =
    R"({"notification":2,"gameSessionId":"GS-1","gameModId":"2","curPlayerId":"501","secondsLeftForTurn":30,)"
    R"("players":[{"id":501,"name":"Ada","gameRank":3,"balance":900},{"id":502,"name":"Bo","gameRank":4,"balance":800}]})";
constexpr const char* ADA_ROLLED =
    R"({"notification":3,"playerId":501,"curPlayerId":"501","rollsLeft":2,"diceValues":[2,2,5,6,2],"rolledDieIndexes":[0,1,2,3,4],)"
    R"("allowedPicks":[[6,null,21],[],[]],"bonuses":[]})";

// Differs from ADA_ROLLED in the rolls left alone: rolled(2) gives that same frame, while
// rolled(0) ends the rolling and makes holds local.
std::string rolled(int32_t rollsLeft) {
    return R"({"notification":3,"playerId":501,"curPlayerId":"501","rollsLeft":)" + std::to_string(rollsLeft) +
           R"(,"diceValues":[2,2,5,6,2],"rolledDieIndexes":[0,1,2,3,4],"allowedPicks":[[6,null,21],[],[]],"bonuses":[]})";
}

// The state of game GS-1 as the server reports it when the game is joined again: Bo's turn with
// one roll left, Bo offline.
constexpr const char* GAME_STATE =
    R"({"request":17,"status":0,"gameSessionId":"gs-1","gameModId":"2","curPlayerId":"502","entryFee":40,"rollsLeft":1,)"
    R"("allowedPicks":[[null,8],[],[]],"diceValues":[1,2,3,4,5],"heldDieIndices":[],"players":[)"
    R"({"playerId":501,"playerName":"Ada","rank":3,"totalScore":10,"online":true,"hasLeft":false},)"
    R"({"playerId":502,"playerName":"Bo","rank":4,"totalScore":12,"online":false,"hasLeft":false}]})";

// Head-to-head with a known game server is the usual setup; tests that need another way in clear
// the endpoint. No platform sign-in takes place here, so registrations and requests for a game
// result fail at once, and several tests rely on that.
class OnlineGameControllerTest : public ::testing::Test {
protected:
    // The session id goes into the announce, the user id decides which player is the local human,
    // and TcpSsl is the port type a join answer must offer to be usable.
    OnlineGameControllerTest() {
        Settings::connectionType = ConnType::TcpSsl;
        Zindo::getUser()->id = ADA;
        Zindo::getUser()->sessionId = "session-501";
    }

    std::shared_ptr<gamesettings::H2HGameSettings> h2hSettings() {
        auto settings = std::make_shared<gamesettings::H2HGameSettings>();
        settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
        settings->gameSessionId = "GS-1";
        settings->endpoint = HostAndPort("127.0.0.1", world.server.port());
        return settings;
    }
    // The template parameter hides the Settings alias, so head-to-head and bet settings both fit.
    // The listener is attached before start() so that it hears the game from its beginning, and a
    // previous controller is let go by the assignment.
    template <typename Settings>
    void make(std::shared_ptr<Settings> settings) {
        controller = RecordingOnlineGameController::create(std::move(settings));
        controller->addNotificationListener(listener);
    }

    std::vector<std::string> requests() const { return requestsAmong(world.server.received()); }
    static std::vector<std::string> requestsAmong(const std::vector<std::string>& frames) {
        std::vector<std::string> list;
        for (const std::string& frame : frames) {
            // Code 8 is matched as well as 255, because chat is also sent as request 255 and has
            // to stay in the list.
            if (frame.rfind(R"({"request":255,"code":8,)", 0) != 0) list.push_back(frame);
        }
        return list;
    }
    // Frames without frame time until the server holds `count` requests (pings left out); the
    // newest, or "" when they did not come.
    std::string request(size_t count) {
        if (!world.pump([&] { return requests().size() >= count; })) return "";
        return requests()[count - 1];
    }
    // The same without frames: what a frame would deliver stays undelivered.
    // One snapshot per round: waiting for one frame more than the snapshot that lacked the request
    // cannot miss a frame that came in between.
    std::string requestWithoutFrames(size_t count) {
        // For instance, a snapshot of five frames without the request waits for a sixth; if that
        // came in meanwhile, the wait returns at once and the next snapshot has it. A timeout ends
        // the loop with an empty string.
        for (;;) {
            const std::vector<std::string> frames = world.server.received();
            const std::vector<std::string> list = requestsAmong(frames);
            if (list.size() >= count) return list[count - 1];
            if (!world.server.waitForFrames(frames.size() + 1)) return "";
        }
    }
    void send(const std::string& json) { ASSERT_TRUE(world.server.sendFrame(json)); }
    // Sends and runs frames until the controller has handled it.
    void deliver(const std::string& json) {
        // The count is read before sending, so an answer handled quickly is not missed. It rises
        // for ignored messages and for queued notifications too, which lets tests deliver
        // something and then check that nothing came of it.
        const int32_t handled = world.bed.log().count("DEBG Dispatched");
        send(json);
        ASSERT_TRUE(world.pump([&] { return world.bed.log().count("DEBG Dispatched") > handled; })) << json;
    }
    // A head-to-head game with a known game server: connected, announced, ready and started, Ada
    // (the signed-in player) first.
    void startGame() {
        // Request numbers are relative to this count, so a test may start a second game on the
        // same server. In a fresh test the announce is 1, ready to start is 2, and the first move
        // is 3.
        const size_t before = requests().size();
        make(h2hSettings());
        controller->start();
        ASSERT_EQ(request(before + 1).rfind(R"({"request":0,)", 0), 0u) << "the announce";
        deliver(ANNOUNCED);
        ASSERT_EQ(request(before + 2), R"({"request":8})") << "ready to start";
        deliver(R"({"request":8,"status":0})");
        deliver(GAME_STARTED);
        ASSERT_TRUE(controller->isGameStarted());
    }
    int32_t announces() const {
        const auto list = requests();
        return static_cast<int32_t>(
            std::count_if(list.begin(), list.end(), [](const std::string& frame) { return frame.rfind(R"({"request":0,)", 0) == 0; }));
    }
    std::shared_ptr<Player> ada() const { return controller->getPlayer(ADA); }
    // A reset connection comes back; its announce is accepted and its game-state request answered.
    void rejoin(int32_t connections) {
        // connections is the total since the server began, so the first rejoin passes 2. The
        // announces match it as long as each connection has announced once.
        ASSERT_TRUE(world.server.waitForConnections(connections));
        ASSERT_TRUE(world.pump([&] { return announces() == connections; })) << "announced again";
        deliver(ANNOUNCED);
        // A rejoin asks for the state instead of reporting ready. The state gives Bo the turn with
        // one roll left, yet later rolls by Ada still go out: the controller does not hold back a
        // move because of whose turn it is.
        ASSERT_TRUE(world.pump([&] { return requests().back() == R"({"request":17})"; })) << "the game's state asked for";
        deliver(GAME_STATE);
    }

    // Declared first because the listener is built on its bed, and because it must outlive the
    // controller, which is declared last and so destroyed first.
    testsupport::GameServerBed world;
    testsupport::TestWallClock clock;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>(&world.bed);
    std::shared_ptr<RecordingOnlineGameController> controller;
};

TEST_F(OnlineGameControllerTest, ABetGameAnnouncesAsksTheServerToStartAndStartsWithItsNotification) {
    auto settings = std::make_shared<gamesettings::BetGameSettings>();
    settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
    settings->gameSessionId = "GS-1";
    settings->bet.emplace();
    settings->bet->id = 3;
    settings->bet->value = 100;
    settings->multiplier.emplace();
    settings->multiplier->id = 2;
    // The settings name no endpoint, so the controller has to fall back to the default one set
    // here.
    Zindo::setDefaultZindoEndpoint(HostAndPort("127.0.0.1", world.server.port()));
    make(settings);
    controller->start();
    EXPECT_TRUE(world.bed.log().contains("INFO Start. Bet mode."));
    EXPECT_EQ(request(1), R"({"request":0,"sessionId":"session-501","gameSessionId":"GS-1","version":"1.6.0"})")
        << "the facade's game server, the signed-in player's session";
    // A second start() is refused with a log entry; the numbering below shows that it sends no
    // second announce.
    controller->start();
    EXPECT_EQ(world.bed.log().count("ERRO Start. Already called."), 1);

    deliver(ANNOUNCED);
    EXPECT_TRUE(world.bed.log().contains("INFO Announced. Mode: Bet. Reconnecting: false"));
    EXPECT_EQ(request(2), R"({"request":2,"configId":)" + std::to_string(settings->config->id) +
                              R"(,"numberOfPlayers":1,"numberOfBots":0,"riskModeBetId":3,"riskModeMultiplierId":2})");
    // The first connection goes straight to CONNECTED; CONNECTING appears when a lost connection
    // is replaced.
    EXPECT_EQ(controller->stateChanges(), (std::vector<RecordingOnlineGameController::Change>{
                                              {ConnectionState::DISCONNECTED, ConnectionState::CONNECTED}}));
    EXPECT_FALSE(controller->isGameStarted()) << "the server's notification starts it";

    // The acceptance of request 2 starts nothing. The notification does, and from it come the
    // players, the turn and its 30 seconds; the entry fee of 100 comes from the bet's value.
    deliver(R"({"request":2,"status":0})");
    deliver(R"({"notification":2,"gameSessionId":"GS-1","gameModId":"2","curPlayerId":"501","secondsLeftForTurn":30,)"
            R"("players":[{"id":501,"name":"Ada","gameRank":3,"balance":900}]})");
    EXPECT_TRUE(controller->isGameStarted());
    EXPECT_EQ(controller->timeGameStarted(), clock.millis());
    EXPECT_EQ(controller->getEntryFee(), 100);
    // The first roll of a turn is not a reroll, hence one more than maxRerolls.
    EXPECT_EQ(controller->getNumberOfRollsLeft(), settings->config->maxRerolls + 1);
    ASSERT_NE(controller->getCurrentPlayer(), nullptr);
    EXPECT_EQ(controller->getCurrentPlayer()->type, enums::PlayerType::LocalHuman);
    EXPECT_EQ(controller->getCurrentPlayerTurnTimeLeft(), 30);
    EXPECT_TRUE(controller->isPlayerConnected(controller->getCurrentPlayer()));
    EXPECT_EQ(listener->types(), std::vector<ZindoNetNotificationType>{ZindoNetNotificationType::GameStarted});
}

TEST_F(OnlineGameControllerTest, MovesAreRefusedWithoutAConnectionAndUntilTheGameIsReady) {
    struct Move {
        const char* name;
        std::function<bool()> make;
    };
    // The lambdas look up the controller when they are called, so the table can be built before
    // make(). Each is run twice: before start(), and between the ready request and the start of
    // the game.
    const std::vector<Move> moves = {
        {"Roll", [&] { return controller->roll(nullptr, false); }},
        {"Pick", [&] { return controller->pick(nullptr, 13); }},
        {"Hold", [&] { return controller->hold(nullptr, 1); }},
        {"Unhold", [&] { return controller->unhold(nullptr, 1); }},
    };
    make(h2hSettings());
    for (const auto& [reason, phase] : {std::pair<const char*, int>{"WARN No connection", 0}, {"INFO Not ready", 1}}) {
        if (phase == 1) {
            controller->start();
            ASSERT_FALSE(request(1).empty());
            deliver(ANNOUNCED);
            ASSERT_EQ(request(2), R"({"request":8})");
        }
        for (const Move& move : moves) {
            const int32_t before = world.bed.log().count(reason);
            EXPECT_FALSE(move.make()) << move.name;
            EXPECT_EQ(world.bed.log().count(reason), before + 1) << move.name;
            EXPECT_TRUE(world.bed.log().contains("ERRO " + std::string(move.name) + ". Cannot send request.")) << move.name;
        }
    }
    EXPECT_FALSE(controller->leaveGame());
    EXPECT_TRUE(world.bed.log().contains("ERRO LeaveGame. Cannot send request."));
    controller->updateTimerInfo();
    EXPECT_TRUE(world.bed.log().contains("INFO UTI. Not in progress."));
    for (int frame = 0; frame < 3; ++frame) world.bed.frame(0.0f);
    EXPECT_TRUE(listener->received.empty()) << "nothing speculative for a refused move";
    EXPECT_EQ(requests().size(), 2u) << "nothing sent but the announce and the ready request";
}

// A move has two echoes. The controller plans a speculative notification for the next frame and
// sends the request; the server's notification follows with the real values. A speculative roll
// has no dice and a speculative pick scores 0, which is how the test tells them apart.
TEST_F(OnlineGameControllerTest, AMoveReachesTheTableOnTheNextFrameAndAgainAsTheServerHasIt) {
    startGame();
    const size_t before = listener->received.size();
    ASSERT_TRUE(controller->roll(ada(), false));
    EXPECT_EQ(listener->received.size(), before) << "never inside roll()";
    world.bed.frame(0.0f);
    ASSERT_EQ(listener->received.size(), before + 1);
    EXPECT_EQ(request(3), R"({"request":4})");
    const auto speculative = listener->all<notifications::DiceRolledNotification>();
    ASSERT_EQ(speculative.size(), 1u);
    EXPECT_FALSE(speculative[0]->diceValues.has_value());
    deliver(R"({"request":4,"status":0})");
    deliver(ADA_ROLLED);
    EXPECT_EQ(listener->all<notifications::DiceRolledNotification>().back()->diceValues, (std::vector<int32_t>{2, 2, 5, 6, 2}));
    EXPECT_EQ(controller->getNumberOfRollsLeft(), 2);
    EXPECT_EQ(controller->getAllowedPicks().getAllowedPicksMap().at(ScoringSequenceOrder::Any),
              (std::vector<std::optional<int32_t>>{6, std::nullopt, 21}));

    // The server answers a pick before the next frame: the speculative pick still comes first.
    ASSERT_TRUE(controller->pick(ada(), 13));
    // request() would run frames and so deliver the speculative pick before the server had
    // answered. Waiting without frames keeps it planned while the answer is sent, read and handed
    // over; the single frame below then has both to deliver and must keep their order.
    EXPECT_EQ(requestWithoutFrames(4), R"({"request":5,"combinationId":13,"scoringSequence":0})");
    const int32_t dispatching = world.bed.log().count("DEBG Dispatching");
    send(R"({"notification":4,"playerId":501,"curPlayerId":"502","combinationId":"13","score":15,"totalScore":15,"rollsLeft":3,)"
         R"("scoringSequence":"0","bonuses":[],"secondsLeftForTurn":25})");
    ASSERT_TRUE(world.bed.log().waitForCount("DEBG Dispatching", dispatching + 1)) << "read and handed over before the frame";
    world.bed.frame(0.0f);
    const auto picked = listener->all<notifications::CombinationPickedNotification>();
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0]->score, 0) << "the speculative pick first";
    EXPECT_EQ(picked[0]->combinationId, 13);
    EXPECT_EQ(picked[1]->score, 15);
    EXPECT_EQ(controller->getCurrentPlayer()->id, BO);
    EXPECT_EQ(controller->getPreviousPlayer()->id, ADA);
    EXPECT_EQ(controller->getCurrentPlayerTurnTimeLeft(), 25);
    EXPECT_EQ(controller->getCurrentPlayerReconnectTimeLeft(), std::nullopt);
    EXPECT_TRUE(controller->getAllowedPicks().getAllowedPicksMap().empty()) << "no picks between turns";
}

TEST_F(OnlineGameControllerTest, HoldingOrReleasingAfterTheLastRollStaysOnTheDevice) {
    startGame();
    // With no roll left the controller tells the table on the next frame, as for any other move,
    // but sends nothing to the server.
    deliver(rolled(0));
    for (const bool hold : {true, false}) {
        const size_t sent = requests().size();
        ASSERT_TRUE(hold ? controller->hold(ada(), 2) : controller->unhold(ada(), 2));
        EXPECT_TRUE(world.bed.log().contains(std::string("DEBG ") + (hold ? "Hold" : "Unhold") + ". Can't roll. Bypass server request."));
        world.bed.frame(0.0f);
        const auto& last = listener->received.back();
        EXPECT_EQ(last->type, hold ? ZindoNetNotificationType::DieHeld : ZindoNetNotificationType::DieUnheld);
        const auto& die = static_cast<const notifications::DieNotification&>(*last);
        EXPECT_EQ(die.playerId, ADA);
        EXPECT_EQ(die.dieIndex, 2);
        EXPECT_EQ(requests().size(), sent) << "the server is not told";
    }
    deliver(rolled(1));
    ASSERT_TRUE(controller->hold(ada(), 4));
    EXPECT_EQ(request(3), R"({"request":6,"dieIndex":4})") << "with a roll left, the server is told";
}

TEST_F(OnlineGameControllerTest, ARefusedMoveResetsTheConnectionAndTheGameIsReloadedFromTheServer) {
    startGame();
    ASSERT_TRUE(controller->pick(ada(), 13));
    ASSERT_FALSE(request(3).empty());
    // The refusal sets off a whole chain: reset, second connection, announce, request 17, and a
    // state that replaces what the controller held. The turn, rolls, fee and picks checked below
    // come from GAME_STATE, none from the refused pick.
    deliver(R"({"request":5,"status":1})");
    EXPECT_TRUE(world.bed.log().contains("WARN Status: Error. Class: PickCombinationResponse"));
    rejoin(2);
    EXPECT_TRUE(world.bed.log().contains("INFO Announced. Mode: H2H. Reconnecting: true"));
    EXPECT_EQ(controller->reloadedStates(), std::vector<std::string>{"gs-1"});
    EXPECT_EQ(controller->getCurrentPlayer()->id, BO);
    EXPECT_EQ(controller->getCurrentPlayer()->type, enums::PlayerType::OnlinePlayer);
    EXPECT_EQ(controller->getNumberOfRollsLeft(), 1);
    EXPECT_EQ(controller->getEntryFee(), 40);
    EXPECT_EQ(controller->getAllowedPicks().getAllowedPicksMap().at(ScoringSequenceOrder::Any),
              (std::vector<std::optional<int32_t>>{std::nullopt, 8}));
    EXPECT_FALSE(controller->isPlayerOnline(BO));
    EXPECT_TRUE(controller->isPlayerOnline(ADA));
    EXPECT_EQ(Zindo::getInterfaceRequests().back(), "GameStarted: GS-1");
    EXPECT_EQ(controller->stateChanges(),
              (std::vector<RecordingOnlineGameController::Change>{{ConnectionState::DISCONNECTED, ConnectionState::CONNECTED},
                                                                 {ConnectionState::CONNECTED, ConnectionState::CONNECTING},
                                                                 {ConnectionState::CONNECTING, ConnectionState::CONNECTED}}));
}

// Refusals in a row are counted across connections. Rejoining does not clear the count, an
// accepted move does. The pauses before a reset are 0, 2 and 4 seconds, and the fourth refusal
// stops the controller.
TEST_F(OnlineGameControllerTest, AServerThatKeepsRefusingIsRetriedAfterGrowingPausesThenTheConnectionErrorIsShown) {
    startGame();
    int32_t connections = 1;
    const auto refuseARoll = [&] {
        const size_t sent = requests().size();
        ASSERT_TRUE(controller->roll(ada(), false));
        ASSERT_EQ(request(sent + 1), R"({"request":4})");
        deliver(R"({"request":4,"status":7})");
    };
    const auto resets = [&] { return world.bed.log().count("WARN PC. resetConnection"); };
    // Frame time in steps of 0.5 s until the connection is reset; the frame time it took.
    const auto pauseBeforeReset = [&] {
        const int32_t before = resets();
        float waited = 0.0f;
        // The 30-second bound ends the loop when no reset comes, and a result of 30 is then the
        // proof that none did. Steps of 0.5 add up exactly in a float, so the results can be
        // compared for equality.
        while (resets() == before && waited < 30.0f) {
            world.bed.frame(0.5f);
            waited += 0.5f;
        }
        return waited;
    };

    refuseARoll();
    EXPECT_EQ(resets(), 1) << "the first refusal resets at once";
    rejoin(++connections);
    refuseARoll();
    // Four steps reach 2.0 seconds, and the reset comes in the frame after that, which makes 2.5.
    // The 4-second pause reads 4.5 for the same reason.
    EXPECT_EQ(pauseBeforeReset(), 2.5f) << "the second after 2 s";
    rejoin(++connections);

    // An accepted move shows the server is sane again: the next refusal resets at once.
    ASSERT_TRUE(controller->roll(ada(), false));
    // The acceptance alone clears the count, without waiting for the dice notification. The next
    // refusal is thus the first of a new row, and its reset is the third in total.
    deliver(R"({"request":4,"status":0})");
    refuseARoll();
    EXPECT_EQ(resets(), 3);
    rejoin(++connections);
    refuseARoll();
    EXPECT_EQ(pauseBeforeReset(), 2.5f);
    rejoin(++connections);
    refuseARoll();
    EXPECT_EQ(pauseBeforeReset(), 4.5f) << "then after 4 s";
    rejoin(++connections);
    EXPECT_EQ(controller->startErrors, 0);

    // Since the accepted roll this is refusal four, after those that reset at once, after 2
    // seconds and after 4 seconds. No further pause follows: the popup and the start error come at
    // once and the controller is stopped.
    refuseARoll();
    EXPECT_EQ(controller->startErrors, 1) << "the fourth refusal in a row gives up";
    EXPECT_EQ(Zindo::getInterfaceRequests().back(), "MessagePopup: " + Zindo::getText("CONNECTION_ERROR_GENERAL"));
    EXPECT_EQ(pauseBeforeReset(), 30.0f) << "no reset any more";
    EXPECT_FALSE(controller->roll(ada(), false)) << "stopped";
}

TEST_F(OnlineGameControllerTest, WorkPlannedBeforeStopNeverReachesTheControllerAfterIt) {
    startGame();
    const size_t sent = requests().size();
    ASSERT_TRUE(controller->roll(ada(), false));
    // Without a frame, so the speculative roll stays planned; and the roll is in before the next
    // game counts its requests.
    ASSERT_EQ(requestWithoutFrames(sent + 1), R"({"request":4})");
    controller->stop();
    // Stopping drops the listeners, so this one is attached again; otherwise its silence would say
    // nothing about the cancelled roll.
    controller->addNotificationListener(listener);
    const size_t before = listener->received.size();
    for (int frame = 0; frame < 30; ++frame) world.bed.frame(1.0f);
    EXPECT_EQ(listener->received.size(), before) << "the speculative roll was cancelled";
    EXPECT_EQ(controller->startErrors, 0);

    // A controller let go while its start monitor and a move wait: nothing keeps it alive, its
    // connection is closed and unregistered, and nothing runs for it later.
    startGame();
    ASSERT_TRUE(controller->roll(ada(), false));
    // The weak pointer shows whether a planned roll, the start monitor or the connection still
    // holds a reference. Such a reference would keep the controller alive after its owner let go.
    const std::weak_ptr<RecordingOnlineGameController> gone = controller;
    controller.reset();
    EXPECT_TRUE(gone.expired());
    const auto lines = world.bed.log().lines();
    // Searching from the end finds the latest count. The 14 characters compared below span the
    // whole text "Connections: 0", so a count of 10 would not pass.
    const auto registry = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) { return line.find("Connections: ") != std::string::npos; });
    ASSERT_NE(registry, lines.rend());
    EXPECT_EQ(registry->substr(registry->size() - 14), "Connections: 0");
    // These frames run with the controller gone, when a planned call left behind would reach a
    // destroyed object.
    for (int frame = 0; frame < 30; ++frame) world.bed.frame(1.0f);
}

TEST_F(OnlineGameControllerTest, AGameThatHasNotStartedAfter20SecondsOfFrameTimeEndsInTheStartError) {
    for (const bool serverStartsIt : {false, true}) {
        SCOPED_TRACE(serverStartsIt ? "started" : "not started");
        if (serverStartsIt) {
            startGame();
        } else {
            make(h2hSettings());
            controller->start();
            ASSERT_FALSE(request(1).empty()) << "announced, never answered";
        }
        // Twenty one-second frames reach the limit without crossing it; the error comes with the
        // next frame. The waits before this carry no frame time, so the count is exact.
        for (int second = 0; second < 20; ++second) world.bed.frame(1.0f);
        EXPECT_EQ(controller->startErrors, 0) << "not before 20 s";
        world.bed.frame(1.0f);
        EXPECT_EQ(controller->startErrors, serverStartsIt ? 0 : 1);
        for (int second = 0; second < 30; ++second) world.bed.frame(1.0f);
        EXPECT_EQ(controller->startErrors, serverStartsIt ? 0 : 1) << "once";
        controller->stop();
    }
}

TEST_F(OnlineGameControllerTest, TimerAnswersUpdateTheCountDownsOrMakeTheControllerRejoin) {
    startGame();
    struct TimerListener : OnlineGameController::TimerInfoListener {
        void update() override { ++calls; }
        int32_t calls = 0;
    };
    auto timers = std::make_shared<TimerListener>();
    ASSERT_TRUE(controller->addTimerInfoListener(timers));
    EXPECT_FALSE(controller->addTimerInfoListener(timers)) << "once";
    struct Case {
        const char* answer;
        int32_t calls;
        int64_t current;
        std::optional<int32_t> turn;
        bool reset;
    };
    // calls is cumulative. The first answer names Bo, the second nobody, the third a player the
    // game does not have: no listener is called for it, its 9 seconds are not taken, and the turn
    // time stays empty from the answer before.
    const Case cases[] = {
        {R"({"request":20,"status":0,"curPlayerId":"502","secondsLeftForTurn":25,"secondsLeftForReconnect":40})", 1, BO, 25, false},
        {R"({"request":20,"status":0,"curPlayerId":"0"})", 2, 0, std::nullopt, false},
        {R"({"request":20,"status":0,"curPlayerId":"999","secondsLeftForTurn":9})", 2, 0, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const size_t sent = requests().size();
        controller->updateTimerInfo();
        ASSERT_EQ(request(sent + 1), R"({"request":20})");
        deliver(c.answer);
        EXPECT_EQ(timers->calls, c.calls);
        EXPECT_EQ(controller->getCurrentPlayer() ? controller->getCurrentPlayer()->id : 0, c.current);
        EXPECT_EQ(controller->getCurrentPlayerTurnTimeLeft(), c.turn);
    }
    EXPECT_EQ(controller->getPlayerReconnectTimeLeft(BO), 40);
    EXPECT_TRUE(world.bed.log().contains("WARN CurPlayerID: 0. Actual: 999. Reconnecting..."));
    rejoin(2);  // the rejoin reloads the players

    // A stranger named again is one more refusal in a row: its reset waits as a refused move's does.
    const auto resets = [&] { return world.bed.log().count("WARN PC. resetConnection"); };
    const int32_t before = resets();
    controller->updateTimerInfo();
    deliver(R"({"request":20,"status":0,"curPlayerId":"999"})");
    EXPECT_EQ(resets(), before) << "not at once";
    // Five half-second frames make 2.5 seconds, the time measured elsewhere for a second refusal.
    // No move was accepted since the first stranger, and the rejoin in between does not break the
    // row.
    for (int frame = 0; frame < 5; ++frame) world.bed.frame(0.5f);
    EXPECT_EQ(resets(), before + 1) << "after the pause";
}

TEST_F(OnlineGameControllerTest, AfterAResetMovesWaitUntilTheNewSocketReportsItselfUp) {
    startGame();
    ASSERT_TRUE(controller->roll(ada(), false));
    // deliver() returns when the refusal has been handled and the reset has begun, before the new
    // connection is up. The roll that follows falls into that gap.
    deliver(R"({"request":4,"status":7})");
    const int32_t refusals = world.bed.log().count("WARN No connection");
    EXPECT_FALSE(controller->roll(ada(), false)) << "the socket is being replaced";
    EXPECT_EQ(world.bed.log().count("WARN No connection"), refusals + 1);
    rejoin(2);
    EXPECT_TRUE(controller->roll(ada(), false));
}

TEST_F(OnlineGameControllerTest, ACountDownAnswersWholeSecondsAgainstTheWallClock) {
    // Pairs of milliseconds elapsed and seconds shown, for a count-down of 30000. The edges
    // matter: 990 elapsed leaves 29010 and still shows 30, while 991 shows 29; near the end 1001
    // left shows 1 and 1000 left already shows 0. After 45000 both readings stay at 0 instead of
    // going negative.
    const std::pair<int64_t, int32_t> cases[] = {{0, 30}, {990, 30}, {991, 29}, {28990, 2}, {28999, 1}, {29000, 0}, {45000, 0}};
    for (const auto& [elapsed, seconds] : cases) {
        const OnlineGameController::PlayerTimeInfo info(30000, clock.millis() - elapsed);
        EXPECT_EQ(info.getTimeLeftSec(), seconds) << elapsed << " ms after";
        EXPECT_EQ(info.getTimeLeftMSec(), std::max<int64_t>(0, 30000 - elapsed));
    }
}

TEST_F(OnlineGameControllerTest, PlayersComeAndGoAsTheServerReports) {
    startGame();
    EXPECT_FALSE(controller->isPlayerOnline(777)) << "never seen";
    EXPECT_FALSE(controller->hasPlayerLeft(777));
    deliver(R"({"notification":12,"playerId":502,"secondsLeftToReconnect":60})");
    EXPECT_FALSE(controller->isPlayerOnline(BO));
    EXPECT_FALSE(controller->isPlayerConnected(controller->getPlayer(BO)));
    EXPECT_EQ(controller->getPlayerReconnectTimeLeft(BO), 60);
    // Connecting again clears the 60 seconds, because this notification names no reconnect time.
    // The 20 seconds of turn time are read for 502, who connected, although 501 is named as having
    // the turn.
    deliver(R"({"notification":13,"playerId":502,"curPlayerId":"501","secondsLeftForTurn":20})");
    EXPECT_TRUE(controller->isPlayerConnected(controller->getPlayer(BO)));
    EXPECT_EQ(controller->getPlayerReconnectTimeLeft(BO), std::nullopt) << "no reconnect time sent: none";
    EXPECT_EQ(controller->getPlayerTurnTimeLeft(BO), 20);
    // Presence is kept by id, apart from the player list: 777 counts as online but does not appear
    // in getPlayers() further down.
    deliver(R"({"notification":13,"playerId":777,"curPlayerId":"501"})");
    EXPECT_TRUE(controller->isPlayerOnline(777));

    deliver(R"({"notification":1,"playerId":502,"curPlayerId":"501","gameSessionId":"GS-1"})");
    const auto ids = [](const GameController::PlayerList& list) {
        std::vector<int64_t> result;
        for (const auto& player : list) result.push_back(player->id);
        return result;
    };
    // The first argument asks for players still in the game, the second for those who left. Bo has
    // left and so moves from one answer to the other.
    EXPECT_EQ(ids(controller->getPlayers(true, false)), std::vector<int64_t>{ADA});
    EXPECT_EQ(ids(controller->getPlayers(false, true)), std::vector<int64_t>{BO});
    EXPECT_EQ(ids(controller->getPlayers(true, true)), (std::vector<int64_t>{ADA, BO}));
    EXPECT_TRUE(controller->getPlayers(false, false).empty());

    // A second start keeps what is known of the players and adds the new one; the first of the
    // list has the turn whatever the server names, whose turn timer it sets.
    deliver(R"({"notification":2,"gameSessionId":"GS-1","gameModId":"2","curPlayerId":"503","secondsLeftForTurn":15,)"
            R"("players":[{"id":502,"name":"Bo","gameRank":4,"balance":800},{"id":503,"name":"Cy","gameRank":1,"balance":0}]})");
    EXPECT_TRUE(controller->hasPlayerLeft(BO));
    EXPECT_TRUE(controller->isPlayerConnected(controller->getPlayer(503)));
    EXPECT_EQ(controller->getCurrentPlayer()->id, BO);
    EXPECT_EQ(controller->getPlayerTurnTimeLeft(503), 15);
    EXPECT_EQ(listener->types(), (std::vector<ZindoNetNotificationType>{
                                     ZindoNetNotificationType::GameStarted, ZindoNetNotificationType::PlayerDisconnected,
                                     ZindoNetNotificationType::PlayerConnected, ZindoNetNotificationType::PlayerConnected,
                                     ZindoNetNotificationType::PlayerLeft, ZindoNetNotificationType::GameStarted}));
}

TEST_F(OnlineGameControllerTest, ChatReachesTheListenersOfThisGameOnlyAndTheQualityItsListeners) {
    startGame();
    struct ChatListener : OnlineGameController::ChatListener {
        void handle(int64_t sender, const std::string& message) override { lines.push_back(std::to_string(sender) + ": " + message); }
        std::vector<std::string> lines;
    };
    auto chat = std::make_shared<ChatListener>();
    ASSERT_TRUE(controller->addChatListener(chat));
    // The session is compared without regard to case, so gs-1 is this game; a message for GS-2 or
    // one naming no game is dropped.
    deliver(R"({"category":0,"code":24,"sender":502,"msg":"##8##","gsid":"gs-1"})");
    deliver(R"({"category":0,"code":24,"sender":502,"msg":"other game","gsid":"GS-2"})");
    deliver(R"({"category":0,"code":24,"sender":502,"msg":"no game"})");
    EXPECT_EQ(chat->lines, std::vector<std::string>{"502: ##8##"});
    EXPECT_TRUE(listener->types().back() == ZindoNetNotificationType::GameStarted) << "chat is not a game notification";
    ASSERT_TRUE(controller->sendChatMessage("hello ##2##"));
    EXPECT_EQ(request(3), R"({"request":255,"code":9,"msg":"hello ##2##"})");
    EXPECT_TRUE(controller->removeChatListener(chat));
    EXPECT_FALSE(controller->removeChatListener(chat));

    struct QualityListener : OnlineGameController::ConnectionQualityChangeListener {
        void update(enums::ConnectionQuality quality) override { qualities.push_back(quality); }
        std::vector<enums::ConnectionQuality> qualities;
    };
    auto quality = std::make_shared<QualityListener>();
    ASSERT_TRUE(controller->addConnectionQualityChangeListener(quality));
    EXPECT_EQ(controller->getConnectionQuality(), enums::ConnectionQuality::VeryPoor);
    // The first ping goes out at the first frame after CONNECTED, but reaches the server later.
    const auto pinged = [&] {
        const std::vector<std::string> frames = world.server.received();
        return std::any_of(frames.begin(), frames.end(),
                           [](const std::string& frame) { return frame.rfind(R"({"request":255,"code":8,)", 0) == 0; });
    };
    // The ping has to be out before the clock moves: the 250 ms between it and its answer are what
    // is rated Good. Advanced earlier, the clock would add nothing to the round trip.
    ASSERT_TRUE(world.pump(pinged)) << "pinged once connected";
    clock.advance(250);
    send(R"({"request":255,"status":0,"code":8,"ts":1})");
    ASSERT_TRUE(world.pump([&] { return !quality->qualities.empty(); }));
    EXPECT_EQ(quality->qualities, std::vector<enums::ConnectionQuality>{enums::ConnectionQuality::Good});
    EXPECT_EQ(controller->getConnectionQuality(), enums::ConnectionQuality::Good);
}

TEST_F(OnlineGameControllerTest, TheEndComesAfterEveryQueuedNotificationAndStopsTheController) {
    startGame();
    // A paused controller queues the roll, but the end of the game does not wait: it first lets
    // out what is queued and then follows itself, although nobody has lifted the pause.
    controller->setPauseNotifications(true);
    deliver(ADA_ROLLED);
    EXPECT_EQ(listener->types().back(), ZindoNetNotificationType::GameStarted) << "queued";
    deliver(R"({"notification":5,"scores":[{"id":502,"award":0,"score":200,"rank":1},{"id":501,"award":0,"score":150,"rank":2}]})");
    EXPECT_EQ(listener->types(), (std::vector<ZindoNetNotificationType>{ZindoNetNotificationType::GameStarted,
                                                                        ZindoNetNotificationType::DiceRolled,
                                                                        ZindoNetNotificationType::GameFinished}));
    EXPECT_TRUE(controller->isGameFinished());
    EXPECT_FALSE(controller->isGameInProgess());
    EXPECT_EQ(controller->getCurrentPlayer(), nullptr);
    EXPECT_EQ(controller->getNumberOfRollsLeft(), 0);
    EXPECT_TRUE(world.bed.log().contains("INFO Stop"));
    EXPECT_FALSE(controller->roll(ada(), false));
    // The roll fails for lack of a connection, while the list of players remains: stopping closes
    // and detaches but does not clear what is known of the game.
    EXPECT_EQ(world.bed.log().count("WARN No connection"), 1) << "the connection is closed";
    EXPECT_FALSE(controller->removeNotificationListener(listener)) << "every listener dropped";
    EXPECT_EQ(controller->getPlayers().size(), 2u) << "a stopped controller still answers";
}

// Results of play-and-wait games that are already over, started from the platform's answers.
class FinishedAsyncGameTest : public OnlineGameControllerTest {
protected:
    using GamePlayer = nubo::core::general::GameResultResponse::GamePlayer;

    // The score follows from the id, 601 for Ada, so a row can be recognised wherever it ends up.
    // It has no part in the ranking, which goes by award.
    static GamePlayer player(int64_t clid, int64_t award, int64_t loss, int32_t rank) {
        GamePlayer p;
        p.clid = clid;
        p.award = award;
        p.loss = loss;
        p.score = 100 + clid;
        p.rank = rank;
        p.name = "P" + std::to_string(clid);
        return p;
    }
    // Starts a controller on the result; the table, shown later, hears what was queued.
    void startFinished(std::vector<GamePlayer> players) {
        auto settings = h2hSettings();
        // Without an endpoint the controller starts from the stored result; the asynchronous join
        // answer marks the game as play-and-wait and supplies the entry fee of 25.
        settings->endpoint.reset();
        settings->matchId = 31;
        settings->gameResultResponse = std::make_shared<nubo::core::general::GameResultResponse>();
        settings->gameResultResponse->gsid = "GS-A";
        settings->gameResultResponse->data = std::move(players);
        auto join = std::make_shared<nubo::core::tournament::AsyncJoinGameResponse>();
        join->entryFee = 25;
        settings->asyncJoinGameResponse = join;
        // Kept to look at the response after the start, since re-ranking changes the rows and
        // their order in this shared object.
        result = settings->gameResultResponse;
        make(settings);
        // start() deals with the whole result before it returns, when no listener is attached yet.
        // The pause keeps the notification queued until the listener is there, and lifting it
        // hands the queue over.
        controller->setPauseNotifications(true);
        controller->start();
        controller->addNotificationListener(listener);
        controller->setPauseNotifications(false);
    }
    std::vector<std::pair<int64_t, int32_t>> ranks() const {
        std::vector<std::pair<int64_t, int32_t>> list;
        for (const GamePlayer& p : *result->data) list.emplace_back(p.clid, p.rank);
        return list;
    }

    std::shared_ptr<nubo::core::general::GameResultResponse> result;
};

TEST_F(FinishedAsyncGameTest, ItStartsWithoutAConnectionAndTheTableHearsTheEndInTheResultsOrder) {
    startFinished({player(ADA, 0, 25, 2), player(BO, 50, 0, 1)});
    EXPECT_TRUE(controller->isGameStarted());
    EXPECT_TRUE(controller->isGameFinished());
    EXPECT_TRUE(controller->isAsync());
    EXPECT_EQ(controller->getEntryFee(), 25);
    EXPECT_EQ(controller->getMatchId(), 31);
    EXPECT_EQ(world.server.connections(), 0);
    EXPECT_EQ(Zindo::getInterfaceRequests().back(), "GameStarted: GS-A");
    const auto finished = listener->all<notifications::GameFinishedNotification>();
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_EQ(finished[0]->scores->size(), 2u);
    // Ada comes first with rank 2: ranks that agree with the awards leave the rows as they came,
    // without sorting them by rank.
    EXPECT_EQ(finished[0]->scores->at(0).clid, ADA);
    EXPECT_EQ(finished[0]->scores->at(0).score, 100 + ADA);
    EXPECT_EQ(finished[0]->scores->at(1).award, 50);
    EXPECT_EQ(controller->getPlayer(ADA)->type, enums::PlayerType::LocalHuman);
    EXPECT_EQ(controller->getPlayer(BO)->type, enums::PlayerType::OnlinePlayer);
    EXPECT_TRUE(controller->isPlayerOnline(BO));
    for (int second = 0; second < 30; ++second) world.bed.frame(1.0f);
    EXPECT_EQ(controller->startErrors, 0) << "no start monitor left behind";
}

TEST_F(FinishedAsyncGameTest, RanksThatDisagreeWithTheAwardsAreRecomputed) {
    using Ranks = std::vector<std::pair<int64_t, int32_t>>;
    struct Case {
        const char* name;
        std::vector<GamePlayer> players;
        Ranks expected;
    };
    // Higher awards rank first and equal awards share a rank, whatever the losses. A smaller loss
    // merely puts a row earlier, so player 2 with loss 10 precedes player 1 with loss 30, both at
    // rank 1. The next place follows without a gap: awards of 50, 50 and 0 give 1, 1 and 2, not 1,
    // 1 and 3. The last case is unsorted but consistent and stays as it is.
    const Case cases[] = {
        {"two firsts, different awards", {player(1, 0, 0, 1), player(2, 100, 0, 1)}, {{2, 1}, {1, 2}}},
        {"two firsts, equal awards, different losses", {player(1, 40, 30, 1), player(2, 40, 10, 1)}, {{2, 1}, {1, 1}}},
        {"equal awards share a place, no gaps", {player(1, 0, 0, 1), player(2, 50, 0, 2), player(3, 50, 5, 2)},
         {{2, 1}, {3, 1}, {1, 2}}},
        {"ranks that agree stay", {player(1, 0, 20, 2), player(2, 70, 0, 1)}, {{1, 2}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t fixes = world.bed.log().count("WARN Fixing ranks for GSID: GS-A");
        startFinished(c.players);
        EXPECT_EQ(ranks(), c.expected);
        // The log is shared by the rounds, so the warnings are counted as a difference. The case
        // whose ranks agree is recognised by its expected list and must add none.
        EXPECT_EQ(world.bed.log().count("WARN Fixing ranks for GSID: GS-A"), fixes + (c.expected == Ranks{{1, 2}, {2, 1}} ? 0 : 1));
        std::vector<std::pair<int64_t, int32_t>> told;
        for (const auto& info : *listener->all<notifications::GameFinishedNotification>().back()->scores) told.emplace_back(info.clid, info.rank);
        EXPECT_EQ(told, c.expected) << "the table hears the fixed ranks";
    }
}

TEST_F(OnlineGameControllerTest, AResultAppliesToItsOwnGameIgnoringCaseAndALiveMatchIsNeverReranked) {
    make(h2hSettings());
    nubo::core::general::GameResultResponse other;
    other.gsid = "GS-2";
    EXPECT_FALSE(controller->handleGameResultResponse(other));
    EXPECT_TRUE(world.bed.log().contains("WARN Unknown GSID. Current: GS-1. Received: GS-2"));

    nubo::core::general::GameResultResponse refused;
    refused.gsid = "GS-1";
    refused.status = nubo::core::enums::Status::Error;
    // A refused result for this game still returns true, since the session is this controller's,
    // but it changes nothing. False is the answer for another game's session.
    EXPECT_TRUE(controller->handleGameResultResponse(refused));
    EXPECT_FALSE(controller->isGameFinished()) << "nothing applied";

    Zindo::getUser()->id = 900;  // the signed-in player is not in this game
    nubo::core::general::GameResultResponse live;
    live.gsid = "gs-1";
    live.data.emplace(2);
    live.data->at(0).clid = ADA;
    live.data->at(0).rank = 1;
    live.data->at(1).clid = BO;
    // Both rows claim rank 1 while the second alone is given an award, which in a finished
    // play-and-wait game would lead to new ranks. This game has no asynchronous join answer, so
    // rows and ranks stay.
    live.data->at(1).rank = 1;
    live.data->at(1).award = 80;
    EXPECT_TRUE(controller->handleGameResultResponse(live));
    EXPECT_TRUE(controller->isGameFinished());
    EXPECT_EQ(live.data->at(0).clid, ADA) << "not re-sorted";
    EXPECT_EQ(live.data->at(1).rank, 1) << "not re-ranked";
    for (const auto& player : controller->getPlayers()) {
        EXPECT_EQ(player->type, enums::PlayerType::OnlinePlayer);
        EXPECT_TRUE(controller->isPlayerConnected(player));
    }
}

TEST_F(OnlineGameControllerTest, ARegistrationThePlatformCannotTakeShowsTheConnectionError) {
    auto settings = h2hSettings();
    // No endpoint means registering with the platform, which is not signed in here; the failure
    // comes back inside start(). The 30 seconds afterwards check that no monitor adds a second
    // start error.
    settings->endpoint.reset();
    make(settings);
    controller->start();
    EXPECT_TRUE(world.bed.log().contains("WARN SendMatchRegisterRequest failed"));
    EXPECT_TRUE(world.bed.log().contains("WARN Start. H2H. Start match registration failed"));
    EXPECT_EQ(Zindo::getInterfaceRequests().back(), "MessagePopup: " + Zindo::getText("CONNECTION_ERROR_GENERAL"));
    EXPECT_EQ(controller->startErrors, 1);
    for (int second = 0; second < 30; ++second) world.bed.frame(1.0f);
    EXPECT_EQ(controller->startErrors, 1);
}

TEST_F(OnlineGameControllerTest, AJoinAnswerItWasGivenThatNamesNoUsablePortEndsTheStartOnce) {
    auto join = std::make_shared<nubo::core::tournament::MatchJoinResponse>();
    join->matchId = 9001;
    join->registrationId = 77;
    join->gameSessionId = "GS-1";
    join->host = "127.0.0.1";
    join->ports.emplace(1);
    // The port is the real server's, so its type alone makes it unusable: the fixture asks for
    // TcpSsl and this one is Tcp.
    join->ports->at(0).type = ConnType::Tcp;
    join->ports->at(0).port = world.server.port();
    auto settings = h2hSettings();
    settings->endpoint.reset();
    settings->matchJoinResponse = join;
    make(settings);
    controller->start();
    EXPECT_TRUE(world.bed.log().contains("ERRO JoinGame. No endpoint!"));
    EXPECT_TRUE(world.bed.log().contains("INFO Un-registering. ID: 77"));
    EXPECT_EQ(controller->startErrors, 1);
    for (int second = 0; second < 30; ++second) world.bed.frame(1.0f);
    EXPECT_EQ(controller->startErrors, 1) << "no start monitor left running after the start error";
    EXPECT_EQ(world.server.connections(), 0);
}

TEST_F(OnlineGameControllerTest, APlayAndWaitGameStartsFromItsStateAndIsLeftHidden) {
    auto join = std::make_shared<nubo::core::tournament::AsyncJoinGameResponse>();
    join->matchId = 12;
    join->registrationId = 0;
    join->gameSessionId = "GS-1";
    join->entryFee = 40;
    join->host = "127.0.0.1";
    join->ports.emplace(1);
    join->ports->at(0).type = ConnType::TcpSsl;
    join->ports->at(0).port = world.server.port();
    auto settings = h2hSettings();
    settings->endpoint.reset();
    settings->asyncJoinGameResponse = join;
    make(settings);
    controller->start();
    EXPECT_TRUE(controller->isAsync());
    EXPECT_EQ(controller->matchJoins, 1);
    ASSERT_FALSE(request(1).empty());
    deliver(ANNOUNCED);
    // This kind of game takes its own way: request 23 instead of 8, and after its answer the state
    // through request 17. No start notification is delivered; the state alone puts the game in
    // progress.
    EXPECT_EQ(request(2), R"({"request":23})") << "ready for a play-and-wait game";
    deliver(R"({"request":23,"status":0})");
    EXPECT_EQ(request(3), R"({"request":17})");
    deliver(GAME_STATE);
    EXPECT_TRUE(controller->isGameInProgess());
    EXPECT_EQ(controller->reloadedStates(), std::vector<std::string>{"gs-1"});

    // Leaving follows the kind of game too: request 22 with hide set here, request 3 in a live
    // one.
    ASSERT_TRUE(controller->leaveGame());
    EXPECT_EQ(request(4), R"({"request":22,"hide":true})");
}

TEST_F(OnlineGameControllerTest, ALiveGameIsLeftAndAStartOrMatchTheServerCancelsEndsTheStart) {
    startGame();
    ASSERT_TRUE(controller->leaveGame());
    EXPECT_EQ(request(3), R"({"request":3})");
    // Unlike a refused roll or pick, this refusal is merely logged, with the connection left as it
    // is.
    deliver(R"({"request":3,"status":1})");
    EXPECT_TRUE(world.bed.log().contains("WARN Status: Error. Class: LeaveGameResponse"));
    EXPECT_EQ(world.bed.log().count("WARN PC. resetConnection"), 0) << "a refused leave reloads nothing";

    // The server cancels the match: the owner hears of it, the start error stops the controller,
    // and the notification reaches only a table attached again (here: the queue of a paused one).
    controller->setPauseNotifications(true);
    deliver(R"({"notification":8})");
    EXPECT_EQ(controller->matchesCanceled, 1);
    EXPECT_EQ(controller->startErrors, 1);
    // The start error stopped the controller and detached the listener, so it is attached again
    // before the pause is lifted.
    controller->addNotificationListener(listener);
    controller->setPauseNotifications(false);
    EXPECT_EQ(listener->types().back(), ZindoNetNotificationType::MatchCanceled);

    // A bet game whose start the server refuses.
    auto bet = std::make_shared<gamesettings::BetGameSettings>();
    bet->config = testsupport::packagedConfig(ZindoVariation::Standard);
    bet->endpoint = HostAndPort("127.0.0.1", world.server.port());
    const size_t before = requests().size();
    make(bet);
    controller->start();
    ASSERT_FALSE(request(before + 1).empty());
    deliver(ANNOUNCED);
    EXPECT_EQ(request(before + 2).rfind(R"({"request":2,)", 0), 0u);
    // Status 2 is reported as NoCredits and ends the start at once. The count of 1 belongs to the
    // new controller, which started from zero.
    deliver(R"({"request":2,"status":2})");
    EXPECT_TRUE(world.bed.log().contains("INFO Received StartGameResponse. Status: NoCredits"));
    EXPECT_TRUE(world.bed.log().contains("ERRO StartGame failed"));
    EXPECT_EQ(controller->startErrors, 1);
}

TEST_F(OnlineGameControllerTest, ARejectedAnnounceWithoutThePlatformEndsInTheStartError) {
    make(h2hSettings());
    controller->start();
    ASSERT_FALSE(request(1).empty());
    // For a known session the controller would ask the platform for the result; with no platform
    // signed in it cannot, and the start ends in the error instead.
    deliver(R"({"request":0,"status":1})");
    EXPECT_TRUE(world.bed.log().contains("WARN Announce failed."));
    EXPECT_TRUE(world.bed.log().contains("ERRO Announce failed. GameStart error. GSID: GS-1"));
    EXPECT_EQ(controller->startErrors, 1);
}

}  // namespace
}  // namespace brisora::gamecontrollers
