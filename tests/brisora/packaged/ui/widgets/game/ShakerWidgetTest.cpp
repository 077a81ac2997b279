// The dice cup: shown and drawn, hidden, too small to see and at a slow frame rate, it releases
// the dice exactly once per roll and comes back to rest.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/ui/widgets/game/ShakerWidget.h"
#include "doz/scenes/scene2d/Stage.h"

namespace brisora::ui::widgets::game {
namespace {

// Runs a cup frame by frame on a test stage and checks how often it throws and which state it is
// in. CountingCup records each call of the throw callback, step() moves the wall clock and the
// frame time together, and rollUntilIdle() repeats step() until the cup rests. A roll is started
// with shake() and then startThrowing(), after which the tests feed it frames.
class CountingCup : public ShakerWidget {
public:
    void onThrowDice() override {
        ++throws;
        // Captured inside the callback, because the cup may have changed state again by the time
        // the frame returns.
        stateAtThrow = getState();
    }
    int32_t throws = 0;
    State stateAtThrow = State::IDLE;
};

class ShakerWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bed.ready()); }

    // A frame of `seconds`, the wall clock moving with it.
    void step(float seconds) {
        // The clock moves first, so whatever reads it during the frame sees the new time. Rounding
        // is to whole milliseconds: 1/60 s becomes 17 ms, 0.07 s becomes 70 ms.
        clock.advance(std::llround(seconds * 1000));
        bed.frame(seconds);
    }
    // Frames until the cup rests again; the time they took.
    float rollUntilIdle(CountingCup& cup, float seconds) {
        float elapsed = 0;
        // The cap ends the loop for a cup that never rests, after about 6.7 s at 1/60 s a frame.
        // An idle cup returns 0 without a frame.
        for (int32_t i = 0; i < 400 && cup.getState() != ShakerWidget::State::IDLE; ++i) {
            step(seconds);
            elapsed += seconds;
        }
        return elapsed;
    }

    // Declared before the bed, so it is constructed first and destroyed after it.
    testsupport::TestWallClock clock;
    testsupport::ScreenTestBed bed;
};

TEST_F(ShakerWidgetTest, AShownCupRocksAtLeast300MsThenTipsAndThrowsOnce) {
    auto cup = std::make_shared<CountingCup>();
    cup->setBounds(100, 300, cup->getPrefWidth(), cup->getPrefHeight());
    bed.stage().addActor(cup);
    cup->shake();
    cup->startThrowing();
    EXPECT_EQ(cup->getState(), ShakerWidget::State::APPEAR);
    float shaking = 0;
    while (cup->getState() != ShakerWidget::State::THROW && shaking < 3) {
        step(1.0f / 60);
        if (cup->getState() == ShakerWidget::State::SHAKE) shaking += 1.0f / 60;
        // The window is wider than one frame, so it cannot be stepped over: seven frames of
        // shaking give about 0.117 s.
        if (shaking > 0.1f && shaking < 0.12f) {
            bed.screenshot("dice-cup-rocking");
            cup->shake();
            EXPECT_EQ(cup->getState(), ShakerWidget::State::SHAKE) << "shake() while shaking does not restart";
        }
    }
    EXPECT_GT(shaking, 0.3f) << "rocked at least 300 ms";
    EXPECT_LT(shaking, 0.6f);
    // Entering THROW does not yet release the dice; the callback comes in a later frame.
    EXPECT_EQ(cup->throws, 0);
    rollUntilIdle(*cup, 1.0f / 60);
    EXPECT_EQ(cup->throws, 1);
    EXPECT_EQ(cup->stateAtThrow, ShakerWidget::State::THROW);
}

TEST_F(ShakerWidgetTest, HiddenTinyAndSlowCupsNeverHoldUpTheRoll) {
    struct Case {
        const char* name;
        bool onStage;
        float size;     // of the preferred size
        float seconds;  // per frame
        float limit;    // seconds until the cup rests
    };
    // "hidden" here means never added to the stage.
    for (const Case& c : {Case{"hidden", false, 1, 1.0f / 60, 0.6f}, Case{"tiny", true, 0.02f, 1.0f / 60, 0.6f},
                          Case{"slow frames", true, 1, 0.07f, 2.5f}}) {
        SCOPED_TRACE(c.name);
        auto cup = std::make_shared<CountingCup>();
        cup->setBounds(100, 300, cup->getPrefWidth() * c.size, cup->getPrefHeight() * c.size);
        if (c.onStage) bed.stage().addActor(cup);
        cup->shake();
        cup->startThrowing();
        const float took = rollUntilIdle(*cup, c.seconds);
        // Needed because rollUntilIdle() also returns when its frame cap is reached.
        EXPECT_EQ(cup->getState(), ShakerWidget::State::IDLE);
        EXPECT_LE(took, c.limit);
        EXPECT_EQ(cup->throws, 1);
        cup->remove();
        cup->dispose();
    }
}

TEST_F(ShakerWidgetTest, HidingAfterTheThrowDoesNotThrowAgainAndStopRests) {
    auto cup = std::make_shared<CountingCup>();
    cup->setBounds(100, 300, cup->getPrefWidth(), cup->getPrefHeight());
    bed.stage().addActor(cup);
    cup->shake();
    cup->startThrowing();
    for (int32_t i = 0; i < 200 && cup->throws == 0; ++i) step(1.0f / 60);
    ASSERT_EQ(cup->throws, 1);
    step(1.0f / 60);
    step(1.0f / 60);
    bed.screenshot("dice-cup-tipped");
    cup->setVisible(false);
    rollUntilIdle(*cup, 1.0f / 60);
    EXPECT_EQ(cup->throws, 1);

    cup->shake();
    step(1.0f / 60);
    cup->stop();
    EXPECT_EQ(cup->getState(), ShakerWidget::State::IDLE);
    // The angle holds for two samples 50 ms apart, then swings to the other side: 356 is 4 short
    // of a full turn.
    EXPECT_FLOAT_EQ(ShakerWidget::rockAngle(0.025f), 4);
    EXPECT_FLOAT_EQ(ShakerWidget::rockAngle(0.075f), 4);
    EXPECT_FLOAT_EQ(ShakerWidget::rockAngle(0.125f), 356);
    EXPECT_FLOAT_EQ(ShakerWidget::rockAngle(0.175f), 356);
}

}  // namespace
}  // namespace brisora::ui::widgets::game
