// A window test gives the game's window the focus before it waits on the game, and a slow start
// is no reason to fail: the focus is asked for at once after the program starts, before its window
// exists, and is given once the window is on the screen; it returns only when a running frame
// answers, also after the game was paused.

#include <gtest/gtest.h>

#include "brisora/window/support/GameWindow.h"

namespace brisora::window {
namespace {

using FocusWindowTest = GameWindowTest;

TEST_F(FocusWindowTest, TheFocusWaitsForAWindowNotYetUpAndForARunningFrame) {
    GameProcess game(folder("home"), folder("run"), shots);
    ASSERT_TRUE(game.started());
    // No window yet: the program has only just been started.
    ASSERT_TRUE(game.focus()) << "the focus did not wait for the window: " << game.line();
    ASSERT_NE(game.state(), nullptr);
    EXPECT_FALSE(game.state()->getBoolean("paused", false));
    EXPECT_GE(game.state()->getInt("ping", 0), 1) << "a frame answered";

    // Paused, then focused again: back once a frame drawn running answers.
    ASSERT_TRUE(game.unfocus());
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return s.getBoolean("paused", false); }, kGameStepSeconds))
        << game.line();
    const int32_t pings = game.state()->getInt("ping", 0);
    ASSERT_TRUE(game.focus()) << game.line();
    EXPECT_FALSE(game.state()->getBoolean("paused", false));
    EXPECT_GT(game.state()->getInt("ping", 0), pings);
    EXPECT_TRUE(game.terminate());
}

}  // namespace
}  // namespace brisora::window
