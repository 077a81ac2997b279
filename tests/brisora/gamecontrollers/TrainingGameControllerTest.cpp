/*
 * Drives a TrainingGameController with the calls a screen would make and judges it by the
 * notifications that reach a recording listener. The fixture's make() builds the controller,
 * stores the players in the shared seat list and attaches the recorder, and each test then calls
 * start(), so the opening notification is recorded too. Human seats move through explicit roll,
 * hold and pick calls, while computer seats move as the test bed steps its frames. Several tests
 * seed the global random generator before they build the controller, so that a failure can be
 * repeated.
 */
#include "brisora/gamecontrollers/TrainingGameController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameTestBed.h"
#include "brisora/training/ZindoGame.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"

namespace brisora::gamecontrollers {
namespace {

using enums::PlayerType;
using nubo::zindo::common::GameConfig;
using nubo::zindo::enums::ScoringSequenceOrder;
using nubo::zindo::enums::ZindoNetNotificationType;
using nubo::zindo::enums::ZindoVariation;
using namespace nubo::zindo::notifications;
using testsupport::GameTestBed;
using testsupport::RecordingListener;
using T = ZindoNetNotificationType;

// Frames this long let every planned computer move happen at the next frame but one.
constexpr float skipPauses = 3.0f;

class TrainingGameControllerTest : public ::testing::Test {
protected:
    // Replaces seats with the players handed to the controller, so tests can pass seats[i] to a
    // move and compare it with getCurrentPlayer(). The recorder is the one held at the time of the
    // call: a test that wants a fresh record must assign it before calling make().
    std::unique_ptr<TrainingGameController> make(std::shared_ptr<const GameConfig> config, const std::vector<PlayerType>& types) {
        auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
        settings->config = std::move(config);
        seats = testsupport::seats(types);
        auto controller = std::make_unique<TrainingGameController>(settings, seats);
        controller->addNotificationListener(recorder);
        return controller;
    }

    // Must stay above recorder, whose initializer takes the address of bed. Members are destroyed
    // in reverse order, so bed also goes after the fixture's own hold on the recorder.
    GameTestBed bed;
    std::shared_ptr<RecordingListener> recorder = std::make_shared<RecordingListener>(&bed);
    GameController::PlayerList seats;
};

// Plays one full turn of a two-seat human game, with refused moves mixed in, and checks both the
// controller's state and what was delivered after each step.
TEST_F(TrainingGameControllerTest, MovesBecomeNotifications) {
    doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(11));
    auto controller = make(testsupport::packagedConfig(ZindoVariation::Standard), {PlayerType::LocalHuman, PlayerType::LocalHuman});
    EXPECT_EQ(controller->getGameSessionId(), "00000000000000000000000000000000");
    EXPECT_FALSE(controller->isGameStarted());
    controller->start();
    ASSERT_EQ(recorder->types(), std::vector<T>{T::GameStarted});
    const auto started = recorder->all<GameStartedNotification>().front();
    EXPECT_EQ(started->gameSessionId, std::optional<std::string>(""));
    EXPECT_EQ(started->gameModId, 2);
    EXPECT_EQ(started->curPlayerId, 101);
    ASSERT_EQ(started->players->size(), 2u);
    EXPECT_EQ(started->players->at(1).clid, 102);
    EXPECT_EQ(started->players->at(1).name, std::optional<std::string>("Seat 2"));
    EXPECT_EQ(controller->getCurrentPlayer(), seats[0]);
    EXPECT_TRUE(controller->getAllowedPicks().getAllowedPicksMap().empty()) << "nothing to pick before a roll";
    // Both seats are human, so the first flag alone returns the whole list and the second alone
    // returns nobody.
    EXPECT_TRUE(controller->getPlayers(false, true).empty());
    EXPECT_EQ(controller->getPlayers(true, false), seats);

    // It is the first seat's turn. A refused move returns false and logs an error instead of
    // throwing, and the game goes on from the same state.
    EXPECT_FALSE(controller->roll(seats[1], false));
    EXPECT_TRUE(bed.log().contains("ERRO Roll failed."));
    EXPECT_FALSE(controller->hold(seats[0], 0)) << "nothing rolled yet";
    EXPECT_TRUE(bed.log().contains("ERRO Hold failed"));

    ASSERT_TRUE(controller->roll(seats[0], false));
    // The previous player is the one who was current before the last move: here the same seat,
    // since a roll keeps the turn, and after the pick below the seat that has just finished.
    EXPECT_EQ(controller->getPreviousPlayer(), seats[0]) << "the turn did not change";
    ASSERT_TRUE(controller->hold(seats[0], 1));
    ASSERT_TRUE(controller->hold(seats[0], 3));
    // Index 7 lies outside the five dice, so nothing is released and dice 1 and 3 are still held
    // for the next roll.
    EXPECT_FALSE(controller->unhold(seats[0], 7));
    EXPECT_TRUE(bed.log().contains("ERRO Unhold failed"));
    ASSERT_TRUE(controller->roll(seats[0], false));
    const auto rolls = recorder->all<DiceRolledNotification>();
    ASSERT_EQ(rolls.size(), 2u);
    EXPECT_EQ(rolls[0]->rolledDieIndexes, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // With 1 and 3 held out of 0 to 4, the second roll throws just 0, 2 and 4; the next check
    // shows that a held die keeps its value.
    EXPECT_EQ(rolls[1]->rolledDieIndexes, (std::vector<int32_t>{0, 2, 4}));
    EXPECT_EQ(rolls[1]->diceValues->at(1), rolls[0]->diceValues->at(1));
    // A turn has three rolls, so two of them leave one.
    EXPECT_EQ(rolls[1]->rollsLeft, 1);
    EXPECT_EQ(rolls[1]->playerId, 101);
    EXPECT_EQ(rolls[1]->bonuses, std::vector<int32_t>{});
    EXPECT_FALSE(rolls[1]->additionalZindoBonus.has_value());
    const auto& columns = rolls[1]->allowedPicks.getAllowedPicksMap();
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns.at(ScoringSequenceOrder::Any).size(), 15u) << "one entry per field of the sheet";
    // The hold tried before the first roll left no notification, or the count would be above two.
    EXPECT_EQ(recorder->all<DieHeldNotification>().size(), 2u);

    // The same combination is accepted from the first seat two steps later, so the refusal here
    // comes from the seat and not from the field.
    EXPECT_FALSE(controller->pick(seats[1], 21));
    EXPECT_TRUE(bed.log().contains("ERRO Pick failed"));
    ASSERT_TRUE(controller->pick(seats[0], 21));
    const auto picked = recorder->all<CombinationPickedNotification>().back();
    // The pick notification already describes the next turn: the second seat is current and has
    // all three rolls.
    EXPECT_EQ(picked->curPlayerId, 102);
    EXPECT_EQ(picked->rollsLeft, 3);
    EXPECT_EQ(picked->sso, ScoringSequenceOrder::Any);
    EXPECT_EQ(controller->getCurrentPlayer(), seats[1]);
    EXPECT_EQ(controller->getPreviousPlayer(), seats[0]);
}

// A rule set with a single combination gives each sheet one field, so one pick per seat ends the
// game.
TEST_F(TrainingGameControllerTest, LastPickDeliversThePickThenTheResult) {
    testsupport::RuleSet rules;
    rules.combinations = {21};
    auto controller = make(testsupport::configOf(rules), {PlayerType::LocalHuman, PlayerType::LocalHuman});
    controller->start();
    // Seat order is turn order; any other order would have its first roll refused.
    for (const auto& seat : seats) {
        ASSERT_TRUE(controller->roll(seat, false));
        ASSERT_TRUE(controller->pick(seat, 21));
    }
    const auto types = recorder->types();
    // Guards the iterator arithmetic below, which needs at least two entries.
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(std::vector<T>(types.end() - 2, types.end()), (std::vector<T>{T::CombinationPicked, T::GameFinished}));
    // No turn follows the last pick, so its current player id is 0 and the controller has no
    // current player.
    EXPECT_EQ(recorder->all<CombinationPickedNotification>().back()->curPlayerId, 0);
    EXPECT_EQ(controller->getCurrentPlayer(), nullptr);
    const auto finished = recorder->all<GameFinishedNotification>().front();
    ASSERT_EQ(finished->scores->size(), 2u);
    EXPECT_GE(finished->scores->at(0).score, finished->scores->at(1).score) << "ranking order";
    EXPECT_EQ(finished->scores->at(0).rank, 1);
    EXPECT_EQ(finished->scores->at(0).award, 0);
    EXPECT_TRUE(controller->isGameFinished());
}

// Checks a whole game from its notifications: the turns go round the seats, each turn rolls one
// to three times and ends with a pick by the player whose turn it is, every sheet fills, and the
// result ranks the final totals.
void expectWholeGame(const RecordingListener& recorder, const GameConfig& config, const GameController::PlayerList& seats) {
    // A failed ASSERT in this helper returns from the helper alone; the calling test carries on
    // with its next step.
    const auto types = recorder.types();
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), T::GameStarted);
    EXPECT_EQ(types[types.size() - 2], T::CombinationPicked);
    EXPECT_EQ(types.back(), T::GameFinished);
    const size_t fields = training::ZindoGame::sheetFields(config, global::Zindo::getEmbeddedGameData().get()).size();
    std::set<int32_t> sheet;
    for (const auto& section : config.sections.value()) sheet.insert(section.combinations->begin(), section.combinations->end());
    // The set drops duplicates, so a combination listed in two sections would make it smaller than
    // the sheet and fail here.
    ASSERT_EQ(sheet.size(), fields);

    std::map<int64_t, std::set<int32_t>> picked;
    std::map<int64_t, int32_t> totals;
    // Counts finished turns. The remainder gives the seat: with three seats, turn 4 belongs to
    // index 1.
    size_t turn = 0;
    int32_t rollsThisTurn = 0;
    for (const auto& notification : recorder.received) {
        const int64_t current = seats[turn % seats.size()]->id;
        if (const auto* roll = dynamic_cast<const DiceRolledNotification*>(notification.get())) {
            EXPECT_EQ(roll->playerId, current) << "turn " << turn;
            ++rollsThisTurn;
            // The three rolls of a turn must report 2, 1 and 0 left; a fourth would be compared
            // with -1 and fail.
            EXPECT_EQ(roll->rollsLeft, 3 - rollsThisTurn);
        } else if (const auto* pick = dynamic_cast<const CombinationPickedNotification*>(notification.get())) {
            EXPECT_EQ(pick->playerId, current) << "turn " << turn;
            EXPECT_GE(rollsThisTurn, 1) << "turn " << turn;
            EXPECT_TRUE(picked[pick->playerId].insert(pick->combinationId).second) << "a field filled twice";
            // Each pick overwrites the running total, so after the loop the map holds the final
            // one.
            totals[pick->playerId] = pick->totalScore;
            rollsThisTurn = 0;
            ++turn;
        }
    }
    // Every seat needs one turn per field: 15 fields and 4 seats make 60 turns.
    EXPECT_EQ(turn, fields * seats.size());
    // A seat that never picked gets an empty set from the map lookup and shows up as a mismatch.
    for (const auto& seat : seats) EXPECT_EQ(picked[seat->id], sheet) << "sheet of " << seat->id;
    const auto finished = recorder.all<GameFinishedNotification>().back();
    ASSERT_EQ(finished->scores->size(), seats.size());
    for (size_t i = 0; i < finished->scores->size(); ++i) {
        const auto& line = finished->scores->at(i);
        EXPECT_EQ(line.score, totals[line.clid]);
        if (i > 0) {
            const auto& before = finished->scores->at(i - 1);
            EXPECT_GE(before.score, line.score);
            // Ranks are dense: scores of 200, 200 and 150 must give ranks 1, 1 and 2 when the
            // first is 1.
            EXPECT_EQ(line.rank, before.rank + (line.score == before.score ? 0 : 1));
        }
    }
}

// Plays twelve games, three variations with one to four computer seats, taking the first entries
// of kinds as the players.
TEST_F(TrainingGameControllerTest, ComputerPlayersPlayWholeGamesOfEveryVariantAndSize) {
    const std::vector<PlayerType> kinds{PlayerType::LocalBotEasy, PlayerType::LocalBotMedium, PlayerType::LocalBotHard,
                                        PlayerType::LocalBotHard};
    for (auto variation : {ZindoVariation::American, ZindoVariation::Standard, ZindoVariation::Maxi}) {
        for (size_t players = 1; players <= kinds.size(); ++players) {
            SCOPED_TRACE(std::string(doz::utils::enumName(variation)) + ", players: " + std::to_string(players));
            // Each game gets its own seed, so one can be replayed alone: variation id 2 with 3
            // players gives 2003.
            doz::math::MathUtils::setGenerator(
                std::make_unique<doz::math::RandomXS128>(1000 * doz::utils::enumId(variation) + static_cast<int64_t>(players)));
            const auto config = testsupport::packagedConfig(variation);
            ASSERT_NE(config, nullptr);
            recorder = std::make_shared<RecordingListener>(&bed);
            auto controller = make(config, std::vector<PlayerType>(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(players)));
            // The screen stops the controller once the result is in, from inside the delivery.
            recorder->onHandle = [&controller](const auto& n) {
                // The controller must cope with stop() while it is still notifying, and must still
                // report the game as finished afterwards, because the frame loop below waits for
                // that.
                if (n->type == T::GameFinished) controller->stop();
            };
            controller->start();
            // The frame limit turns a game that hangs into a failed assertion instead of an
            // endless test.
            bed.framesUntil(skipPauses, 20000, [&] { return controller->isGameFinished(); });
            ASSERT_TRUE(controller->isGameFinished());
            expectWholeGame(*recorder, *config, seats);
            // Past the manager's sweep of fired tasks, nothing planned is left.
            bed.framesUntil(skipPauses, nubo::core::common::PeriodicTaskManager::SWEEP_INTERVAL, [] { return false; });
            EXPECT_EQ(global::Zindo::getPeriodicTaskManager()->size(), 0) << "the computer players' moves went with them";
        }
    }
}

TEST_F(TrainingGameControllerTest, AComputerFirstSeatMovesWithoutInput) {
    doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(3));
    auto controller = make(testsupport::packagedConfig(ZindoVariation::Maxi), {PlayerType::LocalBotEasy, PlayerType::LocalHuman});
    controller->start();
    // The table is rebuilt: its listeners go, the computer player's stays.
    controller->removeNotificationListeners(false);
    // The new recorder starts empty after start() has run, so its first entry must be the
    // computer's roll and not the opening notification.
    recorder = std::make_shared<RecordingListener>(&bed);
    controller->addNotificationListener(recorder);
    bed.framesUntil(0.1f, 40, [&] { return !recorder->received.empty(); });
    ASSERT_FALSE(recorder->received.empty());
    EXPECT_EQ(recorder->types().front(), T::DiceRolled);
    EXPECT_EQ(recorder->all<DiceRolledNotification>().front()->playerId, 101);
    // The Maxi variation rolls six dice, against five in the Standard game above.
    EXPECT_EQ(recorder->all<DiceRolledNotification>().front()->diceValues->size(), 6u);
}

TEST_F(TrainingGameControllerTest, StoppingCancelsPlannedComputerMoves) {
    auto controller = make(testsupport::packagedConfig(ZindoVariation::Standard), {PlayerType::LocalBotHard});
    controller->start();
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    // start() queues the move itself, before any frame has run.
    ASSERT_EQ(tasks->size(), 1) << "the first roll is planned";
    controller->stop();
    // Cancelled tasks leave the count at once, without waiting for the manager's sweep.
    EXPECT_EQ(tasks->size(), 0);
    // The controller is gone before the frames run, so a move left in the queue would fire without
    // it.
    controller.reset();
    bed.framesUntil(skipPauses, 5, [] { return false; });
    EXPECT_EQ(recorder->types(), std::vector<T>{T::GameStarted});
}

}  // namespace
}  // namespace brisora::gamecontrollers
