// The player tab: the countdown from a stepped wall clock and frame-driven ticks (green, red at
// 15, a beep a second for the local player only), a stopped countdown renewed by a new turn, the
// add-buddy icon, taps only on online opponents, the layout, and a long name cut with an ellipsis.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "brisora/BuddyManager.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/game/PlayerNameWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "nubo/core/common/BuddyInfoEx.h"

namespace brisora::ui::widgets::game {
namespace {

// Drives a real PlayerNameWidget on a test stage and reads its labels, icon, button style and
// timer state back through getters. The countdown takes its value from the wall clock but is
// redrawn by frames, so a test has to step both, which the fixture's tick() does in that order.
// RecordingTab replaces the buddy-click hook to note the ids it receives, and beeps are counted
// from the interface request log. BuddyManager and InputGuard are shared across tests, so TearDown
// puts both back.
class RecordingTab : public PlayerNameWidget {
public:
    using PlayerNameWidget::PlayerNameWidget;
    void onBuddyInfoClicked(int64_t id) override { clicked.push_back(id); }
    std::vector<int64_t> clicked;
};

// The request log keeps growing, so a test notes the count beforehand and compares the difference
// instead of expecting an absolute number.
int32_t timerBeeps() {
    const auto requests = global::Zindo::getInterfaceRequests();
    return static_cast<int32_t>(std::count(requests.begin(), requests.end(), "Sound: TimerBeep"));
}

class PlayerNameWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        tab = std::make_shared<RecordingTab>(1);
        // The Layout test relies on this size: its badge ends at x 300 and is 80 high.
        tab->setBounds(50, 600, 300, 80);
        bed.stage().addActor(tab);
        bed.frame();
    }
    void TearDown() override {
        // The manager is a single instance that outlives the test; a buddy left in it could still
        // be found by the next test's tab.
        BuddyManager::getInstance().clear();
        InputGuard::resetForTests();
    }
    // 0.2 s of wall clock and frames: one tick of the countdown.
    void tick() {
        // The clock moves first so that the frame drawn next already sees the new time.
        clock.advance(200);
        bed.frame(0.2f);
    }
    std::string shown() const { return tab->getTimeoutLabel()->getTextUtf8(); }

    // Declared before the bed and the tab, so it is in place while they are built and is destroyed
    // after them.
    testsupport::TestWallClock clock;
    testsupport::ScreenTestBed bed;
    std::shared_ptr<RecordingTab> tab;
};

TEST_F(PlayerNameWidgetTest, CountdownTurnsRedAtFifteenAndBeepsEachSecondForTheLocalPlayer) {
    // The second pass reuses the tab that has just run down to 0, so it also covers starting again
    // after a finished countdown.
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        const int32_t before = timerBeeps();
        tab->setTimeoutValue(20);
        tab->setTimerSoundEnabled(sound);
        tab->setShowTimeout(true);
        tab->startTimerTask();
        EXPECT_EQ(shown(), "20");
        EXPECT_FALSE(tab->isTimeoutRed());
        bool sawGreenSixteen = false;
        // 25 ticks of 0.2 s are 5 s, which takes the countdown from 20 to 15.
        for (int32_t i = 0; i < 5 * 5; ++i) {
            tick();
            // 16 stays on the badge for several ticks and the last of them decides. It has to be
            // green still, which puts the change to red exactly at 15.
            if (shown() == "16") sawGreenSixteen = !tab->isTimeoutRed();
        }
        EXPECT_EQ(shown(), "15");
        EXPECT_TRUE(sawGreenSixteen);
        EXPECT_TRUE(tab->isTimeoutRed());
        EXPECT_EQ(timerBeeps() - before, sound ? 1 : 0);
        if (sound) bed.screenshot("player-tab-countdown");
        // 85 ticks are 17 s, two more than the 15 left, so a countdown that ran below 0 or kept
        // beeping there would show. The values 15 down to 0 make 16 beeps.
        for (int32_t i = 0; i < 16 * 5 + 5; ++i) tick();
        EXPECT_EQ(shown(), "0");
        EXPECT_EQ(timerBeeps() - before, sound ? 16 : 0) << "15 down to 0";
        EXPECT_FALSE(tab->isTimerActive()) << "stops at 0";
    }
}

TEST_F(PlayerNameWidgetTest, AClockThatJumpsMoreThanThreeSecondsDoesNotBeep) {
    tab->setTimerSoundEnabled(true);
    tab->setShowTimeout(true);
    tab->setTimeoutValue(14);
    tab->startTimerTask();
    // Taken after the start, so just the beeps of the following ticks count.
    const int32_t before = timerBeeps();
    // 0.6 s leave 13.4 s, and a started second is shown whole: 14.
    for (int32_t i = 0; i < 3; ++i) tick();
    ASSERT_EQ(shown(), "14") << "the countdown runs";
    // Together with the 0.6 s before, 5.6 s have passed; 8.4 s remain and show as 9. The value is
    // in the beeping range, so the silence comes from the size of the jump.
    clock.advance(5000);
    bed.frame(0.2f);
    EXPECT_EQ(shown(), "9");
    EXPECT_EQ(timerBeeps(), before) << "five seconds at once are no second's tick";
    // One more second leaves 7.4 s, shown as 8. This ordinary step beeps again, so the jump has
    // not muted the countdown.
    for (int32_t i = 0; i < 5; ++i) tick();
    EXPECT_EQ(shown(), "8");
    EXPECT_EQ(timerBeeps(), before + 1);
}

TEST_F(PlayerNameWidgetTest, SameValueKeepsARunningCountdownButRenewsAStoppedOne) {
    tab->setShowTimeout(true);
    tab->setTimeoutValue(14);
    tab->startTimerTask();
    for (int32_t i = 0; i < 10; ++i) tick();
    EXPECT_EQ(shown(), "12");
    tab->setTimeoutValue(12);
    tab->startTimerTask();
    for (int32_t i = 0; i < 5; ++i) tick();
    EXPECT_EQ(shown(), "11") << "the running countdown went on";

    // The seat's turn ends; later a new turn brings the value still on the badge.
    tab->stopTimerTask();
    // With the old end time kept, these 5 s would be taken off and the badge would show 6 instead
    // of 11.
    clock.advance(5000);
    tab->setTimeoutValue(11);
    tab->startTimerTask();
    EXPECT_EQ(shown(), "11") << "counted from the new turn, not the old end time";
    for (int32_t i = 0; i < 5; ++i) tick();
    EXPECT_EQ(shown(), "10");

    // A hidden countdown is not updated while its task runs.
    tab->setShowTimeout(false);
    // Two seconds pass, so an updated badge would read 8.
    for (int32_t i = 0; i < 10; ++i) tick();
    EXPECT_EQ(shown(), "10");
    EXPECT_TRUE(tab->isTimerActive());
    tab->dispose();
    EXPECT_FALSE(tab->isTimerActive());
}

TEST_F(PlayerNameWidgetTest, OnlyOnlineOpponentsTakeTapsAndShowTheAddBuddyIcon) {
    int64_t clockMs = 1000000;
    // The lambda refers to a local of this test and must not be called after the body ends;
    // TearDown resets the guard.
    InputGuard::setClockForTests([&clockMs] { return clockMs; });
    tab->setPlayerName("Astrid");
    bed.tap(*tab);
    EXPECT_TRUE(tab->clicked.empty()) << "no opponent id";
    EXPECT_FALSE(tab->getAddBuddyImage()->isVisible());
    EXPECT_TRUE(tab->getButton()->isDisabled()) << "no pressed look either";

    tab->setOpponentId(42);
    EXPECT_TRUE(tab->getAddBuddyImage()->isVisible());
    EXPECT_FALSE(tab->getButton()->isDisabled());
    // The guard's clock moves by hand only; without this step both taps would carry the same time.
    clockMs += 300;
    bed.tap(*tab);
    ASSERT_EQ(tab->clicked.size(), 1u);
    EXPECT_EQ(tab->clicked[0], 42);

    nubo::core::common::BuddyInfoEx buddy;
    buddy.clid = 42;
    // Changing the manager's list does not reach the tab by itself: the icon stays until
    // buddiesUpdated() makes the tab look again.
    BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{buddy});
    EXPECT_TRUE(tab->getAddBuddyImage()->isVisible()) << "until told";
    tab->buddiesUpdated();
    EXPECT_FALSE(tab->getAddBuddyImage()->isVisible());

    // Kept to show that leaving the active state brings back this same style object, not a similar
    // new one.
    const auto inactive = tab->getButton()->getStyle();
    tab->setIsActivePlayer(true);
    EXPECT_TRUE(tab->isActiveStyle());
    tab->setIsActivePlayer(false);
    EXPECT_EQ(tab->getButton()->getStyle(), inactive);

    tab->setOpponentId(0);
    EXPECT_TRUE(tab->getButton()->isDisabled()) << "the seat has no online opponent any more";
}

TEST_F(PlayerNameWidgetTest, Layout) {
    tab->setPlayerName("Bjarne");
    tab->setOpponentId(9);
    tab->setShowTimeout(true);
    tab->setTimeoutValue(30);
    tab->startTimerTask();
    tab->setIsActivePlayer(true);
    bed.frame();
    const auto& badge = *tab->getTimeoutLabel();
    EXPECT_FLOAT_EQ(badge.getHeight(), 80);
    EXPECT_FLOAT_EQ(badge.getRight(), 300);
    EXPECT_FLOAT_EQ(badge.getY(), 0);
    const auto& icon = *tab->getAddBuddyImage();
    EXPECT_FLOAT_EQ(icon.getX(), 15);
    // 0.9 of the tab's height less 28: 46.8.
    EXPECT_FLOAT_EQ(icon.getHeight(), 0.9f * (80 - 28));
    const auto& name = *tab->getNameShadowLabel();
    EXPECT_FLOAT_EQ(name.getX(), icon.getRight() + 2);
    EXPECT_FLOAT_EQ(name.getY(), 16);
    // The name reaches 6 units past the badge's left edge.
    EXPECT_FLOAT_EQ(name.getRight(), badge.getX() + 6);
    // The name sits one unit left of its shadow and one above it, 17 against 16.
    EXPECT_FLOAT_EQ(tab->getNameLabel()->getX(), name.getX() - 1);
    EXPECT_FLOAT_EQ(tab->getNameLabel()->getY(), 17);
    bed.screenshot("player-tab-layout");
}

// The tab keeps the name at its size: one as long as a phone's may be (64 bytes) ends in an
// ellipsis inside the tab, and a symbol is drawn with its own glyph.
TEST_F(PlayerNameWidgetTest, ALongNameEndsInAnEllipsisAtTheTabsSize) {
    tab->setPlayerName("\xE2\x9C\x93 Wohnzimmer-Tablet von Maximilian Mustermann-Schmidt, Etage 2");
    bed.frame();
    bed.screenshot("player-tab-long-name");
    for (auto* label : {tab->getNameLabel().get(), tab->getNameShadowLabel().get()}) {
        const std::u16string drawn = testsupport::drawnCharacters(*label);
        EXPECT_EQ(drawn.substr(0, 3), u"\u2713 W");
        // The size check comes first because size() - 3 would wrap around on a shorter string and
        // substr would throw.
        EXPECT_TRUE(drawn.size() > 3 && drawn.substr(drawn.size() - 3) == u"...") << drawn.size();
        EXPECT_TRUE(testsupport::stageBoxOf(*label).containsBox(testsupport::drawnTextBox(*label), 1));
        // A scale of 1 shows that the name was cut to fit, not shrunk.
        EXPECT_FLOAT_EQ(label->getFontScaleX(), 1);
    }
}

}  // namespace
}  // namespace brisora::ui::widgets::game
