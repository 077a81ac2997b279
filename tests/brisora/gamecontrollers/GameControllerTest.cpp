/*
 * Tests the part of the game controller shared by the game modes: deriving the mode from the
 * settings, delivering notifications to listeners, holding them back while paused, and telling
 * reconnect listeners of a new state. A bare subclass stubs out the game operations, so what is
 * observed comes from the base class. Tests feed in numbered die notifications and compare the
 * numbers that the recording listeners received. Several listeners change the registrations or the
 * pause from inside their own callback, since delivery has to cope with that.
 */
#include "brisora/gamecontrollers/GameController.h"

#include <gtest/gtest.h>

#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/support/GameTestBed.h"
#include "doz/utils/Exceptions.h"
#include "nubo/core/packets/WireTesting.h"
#include "nubo/zindo/common/GameState.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "support/Failures.h"

namespace brisora::gamecontrollers {
namespace {

using nubo::zindo::enums::ZindoGameMode;
using nubo::zindo::enums::ZindoVariation;
using nubo::zindo::notifications::DieHeldNotification;
using testsupport::GameTestBed;
using testsupport::RecordingListener;
using Notification = GameController::Notification;

// The base alone, with every game operation answering nothing.
class BareController : public GameController {
public:
    using GameController::GameController;
    void dispose() override {}
    std::string getGameSessionId() const override { return ""; }
    int64_t timeGameStarted() const override { return 0; }
    bool isGameStarted() const override { return false; }
    bool isGameFinished() const override { return false; }
    bool isPlayerConnected(const std::shared_ptr<Player>&) const override { return false; }
    // Overriding this overload hides the base's other getPlayers functions, and the using
    // declaration after it makes them visible again.
    PlayerList getPlayers(bool, bool) const override { return {}; }
    using GameController::getPlayers;
    void start() override {}
    void stop() override {}
    int64_t getEntryFee() const override { return 0; }
    // Together with the missing extra-roll joker below, this is why getCanRoll() is expected to be
    // false.
    int32_t getNumberOfRollsLeft() const override { return 0; }
    bool getCanUseExtraRollJoker() const override { return false; }
    nubo::zindo::common::AllowedPicks getAllowedPicks() const override { return {}; }
    bool isSpeculativeExecutionEnabled() const override { return false; }
    bool handleGameResultResponse(nubo::core::general::GameResultResponse&) override { return false; }
    bool roll(const std::shared_ptr<Player>&, bool) override { return false; }
    bool pick(const std::shared_ptr<Player>&, int32_t) override { return false; }
    bool hold(const std::shared_ptr<Player>&, int32_t) override { return false; }
    bool unhold(const std::shared_ptr<Player>&, int32_t) override { return false; }
    bool leaveGame() override { return false; }
    using GameController::notifyReconnectListenersToUpdate;
};

// The die index serves as a serial number, so a test can tell which notifications arrived and in
// what order.
std::shared_ptr<Notification> held(int32_t index) {
    auto notification = std::make_shared<DieHeldNotification>();
    notification->dieIndex = index;
    return notification;
}

std::vector<int32_t> indices(const RecordingListener& listener) {
    std::vector<int32_t> list;
    for (const auto& n : listener.all<DieHeldNotification>()) list.push_back(n->dieIndex);
    return list;
}

class GameControllerTest : public ::testing::Test {
protected:
    GameControllerTest() {
        auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
        settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
        controller = std::make_unique<BareController>(settings);
    }

    // Declared before the controller so that the bed is set up first and outlives it.
    GameTestBed bed;
    std::unique_ptr<BareController> controller;
};

TEST_F(GameControllerTest, ModeFollowsTheSettingsClass) {
    EXPECT_EQ(controller->getGameMode(), ZindoGameMode::Training);
    // The settings are left at their defaults, so the class alone must decide the mode.
    EXPECT_EQ(BareController(std::make_shared<gamesettings::NearbyGameSettings>()).getGameMode(), ZindoGameMode::Nearby);
    EXPECT_EQ(BareController(std::make_shared<gamesettings::BetGameSettings>()).getGameMode(), ZindoGameMode::Bet);
    EXPECT_EQ(BareController(std::make_shared<gamesettings::H2HGameSettings>()).getGameMode(), ZindoGameMode::H2H);
    // Settings of a class without a mode are refused in the constructor, and the message names
    // that class.
    EXPECT_EQ(doz::support::messageOf<doz::utils::IllegalArgumentException>(
                  [] { BareController(std::make_shared<gamesettings::OnlineGameSettings>()); }),
              "Unknown GameMode: OnlineGameSettings");
    EXPECT_TRUE(bed.log().contains("DEBG Mode: Training"));
    EXPECT_EQ(controller->getNumberOfInitialRolls(), 3);
    EXPECT_FALSE(controller->getCanRoll()) << "no rolls left and no extra-roll joker";
}

TEST_F(GameControllerTest, PausedNotificationsAreDeliveredInOrderOnUnpause) {
    auto listener = std::make_shared<RecordingListener>();
    controller->addNotificationListener(listener);
    controller->setPauseNotifications(true);
    // While paused, each notification goes into a queue instead of to the listeners; lifting the
    // pause drains the queue oldest first.
    for (int32_t i = 0; i < 3; ++i) controller->notifyNotificationListeners(held(i));
    EXPECT_TRUE(listener->received.empty());
    controller->setPauseNotifications(false);
    EXPECT_EQ(indices(*listener), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(bed.log().contains("DEBG Paused: true"));
    EXPECT_EQ(bed.log().count("Paused: false"), 1);
    // Setting the state it already has does nothing, so it neither logs again nor delivers the
    // three notifications a second time.
    controller->setPauseNotifications(false);
    EXPECT_EQ(bed.log().count("Paused: false"), 1) << "no change, no log";
    EXPECT_EQ(listener->received.size(), 3u);
}

TEST_F(GameControllerTest, ListenerChangesDuringADeliveryApplyToTheNextOne) {
    auto late = std::make_shared<RecordingListener>();
    auto second = std::make_shared<RecordingListener>();
    auto first = std::make_shared<RecordingListener>();
    // The listener removes itself and adds another while notification 0 is being delivered. That
    // delivery keeps to the list it started with, so "second" still gets 0 and "late" does not;
    // notification 1 then goes to "second" and "late".
    first->onHandle = [&](const auto&) {
        controller->removeNotificationListener(first);
        controller->addNotificationListener(late);
    };
    controller->addNotificationListener(first);
    controller->addNotificationListener(second);
    controller->notifyNotificationListeners(held(0));
    controller->notifyNotificationListeners(held(1));
    EXPECT_EQ(indices(*first), std::vector<int32_t>{0});
    EXPECT_EQ(indices(*second), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(indices(*late), std::vector<int32_t>{1});
    EXPECT_FALSE(controller->addNotificationListener(nullptr));
    // It already removed itself during the first delivery, so there is nothing left to remove.
    EXPECT_FALSE(controller->removeNotificationListener(first));
}

TEST_F(GameControllerTest, RemovingAllButTheComputerPlayers) {
    auto table = std::make_shared<RecordingListener>();
    // The true flag marks the listener as a computer player, which the removal below goes by.
    auto botA = std::make_shared<RecordingListener>(nullptr, true);
    auto botB = std::make_shared<RecordingListener>(nullptr, true);
    for (const auto& listener : {table, botA, botB}) controller->addNotificationListener(listener);
    // False spares the computer players, so both bots still hear the next notification while the
    // table does not. True, further down, removes them as well.
    controller->removeNotificationListeners(false);
    controller->notifyNotificationListeners(held(4));
    EXPECT_TRUE(table->received.empty());
    EXPECT_EQ(botA->received.size(), 1u);
    EXPECT_EQ(botB->received.size(), 1u);
    controller->removeNotificationListeners(true);
    controller->notifyNotificationListeners(held(5));
    EXPECT_EQ(botA->received.size(), 1u);
}

TEST_F(GameControllerTest, PausingAgainKeepsTheRestQueued) {
    auto listener = std::make_shared<RecordingListener>();
    listener->onHandle = [&](const auto& n) {
        // The cast is valid because this test sends nothing but die notifications.
        if (static_cast<const DieHeldNotification&>(*n).dieIndex == 1) controller->setPauseNotifications(true);
    };
    controller->addNotificationListener(listener);
    controller->setPauseNotifications(true);
    for (int32_t i = 0; i < 4; ++i) controller->notifyNotificationListeners(held(i));
    // Draining has to look at the pause again after each delivery. Notifications 0 and 1 go out,
    // the handler pauses on 1, and so 2 and 3 stay queued in their order.
    controller->setPauseNotifications(false);
    EXPECT_EQ(indices(*listener), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(controller->isPauseNotifications());
    listener->onHandle = nullptr;
    // Delivers what is left in the queue and lifts the pause as well, without a separate call to
    // unpause.
    controller->sendAllPausedNotifications();
    EXPECT_EQ(indices(*listener), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_FALSE(controller->isPauseNotifications());
    // Enqueueing stores the notification even though the controller is not paused, so the
    // listener's count stays at 4.
    controller->enqueueNotification(held(9));
    EXPECT_EQ(listener->received.size(), 4u) << "queued, not delivered";
}

// Keeps the state each update brings; `onUpdate` runs inside the call.
class StateListener : public GameController::ReconnectListener {
public:
    void update(const nubo::zindo::common::GameState& state) override {
        // Just the address is kept, to compare identity later, so the state has to outlive the
        // listener's use of it. The number of seats is copied below, with 0 standing for a state
        // that has no player list.
        states.push_back(&state);
        seats.push_back(state.players ? state.players->size() : 0);
        // Runs after the recording, so whatever the callback does to the registrations cannot lose
        // this update.
        if (onUpdate) onUpdate();
    }
    std::vector<const nubo::zindo::common::GameState*> states;
    std::vector<size_t> seats;
    std::function<void()> onUpdate;
};

TEST_F(GameControllerTest, AGameJoinedAgainIsToldToEveryReconnectListenerOfThatMoment) {
    const auto state = nubo::testing::readRecord<nubo::zindo::common::GameState>(
        R"({"gameModId":"2","curPlayerId":"101","entryFee":0,"rollsLeft":3,"players":[{"playerId":101,"rank":1,"totalScore":0},)"
        R"({"playerId":102,"rank":2,"totalScore":0}]})");
    auto first = std::make_shared<StateListener>();
    auto second = std::make_shared<StateListener>();
    // The first listener removes the second before its turn has come. The update goes to those
    // registered when it began, so the second still hears this one but not the next.
    first->onUpdate = [&] { controller->removeReconnectListener(second); };
    EXPECT_TRUE(controller->addReconnectListener(first));
    EXPECT_TRUE(controller->addReconnectListener(second));
    EXPECT_FALSE(controller->addReconnectListener(nullptr));
    // The bare controller's using declaration is what lets the test call this directly.
    controller->notifyReconnectListenersToUpdate(state);
    // Comparing addresses shows that the listeners are handed the caller's own state object and
    // not a copy.
    EXPECT_EQ(first->states, std::vector<const nubo::zindo::common::GameState*>{&state});
    EXPECT_EQ(second->states, first->states) << "removed during the update, still told of this one";
    EXPECT_EQ(second->seats, std::vector<size_t>{2});
    EXPECT_TRUE(bed.log().contains("DEBG Listeners: 2"));
    controller->notifyReconnectListenersToUpdate(state);
    // The first listener's callback runs again here and asks to remove a listener that has already
    // gone, which must be harmless.
    EXPECT_EQ(first->states.size(), 2u);
    EXPECT_EQ(second->states.size(), 1u);
    EXPECT_FALSE(controller->removeReconnectListener(second));
}

}  // namespace
}  // namespace brisora::gamecontrollers
