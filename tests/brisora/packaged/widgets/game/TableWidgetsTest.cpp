// The small widgets of the game table on the packaged assets: the animated die, the combination
// hint panel, the toast, the utility buttons and the game switcher, drawn and tapped on the
// screen test bed with its clock driving frames, tasks and the input guard.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/game/CombinationHintWidget.h"
#include "brisora/ui/widgets/game/DiceWidget.h"
#include "brisora/ui/widgets/game/GameNotificationWidget.h"
#include "brisora/ui/widgets/game/GameSwitchWidget.h"
#include "brisora/ui/widgets/game/GameUtilityButtons.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/SnapshotArray.h"
#include "nubo/zindo/common/GameConfig.h"

namespace brisora::ui::widgets::game {
namespace {

using testsupport::ScreenTestBed;

/// The input guard on the bed's clock, so taps are accepted or refused by the frames' time.
class TableWidgetsTest : public ::testing::Test {
protected:
    // The twenty frames move the bed's clock on from its start before a test body runs, so no test
    // makes its first tap at the clock's starting time.
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        // The bed counts seconds and the guard milliseconds, so 0.25 s of frames reads as 250. The
        // guard therefore follows the frames a test draws and not real time.
        InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        bed.frames(20);
    }
    // The installed clock holds a pointer to this fixture. It has to be taken out here, before the
    // fixture and its bed are destroyed, or the guard would be left reading a dead object.
    void TearDown() override { InputGuard::resetForTests(); }

    /// The sum of the colour channels over a 5 x 5 grid inside the window rectangle.
    int32_t brightness(float x, float y, float side) {
        // Sample points lie at sixths of the side, leaving out the edges: for x = 100 and side =
        // 60 they are 110, 120, 130, 140 and 150. A sum of 0 therefore means that all 25 sampled
        // points are black, which tests use as "nothing drawn here".
        int32_t sum = 0;
        for (int32_t i = 1; i <= 5; ++i) {
            for (int32_t j = 1; j <= 5; ++j) {
                const auto p = bed.pixel(static_cast<int32_t>(x + side * static_cast<float>(i) / 6),
                                         static_cast<int32_t>(y + side * static_cast<float>(j) / 6));
                sum += p[0] + p[1] + p[2];
            }
        }
        return sum;
    }

    ScreenTestBed bed;
};

// A die that counts its reports of a changed rolling state, so that a test can tell a repeated
// report from a single one.
class CountingDie : public DiceWidget {
public:
    void onRollingChanged() override { ++changes; }
    int32_t changes = 0;
};

TEST_F(TableWidgetsTest, ANewDieRestsOnFaceOneAndReportsItOnItsFirstDrawing) {
    auto die = std::make_shared<CountingDie>();
    // List 0 holds the tumble, and the list at a face's number holds the landing on that face. The
    // last frame of a landing is the picture the die rests on, which is why the tests compare
    // against back().
    EXPECT_EQ(die->getFrames()[0].size(), 22u) << "the tumble loop";
    EXPECT_EQ(die->getFrames()[4].size(), 26u) << "a landing";
    die->setBounds(100, 100, 60, 60);
    bed.stage().addActor(die);
    bed.frame();
    EXPECT_EQ(die->getValue(), 1);
    EXPECT_FALSE(die->isRolling());
    // The count is 1 although nobody rolled the die: the first drawing reports the resting state
    // once, and later drawings report only a change.
    EXPECT_EQ(die->changes, 1);
    EXPECT_EQ(die->getLastDrawnFrame(), die->getFrames()[1].back());
    bed.frames(5);
    EXPECT_EQ(die->changes, 1) << "nothing changed since";
}

TEST_F(TableWidgetsTest, ARollLandsAtAJoiningPointAndRestsAfterTheWholeLanding) {
    auto die = std::make_shared<CountingDie>();
    die->setBounds(100, 100, 60, 60);
    bed.stage().addActor(die);
    bed.frame();
    die->roll();
    // The value reads 4 at once while the picture still tumbles. Code that asks for the value
    // during a roll gets the coming result, and isRolling() tells whether the die has settled.
    die->setValue(4, true);
    EXPECT_EQ(die->getValue(), 4);
    EXPECT_TRUE(die->isRolling());
    const auto& landing = die->getFrames()[4];
    // The landing does not cut into the tumble at an arbitrary frame, so the wait has no exact
    // length. A result of 200 would mean that the limit was reached without the landing's first
    // frame being seen.
    const int32_t untilLanding = bed.framesUntil(200, [&] { return die->getLastDrawnFrame() == landing.front(); });
    ASSERT_LT(untilLanding, 200) << "the landing starts";
    EXPECT_TRUE(die->isRolling());
    const int32_t untilRest = bed.framesUntil(200, [&] { return !die->isRolling(); });
    // One frame of tolerance on either side of 26 absorbs the rounding of summed frame times.
    EXPECT_GE(untilRest, 25) << "26 frames of 1/60 s";
    EXPECT_LE(untilRest, 27);
    bed.frame();
    EXPECT_EQ(die->getLastDrawnFrame(), landing.back());
    EXPECT_EQ(die->changes, 3) << "resting, rolling, resting";
}

TEST_F(TableWidgetsTest, AFaceSetWithoutAnimationShowsAtOnceAndBadFacesAreRefused) {
    auto die = std::make_shared<CountingDie>();
    die->setBounds(100, 100, 60, 60);
    bed.stage().addActor(die);
    die->roll();
    bed.frames(3);
    EXPECT_TRUE(die->isRolling());
    // Setting a face without animation in the middle of a tumble drops the roll: the next frame
    // already shows the last picture of the landing on 6, with none of the landing's earlier
    // frames needed.
    die->setValue(6, false);
    bed.frame();
    EXPECT_FALSE(die->isRolling());
    EXPECT_EQ(die->getLastDrawnFrame(), die->getFrames()[6].back());

    // The values 0 and 7 are the nearest ones outside the faces 1 to 6. Both are refused with a
    // log entry instead of an exception, whether animated or not, and the 6 set before stays.
    die->setValue(0, true);
    die->setValue(7, false);
    EXPECT_EQ(die->getValue(), 6);
    EXPECT_TRUE(bed.game().log().contains("ERRO Invalid value: 0"));
    EXPECT_TRUE(bed.game().log().contains("ERRO Invalid value: 7"));
}

TEST_F(TableWidgetsTest, ADieDrawsAtScaleOneWhateverItsOwnScale) {
    auto die = std::make_shared<DiceWidget>();
    die->setBounds(100, 100, 60, 60);
    die->setScale(3);
    bed.stage().addActor(die);
    bed.frame();
    EXPECT_GT(brightness(100, 100, 60), 0) << "the die";
    // The die covers 100 to 160. Grown three times from its lower left corner it would reach 280,
    // so the points sampled here, from 180 to 220, would hit it if the scale were applied.
    EXPECT_EQ(brightness(170, 170, 60), 0) << "where a scaled die would reach";
    bed.screenshot("table-die");
}

TEST_F(TableWidgetsTest, HintPanelCentresItsExampleRowAndDimsTheDiceThatDoNotCount) {
    auto hint = std::make_shared<CombinationHintWidget>("Full house", "Three of one kind and two of another.");
    // The height without an example is measured first and kept, because the check after
    // setExample() expects exactly this height plus the dice row and the example text.
    const float plainHeight = [&] {
        hint->setWidth(603);
        hint->layout();
        return hint->getPrefHeight();
    }();
    EXPECT_FLOAT_EQ(plainHeight, hint->getTitleLabel().getPrefHeight() + hint->getDescriptionLabel().getPrefHeight() + 30);

    const std::array<int32_t, 5> values{5, 5, 5, 5, 5};
    // These are positions in the row, not face values. All five dice show the same face, so a
    // difference in brightness between two of them can come only from the dimming.
    const std::vector<int32_t> counting{0, 2, 4};
    hint->setExample(values, &counting, "15 points");  // three 5s count
    // The width has to be set and laid out before the preferred height is asked for, since the
    // bounds set next take their height from that result.
    hint->setWidth(603);
    hint->layout();
    hint->setBounds(0, 200, 603, hint->getPrefHeight());
    bed.stage().addActor(hint);
    bed.frame();
    const auto& dice = hint->getExampleDice();
    ASSERT_EQ(dice.size(), 5u);
    // The row is 490 wide in a panel of 603, which leaves 56.5 on each side.
    EXPECT_FLOAT_EQ(dice[0]->getX(), (603 - 490) / 2.0f);
    EXPECT_FLOAT_EQ(dice[4]->getX() + dice[4]->getWidth() - dice[0]->getX(), 490);
    // The y axis points up, so a die's top edge is its y plus its height of 90, and that edge
    // meets the lower edge of the description. The example label follows in the same way below the
    // dice.
    EXPECT_FLOAT_EQ(dice[0]->getY() + 90, hint->getDescriptionLabel().getY()) << "right below the description";
    ASSERT_NE(hint->getExampleLabel(), nullptr);
    EXPECT_FLOAT_EQ(hint->getExampleLabel()->getY() + hint->getExampleLabel()->getHeight(), dice[0]->getY());
    EXPECT_FLOAT_EQ(hint->getPrefHeight(), plainHeight + 90 + hint->getExampleLabel()->getPrefHeight());
    const auto exampleText = testsupport::drawnTextBox(*hint->getExampleLabel());
    const auto exampleBox = testsupport::stageBoxOf(*hint->getExampleLabel());
    ASSERT_FALSE(exampleText.empty());
    EXPECT_NEAR(exampleText.right, exampleBox.right, 4) << "the example text ends at the right";
    EXPECT_GT(exampleText.left, exampleBox.left + 0.5f * exampleBox.width());

    // Dice positions are relative to the panel, which stands at (0, 200). The 200 must be added to
    // y before reading pixels, while x can be used as it is.
    const float y = 200 + dice[0]->getY();
    const int32_t bright = brightness(dice[2]->getX(), y, 90);
    const int32_t dimmed = brightness(dice[3]->getX(), y, 90);
    EXPECT_GT(bright, 0);
    // Position 2 is in the counting list and position 3 is not. The dimmed die must have between
    // 0.4 and 0.6 of the other's brightness.
    EXPECT_NEAR(static_cast<double>(dimmed) / bright, 0.5, 0.1) << "the counting dice bright, the others dimmed";
    bed.screenshot("table-hint-portrait");

    hint->setExample(std::array<int32_t, 2>{1, 1}, nullptr, "2 points");
    EXPECT_EQ(hint->getExampleDice().size(), 2u);
    // Three children stay for the panel's whole life, and two dice and one label belong to the new
    // example. Had the first example's five dice and label remained, the count would be 12.
    EXPECT_EQ(hint->getChildren().size, 3 + 2 + 1) << "no leftovers of the first example";

    // EXPECT_THROW checks only the type, so the inner handler compares the message and then throws
    // the exception on. Without the rethrow the outer check would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                hint->setExample(std::array<int32_t, 2>{3, 7}, nullptr, "bad");
            } catch (const doz::utils::IllegalArgumentException& failure) {
                EXPECT_STREQ(failure.what(), "7");
                throw;
            }
        },
        doz::utils::IllegalArgumentException);
    EXPECT_TRUE(bed.game().log().contains("ERRO Invalid value: 7"));
    EXPECT_EQ(hint->getExampleDice().size(), 2u) << "a refused example changes nothing";
}

TEST_F(TableWidgetsTest, HintPanelIsACardInLandscape) {
    bed.resize(1072, 603);
    auto hint = std::make_shared<CombinationHintWidget>("Chance", "The sum of all dice.");
    hint->setBounds(200, 100, 603, 200);
    bed.stage().addActor(hint);
    bed.frame();
    // The cast gives null for any other kind of drawable, so a non-null result shows that the
    // panel took the nine-patch card in landscape.
    EXPECT_NE(std::dynamic_pointer_cast<doz::scenes::scene2d::utils::NinePatchDrawable>(hint->getBackground().getDrawable()),
              nullptr);
    bed.screenshot("table-hint-landscape");
}

// A toast that counts its onClick() calls. The counter is shared with the test, so it can still be
// read after the toast itself is gone.
class CountingToast : public GameNotificationWidget {
public:
    CountingToast(const std::string& title, const std::string& message, int32_t timeout,
                  std::shared_ptr<int32_t> clicks)
        : GameNotificationWidget(title, message, timeout), clicks(std::move(clicks)) {}
    void onClick() override { ++*clicks; }
    std::shared_ptr<int32_t> clicks;
};

TEST_F(TableWidgetsTest, AToastClosesItselfAfterItsTimeout) {
    auto clicks = std::make_shared<int32_t>(0);
    auto toast = std::make_shared<CountingToast>("Game started", "You play first", 6000, clicks);
    toast->setWidth(603);
    // Validating lays the toast out at its width of 603, which has to happen before its preferred
    // height is used for the bounds.
    toast->validate();
    toast->setBounds(0, 800, 603, toast->getPrefHeight());
    bed.stage().addActor(toast);
    toast->aboutToShow();
    // The timeout is in milliseconds and the frame step in seconds: 59 steps of 0.1 s stay below
    // 6000 ms. Running out of time ends in onClick(), the same hook that a tap reaches, so one
    // counter serves both.
    bed.frames(59, 0.1f);
    EXPECT_EQ(*clicks, 0) << "5.9 s";
    bed.frames(3, 0.1f);
    EXPECT_EQ(*clicks, 1) << "6.2 s: the task fires on the frame after its time";
    bed.screenshot("table-toast-portrait");
}

TEST_F(TableWidgetsTest, AToastWithoutTimeoutWaitsForATapAndTwoQuickTapsCountOnce) {
    auto clicks = std::make_shared<int32_t>(0);
    auto toast = std::make_shared<CountingToast>("Player left", "", 0, clicks);
    toast->setBounds(0, 800, 603, 100);
    bed.stage().addActor(toast);
    toast->aboutToShow();
    // A timeout of 0 means none at all, not an immediate close: ten seconds pass without a call.
    bed.frames(100, 0.1f);
    EXPECT_EQ(*clicks, 0);
    bed.tap(toast->getBackground());
    bed.tap(toast->getBackground());
    EXPECT_EQ(*clicks, 1) << "the second tap came within 200 ms";
    // Fifteen frames of 1/60 s are 250 ms, enough to get past the guard's 200 ms, so the next tap
    // counts again.
    bed.frames(15);
    bed.tap(toast->getBackground());
    EXPECT_EQ(*clicks, 2);
}

TEST_F(TableWidgetsTest, ToastHeightFollowsTheOrientationsMargins) {
    auto toast = std::make_shared<GameNotificationWidget>("Player connected", "", 0);
    // An empty message creates no label, so code using getMessageLabel() must expect null.
    EXPECT_EQ(toast->getMessageLabel(), nullptr);
    toast->setWidth(603);
    toast->layout();
    const float title = toast->getTitleLabel().getHeight();
    // The title row is at least 80 high. With a title no taller than that the toast is 88 high in
    // portrait and 92 in landscape, where one margin grows from 4 to 8.
    EXPECT_FLOAT_EQ(toast->getPrefHeight(), std::max(80.0f, title) + 4 + 4);
    bed.resize(1072, 603);
    // The toast is on no stage, so nothing lays it out after the rotation unless the test does.
    // The title's height is read again afterwards because the new layout may change it.
    toast->layout();
    EXPECT_FLOAT_EQ(toast->getPrefHeight(), std::max(80.0f, toast->getTitleLabel().getHeight()) + 8 + 4);
    EXPECT_NE(std::dynamic_pointer_cast<doz::scenes::scene2d::utils::NinePatchDrawable>(toast->getBackground().getDrawable()),
              nullptr)
        << "the card after the rotation";

    auto withMessage = std::make_shared<GameNotificationWidget>("Game started", "Playing for 500 chips", 0);
    withMessage->setWidth(500);
    withMessage->layout();
    ASSERT_NE(withMessage->getMessageLabel(), nullptr);
    EXPECT_FLOAT_EQ(withMessage->getPrefHeight(), std::max(80.0f, withMessage->getTitleLabel().getHeight()) + 8 + 4 +
                                                      withMessage->getMessageLabel()->getHeight() + 12);
    withMessage->setBounds(400, 300, 500, withMessage->getPrefHeight());
    bed.stage().addActor(withMessage);
    bed.frame();
    bed.screenshot("table-toast-landscape");
}

TEST_F(TableWidgetsTest, AToastGoneBeforeItsTimeoutIsNotCalled) {
    auto clicks = std::make_shared<int32_t>(0);
    {
        // The test's own pointer ends with this block and remove() takes the toast off the stage,
        // both before the 1000 ms are over. The 2 s of frames that follow go past the timeout and
        // must not reach onClick().
        auto toast = std::make_shared<CountingToast>("Game started", "", 1000, clicks);
        bed.stage().addActor(toast);
        toast->aboutToShow();
        bed.frame();
        toast->remove();
    }
    bed.frames(20, 0.1f);
    EXPECT_EQ(*clicks, 0);
}

// Records the hooks in the order they are called, so that a refused tap shows up as a missing
// entry.
class CountingButtons : public GameUtilityButtons {
public:
    void showInstructionsClicked() override { calls.push_back("instructions"); }
    void showSettingsClicked() override { calls.push_back("settings"); }
    void leaveClicked() override { calls.push_back("leave"); }
    std::vector<std::string> calls;
};

TEST_F(TableWidgetsTest, UtilityButtonsReadLeaveSettingsInstructionsAndCallTheirHooks) {
    auto buttons = std::make_shared<CountingButtons>();
    EXPECT_FLOAT_EQ(buttons->getPrefWidth(), 240);
    EXPECT_FLOAT_EQ(buttons->getPrefHeight(), 100);
    // The right edge lands at 371 + 240 = 611, eight units beyond the 603 wide screen, and the top
    // edge at 1072.
    buttons->setBounds(603 - 240 + 8, 972, 240, 100);
    bed.stage().addActor(buttons);
    bed.frame();
    // Buttons start 0.7 of the height apart and so overlap: at height 100 they begin at 0, 70 and
    // 140, and the last one ends at the preferred width of 240.
    EXPECT_FLOAT_EQ(buttons->getOptionsButton().getX(), 70);
    bed.tap(buttons->getLeaveButton());
    bed.frames(15);
    bed.tap(buttons->getInstructionsButton());
    bed.tap(buttons->getOptionsButton());
    EXPECT_EQ(buttons->calls, (std::vector<std::string>{"leave", "instructions"})) << "the third tap came too soon";
    bed.frames(15);
    bed.tap(buttons->getOptionsButton());
    EXPECT_EQ(buttons->calls.back(), "settings");
    bed.screenshot("table-utility-buttons");

    bed.resize(1072, 603);
    EXPECT_FLOAT_EQ(buttons->getPrefWidth(), 270);
    // The size is set by hand here and differs from the preferred width of 270. At height 120 the
    // step is 84, so the buttons start at 0, 84 and 168 and the last ends at 288.
    buttons->setSize(288, 120);
    buttons->layout();
    EXPECT_FLOAT_EQ(buttons->getLeaveButton().getWidth(), 120);
    EXPECT_FLOAT_EQ(buttons->getOptionsButton().getX(), 84);
    EXPECT_FLOAT_EQ(buttons->getInstructionsButton().getX(), 168);
}

TEST_F(TableWidgetsTest, SwitcherListsOneButtonPerGameNamedByTheFirstWordOfTheGame) {
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    auto config = std::make_shared<nubo::zindo::common::GameConfig>();
    config->name = "Brisora Maxi";
    settings->config = config;
    auto switcher = std::make_shared<GameSwitchWidget>();
    // The same settings are added three times on purpose: entries are not merged, and each call
    // gives its own button.
    for (int32_t i = 0; i < 3; ++i) switcher->addGame(settings);
    auto& pane = switcher->getPane();
    ASSERT_EQ(pane.getButtons().size(), 3u);
    EXPECT_FLOAT_EQ(pane.getPrefHeight(), 283);
    EXPECT_FLOAT_EQ(pane.getPrefWidth(), 92);
    EXPECT_FLOAT_EQ(switcher->getPrefWidth(), 113);
    // The height follows the content up to a limit of 626. Pane and fixed spacing take 283 + 4 +
    // 38 = 325, so the limit applies once the new game button needs more than 301.
    EXPECT_FLOAT_EQ(switcher->getPrefHeight(),
                    std::min(626.0f, 283 + switcher->getNewGameButton().getPrefHeight() + 4 + 38));
    EXPECT_EQ(pane.getButtons()[0]->getNameLabel().getTextUtf8(), "Brisora");
    switcher->setBounds(20, 100, 113, switcher->getPrefHeight());
    bed.stage().addActor(switcher);
    bed.frame();
    bed.screenshot("table-switcher");

    // The pane itself survives clearing, so the reference taken above stays usable. The buttons
    // must leave both the list and the pane's children, and the pane's height falls back to 0.
    switcher->clearGames();
    EXPECT_TRUE(pane.getButtons().empty());
    EXPECT_EQ(pane.getChildren().size, 0);
    EXPECT_FLOAT_EQ(pane.getPrefHeight(), 0);
}

}  // namespace
}  // namespace brisora::ui::widgets::game
