// The game table in a window that changes its shape while the game is paused: the one frame the
// game draws for the new size shows the table as a running frame lays it out. The window loses
// the focus (the game pauses), is turned from portrait to landscape, and the picture of that
// paused frame is compared with the picture of a running frame after the focus came back, where
// the players' tabs are.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brisora/window/support/GameWindow.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"

namespace brisora::window {
namespace {

using TableWindowTest = GameWindowTest;
using TabRect = std::array<int32_t, 4>;

// The window rectangles of the tabs a state reports.
std::vector<TabRect> tableWindowTabs(const ProbeState& s) {
    std::vector<TabRect> tabs;
    const auto* game = gameOf(s);
    const auto* list = game != nullptr ? game->get("tabs") : nullptr;
    if (list == nullptr) return tabs;
    for (int32_t i = 0; i < list->size(); ++i) {
        const auto* rect = list->get(i);
        tabs.push_back({rect->getInt(0), rect->getInt(1), rect->getInt(2), rect->getInt(3)});
    }
    return tabs;
}

// How many pixels of the rectangles differ between two pictures of the window.
int64_t tableWindowDifferences(const doz::graphics::Pixmap& one, const doz::graphics::Pixmap& other,
                               const std::vector<TabRect>& rects) {
    int64_t differing = 0;
    for (const auto& rect : rects) {
        for (int32_t y = rect[1]; y < rect[1] + rect[3]; ++y) {
            for (int32_t x = rect[0]; x < rect[0] + rect[2]; ++x) {
                if (one.getPixel(x, y) != other.getPixel(x, y)) ++differing;
            }
        }
    }
    return differing;
}

TEST_F(TableWindowTest, APausedTableTurnedToLandscapeDrawsItsTabsWhereARunningFrameLaysThemOut) {
    GameProcess game(folder("home"), folder("run"), shots);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(reachQuietMenu(game));
    ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "training")));
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return settled(s, "TrainingView") && GameProcess::point(s, "start"); },
                             kGameStepSeconds));
    ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "start")));
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return settled(s, "GameView") && gameOf(s) != nullptr; }, kGameStepSeconds));
    ASSERT_TRUE(closeFirstGameHint(game));
    // The person's turn, nothing moving: the table stays as it is until the person acts.
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return settled(s, "GameView") && (canRoll(s) || canPick(s)); },
                             kGameStepSeconds))
        << game.line();
    const int32_t width = game.windowSize().first;
    const int32_t height = game.windowSize().second;
    ASSERT_LT(width, height) << "the phone's window starts in portrait";
    picture(game, "table-portrait");

    // The window loses the focus (the game pauses) and is turned to landscape. The game draws
    // one frame for the new size; the picture asked for now is taken of that frame.
    ASSERT_TRUE(game.unfocus());
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return s.getBoolean("paused", false); }, kGameStepSeconds))
        << "the game did not pause: " << game.line();
    ASSERT_TRUE(game.send("shot window-table-paused-landscape"));
    ASSERT_TRUE(game.resizeWindow(height, width));
    ASSERT_TRUE(game.waitFor(
        [&](const ProbeState& s) {
            const auto* size = s.get("size");
            return s.getBoolean("paused", false) && size != nullptr && size->getInt(0) == height &&
                   size->getInt(1) == width && s.getString("shot", "") == "window-table-paused-landscape";
        },
        kGameStepSeconds))
        << "no frame drawn while paused: " << game.line();
    const std::vector<TabRect> pausedTabs = tableWindowTabs(*game.state());

    // The focus back: running frames lay the table out as they always do.
    ASSERT_TRUE(game.focus());
    game.step(5, [](const ProbeState&) { return false; });
    ASSERT_TRUE(game.shot("window-table-running-landscape"));
    const std::vector<TabRect> runningTabs = tableWindowTabs(*game.state());
    ASSERT_GE(runningTabs.size(), 2u) << "landscape shows every player's tab: " << game.line();
    for (const auto& tab : runningTabs) EXPECT_GT(tab[2], width / 10) << "a tab squeezed into a sliver";
    EXPECT_EQ(pausedTabs, runningTabs) << "the paused frame's tabs are not where a running frame puts them";

    const doz::graphics::Pixmap paused(doz::files::FileHandle(shots + "/window-table-paused-landscape.png"));
    const doz::graphics::Pixmap running(doz::files::FileHandle(shots + "/window-table-running-landscape.png"));
    ASSERT_EQ(paused.getWidth(), height);
    ASSERT_EQ(running.getWidth(), height);
    EXPECT_EQ(tableWindowDifferences(paused, running, runningTabs), 0)
        << "pixels of the tabs that the paused frame drew otherwise";
    EXPECT_TRUE(game.terminate());
}

}  // namespace
}  // namespace brisora::window
