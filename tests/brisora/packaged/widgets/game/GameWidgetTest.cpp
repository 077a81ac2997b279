// The game table on the packaged assets, played through the screen test bed's input only: taps
// on the roll button, on dice and on pick bubbles, against the computer opponent of a training
// game, with the layout of the portrait phone table, every control inside landscape windows of
// every size, and pictures in both orientations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brisora/HistoryManager.h"
#include "brisora/Player.h"
#include "brisora/enums/Language.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamecontrollers/TrainingGameController.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Theme.h"
#include "brisora/global/ThemeManager.h"
#include "brisora/global/Zindo.h"
#include "doz/Input.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/User.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/GameGL.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/game/ChatWidget.h"
#include "brisora/ui/widgets/game/DiceWidget.h"
#include "brisora/ui/widgets/game/GameFinishedRankWidget.h"
#include "brisora/ui/widgets/game/GameNotificationWidget.h"
#include "brisora/ui/widgets/game/GameUtilityButtons.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/PlayerNameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoreProgressWidget.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "brisora/ui/widgets/game/TopBarGameWidget.h"
#include "brisora/ui/widgets/game/ShakerWidget.h"
#include "brisora/ui/widgets/game/TopBarGameWidget.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/math/MathUtils.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/math/RandomXS128.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/zindo/common/GameState.h"
#include "nubo/zindo/enums/CombinationType.h"
#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/enums/ZindoVariation.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"

namespace brisora::ui::widgets::game {
namespace {

using enums::PlayerType;
using nubo::zindo::enums::ZindoGameMode;
using nubo::zindo::enums::ZindoNetNotificationType;
using nubo::zindo::enums::ZindoVariation;
using testsupport::ScreenTestBed;

// Plays the game table through simulated frames and taps, and compares what the table shows with
// what its controller reports. The fixture puts a controller and a table on the bed's stage,
// starts the controller, shows the table and runs 40 frames, which is past the half second during
// which notifications are held back. Two clocks run side by side: the bed's frame time feeds the
// input guard, and a separate wall clock feeds the limit of one roll per second, so a test can
// move both or freeze one. The tests at the end work without the fixture: they build their own bed
// and clear the games or dispose the table themselves before they return.
class CountingTable : public GameWidget {
public:
    using GameWidget::GameWidget;
    // Steps of the game's flow, taken as a table of the game view takes them.
    using GameWidget::createGameFinishedOverlay;
    using GameWidget::createGameHintOverlay;
    using GameWidget::gameFinishedWidgetCreated;
    using GameWidget::stopRollDiceSound;
    // Replaces the view's reaction with a count, so a test can tell "once" from "not at all" or
    // "twice". The base step is not called.
    void onGameFinished(GameWidget&) override { ++finished; }
    void onLeave(GameWidget&) override { ++leaves; }
    int32_t finished = 0;
    int32_t leaves = 0;
};

/// A training game on the table: the bed's clock drives frames, tasks, the input guard and the
/// game's wall clock together; a recorder listens to the controller beside the table.
/// A training controller that can hand the table a game state, as an online one does after a
/// reconnect.
class RestoringController : public gamecontrollers::TrainingGameController {
public:
    using TrainingGameController::TrainingGameController;
    using GameController::notifyReconnectListenersToUpdate;
};

class GameWidgetTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs, which is why TearDown
    // checks both pointers for null.
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        // A fixed seed makes whatever draws from MathUtils' generator repeat from run to run. It
        // is planted again for each test, so the order of the tests does not change the numbers.
        doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(5));
        // The guard reads the bed's frame time in milliseconds, so 15 frames of 1/60 s count as
        // about 250 ms. The lambda holds the fixture's pointer and must not outlive it; TearDown
        // takes it out again.
        InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        // The setting is static and one of the tests turns it on. Without this line a later test
        // could find its first roll already made.
        gamesettings::Settings::enableAutoRoll = false;
    }
    // The table goes first, while its controller still exists, and the controller's timers stop
    // after it. The table pointer may already be empty, because a test can dispose and reset it
    // itself.
    void TearDown() override {
        if (table) table->dispose();
        if (controller) controller->stop();
        InputGuard::resetForTests();
    }

    // Builds a training game and brings it to the point where the first player may act. The order
    // matters: the table is on the stage with its bounds before it is shown, and the closing
    // frames carry it past the pause on notifications. A test that calls this twice must remove
    // and dispose the old table and stop the old controller itself, because only the newest pair
    // is kept for TearDown.
    void start(ZindoVariation variation, const std::vector<PlayerType>& types) {
        auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
        settings->config = testsupport::packagedConfig(variation);
        seats = testsupport::seats(types);
        controller = std::make_shared<gamecontrollers::TrainingGameController>(settings, seats);
        table = std::make_shared<CountingTable>(controller);
        // The bounds are read from the bed once, here, so a test that wants landscape must resize
        // the bed before it calls start.
        table->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
        bed.stage().addActor(table);
        // The recorder joins before the controller starts, so it also hears the notifications of
        // the start itself. It is not emptied between two starts in one test.
        controller->addNotificationListener(recorder);
        controller->start();
        table->shown();
        // 40 frames of 1/60 s are about 0.67 s, beyond the half second after the first show.
        frames(40);
    }

    /// A standard game of two local players on a portrait table, whose controller can hand the
    /// table a game state.
    std::shared_ptr<RestoringController> startRestoring() {
        auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
        settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
        seats = testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalHuman});
        // The typed pointer is kept and returned because the member below is of the base type,
        // which does not offer the reconnect call. Both point to the same controller, so the
        // fixture's helpers and TearDown work as usual.
        auto restoring = std::make_shared<RestoringController>(settings, seats);
        controller = restoring;
        table = std::make_shared<CountingTable>(controller);
        // The size is fixed here and not taken from the bed, and no recorder is attached on this
        // path.
        table->setBounds(0, 0, 603, 1072);
        bed.stage().addActor(table);
        controller->start();
        table->shown();
        frames(40);
        return restoring;
    }

    /// Frames of `seconds`, the wall clock moving with them.
    void frames(int32_t count, float seconds = 1.0f / 60.0f) {
        // The wall clock moves before the frame runs, so code called within the frame already sees
        // the new time.
        for (int32_t i = 0; i < count; ++i) {
            // The cast drops the fraction: a frame of 1/60 s adds 16 ms and not 16.7. Sixty such
            // frames move the wall clock by 960 ms, slightly less than the second the bed counts,
            // which matters wherever a test waits for the one-second roll limit.
            wallClock.advance(static_cast<int64_t>(seconds * 1000.0f));
            bed.frame(seconds);
        }
    }
    // Taps and then waits long enough for the next tap to be accepted. Tests that need two taps
    // close together, or a look at the table right after the tap, call bed.tap directly instead.
    void tap(const doz::scenes::scene2d::Actor& actor) {
        bed.tap(actor);
        // The bed's own tap leaves the wall clock alone, so it is moved by hand. Together with the
        // 15 frames below, one call adds 34 + 15 * 16 = 274 ms to it.
        wallClock.advance(34);
        frames(15);  // past the input guard's 200 ms
    }
    // The current player can be null, hence the check before the type is read. With two local
    // players this is true in both their turns; it does not tell the seats apart.
    bool humanTurn() const {
        const auto current = controller->getCurrentPlayer();
        return current && current->type == PlayerType::LocalHuman && controller->isGameInProgess();
    }
    // Gives up after 120 frames, two seconds of frame time, without failing. A caller that depends
    // on resting dice finds out from its own checks.
    void waitForDiceToRest() {
        for (int32_t i = 0; i < 120 && table->isRolling(); ++i) frames(1);
    }

    // Members are destroyed in reverse order, so being declared first keeps the bed alive until
    // the table, the controller and the seats are gone.
    ScreenTestBed bed;
    testsupport::TestWallClock wallClock;
    std::shared_ptr<testsupport::RecordingListener> recorder = std::make_shared<testsupport::RecordingListener>();
    // The same player objects are handed to the controller, so tests can compare ids, and even
    // pointers, with what the game reports.
    std::vector<std::shared_ptr<Player>> seats;
    std::shared_ptr<gamecontrollers::TrainingGameController> controller;
    std::shared_ptr<CountingTable> table;
};

TEST_F(GameWidgetTest, PortraitPhoneLayoutFollowsTheWorkedNumbers) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalBotEasy});
    auto& buttons = table->getUtilityButtons();
    EXPECT_FLOAT_EQ(buttons.getWidth(), 240);
    EXPECT_FLOAT_EQ(buttons.getHeight(), 100);
    // The strip starts at 371 and is 240 wide, so it ends at 611, 8 units beyond the table's right
    // edge at 603. Its bottom at 972 is the table's height of 1072 less its own 100.
    EXPECT_FLOAT_EQ(buttons.getX(), 603 - 240 + 8);
    EXPECT_FLOAT_EQ(buttons.getY(), 972);
    EXPECT_FLOAT_EQ(table->getHoldersTopPos(), 932);
    const auto& tabs = table->getPlayerNameWidgets();
    ASSERT_EQ(tabs.size(), 2u);
    // In portrait the tabs share one place, so only one can show; compare the landscape test
    // below, where both are visible.
    EXPECT_TRUE(tabs[0]->isVisible()) << "the current player's tab only";
    EXPECT_FALSE(tabs[1]->isVisible());
    EXPECT_FLOAT_EQ(tabs[0]->getY(), 932);
    EXPECT_FLOAT_EQ(tabs[0]->getWidth(), 230);
    EXPECT_FLOAT_EQ(tabs[0]->getX() + tabs[0]->getWidth(), 603);
    auto& roll = table->getRollButton();
    EXPECT_FLOAT_EQ(roll.getHeight(), 150);
    EXPECT_FLOAT_EQ(roll.getY(), 2);
    EXPECT_FLOAT_EQ(roll.getX() + roll.getWidth(), 603);
    const auto& dice = table->getDice();
    ASSERT_EQ(dice.size(), 5u);
    // The holders hang from the top line at 932 in steps of 150: 932 - 150 = 782 for the first,
    // 182 for the fifth. The lowest one stays 30 above the roll button, whose top is at 2 + 150 =
    // 152.
    const float slots[] = {782, 632, 482, 332, 182};
    for (size_t i = 0; i < dice.size(); ++i) {
        EXPECT_FLOAT_EQ(dice[i].holder->getX(), 463) << i;
        EXPECT_FLOAT_EQ(dice[i].holder->getY(), slots[i]) << i;
        EXPECT_FLOAT_EQ(dice[i].holder->getWidth(), 140) << i;
        EXPECT_FLOAT_EQ(dice[i].widget->getWidth(), 126) << i;
        // A die of 126 in a holder of 140 leaves 14, half on either side: 463 + 7 = 470.
        EXPECT_FLOAT_EQ(dice[i].widget->getX(), 470) << i;
    }
    auto& sheet = table->getScoringTable();
    EXPECT_FLOAT_EQ(sheet.getX(), 10);
    EXPECT_FLOAT_EQ(sheet.getY(), 2);
    // From 2 the sheet reaches up to 1062, which leaves 10 free below the table's top, as much as
    // at its left edge.
    EXPECT_FLOAT_EQ(sheet.getHeight(), 1072 - 12);
    EXPECT_LE(sheet.getX() + sheet.getWidth(), buttons.getX());
}

TEST_F(GameWidgetTest, TwoPlayersInLandscapeShareTheSpanOfThreeTabs) {
    // The resize comes before start, which takes the table's bounds from the bed.
    bed.resize(1072, 603);
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalBotEasy});
    const auto& tabs = table->getPlayerNameWidgets();
    const auto& sheet = table->getScoringTable();
    const float left = sheet.getX() + sheet.getWidth();
    const float right = table->getRollButton().getX();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_TRUE(tabs[0]->isVisible() && tabs[1]->isVisible());
    // Each tab gets a third of nine tenths of the span although there are only two. With a span of
    // 300 a tab is 90 wide, the pair takes 180 and 60 stays free on both sides, which the centring
    // check below relies on.
    EXPECT_NEAR(tabs[0]->getWidth(), (right - left) * 0.9f / 3, 0.01f);
    EXPECT_FLOAT_EQ(tabs[1]->getX(), tabs[0]->getX() + tabs[0]->getWidth());
    EXPECT_NEAR(tabs[0]->getX() - left, right - (tabs[1]->getX() + tabs[1]->getWidth()), 0.01f) << "centred";
    EXPECT_FLOAT_EQ(tabs[0]->getHeight(), 80);
    // The tabs' tops touch the bottom of the utility buttons, with no gap.
    EXPECT_FLOAT_EQ(tabs[0]->getY() + 80, table->getUtilityButtons().getY());
    EXPECT_FLOAT_EQ(table->getUtilityButtons().getWidth(), 270 * 1.2f);
}

TEST_F(GameWidgetTest, WithThreePlayersInLandscapeTheSheetIsAQuarterWider) {
    bed.resize(1072, 603);
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalBotEasy, PlayerType::LocalBotEasy});
    auto& sheet = table->getScoringTable();
    // The width without the extra quarter is the smaller of two limits: the room left of the
    // utility buttons after the margin of 10, and the width the sheet prefers. The widening is
    // applied after that limit.
    const float base = std::min(table->getUtilityButtons().getX() - 10, sheet.getPrefWidth());
    EXPECT_NEAR(sheet.getWidth(), 1.25f * base, 0.01f);
    EXPECT_FLOAT_EQ(sheet.getX(), 10);
}

// While the computer plays, the player's roll button, dice and the picks the sheet offers for
// the computer take no taps, whether its dice are rolling or resting.
TEST_F(GameWidgetTest, TheControlsAreOffWhileTheComputerPlays) {
    // The human has the first seat, so the loop below must play the human's turns to reach the
    // computer's.
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalBotEasy});
    int32_t restingComputerFrames = 0;
    int32_t offeredComputerPicks = 0;
    int32_t humanFrames = 0;
    // Stops as soon as both things have been seen, 30 resting frames of the computer and at least
    // one pick offered to it. The limit of 6000 frames and the end of the game keep a stuck game
    // from looping forever; the checks after the loop then fail.
    for (int32_t frame = 0; frame < 6000 && (restingComputerFrames < 30 || offeredComputerPicks == 0) && !controller->isGameFinished();
         ++frame) {
        const auto current = controller->getCurrentPlayer();
        // Rolling frames are left out of the count, since the resting dice are the harder case:
        // nothing on the table moves, yet the controls must stay off.
        if (current && current->type == PlayerType::LocalBotEasy && controller->isGameInProgess() && !table->isRolling()) {
            ++restingComputerFrames;
            EXPECT_TRUE(table->getRollButton().isDisabled()) << "frame " << frame;
            for (const auto& die : table->getDice()) EXPECT_TRUE(die.holder->isDisabled()) << "frame " << frame;
            for (const auto& bubble : table->getScoringTable().getBubbles()) {
                ++offeredComputerPicks;
                EXPECT_TRUE(bubble.topButton->isDisabled()) << "frame " << frame;
            }
        }
        // Three rolls left means that the turn's first roll is still to come, so this branch is
        // taken once per turn and not again between the roll and the pick.
        if (humanTurn() && !table->getRollButton().isDisabled() && controller->getNumberOfRollsLeft() == 3) {
            // The player's turn: one roll and the first pick offered.
            ++humanFrames;
            tap(table->getRollButton());
            waitForDiceToRest();
            frames(2);
            // The bubbles belong to the sheet and change with the game, so the list is read afresh
            // after each roll and used at once.
            const auto& bubbles = table->getScoringTable().getBubbles();
            ASSERT_FALSE(bubbles.empty());
            bed.tap(*bubbles.front().topButton);
            frames(15);
            continue;
        }
        frames(1);
    }
    // Without these counts the test would pass even if the loop never met a computer's turn,
    // because the checks inside it would simply not run.
    EXPECT_GE(restingComputerFrames, 30) << "the computer's turns were watched";
    EXPECT_GT(offeredComputerPicks, 0) << "with picks offered";
    EXPECT_GT(humanFrames, 0);
}

// In portrait a turn starts without dice and without their holders; the first roll shows both.
TEST_F(GameWidgetTest, InPortraitATurnStartsWithoutDiceOrHolders) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    // The text says which of the two turns failed, since the same checks serve both.
    const auto hidden = [&](const char* when) {
        for (const auto& die : table->getDice()) {
            EXPECT_FALSE(die.widget->isVisible()) << when;
            EXPECT_FALSE(die.holder->isVisible()) << when;
        }
    };
    hidden("the first turn, before its roll");
    tap(table->getRollButton());
    waitForDiceToRest();
    frames(2);
    for (const auto& die : table->getDice()) {
        EXPECT_TRUE(die.widget->isVisible()) << "rolled";
        EXPECT_TRUE(die.holder->isVisible()) << "rolled";
    }
    const auto& bubbles = table->getScoringTable().getBubbles();
    ASSERT_FALSE(bubbles.empty());
    bed.tap(*bubbles.front().topButton);
    frames(15);
    // Confirms that the pick passed the turn on. Otherwise the check below would look at the first
    // player's table again.
    ASSERT_EQ(controller->getCurrentPlayerIndex(), 1);
    hidden("the second player's turn, before its roll");
}

// Builds the game by hand instead of calling start, because start shows the table and runs past
// the very pause that is measured here.
TEST_F(GameWidgetTest, NotificationsWaitUntilHalfASecondAfterTheFirstShow) {
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
    seats = testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalHuman});
    controller = std::make_shared<gamecontrollers::TrainingGameController>(settings, seats);
    table = std::make_shared<CountingTable>(controller);
    table->setBounds(0, 0, 603, 1072);
    bed.stage().addActor(table);
    controller->start();
    // A whole second passes without shown being called. The pause must still hold, so the half
    // second is counted from the show and not from the table's creation or the controller's start.
    frames(60);
    EXPECT_TRUE(controller->isPauseNotifications()) << "not shown yet";
    EXPECT_TRUE(table->getRollButton().isDisabled());
    table->shown();
    frames(24);  // 0.4 s
    EXPECT_TRUE(controller->isPauseNotifications());
    // Frames add up: 24 and 12 make 36, or 0.6 s after the show, so the two looks lie on either
    // side of the half second.
    frames(12);  // 0.6 s
    EXPECT_FALSE(controller->isPauseNotifications());
    EXPECT_FALSE(table->getRollButton().isDisabled()) << "the local player may roll";
}

TEST_F(GameWidgetTest, TwoRollTapsWithinASecondSendOneRoll) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    ASSERT_FALSE(table->getRollButton().isDisabled());
    // The game's wall clock stands still here: every tap comes within the second.
    bed.tap(table->getRollButton());
    // Uses the bed's frames and not the fixture's helper, which would move the wall clock along.
    bed.framesUntil(120, [&] { return !table->isRolling(); });
    const int32_t afterOne = controller->getNumberOfRollsLeft();
    EXPECT_EQ(afterOne, 2);
    // 13 frames are about 217 ms of frame time, just past the input guard's 200 ms. The second tap
    // therefore gets through the guard, and what refuses it is the roll limit on the frozen wall
    // clock.
    bed.frames(13);
    ASSERT_FALSE(table->getRollButton().isDisabled()) << "the button itself takes the tap";
    bed.tap(table->getRollButton());
    // The count of rolls left shows that the tap had no effect, and the log line shows that the
    // limit was the reason and not a tap that missed the button.
    EXPECT_EQ(controller->getNumberOfRollsLeft(), afterOne);
    EXPECT_TRUE(bed.game().log().contains("INFO DoLocalRoll. Rolling to fast!"));
}

TEST_F(GameWidgetTest, ATapOnADieHoldsItOnceTheControllerConfirms) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    tap(table->getRollButton());
    waitForDiceToRest();
    frames(15);
    const auto& dice = table->getDice();
    // A reference into the table's own list, so the checks below see the die's current state
    // without fetching it again.
    const auto& die = dice[2];
    ASSERT_TRUE(die.widget->isVisible());
    // The direct tap leaves the guard's 200 ms running, so that the second tap further down falls
    // inside them.
    bed.tap(*die.widget);
    EXPECT_TRUE(table->getDice()[2].checked);
    EXPECT_TRUE(die.holder->isChecked()) << "the holder shows the held die";
    // A second tap at once is refused by the input guard: what is drawn stays what is held.
    bed.tap(*die.widget);
    EXPECT_TRUE(table->getDice()[2].checked);
    EXPECT_TRUE(die.holder->isChecked()) << "a refused tap leaves the holder as the die is";
    // One notification for two taps: the refused tap never reached the controller, and the die was
    // not released by it either.
    EXPECT_EQ(recorder->all<nubo::zindo::notifications::DieHeldNotification>().size(), 1u);
    EXPECT_TRUE(recorder->all<nubo::zindo::notifications::DieUnheldNotification>().empty());
    frames(15);

    // The next roll, once the second since the last roll has passed.
    const int32_t held = die.widget->getValue();
    std::vector<int32_t> rollsBefore;
    // The counters are noted before the roll because comparing faces would prove little: a die
    // that rolls can land on the face it already had.
    for (const auto& d : dice) rollsBefore.push_back(d.widget->getRollCount());
    // Adds 960 ms to the wall clock. With the 34 ms and the 45 frames that have passed since the
    // roll, well over a second lies between the two rolls.
    frames(60);
    ASSERT_EQ(controller->getNumberOfRollsLeft(), 2);
    tap(table->getRollButton());
    EXPECT_EQ(controller->getNumberOfRollsLeft(), 1) << "the roll happened";
    for (size_t i = 0; i < dice.size(); ++i) {
        // The third die, index 2, is held and keeps its count; each of the others goes up by
        // exactly one.
        EXPECT_EQ(dice[i].widget->getRollCount(), rollsBefore[i] + (i == 2 ? 0 : 1)) << "die " << i << ": only the free dice roll";
    }
    waitForDiceToRest();
    EXPECT_EQ(die.widget->getValue(), held) << "a held die is not rolled";
    EXPECT_FALSE(bed.game().log().contains("Invalid value at dice")) << "the held die never left its face";
    // Opens the input guard again, so that the tap to release the die is not refused like the one
    // above.
    frames(15);
    tap(*die.widget);
    EXPECT_FALSE(table->getDice()[2].checked);
    EXPECT_FALSE(die.holder->isChecked());
}

// The headline: a whole training game against the computer, played by taps alone.
TEST_F(GameWidgetTest, ATrainingGameIsPlayedToItsEndByTapsAlone) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalBotEasy});
    auto& sheet = table->getScoringTable();
    int32_t humanTurns = 0;
    int32_t guard = 0;
    // The guard counts passes of the loop, not frames. If the game stalls the loop ends anyway,
    // and the check for a finished game below reports it.
    while (!controller->isGameFinished() && guard++ < 4000) {
        if (!humanTurn()) {
            // Frames of a quarter second hurry through the computer's turn; the wall clock moves
            // by the same 250 ms.
            frames(1, 0.25f);
            continue;
        }
        // Waits until the turn is fresh, with the button open and three rolls left. Tapping
        // earlier would be lost and would throw the count of turns off.
        if (table->getRollButton().isDisabled() || controller->getNumberOfRollsLeft() != 3) {
            frames(1);
            continue;
        }
        ++humanTurns;
        tap(table->getRollButton());
        waitForDiceToRest();
        frames(2);
        // One turn is enough to take the path of holding a die and rolling again within a full
        // game; the other turns roll once and take the first bubble.
        if (humanTurns == 1) {
            tap(*table->getDice()[0].widget);  // keep one die, roll the rest
            tap(table->getRollButton());
            waitForDiceToRest();
            frames(2);
        }
        const auto& bubbles = sheet.getBubbles();
        ASSERT_FALSE(bubbles.empty()) << "turn " << humanTurns;
        // The number covers the columns of both players, so it is read right before the tap and
        // compared right after it, before the computer has had time to pick.
        const int32_t before = sheet.getTotalNumberOfPicksLeft();
        bed.tap(*bubbles.front().topButton);
        EXPECT_EQ(sheet.getTotalNumberOfPicksLeft(), before - 1) << "turn " << humanTurns;
        // After the last pick there is no next turn, so the tabs have nobody to change to.
        if (!controller->isGameFinished()) {
            EXPECT_TRUE(table->getPlayerNameWidgets()[1]->isVisible()) << "the computer's turn, its tab";
            EXPECT_FALSE(table->getPlayerNameWidgets()[0]->isVisible());
        }
        if (humanTurns == 3) bed.screenshot("table-training-portrait");
        frames(15);
    }
    // Another 2.5 s in long frames for the ending to play out before the panel and the history are
    // examined.
    frames(10, 0.25f);
    ASSERT_TRUE(controller->isGameFinished());
    // The standard sheet has 15 fields per player and a turn fills exactly one, so two seats make
    // the 30 picks checked below.
    EXPECT_EQ(humanTurns, 15);
    EXPECT_EQ(sheet.getTotalNumberOfPicksLeft(), 0);
    EXPECT_EQ(table->finished, 1);
    // The ranking panel covers the table with both players, ranked as the game ranked them.
    auto* panel = table->getGameFinishedRankWidget();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getStage(), nullptr);
    EXPECT_FLOAT_EQ(panel->getWidth(), 603);
    ASSERT_EQ(panel->getPlayerInfos().size(), 2u);
    EXPECT_EQ(panel->getLocalPlayerId(), seats[0]->id);
    EXPECT_EQ(panel->getPlayerInfos()[0].rank, 1);

    // Turn order: the seats alternate, the human first.
    const auto picks = recorder->all<nubo::zindo::notifications::CombinationPickedNotification>();
    ASSERT_EQ(picks.size(), 30u);
    // Even positions belong to seat 0 and odd ones to seat 1. One skipped or doubled turn would
    // shift the rest of the list and fail from there on.
    for (size_t i = 0; i < picks.size(); ++i) EXPECT_EQ(picks[i]->playerId, seats[i % 2]->id) << i;
    // The sheet's totals are the engine's.
    for (size_t seat = 0; seat < 2; ++seat) {
        int32_t last = 0;
        for (const auto& pick : picks) {
            // Each pick carries the player's total so far, so the last one that matches the player
            // holds the final total.
            if (pick->playerId == seats[seat]->id) last = pick->totalScore;
        }
        // Columns on the sheet count from 1 and seats from 0, hence the + 1.
        EXPECT_EQ(sheet.getTotalScore(static_cast<int32_t>(seat) + 1), last) << "seat " << seat;
    }
    EXPECT_EQ(recorder->all<nubo::zindo::notifications::GameFinishedNotification>().size(), 1u);
    // The game is in the history, the seats in order with their names, kinds and totals.
    const auto& history = HistoryManager::getInstance().getItems();
    ASSERT_FALSE(history.empty());
    const auto& entry = history.front();
    EXPECT_EQ(entry.mode, ZindoGameMode::Training);
    EXPECT_EQ(entry.variation, ZindoVariation::Standard);
    ASSERT_TRUE(entry.playerScores.has_value());
    ASSERT_EQ(entry.playerScores->size(), 2u);
    for (size_t seat = 0; seat < 2; ++seat) {
        const auto& info = entry.playerScores->at(seat);
        EXPECT_EQ(info.clid, seats[seat]->id);
        EXPECT_EQ(info.type, seats[seat]->type);
        EXPECT_EQ(info.name, std::optional<std::string>(seats[seat]->name));
        EXPECT_EQ(info.score, sheet.getTotalScore(static_cast<int32_t>(seat) + 1));
    }
    bed.screenshot("table-training-finished");
}

TEST_F(GameWidgetTest, AGameStateFromTheServerRebuildsTheTableAndItsBadIndexesAreSkipped) {
    using nubo::zindo::common::GameState;
    using nubo::zindo::enums::CombinationType;
    using nubo::zindo::enums::ScoringSequenceOrder;
    // Starts an ordinary local game first; the state sent below must replace what that table
    // shows.
    const auto restoring = startRestoring();

    const auto score = [](CombinationType type, int32_t value) {
        GameState::CombinationScore entry;
        entry.combinationType = type;
        entry.score = value;
        return entry;
    };
    GameState state;
    GameState::PlayerData first;
    first.playerId = seats[0]->id;
    // The total is given separately from the scores. Here 3 + 6 + 18 = 27 matches the first group
    // alone; the 9 of the other group is not in it.
    first.totalScore = 27;
    // No order is set on this group, and its scores are still expected in the player's column: a
    // missing order counts as the plain one.
    GameState::PickedCombination any;
    any.combinationScores = std::vector<GameState::CombinationScore>{score(CombinationType::Ones, 3),
                                                                      score(CombinationType::Twos, 6),
                                                                      score(CombinationType::Sixes, 18)};
    GameState::PickedCombination other;
    // A group in an order this sheet does not have. It must be skipped as a whole, with a log
    // line, and leave the other group untouched.
    other.sso = ScoringSequenceOrder::TopBottom;
    other.combinationScores = std::vector<GameState::CombinationScore>{score(CombinationType::Threes, 9)};
    first.pickedCombinations = std::vector<GameState::PickedCombination>{any, other};
    GameState::Pick lastPick;
    lastPick.sso = ScoringSequenceOrder::Any;
    // The last pick lies in the middle of the list above and not at its end, so the table cannot
    // just take the final entry as the last one.
    lastPick.combinationType = CombinationType::Twos;
    first.lastPick = lastPick;
    GameState::PlayerData second;
    second.playerId = seats[1]->id;
    second.totalScore = 5;
    GameState::PickedCombination secondAny;
    secondAny.combinationScores = std::vector<GameState::CombinationScore>{score(CombinationType::Fives, 5)};
    second.pickedCombinations = std::vector<GameState::PickedCombination>{secondAny};
    state.players = std::vector<GameState::PlayerData>{first, second};
    state.curPlayerId = seats[0]->id;
    // Six values for a table of five dice: indexes 0 to 4 take 6, 5, 4, 3 and 2, and index 5 is
    // refused.
    state.diceValues = std::vector<int32_t>{6, 5, 4, 3, 2, 1};
    // One good index between two kinds of bad ones, too high and negative. The first must still be
    // applied when the others are skipped.
    state.heldDieIndices = std::vector<int32_t>{1, 9, -1};

    // Hands the state over directly, the way an online game does after a reconnect, with no server
    // involved.
    restoring->notifyReconnectListenersToUpdate(state);
    frames(2);
    auto& sheet = table->getScoringTable();
    EXPECT_EQ(sheet.getScore(1, doz::utils::enumId(CombinationType::Ones)), 3);
    EXPECT_EQ(sheet.getScore(1, doz::utils::enumId(CombinationType::Twos)), 6) << "the last pick, entered last";
    EXPECT_EQ(sheet.getScore(1, doz::utils::enumId(CombinationType::Sixes)), 18);
    // Asks whether a score exists at all; a zero would be wrong too, since it would read as a
    // field already used.
    EXPECT_FALSE(sheet.getScore(1, doz::utils::enumId(CombinationType::Threes)).has_value()) << "another order";
    EXPECT_EQ(sheet.getTotalScore(1), 27);
    EXPECT_EQ(sheet.getScore(2, doz::utils::enumId(CombinationType::Fives)), 5);
    EXPECT_EQ(sheet.getTotalScore(2), 5);
    const auto& dice = table->getDice();
    for (size_t i = 0; i < dice.size(); ++i) {
        EXPECT_TRUE(dice[i].widget->isVisible());
        // The value falls as the index rises: die 0 shows 6, die 4 shows 2.
        EXPECT_EQ(dice[i].widget->getValue(), 6 - static_cast<int32_t>(i));
    }
    EXPECT_TRUE(dice[1].checked);
    // The held die appears in three places, the table's flag, the holder's picture and the dice
    // board, and a restore has to bring all three into line.
    EXPECT_TRUE(dice[1].holder->isChecked());
    EXPECT_TRUE(table->getDiceBoard().isDieIndexHeld(1));
    auto& log = bed.game().log();
    EXPECT_TRUE(log.contains("ERRO Unsupported SSO: TopBottom"));
    EXPECT_TRUE(log.contains("ERRO Invalid dice index: 5"));
    EXPECT_TRUE(log.contains("ERRO Invalid holder index: 9"));
    EXPECT_TRUE(log.contains("ERRO Invalid holder index: -1"));
}

// With automatic roll on, the table makes the first roll of the player's turn by itself, never a
// later one: a state restored in the middle of the turn rolls nothing.
TEST_F(GameWidgetTest, TheAutomaticRollIsOnlyTheFirstRollOfATurn) {
    // Set before the table is built, since the roll happens during the opening frames. The next
    // test's SetUp turns it off again.
    gamesettings::Settings::enableAutoRoll = true;
    const auto restoring = startRestoring();
    waitForDiceToRest();
    ASSERT_EQ(controller->getNumberOfRollsLeft(), 2) << "the turn's first roll came by itself";
    // 70 frames add 1120 ms to the wall clock. A second automatic roll would no longer be refused
    // by the roll limit, so an unchanged count really means that none was tried.
    frames(70);  // past the second between rolls

    nubo::zindo::common::GameState state;
    state.curPlayerId = seats[0]->id;
    std::vector<int32_t> values;
    // The state repeats the faces already on the table, so the restore describes this same turn
    // after its first roll.
    for (const auto& die : table->getDice()) values.push_back(die.widget->getValue());
    state.diceValues = values;
    restoring->notifyReconnectListenersToUpdate(state);
    frames(5);
    // Still 2: a restore that took the turn for a new one would have rolled again and left 1.
    EXPECT_EQ(controller->getNumberOfRollsLeft(), 2) << "restored in the middle of the turn";
}

// A restored state marks each player's last pick, which the server lists anywhere among the
// player's scores, and offers the allowed picks in the current player's column only.
TEST_F(GameWidgetTest, ARestoreMarksEachPlayersLastPickAndOffersPicksToTheCurrentPlayerOnly) {
    using nubo::zindo::common::GameState;
    using nubo::zindo::enums::CombinationType;
    const auto restoring = startRestoring();

    // Builds one player's restored data, with the total as the sum of the scores and the last pick
    // chosen separately from their order.
    const auto player = [](int64_t id, std::vector<std::pair<CombinationType, int32_t>> scores, CombinationType last) {
        GameState::PlayerData data;
        data.playerId = id;
        GameState::PickedCombination any;
        // The list is optional and starts out absent, so it has to be created before anything can
        // be added to it.
        any.combinationScores.emplace();
        for (const auto& [type, value] : scores) {
            GameState::CombinationScore entry;
            entry.combinationType = type;
            entry.score = value;
            any.combinationScores->push_back(entry);
            data.totalScore += value;
        }
        data.pickedCombinations = std::vector<GameState::PickedCombination>{any};
        GameState::Pick pick;
        pick.sso = nubo::zindo::enums::ScoringSequenceOrder::Any;
        pick.combinationType = last;
        data.lastPick = pick;
        return data;
    };
    GameState state;
    state.players = std::vector<GameState::PlayerData>{
        player(seats[0]->id, {{CombinationType::Ones, 3}, {CombinationType::Sixes, 18}}, CombinationType::Ones),
        player(seats[1]->id, {{CombinationType::Fives, 5}, {CombinationType::Twos, 2}}, CombinationType::Fives)};
    state.curPlayerId = seats[0]->id;
    nubo::zindo::common::AllowedPicks::Map offered;
    // The position in the list stands for the field, and an empty entry means that the field is
    // not offered. Three entries with one empty give the two bubbles expected below.
    offered[nubo::zindo::enums::ScoringSequenceOrder::Any] = {std::nullopt, 4, 9};
    state.allowedPicks = nubo::zindo::common::AllowedPicks(offered);
    restoring->notifyReconnectListenersToUpdate(state);
    frames(2);

    auto& sheet = table->getScoringTable();
    // Collects the fields marked in one column. A mark is recognised by the background of the
    // value's label, and rows that are not fields are passed over. Columns count from 1 and labels
    // from 0.
    const auto marked = [&](int32_t column) {
        std::vector<int32_t> rows;
        for (const auto& row : sheet.getHeaderDataList()) {
            if (row.type != ScoringTableWidget::CellType::COMBINATION) continue;
            if (row.valueLabels.at(static_cast<size_t>(column - 1))->getStyle()->background) rows.push_back(row.combinationId);
        }
        return rows;
    };
    // Comparing the whole list also proves that no second field is marked. Both players' last
    // picks come first in their lists, so a table that marked the final entry would fail here.
    EXPECT_EQ(marked(1), std::vector<int32_t>{doz::utils::enumId(CombinationType::Ones)});
    EXPECT_EQ(marked(2), std::vector<int32_t>{doz::utils::enumId(CombinationType::Fives)});
    ASSERT_EQ(sheet.getBubbles().size(), 2u);
    for (const auto& bubble : sheet.getBubbles()) EXPECT_EQ(bubble.player, 1) << "the current player's column";
}

TEST_F(GameWidgetTest, ALateNotificationAfterTheTableIsGoneReachesNothing) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    tap(table->getRollButton());
    // The table leaves the stage, is disposed, and then the test lets go of its own pointer. With
    // the pointer empty, TearDown skips the table and only stops the controller.
    table->remove();
    table->dispose();
    table.reset();
    // The controller outlives the table: its moves and timers find no table to call.
    ASSERT_TRUE(controller->pick(seats[0], doz::utils::enumId(nubo::zindo::enums::CombinationType::Chance)));
    // Six seconds in frames of a tenth, time for notifications and timers that were started while
    // the table existed to come due.
    frames(60, 0.1f);
    EXPECT_TRUE(controller->isGameInProgess());
}

TEST_F(GameWidgetTest, ToastsComeOneAfterAnotherAndWaitWhileTheTableIsHidden) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    table->showGameNotification("First", "", 0);
    table->showGameNotification("Second", "", 0);
    // The first toast appears within the call itself; only the second has to queue.
    auto* first = table->getCurrentGameNotification();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTitleLabel().getTextUtf8(), "First");
    EXPECT_EQ(table->getQueuedGameNotificationCount(), 1u);
    EXPECT_FLOAT_EQ(first->getX(), 603) << "it starts one width to the right";
    bed.tap(first->getBackground());
    EXPECT_EQ(table->getCurrentGameNotification(), first) << "a tap while it slides in does not hide it";
    // The slide is over within these 15 frames, a quarter second, after which taps count.
    frames(15);
    EXPECT_FLOAT_EQ(first->getX(), 0);
    EXPECT_FLOAT_EQ(first->getWidth(), 603);
    EXPECT_FLOAT_EQ(first->getY() + first->getHeight(), 1072) << "at the table's top";
    // The tab's top is at 932 + 60 = 992, so the toast must be at least 80 high to cover the strip
    // up to 1072.
    EXPECT_GE(first->getHeight(), 1072.0f - (932 + 60)) << "covering the strip above the tab";
    bed.screenshot("table-toast-on-table");
    tap(first->getBackground());
    frames(15);
    auto* second = table->getCurrentGameNotification();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTitleLabel().getTextUtf8(), "Second");
    EXPECT_EQ(table->getQueuedGameNotificationCount(), 0u);

    tap(second->getBackground());
    frames(15);
    EXPECT_EQ(table->getCurrentGameNotification(), nullptr);
    // From here on the table counts as hidden. A toast raised now is kept in the queue, neither
    // shown nor dropped.
    table->aboutToHide();
    table->showGameNotification("While hidden", "", 0);
    EXPECT_EQ(table->getCurrentGameNotification(), nullptr);
    EXPECT_EQ(table->getQueuedGameNotificationCount(), 1u);
    // Showing the table again brings up the waiting toast at once, with no frame in between.
    table->aboutToShow();
    ASSERT_NE(table->getCurrentGameNotification(), nullptr);
    EXPECT_EQ(table->getCurrentGameNotification()->getTitleLabel().getTextUtf8(), "While hidden");
}

TEST_F(GameWidgetTest, WaitingToastsComeInTheOrderTheyWereRaised) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    for (const char* title : {"First", "Second", "Third"}) table->showGameNotification(title, "", 0);
    // Three were raised and one is on the table already, so two wait.
    EXPECT_EQ(table->getQueuedGameNotificationCount(), 2u);
    for (const char* title : {"First", "Second", "Third"}) {
        // Lets the toast finish sliding in; a tap during the slide would be ignored and the same
        // title would still be there in the next round.
        frames(15);
        auto* shown = table->getCurrentGameNotification();
        ASSERT_NE(shown, nullptr) << title;
        EXPECT_EQ(shown->getTitleLabel().getTextUtf8(), title);
        tap(shown->getBackground());
    }
    frames(15);
    EXPECT_EQ(table->getCurrentGameNotification(), nullptr);
}

// With the dice cup in landscape a toast is a card of 0.7 of the span between the sheet and the
// utility buttons, never narrower than 400, centred on the table under the in-game top bar, and
// at least as tall as the strip above the player tabs.
TEST_F(GameWidgetTest, InLandscapeWithADiceCupAToastIsACardUnderTheTopBar) {
    bed.resize(1072, 603);
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    ASSERT_NE(table->getShaker(), nullptr);
    table->showGameNotification("Card", "", 0);
    frames(15);
    auto* toast = table->getCurrentGameNotification();
    ASSERT_NE(toast, nullptr);
    const auto& sheet = table->getScoringTable();
    // The free room between the sheet's right edge and the left edge of the buttons. The floor of
    // 400 decides whenever this span is below about 571, because 0.7 * 571 is just under 400.
    const float span = table->getUtilityButtons().getX() - (sheet.getX() + sheet.getWidth());
    EXPECT_NEAR(toast->getWidth(), std::max(0.7f * span, 400.0f), 0.01f);
    EXPECT_NEAR(toast->getX() + toast->getWidth() / 2, 1072.0f / 2, 0.01f) << "centred";
    auto* bar = table->getTopBarWidget();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_NEAR(toast->getY() + toast->getHeight(), bar->getY(), 0.01f) << "under the top bar";
    const auto& tab = *table->getPlayerNameWidgets().front();
    const float strip = 603 - (tab.getY() + tab.getHeight());
    // Makes sure the strip is the larger of the two heights. If the toast preferred to be taller,
    // the next check would compare the wrong case.
    ASSERT_GT(strip, toast->getPrefHeight()) << "a short toast";
    EXPECT_NEAR(toast->getHeight(), strip, 0.01f) << "as tall as the strip above the tabs";
}

TEST_F(GameWidgetTest, InLandscapeWithADiceCupTheDiceAreThrownOntoTheBoardAndHeldInTheColumn) {
    // The bed's screen at 160 pixels per inch measures a tablet's diagonal: the table has a cup.
    bed.resize(1072, 603);
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    ASSERT_NE(table->getShaker(), nullptr);
    ASSERT_TRUE(table->isCupMode());
    // The counter runs on across tests, so only the difference to this starting value means
    // anything.
    const int64_t shakesStopped = testsupport::SilentSound::stopsOf(global::Assets::sndShakeDiceCup);
    tap(table->getRollButton());
    // A second and a half for shaking and throwing, before the wait for the dice to rest begins.
    frames(90);
    waitForDiceToRest();
    frames(30);
    EXPECT_GT(testsupport::SilentSound::stopsOf(global::Assets::sndShakeDiceCup), shakesStopped)
        << "the throw stops the cup's shaking";
    const auto stage = table->getDiceStageRect();
    const auto& dice = table->getDice();
    std::vector<doz::math::Rectangle> placed;
    for (const auto& die : dice) {
        // No die may still be on its way to a place, or the positions read below would be passing
        // ones.
        EXPECT_EQ(die.moveState, DiceMoveState::NONE);
        ASSERT_TRUE(die.widget->isVisible());
        const doz::math::Rectangle box(die.widget->getX(), die.widget->getY(), die.widget->getWidth(),
                                       die.widget->getHeight());
        EXPECT_GE(box.x, stage.x);
        EXPECT_LE(box.x + box.width, stage.x + stage.width);
        // The lowest 30 percent of the stage stays free of dice. For a stage 400 high, the dice
        // must lie at least 120 above its bottom.
        EXPECT_GE(box.y, stage.y + 0.3f * stage.height - 0.01f) << "inside the landing band";
        // Each die is compared with those placed before it, so every pair is checked once.
        for (const auto& other : placed) EXPECT_FALSE(box.overlaps(other));
        placed.push_back(box);
    }
    bed.screenshot("table-cup-landscape");

    // Holding the third and then the first die: the third takes the top slot.
    tap(*dice[2].widget);
    tap(*dice[0].widget);
    frames(30);
    EXPECT_EQ(table->getDiceBoard().getHeldDieIndices()[0], 2);
    EXPECT_EQ(table->getDiceBoard().getHeldDieIndices()[1], 0);
    EXPECT_GT(dice[2].holder->getY(), dice[0].holder->getY()) << "slot 0 is the top one";
    // The two differ in size, so their centres are compared and not their corners; half a unit is
    // allowed.
    EXPECT_NEAR(dice[2].widget->getX() + dice[2].widget->getWidth() / 2,
                dice[2].holder->getX() + dice[2].holder->getWidth() / 2, 0.5f);
    EXPECT_NEAR(dice[2].widget->getY() + dice[2].widget->getHeight() / 2,
                dice[2].holder->getY() + dice[2].holder->getHeight() / 2, 0.5f);
    bed.screenshot("table-cup-held");
}

// The two light overlays, made by the table's own steps as the hint and the result panel make
// them: each lies over the whole table as its topmost child and takes the taps meant for the
// table below; it is made once however often it is added. A tap on the hint's overlay closes the
// hint.
TEST_F(GameWidgetTest, TheHintAndResultOverlaysCoverTheWholeTableAndTakeItsTaps) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalBotEasy});
    struct Case {
        const char* name;
        // A using-declaration only opens access: the overlay methods remain members of GameWidget,
        // and their addresses have this base type even when named through CountingTable.
        void (GameWidget::*create)();
    };
    // Taken once, before any overlay exists, and used for the hit tests to show who receives a tap
    // at the buttons' place.
    const auto point = ScreenTestBed::centreOf(table->getUtilityButtons());
    for (const Case& c : {Case{"hint", &CountingTable::createGameHintOverlay},
                          Case{"result", &CountingTable::createGameFinishedOverlay}}) {
        SCOPED_TRACE(c.name);
        // A reference to the live list, so its size changes with the table, while the number noted
        // below does not.
        const auto& children = table->getChildren();
        const int32_t before = children.size;
        ((*table).*c.create)();
        ASSERT_EQ(children.size, before + 1);
        const auto overlay = std::dynamic_pointer_cast<doz::scenes::scene2d::ui::Image>(children.get(children.size - 1));
        ASSERT_NE(overlay, nullptr) << "the topmost child";
        const auto* picture =
            dynamic_cast<const doz::scenes::scene2d::utils::TextureRegionDrawable*>(overlay->getDrawable().get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getRegion(), global::Assets::texOverlayLight);
        EXPECT_FLOAT_EQ(overlay->getX(), 0);
        EXPECT_FLOAT_EQ(overlay->getY(), 0);
        EXPECT_FLOAT_EQ(overlay->getWidth(), table->getWidth());
        EXPECT_FLOAT_EQ(overlay->getHeight(), table->getHeight());
        EXPECT_TRUE(overlay->isTouchable());
        // Asks the stage which actor a touch would reach. An overlay that was drawn on top but let
        // touches through would fail here.
        EXPECT_EQ(bed.stage().hit(point[0], point[1], true), overlay.get()) << "a tap on the buttons below reaches the overlay";
        ((*table).*c.create)();
        EXPECT_EQ(children.size, before + 1) << "made once";
        EXPECT_EQ(children.get(children.size - 1), overlay);
        // Takes the overlay away, so the next case starts from a plain table and counts its
        // children correctly.
        overlay->remove();
    }

    // The sheet's hint comes with its overlay; a tap on the overlay closes both.
    tap(*table->getScoringTable().getHeaderDataList().front().label);
    ASSERT_NE(table->getCombinationHint(), nullptr);
    ASSERT_NE(dynamic_cast<doz::scenes::scene2d::ui::Image*>(bed.stage().hit(point[0], point[1], true)), nullptr);
    const int32_t withHint = table->getChildren().size;
    // Aimed at the utility buttons, but the overlay lies over them: the tap closes the hint and
    // does not reach the buttons.
    tap(table->getUtilityButtons());
    EXPECT_EQ(table->getCombinationHint(), nullptr);
    EXPECT_EQ(table->getChildren().size, withHint - 2) << "the hint and its overlay are gone";
}

// A made result panel is shown by the table's next draw, once it is laid out: the overlay under it
// comes and the game view hears that the game finished, once.
TEST_F(GameWidgetTest, AMadeResultPanelIsShownAtTheNextDrawOnce) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalBotEasy});
    const int32_t before = table->getChildren().size;
    // Only notes that the panel has been made. Nothing may change until a draw, which the two
    // checks below confirm.
    table->gameFinishedWidgetCreated();
    EXPECT_EQ(table->finished, 0) << "not before the next draw";
    EXPECT_EQ(table->getChildren().size, before);
    frames(1);
    EXPECT_EQ(table->finished, 1);
    EXPECT_EQ(table->getChildren().size, before + 1) << "the overlay";
    // Further draws must not repeat the step, so the request has to be cleared when it is carried
    // out.
    frames(3);
    EXPECT_EQ(table->finished, 1) << "once";
}

// The table's roll sound stops: the dice cup's shaking ends.
TEST_F(GameWidgetTest, StoppingTheRollSoundStopsTheCupsShaking) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalBotEasy});
    // Counts the matching entries in the list of requests sent to the interface. The list may hold
    // earlier ones, so the test compares two counts.
    const auto stopRequests = [] {
        const auto requests = global::Zindo::getInterfaceRequests();
        return std::count(requests.begin(), requests.end(), "Sound: StopShakeDiceCup");
    };
    const int64_t stops = testsupport::SilentSound::stopsOf(global::Assets::sndShakeDiceCup);
    ASSERT_GE(stops, 0) << "the bed's sounds count";
    const auto requested = stopRequests();
    table->stopRollDiceSound();
    // The same call must reach both sides: the sound itself and the interface request, each
    // exactly once.
    EXPECT_EQ(testsupport::SilentSound::stopsOf(global::Assets::sndShakeDiceCup), stops + 1);
    EXPECT_EQ(stopRequests(), requested + 1);
}

// A theme change while a game is open swaps the holder pictures at once.
TEST_F(GameWidgetTest, AThemeChangeSwapsTheHolderPicturesAtOnce) {
    start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    tap(table->getRollButton());
    waitForDiceToRest();
    frames(15);
    // Holds one die, so the later checks can tell a swap of pictures from a rebuild that would
    // lose the held state.
    tap(*table->getDice()[1].widget);
    ASSERT_TRUE(table->getDice()[1].holder->isChecked());
    auto& themes = global::ThemeManager::getInstance();
    const auto first = global::Zindo::getTheme();
    const auto before = themes.getDiceHolder();
    ASSERT_NE(before, nullptr);
    std::shared_ptr<global::Theme> other;
    for (const auto& theme : themes.getThemes()) {
        // A usable theme has a holder picture of its own that differs from the current one; with
        // an equal picture the swap could not be seen. The last match wins.
        if (theme->getDiceHolder() != nullptr && theme->getDiceHolder() != before) other = theme;
    }
    ASSERT_NE(other, nullptr) << "a theme with a holder picture of its own";
    // Follows the holder's style down to its texture and gives null when a link is missing, so a
    // wrong kind of drawable shows up as a failed comparison and not as a crash.
    const auto shownTexture = [](const GameWidget::Dice& die) -> const doz::graphics::Texture* {
        const auto* drawable =
            dynamic_cast<const doz::scenes::scene2d::utils::TextureRegionDrawable*>(die.holder->getStyle()->imageChecked.get());
        return drawable != nullptr && drawable->getRegion() ? drawable->getRegion()->getTexture() : nullptr;
    };
    for (const auto& die : table->getDice()) ASSERT_EQ(shownTexture(die), before.get());

    global::Zindo::changeTheme(other, false);
    // The table hears of the change through an event that arrives with the next frame.
    frames(2);
    const auto after = themes.getDiceHolder();
    ASSERT_EQ(after, other->getDiceHolder());
    for (const auto& die : table->getDice()) EXPECT_EQ(shownTexture(die), after.get()) << "every holder";
    EXPECT_TRUE(table->getDice()[1].holder->isChecked()) << "the held die stays held";
    bed.screenshot("table-theme-changed");

    // Back to the first theme, and the table resized before the change's event arrives (the
    // next frame): the resize alone brings the holders up to date.
    global::Zindo::changeTheme(first, false);
    ASSERT_EQ(themes.getDiceHolder(), before);
    // The extra unit of height makes this a real change of size. No frame runs between the theme
    // change and the checks, so the event cannot have done the work.
    table->setSize(table->getWidth(), table->getHeight() + 1);
    for (const auto& die : table->getDice()) EXPECT_EQ(shownTexture(die), before.get()) << "every holder, at the resize";
}

TEST_F(GameWidgetTest, AZeroPickWaitsForConfirmationOnlyWhileAnotherPickWouldScore) {
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirmation on" : "confirmation off");
        // In the second round the first game must be cleared here, because start overwrites both
        // pointers and TearDown sees only the last pair.
        if (table) {
            table->remove();
            table->dispose();
            controller->stop();
        }
        gamesettings::Settings::enableZeroScoreConfirmation = confirm;
        start(ZindoVariation::Standard, {PlayerType::LocalHuman, PlayerType::LocalHuman});
        tap(table->getRollButton());
        waitForDiceToRest();
        frames(2);
        auto& sheet = table->getScoringTable();
        // The condition under which a confirmation is asked for: at least one other field would
        // score with these dice.
        ASSERT_TRUE(sheet.hasNonZeroPickValue());
        const auto& bubbles = sheet.getBubbles();
        const auto zero = std::find_if(bubbles.begin(), bubbles.end(), [](const auto& b) { return b.value == 0; });
        ASSERT_NE(zero, bubbles.end()) << "some field scores nothing with these dice";
        const int32_t before = sheet.getTotalNumberOfPicksLeft();
        tap(*zero->topButton);
        // With the confirmation on, the tap only raises the question and the field stays open.
        // With it off, the pick counts at once and one field fewer is left.
        EXPECT_EQ(sheet.getTotalNumberOfPicksLeft(), confirm ? before : before - 1);
        // The turn tells the same story: it stays with the first player while the pick waits and
        // moves to the second once it is made.
        EXPECT_EQ(controller->getCurrentPlayer(), confirm ? seats[0] : seats[1]);
    }
}

TEST_F(GameWidgetTest, PicturesOfTheTableInBothOrientationsForFiveAndSixDice) {
    struct Case {
        ZindoVariation variation;
        int32_t width, height;
        const char* name;
    };
    for (const Case& c : {Case{ZindoVariation::Standard, 603, 1072, "table-5-portrait"},
                          Case{ZindoVariation::Maxi, 603, 1072, "table-6-portrait"},
                          Case{ZindoVariation::Standard, 1072, 603, "table-5-landscape"},
                          Case{ZindoVariation::Maxi, 1072, 603, "table-6-landscape"}}) {
        SCOPED_TRACE(c.name);
        if (table) {
            table->remove();
            table->dispose();
            controller->stop();
        }
        // Comes before start, which copies the bed's size into the table's bounds.
        bed.resize(c.width, c.height);
        start(c.variation, {PlayerType::LocalHuman, PlayerType::LocalBotEasy});
        tap(table->getRollButton());
        frames(60);
        waitForDiceToRest();
        frames(30);
        const auto& dice = table->getDice();
        ASSERT_EQ(dice.size(), c.variation == ZindoVariation::Maxi ? 6u : 5u);
        for (const auto& die : dice) {
            ASSERT_TRUE(die.widget->isVisible());
            EXPECT_GE(die.widget->getX(), table->getScoringTable().getX() + table->getScoringTable().getWidth())
                << "dice right of the sheet";
            EXPECT_LE(die.widget->getX() + die.widget->getWidth(), static_cast<float>(c.width));
            // A good part of a 4 x 4 grid inside the die reads the light face (the pips are dark).
            const auto centre = ScreenTestBed::centreOf(*die.widget);
            // A tenth of the die's width. The sample points lie half a step and one and a half
            // steps from the centre, so the grid stays within 15 percent of the width to each
            // side, away from the edges and corners.
            const float step = die.widget->getWidth() / 10;
            int32_t light = 0;
            for (int32_t i = -2; i < 2; ++i) {
                for (int32_t j = -2; j < 2; ++j) {
                    const auto p = bed.pixel(static_cast<int32_t>(centre[0] + (i + 0.5f) * step),
                                             static_cast<int32_t>(centre[1] + (j + 0.5f) * step));
                    // The three channels are added up; more than 500 means an average above 166,
                    // which a light face reaches and a dark pip does not.
                    light += p[0] + p[1] + p[2] > 500 ? 1 : 0;
                }
            }
            // Six of the 16 points are enough, since the number and place of the pips depend on
            // the face rolled.
            EXPECT_GE(light, 6) << "a light die face, pips aside";
        }
        const auto buttons = ScreenTestBed::centreOf(table->getUtilityButtons());
        const auto p = bed.pixel(static_cast<int32_t>(buttons[0]), static_cast<int32_t>(buttons[1]));
        EXPECT_GT(p[0] + p[1] + p[2], 0) << "the utility buttons are drawn";
        bed.screenshot(c.name);
    }
}

/// An online controller with its seats set, as the server's start would set them.
class SeatedOnlineController : public gamecontrollers::OnlineGameController {
public:
    // A template, so that it takes bet and head-to-head settings alike and passes the pointer on
    // with its own type.
    template <typename Settings>
    SeatedOnlineController(std::shared_ptr<Settings> settings, PlayerList players) : OnlineGameController(std::move(settings)) {
        // The list can only be set once the base controller has been constructed, so this happens
        // in the body.
        setPlayerList(std::move(players));
    }
};

// The tables of every kind in the game view of the main screen, in landscape windows of the sizes
// a player turns or drags the desktop window to (the phone window 390 x 844 turned, near square,
// very wide, a desktop's): every control the player taps or reads stands inside the window.
TEST(GameWidgetInTheWindowTest, EveryControlStandsInsideLandscapeWindowsOfEverySize) {
    ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    // Switched off so that no hint comes up during these games; the static setting is written
    // before the screen is built.
    gamesettings::Settings::showGameHints = false;
    auto user = std::make_shared<User>();
    user->id = 501;
    global::Zindo::setUser(user);
    // The rules with six dice, one holder more than the standard game, so the column of holders is
    // at its fullest in low windows.
    const auto config = testsupport::packagedConfig(ZindoVariation::Maxi);
    struct Kind {
        const char* name;
        std::function<void(ui::screens::MainScreen&)> start;
    };
    const auto onlineSeats = [] {
        auto players = testsupport::seats({PlayerType::LocalHuman, PlayerType::OnlinePlayer});
        // The same id as the user set above, which ties the first seat to this device's player.
        players[0]->id = 501;
        players[1]->id = 502;
        return players;
    };
    const Kind kinds[] = {
        {"training-4", [&](ui::screens::MainScreen& screen) {
             auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
             settings->config = config;
             screen.startTrainingGame(settings, testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalBotEasy,
                                                                    PlayerType::LocalBotMedium, PlayerType::LocalBotHard}));
         }},
        {"head-to-head", [&](ui::screens::MainScreen& screen) {
             auto settings = std::make_shared<gamesettings::H2HGameSettings>();
             settings->config = config;
             screen.gameStarted(std::make_shared<SeatedOnlineController>(settings, onlineSeats()));
         }},
        {"bet", [&](ui::screens::MainScreen& screen) {
             auto settings = std::make_shared<gamesettings::BetGameSettings>();
             settings->config = config;
             // Bet, multiplier and conditions are optional parts of the settings and have to be
             // created before a value can be written into them.
             settings->bet.emplace().value = 100;
             auto& multiplier = settings->multiplier.emplace();
             multiplier.win = 2;
             multiplier.conditions.emplace().score = 300;
             auto players = onlineSeats();
             // The bet is played alone: the opponent's seat is taken off and only the local player
             // remains.
             players.pop_back();
             screen.gameStarted(std::make_shared<SeatedOnlineController>(settings, players));
         }},
    };
    // The second size is landscape by a single pixel, the tightest case for the choice of
    // orientation; the third is the widest for its height.
    const std::pair<int32_t, int32_t> sizes[] = {
        {ScreenTestBed::kWindowHeight, ScreenTestBed::kWindowWidth}, {600, 599}, {1600, 390}, {1280, 800}};
    auto screen = bed.showMainScreen();
    for (const auto& [width, height] : sizes) {
        bed.resize(width, height);
        for (const Kind& kind : kinds) {
            const std::string name = std::string(kind.name) + " " + std::to_string(width) + "x" + std::to_string(height);
            kind.start(*screen);
            // Waits for the change of view to end, at most 100 frames of 0.05 s. The actors'
            // places are only final after it.
            bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
            bed.frames(8, 0.05f);
            ASSERT_EQ(global::Zindo::getOrientation(), doz::Input::Orientation::Landscape) << name;
            auto* view = screen->getGameView();
            ASSERT_NE(view, nullptr) << name;
            ASSERT_EQ(screen->getActiveView(), view) << name;
            auto& table = *view->getGameWidgets().front();
            // Plain pointers into the table, good only until clearGames at the end of this round.
            // The list is built anew for each kind of game.
            std::vector<std::pair<std::string, const doz::scenes::scene2d::Actor*>> controls{
                {"roll button", &table.getRollButton()},
                {"score sheet", &table.getScoringTable()},
                {"leave button", &table.getUtilityButtons().getLeaveButton()},
                {"settings button", &table.getUtilityButtons().getOptionsButton()},
                {"instructions button", &table.getUtilityButtons().getInstructionsButton()}};
            for (const auto& tab : table.getPlayerNameWidgets()) controls.emplace_back("player tab", tab.get());
            for (const auto& die : table.getDice()) controls.emplace_back("holder", die.holder.get());
            // These parts depend on the kind of game and the device, so each may be missing and is
            // added only when it exists.
            if (auto* chat = table.getChatButton()) controls.emplace_back("chat button", chat);
            if (auto* bar = table.getScoreProgressWidget()) controls.emplace_back("progress bar", bar);
            if (auto* top = table.getTopBarWidget()) controls.emplace_back("top bar", top);
            if (auto* cup = table.getShaker()) controls.emplace_back("dice cup", cup);
            for (const auto& [control, actor] : controls) {
                // A control that is hidden or has no width cannot be tapped or read, so its place
                // does not matter.
                if (!actor->isVisible() || actor->getWidth() <= 0) continue;
                // The actor's two opposite corners are turned into window points, since its own
                // coordinates are relative to its parent and the stage may be scaled.
                const auto low = ScreenTestBed::windowPointOf(*actor, 0, 0);
                const auto high = ScreenTestBed::windowPointOf(*actor, actor->getWidth(), actor->getHeight());
                EXPECT_TRUE(low[0] >= -0.01f && low[1] >= -0.01f && high[0] <= static_cast<float>(width) + 0.01f &&
                            high[1] <= static_cast<float>(height) + 0.01f)
                    << name << ": the " << control << " from (" << low[0] << ", " << low[1] << ") to (" << high[0] << ", "
                    << high[1] << ") leaves the window";
            }
            // The right column ends at the window's right edge.
            const auto& roll = table.getRollButton();
            // Being inside the window is not enough: a column that stopped short of the edge would
            // pass the check above, so the right edge is compared exactly.
            EXPECT_NEAR(ScreenTestBed::windowPointOf(roll, roll.getWidth(), 0)[0], static_cast<float>(width), 0.05f)
                << name << ": the roll button";
            const auto& holder = *table.getDice().front().holder;
            EXPECT_NEAR(ScreenTestBed::windowPointOf(holder, holder.getWidth(), 0)[0], static_cast<float>(width), 0.05f)
                << name << ": the holders";
            bed.screenshot("table-window-" + std::string(kind.name) + "-" + std::to_string(width) + "x" + std::to_string(height));
            // Ends this game before the next kind starts on the same screen. The table reference
            // and the list of controls must not be used after it.
            view->clearGames();
        }
    }
    // Takes the screen off while the bed is still whole, since the screen is also held by a local
    // variable of this test.
    bed.setScreen(nullptr);
}

// The phone window turned to landscape while the game is paused draws one frame for its new size.
// The table lies in the game view, a widget group, which does not lay a child out twice in a
// frame: that frame's one layout of the table must leave the tabs where running frames keep
// them, spread between the sheet and the roll button as it now stands (they read its place
// before it is placed).
TEST(GameWidgetInTheWindowTest, APausedTableTurnedToLandscapeSettlesInTheOneFrameItDraws) {
    ScreenTestBed bed(ScreenTestBed::kWindowWidth, ScreenTestBed::kWindowHeight);
    ASSERT_TRUE(bed.ready());
    gamesettings::Settings::showGameHints = false;
    auto screen = bed.showMainScreen();
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
    screen->startTrainingGame(settings, testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalBotEasy}));
    bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
    bed.frames(8, 0.05f);
    auto* view = screen->getGameView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(screen->getActiveView(), view);
    auto& table = *view->getGameWidgets().front();
    // Copied as a number, because the button itself moves with the next layout.
    const float portraitRollX = table.getRollButton().getX();

    bed.resize(ScreenTestBed::kWindowHeight, ScreenTestBed::kWindowWidth);
    // Exactly one frame. A second one would let a late layout repair the tabs and hide what is
    // tested.
    bed.frame();  // the one frame
    const auto& roll = table.getRollButton();
    // If the button had not moved, tabs placed by its old position would look right and the checks
    // below would prove nothing.
    ASSERT_NE(roll.getX(), portraitRollX) << "the turn moved the roll button";
    const auto& sheet = table.getScoringTable();
    const float left = sheet.getX() + sheet.getWidth();
    const float tabWidth = (roll.getX() - left) * 0.9f / 3;
    // What the tabs leave free is halved to centre them. With a span of 300 a tab is 90 wide, the
    // first starts 60 right of the sheet and the second at 150.
    const float firstX = left + (roll.getX() - left - 2 * tabWidth) / 2;
    const auto& tabs = table.getPlayerNameWidgets();
    ASSERT_EQ(tabs.size(), 2u);
    for (size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_TRUE(tabs[i]->isVisible()) << "tab " << i;
        EXPECT_NEAR(tabs[i]->getWidth(), tabWidth, 0.01f) << "tab " << i << " spread by the roll button's place before the turn";
        EXPECT_NEAR(tabs[i]->getX(), firstX + static_cast<float>(i) * tabWidth, 0.01f) << "tab " << i;
    }
    bed.screenshot("table-paused-turned-to-landscape");
    view->clearGames();
    bed.setScreen(nullptr);
}

/// A table of the game view's kind that takes the overridable steps its own way: it reports the
/// mode predicates and counts the orientation steps and the re-translations.
class SteppedTable : public GameWidget {
public:
    using GameWidget::GameWidget;
    // The order is training, nearby, bet, head-to-head, and the expected lists in the test below
    // depend on it.
    std::vector<bool> modes() const { return {isTrainingMode(), isNearbyMode(), isBetMode(), isH2HMode()}; }
    // Counts and then calls the base step, so the layout is still done for real.
    void adjustPortraitOrientationLayout() override {
        ++portraitSteps;
        GameWidget::adjustPortraitOrientationLayout();
    }
    void adjustLandscapeOrientationLayout() override {
        ++landscapeSteps;
        GameWidget::adjustLandscapeOrientationLayout();
    }
    // A virtual call from the base constructor does not reach this override, because this part of
    // the object does not exist yet. The count therefore starts at 0 although the base may already
    // have translated itself.
    void retranslateUI() override {
        ++retranslations;
        GameWidget::retranslateUI();
    }
    int32_t portraitSteps = 0;
    int32_t landscapeSteps = 0;
    int32_t retranslations = 0;
};

// The table asks its mode through four predicates, the first two by its own mode and the other two
// by the controller's, and gives the controller's players; a subclass of the game view's takes its
// own orientation step and re-translation.
TEST(GameWidgetStepsTest, ModePredicatesPlayersOrientationStepsAndTheLanguage) {
    ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    const auto config = testsupport::packagedConfig(ZindoVariation::Standard);
    const auto players = testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalHuman});
    struct Case {
        const char* name;
        // A function and not a finished controller, so each one is created only when its case runs
        // and is stopped before the next.
        std::function<std::shared_ptr<gamecontrollers::GameController>()> make;
        std::vector<bool> modes;  // training, nearby, bet, head-to-head
    };
    // New settings of the kind on the test's rules.
    const auto on = [&](auto settings) {
        // Returns the pointer with the type it came in, so each controller's constructor receives
        // its own kind of settings.
        settings->config = config;
        return settings;
    };
    const Case cases[] = {
        {"training",
         [&] {
             return std::make_shared<gamecontrollers::TrainingGameController>(on(std::make_shared<gamesettings::TrainingGameSettings>()),
                                                                             players);
         },
         {true, false, false, false}},
        {"nearby",
         [&] {
             return std::make_shared<gamecontrollers::NearbyGameController>(on(std::make_shared<gamesettings::NearbyGameSettings>()),
                                                                           players);
         },
         {false, true, false, false}},
        {"bet", [&] { return std::make_shared<SeatedOnlineController>(on(std::make_shared<gamesettings::BetGameSettings>()), players); },
         {false, false, true, false}},
        {"head-to-head",
         [&] { return std::make_shared<SeatedOnlineController>(on(std::make_shared<gamesettings::H2HGameSettings>()), players); },
         {false, false, false, true}},
    };
    // Checked while compiling; a changed constant stops the build of this test.
    static_assert(GameWidget::OFFER_REWARDED_VIDEOS_IN_ASYNC, "offers come after play-and-wait games too");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto controller = c.make();
        auto table = std::make_shared<SteppedTable>(controller);
        EXPECT_EQ(table->modes(), c.modes);
        // Compares addresses, so a copy with equal contents would fail.
        EXPECT_EQ(&table->getPlayers(), &controller->getPlayers()) << "the controller's own list";
        EXPECT_EQ(table->retranslations, 0) << "the construction re-translates with the table's own step";
        table->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
        bed.stage().addActor(table);
        bed.frame();
        EXPECT_GT(table->portraitSteps, 0) << "portrait: the portrait step";
        EXPECT_EQ(table->landscapeSteps, 0);

        global::Zindo::getEventDispatcher()->publish(events::LanguageChangeEvent(enums::Language::German));
        // The event is delivered with the frames, not within publish, so the count is read after
        // them.
        bed.frames(2);
        EXPECT_EQ(table->retranslations, 1) << "a language change goes through the subclass's step";
        if (auto* chat = table->getChatWidget()) {
            EXPECT_FLOAT_EQ(chat->getWidth(), table->getWidth()) << "the chat panel is laid out again";
        }
        // There is no fixture here to clean up, so each round takes its own table off the stage
        // and disposes it before the controller stops.
        table->remove();
        table->dispose();
        controller->stop();
    }
    // The language is shared by the whole process, so English is set again for the tests that
    // follow, with two frames to deliver the event while this bed still runs.
    global::Zindo::getEventDispatcher()->publish(events::LanguageChangeEvent(enums::Language::English));
    bed.frames(2);
}

// In landscape on a tablet, with the dice cup in use, the landscape step runs and the cup shows;
// back in portrait the portrait step hides it again.
TEST(GameWidgetStepsTest, TheCupModeTakesTheLandscapeStep) {
    ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
    auto controller = std::make_shared<gamecontrollers::TrainingGameController>(
        settings, testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalBotEasy}));
    auto table = std::make_shared<SteppedTable>(controller);
    ASSERT_NE(table->getShaker(), nullptr) << "the test host is a tablet";
    // The bed is turned and the table gets its landscape bounds before it joins the stage, so its
    // first layout is already the landscape one and the portrait count can stay at 0.
    bed.resize(1072, 603);
    table->setBounds(0, 0, 1072, 603);
    bed.stage().addActor(table);
    bed.frame();
    ASSERT_TRUE(table->isCupMode());
    EXPECT_GT(table->landscapeSteps, 0);
    EXPECT_EQ(table->portraitSteps, 0);
    EXPECT_TRUE(table->getShaker()->isVisible());

    // Noted before the turn, to show afterwards that portrait frames add no landscape step.
    const int32_t landscape = table->landscapeSteps;
    bed.resize(603, 1072);
    // Resizing the bed does not resize this table, which stands on the stage directly, so it gets
    // its new bounds by hand.
    table->setBounds(0, 0, 603, 1072);
    bed.frame();
    EXPECT_GT(table->portraitSteps, 0);
    EXPECT_EQ(table->landscapeSteps, landscape);
    EXPECT_FALSE(table->getShaker()->isVisible());
    table->remove();
    table->dispose();
    controller->stop();
}

}  // namespace
}  // namespace brisora::ui::widgets::game
