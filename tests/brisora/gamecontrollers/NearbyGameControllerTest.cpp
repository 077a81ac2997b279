/*
 * Plays whole dice games over a simulated radio, with one game controller per phone, and compares
 * what the phones end up knowing. A table object builds the phones, links the host to each guest
 * and gives each phone a controller and a listener that records its notifications. Tests drive it
 * through start, turns and settling; a move made on one controller shows up on the others only
 * once the table has settled. Faults are brought in through the simulated air or by sending
 * hand-made messages straight over a link, and are judged by recorded notifications and engine
 * state.
 */
#include "brisora/gamecontrollers/NearbyGameController.h"

#include <gtest/gtest.h>

#include "brisora/Player.h"
#include "brisora/enums/CombinationType.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/support/GameTestBed.h"
#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"
#include "nubo/zindo/notifications/PlayerConnectedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"
#include "nubo/zindo/notifications/PlayerLeftNotification.h"

namespace brisora::gamecontrollers {
namespace {

using enums::CombinationType;
using enums::PlayerType;
using testsupport::RecordingListener;
namespace nearbyzn = nubo::zindo::notifications;
namespace nearbyp2p = nubo::core::p2p;

// Three combinations keep games short: a full game is three turns per seat, so 6 picks with two
// phones and 12 with four. Turns try them in this order.
const std::vector<int32_t> nearbyCombinations = {doz::utils::enumId(CombinationType::Chance), doz::utils::enumId(CombinationType::Ones),
                                                 doz::utils::enumId(CombinationType::Sixes)};

/// Phones on a simulated air, each with its nearby controller for the same seats (ids 101, ...,
/// devices P1, ...), the host P1 linked to every guest.
class NearbyTable {
public:
    explicit NearbyTable(int count) {
        testsupport::RuleSet rules;
        rules.combinations = nearbyCombinations;
        // With a minimum of two, a three-seat game survives one loss, while a two-seat game ends
        // as soon as one player is gone. The drop and leave tests below depend on this.
        rules.minPlayers = 2;
        config = testsupport::configOf(rules);
        for (int i = 0; i < count; ++i) world.addPhone("P" + std::to_string(i + 1));
        world.startAll();
        for (int i = 1; i < count; ++i) {
            // Only the host opens links here, one at a time, settling after each. With four phones
            // this makes three links; links between guests have to come from the controllers once
            // the game runs.
            world.phones[0]->deviceFor(*world.phones[static_cast<size_t>(i)])->connect();
            world.settle();
        }
        for (int i = 0; i < count; ++i) {
            auto settings = std::make_shared<gamesettings::NearbyGameSettings>();
            settings->config = config;
            // The phones share one session id, as they are in the same game. The rematch test
            // expects its last digits to go from 0000 to 0001, and the hand-made start message
            // repeats it.
            settings->gsid = "0123456789abcdef0123456789ab0000";
            GameController::PlayerList players;
            for (int j = 0; j < count; ++j) {
                auto player = std::make_shared<Player>();
                player->id = 101 + j;
                player->name = "Seat " + std::to_string(j + 1);
                player->udid = "P" + std::to_string(j + 1);
                // Each phone has its own Player objects in the same seat order, and just the type
                // differs. On P2 (i = 1), seat 101 is an online player and seat 102 the local
                // human.
                player->type = i == j ? PlayerType::LocalHuman : PlayerType::OnlinePlayer;
                players.push_back(player);
            }
            controllers.push_back(std::make_shared<NearbyGameController>(settings, players, world.phones[static_cast<size_t>(i)]->context));
            recorders.push_back(std::make_shared<RecordingListener>(&bed));
            controllers.back()->addNotificationListener(recorders.back());
        }
    }
    // Stopping happens in the destructor body, while the simulated air, the recorders and the test
    // bed still exist; members are destroyed only afterwards.
    ~NearbyTable() {
        for (auto& controller : controllers) controller->stop();
    }

    /// The host first, then the guests that answer its proposal, as their lobbies would.
    void startGame() {
        // The host has to go first and its proposal has to be delivered by settling, so that each
        // guest's start comes as an answer to it.
        controllers[0]->start();
        settle();
        for (size_t i = 1; i < controllers.size(); ++i) controllers[i]->start();
        settle();
    }
    /// Radio and posted work until quiet; links that came up are offered to the controllers, as
    /// the game view does.
    void settle() {
        // Accepting a link can cause new traffic, which can bring up further links, so the radio
        // is settled again after each accepted offer. The bound of ten rounds stops a table that
        // never becomes quiet from hanging the test.
        for (int round = 0; round < 10; ++round) {
            world.settle();
            bool offered = false;
            for (size_t i = 0; i < controllers.size(); ++i) {
                // A controller that has not started is offered no links here; it gets them in a
                // later settle, once its game runs.
                if (!controllers[i]->isGameStarted()) continue;
                for (const auto& connection : world.phones[i]->manager->getConnections()) {
                    const auto& known = controllers[i]->getConnections();
                    // A link is offered only when it is connected, the other device's id is known
                    // and the controller does not hold it yet. Without the last check a link
                    // already taken would be offered again in each round.
                    if (connection->getState() == nearbyp2p::P2PConnection::State::CONNECTED && !connection->getRemoteDeviceId().empty() &&
                        std::find(known.begin(), known.end(), connection) == known.end()) {
                        offered |= controllers[i]->handleConnected(connection);
                    }
                }
            }
            if (!offered) return;
        }
    }
    /// The phone whose local player acts now, by the host's engine; -1 when nobody does.
    int actingPhone() const {
        const auto current = controllers[0]->getCurrentPlayer();
        // Ids start at 101 and follow the phone order, so player 103 acts on phone index 2.
        return current == nullptr ? -1 : static_cast<int>(current->id - 101);
    }
    /// One turn of the acting phone: a roll and the first pick its engine takes.
    bool playTurn() {
        const int acting = actingPhone();
        if (acting < 0) return false;
        auto& controller = *controllers[static_cast<size_t>(acting)];
        // The player object must come from the acting phone's own list, where it is the local
        // human; the host's object for the same seat is an online player.
        const auto me = controller.getPlayers()[static_cast<size_t>(acting)];
        if (!controller.roll(me, false)) return false;
        settle();
        // A refused pick returns false and the next combination is tried. If none of the three is
        // taken, the turn fails and the caller stops.
        for (int32_t combination : nearbyCombinations) {
            if (controller.pick(me, combination)) {
                settle();
                return true;
            }
        }
        return false;
    }
    void playToTheEnd() {
        // Returns quietly when a turn fails or after 100 turns, so callers must check for the
        // finish themselves. The longest game here, with four phones, needs 12 turns.
        for (int turns = 0; turns < 100 && !controllers[0]->isGameFinished(); ++turns) {
            if (!playTurn()) break;
        }
    }
    // Counts from the moment the table was built, not since the last call; a test interested in a
    // change must take the count before and after.
    template <class N>
    size_t count(size_t phone) const {
        return recorders[phone]->all<N>().size();
    }

    // Declared first so that it is destroyed last: the recorders keep a pointer to it.
    testsupport::GameTestBed bed;
    nubo::support::BleWorld world;
    std::shared_ptr<const nubo::zindo::common::GameConfig> config;
    std::vector<std::shared_ptr<NearbyGameController>> controllers;
    std::vector<std::shared_ptr<RecordingListener>> recorders;
};

// Compares entry by entry, so the seats must also come in the same order on each phone. A failed
// ASSERT leaves only this helper, not the calling test.
void expectSameFinish(const NearbyTable& table) {
    const auto reference = table.recorders[0]->all<nearbyzn::GameFinishedNotification>();
    ASSERT_EQ(reference.size(), 1u);
    for (size_t i = 1; i < table.controllers.size(); ++i) {
        EXPECT_TRUE(table.controllers[i]->isGameFinished()) << i;
        const auto finished = table.recorders[i]->all<nearbyzn::GameFinishedNotification>();
        ASSERT_EQ(finished.size(), 1u) << i;
        ASSERT_EQ(finished[0]->scores->size(), reference[0]->scores->size());
        for (size_t s = 0; s < finished[0]->scores->size(); ++s) {
            EXPECT_EQ(finished[0]->scores->at(s).clid, reference[0]->scores->at(s).clid);
            EXPECT_EQ(finished[0]->scores->at(s).score, reference[0]->scores->at(s).score);
        }
    }
}

TEST(NearbyGameControllerTest, TwoPhonesPlayAWholeGame) {
    NearbyTable table(2);
    table.startGame();
    ASSERT_TRUE(table.controllers[0]->isGameStarted());
    ASSERT_TRUE(table.controllers[1]->isGameStarted());
    EXPECT_EQ(table.count<nearbyzn::GameStartedNotification>(1), 1u);
    EXPECT_EQ(table.controllers[1]->getCurrentPlayer()->id, table.controllers[0]->getCurrentPlayer()->id);
    table.playToTheEnd();
    EXPECT_TRUE(table.controllers[0]->isGameFinished());
    expectSameFinish(table);
    EXPECT_EQ(table.count<nearbyzn::DiceRolledNotification>(0), table.count<nearbyzn::DiceRolledNotification>(1));
    // The guest records its own picks as well as the host's: 2 seats times 3 combinations is 6.
    EXPECT_EQ(table.count<nearbyzn::CombinationPickedNotification>(1), 2 * nearbyCombinations.size());
}

TEST(NearbyGameControllerTest, FourPhonesCompleteTheMeshAndPlayAWholeGame) {
    NearbyTable table(4);
    table.startGame();
    for (const auto& controller : table.controllers) ASSERT_TRUE(controller->isGameStarted());
    table.playToTheEnd();
    expectSameFinish(table);
    // P2 opened links to P3 and P4, and P3 to P4: every phone now reaches every other directly.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(table.controllers[i]->getActiveConnectedPlayers().size(), 3u) << i;
    // Index 3 is P4. Its two notifications stand for the links from P2 and P3, which came up
    // during the game; the link to the host was there before the start.
    EXPECT_EQ(table.count<nearbyzn::PlayerConnectedNotification>(3), 2u);
}

TEST(NearbyGameControllerTest, LostMessagesAreRelayedByAnotherPhone) {
    NearbyTable table(3);
    table.startGame();
    // One round completes the mesh: P2 links to P3 once P3's first move reaches it through P1.
    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(table.playTurn());
    // Two links on P2, to P1 and to P3, confirm that the relay route exists. Without it the loss
    // rule below would cut P3 off from the host's moves.
    ASSERT_EQ(table.controllers[1]->getConnections().size(), 2u);
    // From now on the direct link P1 -> P3 loses everything; P2 relays P1's moves to P3.
    const std::string p1 = table.world.phones[0]->adapter->getAddress();
    const std::string p3 = table.world.phones[2]->adapter->getAddress();
    table.world.air.setLossRule([&](const std::string& from, const std::string& to, const platform::bluetooth::Bytes&) {
        // The loss is one-way: packets from P3 to P1 still arrive.
        return from == p1 && to == p3;
    });
    table.playToTheEnd();
    expectSameFinish(table);
}

TEST(NearbyGameControllerTest, DroppedLinkMarksThePlayerLeftAndEndsATwoPlayerGame) {
    NearbyTable table(2);
    table.startGame();
    ASSERT_TRUE(table.playTurn());
    // This is the only link between the two phones, so neither can tell the other about the end.
    // Each has to notice the drop and finish its own game.
    table.world.air.dropLink(table.world.phones[0]->adapter->getAddress(), table.world.phones[1]->adapter->getAddress());
    table.settle();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(table.count<nearbyzn::PlayerDisconnectedNotification>(i), 1u) << i;
        EXPECT_TRUE(table.controllers[i]->isGameFinished()) << i;
        EXPECT_EQ(table.count<nearbyzn::GameFinishedNotification>(i), 1u) << i;
    }
}

TEST(NearbyGameControllerTest, LeavingPlayerAndLeavingDevice) {
    NearbyTable table(3);
    table.startGame();
    ASSERT_TRUE(table.controllers[2]->leaveGame());
    table.settle();
    EXPECT_EQ(table.count<nearbyzn::PlayerLeftNotification>(0), 1u);
    EXPECT_EQ(table.count<nearbyzn::PlayerLeftNotification>(1), 1u);
    EXPECT_EQ(table.count<nearbyzn::PlayerLeftNotification>(2), 0u) << "the leaver's own table is untouched";
    EXPECT_EQ(table.controllers[0]->getPlayers(true, false).size(), 2u);
    // Two of the three seats remain, which still meets the minimum of two players.
    EXPECT_FALSE(table.controllers[0]->isGameFinished());

    // P2's phone goes away: P1 sees its link drop; the game of the two left ends.
    table.world.air.leave(table.world.phones[1]->adapter->getAddress());
    table.settle();
    // The count covers the whole test, so P3's leaving by message and P2's drop together give a
    // single disconnect.
    EXPECT_EQ(table.count<nearbyzn::PlayerDisconnectedNotification>(0), 1u);
    EXPECT_TRUE(table.controllers[0]->isGameFinished());
}

TEST(NearbyGameControllerTest, AGuestCannotMoveForAnotherSeat) {
    NearbyTable table(2);
    table.startGame();
    // It must be the host's turn, otherwise the forged roll could be refused merely for being out
    // of turn and the test would prove nothing about the sender.
    ASSERT_EQ(table.actingPhone(), 0);
    const size_t rollsBefore = table.count<nearbyzn::DiceRolledNotification>(0);
    auto forged = std::make_shared<nearbyp2p::DiceRolledMessage>();
    forged->notification = std::make_shared<nearbyzn::DiceRolledNotification>();
    forged->notification->playerId = 101;
    forged->notification->curPlayerId = 101;
    forged->notification->diceValues = std::vector<int32_t>{6, 6, 6, 6, 6};
    // Sending on the connection itself bypasses P2's own controller, so the refusal has to come
    // from the host's side.
    for (const auto& connection : table.world.phones[1]->manager->getConnections()) connection->sendMessage(forged);
    table.settle();
    EXPECT_EQ(table.count<nearbyzn::DiceRolledNotification>(0), rollsBefore);
    EXPECT_EQ(table.controllers[0]->getNumberOfRollsLeft(), 3);
}

// P1 hands its link to P2 a message as prepared here: stamped by P1, with a node of a phone P9
// outside the game put first or last when asked.
void handOver(NearbyTable& table, const std::shared_ptr<nearbyp2p::P2PMessage>& message, int strangerAt = 0) {
    // This must come first, because it fills the path that the next lines read and change.
    message->prepareForSending(*table.world.phones[0]->context);
    // A copy of P1's node with only the device id changed. A negative argument gives the path P9,
    // P1 (P9 as origin), a positive one P1, P9 (P9 as last hand), and zero leaves P1 alone.
    nearbyp2p::P2PNode stranger = message->path->front();
    stranger.udid = "P9";
    if (strangerAt < 0) message->path->insert(message->path->begin(), stranger);
    if (strangerAt > 0) message->path->push_back(stranger);
    for (const auto& connection : table.world.phones[0]->manager->getConnections()) connection->sendMessage(message);
    table.settle();
}

std::shared_ptr<nearbyp2p::GameStartedMessage> gameStartedMessage() {
    auto message = std::make_shared<nearbyp2p::GameStartedMessage>();
    message->notification = std::make_shared<nearbyzn::GameStartedNotification>();
    // The same session id as the table's games, so a refusal cannot be put down to a foreign
    // session.
    message->notification->gameSessionId = "0123456789abcdef0123456789ab0000";
    message->notification->curPlayerId = 101;
    // Creates the list in place with two entries, which makes at(0) and at(1) below valid.
    message->notification->players.emplace(2);
    message->notification->players->at(0).clid = 101;
    message->notification->players->at(1).clid = 102;
    return message;
}

std::shared_ptr<nearbyp2p::DiceRolledMessage> rollOfTheFirstSeat(std::optional<std::vector<int32_t>> dice) {
    auto message = std::make_shared<nearbyp2p::DiceRolledMessage>();
    message->notification = std::make_shared<nearbyzn::DiceRolledNotification>();
    message->notification->playerId = 101;
    message->notification->curPlayerId = 101;
    // Passing no value leaves the dice unset, which is different from an empty list of dice.
    message->notification->diceValues = std::move(dice);
    return message;
}

// Each case builds a fresh table, so a message dropped in one cannot influence the next. In each,
// a single thing is wrong with an otherwise plausible message from the host.
TEST(NearbyGameControllerTest, MessagesThePathOrTheGameCannotVouchForAreDropped) {
    {
        SCOPED_TRACE("a roll that another phone than the linked one handed over last");
        NearbyTable table(2);
        table.startGame();
        handOver(table, rollOfTheFirstSeat(std::vector<int32_t>{1, 2, 3, 4, 5}), 1);
        EXPECT_EQ(table.count<nearbyzn::DiceRolledNotification>(1), 0u);
        EXPECT_EQ(table.controllers[1]->getNumberOfRollsLeft(), 3);
    }
    {
        SCOPED_TRACE("a roll without its dice, which the receiver would roll afresh");
        NearbyTable table(2);
        table.startGame();
        handOver(table, rollOfTheFirstSeat(std::nullopt));
        EXPECT_EQ(table.count<nearbyzn::DiceRolledNotification>(1), 0u);
        EXPECT_EQ(table.controllers[1]->getNumberOfRollsLeft(), 3);
    }
    {
        SCOPED_TRACE("a start from a phone outside the game");
        NearbyTable table(2);
        // Only the guest starts, so it is still waiting for a game when the message arrives. A
        // started guest could refuse it for being a second start instead.
        table.controllers[1]->start();
        table.settle();
        handOver(table, gameStartedMessage(), -1);
        EXPECT_FALSE(table.controllers[1]->isGameStarted());
        EXPECT_EQ(table.count<nearbyzn::GameStartedNotification>(1), 0u);
    }
    {
        SCOPED_TRACE("a second start");
        NearbyTable table(2);
        table.startGame();
        ASSERT_EQ(table.count<nearbyzn::GameStartedNotification>(1), 1u);
        // The path is in order this time; the only objection left is that the guest's game is
        // already running.
        handOver(table, gameStartedMessage());
        EXPECT_EQ(table.count<nearbyzn::GameStartedNotification>(1), 1u);
    }
}

TEST(NearbyGameControllerTest, RematchStartsWhenEveryoneAsked) {
    NearbyTable table(2);
    table.startGame();
    table.playToTheEnd();
    ASSERT_TRUE(table.controllers[0]->isGameFinished());
    table.controllers[0]->requestPlayAgain();
    table.settle();
    // One request of two is not enough, so no new controller exists yet.
    EXPECT_EQ(table.controllers[0]->getRematchController(), nullptr);
    table.controllers[1]->requestPlayAgain();
    table.settle();
    const auto& first = table.controllers[0]->getRematchController();
    const auto& second = table.controllers[1]->getRematchController();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->isGameStarted());
    EXPECT_EQ(first->getGameSessionId(), "0123456789abcdef0123456789ab0001");
    EXPECT_EQ(first->getPlayers().front()->id, 102) << "the next game starts with the next player";
    // The rematch takes over the existing link; nothing in the test connects the phones again.
    EXPECT_EQ(first->getConnections().size(), 1u);
    // The table's destructor stops only its own controllers, so the rematch ones have to be
    // stopped here.
    first->stop();
    second->stop();
}

TEST(NearbyGameControllerTest, NextSessionIds) {
    const std::string head = "0123456789abcdef0123456789ab";
    EXPECT_EQ(NearbyGameController::getNextGameSessionId(head + "0000"), head + "0001");
    EXPECT_EQ(NearbyGameController::getNextGameSessionId(head + "00fe"), head + "00ff");
    EXPECT_EQ(NearbyGameController::getNextGameSessionId(head + "12ff"), head + "130f");
    // The largest id wraps round to zeros and keeps its 32 digits.
    EXPECT_EQ(NearbyGameController::getNextGameSessionId(std::string(32, 'f')), std::string(32, '0'));
    EXPECT_EQ(NearbyGameController::getNextGameSessionId(std::string(31, '0')), "");
    // The zz is not hexadecimal, but going from 00 to 01 carries nothing into it, so it passes
    // through unchanged.
    EXPECT_EQ(NearbyGameController::getNextGameSessionId(head + "zz00"), head + "zz01");
    // Here ff overflows, and the carry has to go into 0z, which cannot be read as a hexadecimal
    // number.
    EXPECT_EQ(NearbyGameController::getNextGameSessionId(head + "0zff"), "");
}

}  // namespace
}  // namespace brisora::gamecontrollers
