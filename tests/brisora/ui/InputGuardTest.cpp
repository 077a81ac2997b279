/*
 * Checks the guard that lets one user input through and then refuses others until more than 200 ms
 * have passed. Its state is static and shared by all callers, so every test has to end with a
 * reset. canAcceptUserInput takes the time slot when it says yes, isAcceptingUserInput only asks,
 * and delayUserInputAccept blocks both for a given time.
 */
#include "brisora/ui/InputGuard.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "doz/scenes/scene2d/ui/Button.h"

namespace brisora::ui {
namespace {

/// The guard on a clock the test sets, put back afterwards.
class InputGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads now at each call, so a test moves time by changing the member. It
        // captures the fixture, which is why TearDown must reset the guard before the fixture is
        // gone.
        InputGuard::setClockForTests([this] { return now; });
    }
    void TearDown() override { InputGuard::resetForTests(); }

    int64_t now = 1000000;
};

TEST_F(InputGuardTest, OneInputPerTwoHundredMilliseconds) {
    EXPECT_TRUE(InputGuard::canAcceptUserInput());
    now += 150;
    EXPECT_FALSE(InputGuard::canAcceptUserInput());
    now += 50;
    EXPECT_FALSE(InputGuard::canAcceptUserInput()) << "exactly 200 ms is not more than 200 ms";
    // The refusals at 150 and 200 ms did not restart the wait, which still counts from the
    // accepted input.
    now += 50;
    EXPECT_TRUE(InputGuard::canAcceptUserInput()) << "250 ms after the first";
}

TEST_F(InputGuardTest, TheFirstInputIsAcceptedWhateverTheClockSays) {
    now = 0;
    EXPECT_TRUE(InputGuard::canAcceptUserInput());
    now = -5000;
    InputGuard::resetForTests();
    // The reset also drops the test clock, so it has to be set again.
    InputGuard::setClockForTests([this] { return now; });
    EXPECT_TRUE(InputGuard::canAcceptUserInput());
}

TEST_F(InputGuardTest, ADelayBlocksInputForThatLong) {
    InputGuard::delayUserInputAccept(5000);
    const int64_t start = now;
    now = start + 4999;
    EXPECT_FALSE(InputGuard::canAcceptUserInput());
    // The bound is exclusive: input is refused at 5000 ms and accepted at 5001.
    now = start + 5000;
    EXPECT_FALSE(InputGuard::canAcceptUserInput());
    now = start + 5001;
    EXPECT_TRUE(InputGuard::canAcceptUserInput());
}

TEST_F(InputGuardTest, ADisabledOrMissingButtonIsRefusedWithoutTouchingTheLastInput) {
    auto button = doz::scenes::scene2d::ui::Button::create();
    button->setDisabled(true);
    EXPECT_FALSE(InputGuard::canAcceptUserInput(button.get()));
    EXPECT_FALSE(InputGuard::canAcceptUserInput(nullptr));
    button->setDisabled(false);
    EXPECT_TRUE(InputGuard::canAcceptUserInput(button.get())) << "the refusals took no time slot";
    now += 100;
    EXPECT_FALSE(InputGuard::canAcceptUserInput(button.get()));
}

TEST(InputGuardClockTest, TheSteadyClockGuardsWithoutATestClock) {
    InputGuard::resetForTests();
    EXPECT_TRUE(InputGuard::canAcceptUserInput());
    InputGuard::delayUserInputAccept(3600000);
    EXPECT_FALSE(InputGuard::canAcceptUserInput()) << "blocked for an hour";
    InputGuard::resetForTests();
    EXPECT_TRUE(InputGuard::canAcceptUserInput());
    InputGuard::resetForTests();
}

TEST_F(InputGuardTest, AskingWhetherInputIsTakenRemembersNothing) {
    EXPECT_TRUE(InputGuard::isAcceptingUserInput());
    EXPECT_TRUE(InputGuard::isAcceptingUserInput()) << "asking is not an input";
    EXPECT_TRUE(InputGuard::canAcceptUserInput());
    now += 100;
    EXPECT_FALSE(InputGuard::isAcceptingUserInput());
    // 100 + 101 = 201 ms after the accepted input, the first millisecond past the limit.
    now += 101;
    EXPECT_TRUE(InputGuard::isAcceptingUserInput());
    InputGuard::delayUserInputAccept(500);
    now += 400;
    EXPECT_FALSE(InputGuard::isAcceptingUserInput());
    now += 101;
    EXPECT_TRUE(InputGuard::isAcceptingUserInput());
}

}  // namespace
}  // namespace brisora::ui
