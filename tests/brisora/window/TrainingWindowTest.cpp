// The game program itself, as `scripts/run.sh` starts it, in a window on the test program's Xvfb
// server: a person's clicks (real X pointer events, sent through the X server's test extension,
// which SDL receives like any other) take it from the main menu through the training view and a
// whole training game to the result panel. The program's screen probe says what is shown and
// where the buttons are; the test waits on its pipe with a deadline, never on a clock. Each step
// is pictured (BRISORA_SCREENSHOTS names the folder).

#include <gtest/gtest.h>

#include <cstdint>

#include "brisora/window/support/GameWindow.h"

namespace brisora::window {
namespace {

using TrainingWindowTest = GameWindowTest;

TEST_F(TrainingWindowTest, AWholeTrainingGameFromTheMainMenuByMouseClicks) {
    GameProcess game(folder("home"), folder("run"), shots);
    ASSERT_TRUE(game.started());

    // The splash, then the main menu. A first start asks its privacy questions: each is accepted.
    ASSERT_TRUE(reachQuietMenu(game));
    picture(game, "01-menu");

    // Into the training view. The window lost the focus meanwhile (the game paused) and no window
    // manager runs to give it back: the click into it takes the focus and counts.
    ASSERT_TRUE(game.unfocus());
    ASSERT_TRUE(game.clickAsAPerson(*GameProcess::point(*game.state(), "training")));
    ASSERT_TRUE(game.waitFor([](const auto& s) { return settled(s, "TrainingView") && GameProcess::point(s, "start"); }, 60));
    picture(game, "02-training");

    // Start: the table of a new game.
    ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "start")));
    ASSERT_TRUE(game.waitFor([](const auto& s) { return settled(s, "GameView") && gameOf(s) != nullptr; }, 60));
    const int32_t players = gameOf(*game.state())->getInt("players", 0);
    const int32_t picks = gameOf(*game.state())->getInt("picksLeft", 0);
    EXPECT_GE(players, 2);
    ASSERT_GT(picks, 0);
    picture(game, "03-table");
    ASSERT_TRUE(closeFirstGameHint(game));

    // Every turn of the person: a click on the roll button (unless the game rolled by itself at
    // the turn's start, as it does by default), then on the first pick offered.
    int32_t turns = 0;
    int32_t rolls = 0;
    for (int32_t step = 0; step < 4 * picks; ++step) {
        const bool ready = game.waitFor(
            [&](const auto& s) { return (gameOf(s) && gameOf(s)->getBoolean("panel", false)) || canPick(s) || canRoll(s); }, 120);
        ASSERT_TRUE(ready) << "turn " << turns + 1 << " never came: " << game.line();
        const auto& now = *game.state();
        if (gameOf(now)->getBoolean("panel", false)) break;
        if (canRoll(now)) {
            ASSERT_TRUE(rollByClick(game)) << "turn " << turns + 1;
            ++rolls;
            continue;
        }
        if (turns == 0) picture(game, "04-rolled");
        ASSERT_TRUE(pickByClick(game)) << "turn " << turns + 1;
        ++turns;
    }
    ASSERT_TRUE(game.waitFor([](const auto& s) { return gameOf(s) && gameOf(s)->getBoolean("panel", false) &&
                                                        GameProcess::point(s, "playAgain"); }, 120))
        << "no result panel";
    EXPECT_EQ(turns, picks / players) << "one pick per row for the person";
    EXPECT_TRUE(gameOf(*game.state())->getBoolean("finished", false));
    EXPECT_EQ(gameOf(*game.state())->getInt("picksLeft", -1), 0);
    picture(game, "05-result");
    EXPECT_TRUE(game.terminate()) << "the program did not end";
}

}  // namespace
}  // namespace brisora::window
