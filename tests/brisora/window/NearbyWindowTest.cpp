// Two copies of the game program, each in its own window on the test program's Xvfb server, play
// a nearby game with each other the way two people at one machine would: both open the nearby
// lobby, each finds the other there, one challenges, the other accepts the invitation, and every
// turn is played by clicks in the window whose player is on turn, to the result panel in both.
// Their radios meet only through the broker socket in the test's own runtime folder. Each step is
// pictured (BRISORA_SCREENSHOTS names the folder).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "brisora/window/support/GameWindow.h"

namespace brisora::window {
namespace {

// Each seat's total on the score sheet, in the seats' order.
std::vector<int32_t> nearbyWindowTotals(const ProbeState& s) {
    std::vector<int32_t> totals;
    const auto* game = gameOf(s);
    const auto* list = game != nullptr ? game->get("totals") : nullptr;
    for (int32_t seat = 0; list != nullptr && seat < game->getInt("players", 0); ++seat) totals.push_back(list->getInt(seat));
    return totals;
}

using NearbyWindowTest = GameWindowTest;

TEST_F(NearbyWindowTest, TwoWindowsFindEachOtherChallengeAndPlayANearbyGameToItsEnd) {
    // One runtime folder for both: the folder their radios meet in, and no one else's.
    const std::string runtime = folder("run");
    GameProcess host(folder("host"), runtime, shots);
    GameProcess guest(folder("guest"), runtime, shots);
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(guest.started());
    ASSERT_TRUE(reachQuietMenu(host));
    ASSERT_TRUE(reachQuietMenu(guest));
    // Side by side, as a person would place them.
    ASSERT_TRUE(guest.moveWindow(640, 0));
    GameProcess* both[] = {&host, &guest};
    const char* names[] = {"host", "guest"};
    // Only the window with the focus runs: the other pauses, as a phone's app off the screen
    // does. So the person goes from window to window: a few frames of the other one, then frames
    // of the one waited on, until `done` holds for it.
    const auto attend = [&](size_t i, const std::function<bool(const ProbeState&)>& done, double seconds) {
        const auto never = [](const ProbeState&) { return false; };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!both[1 - i]->focus()) return false;
            both[1 - i]->step(4, never);
            if (!both[i]->focus()) return false;
            if (both[i]->step(16, done)) return true;
        }
        return false;
    };

    // Both into the nearby lobby; each makes itself seen there when it is not yet.
    for (size_t i = 0; i < 2; ++i) {
        auto& game = *both[i];
        ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "nearby")));
        ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return settled(s, "NearbyView"); }, 60))
            << names[i] << ": " << game.line();
        if (const auto visibility = GameProcess::point(*game.state(), "visibility")) {
            ASSERT_TRUE(game.click(*visibility));
            ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return !GameProcess::point(s, "visibility"); }, 30))
                << names[i] << " stays unseen: " << game.line();
        }
    }
    // Each finds the other, and only the other.
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(attend(i, [](const ProbeState& s) { return s.getInt("devices", 0) >= 1 && GameProcess::point(s, "device"); }, 60))
            << names[i] << " finds nobody: " << both[i]->line();
        EXPECT_EQ(both[i]->state()->getInt("devices", 0), 1) << names[i];
        EXPECT_FALSE(GameProcess::point(*both[i]->state(), "nearbyStart")) << "nobody accepted yet";
        picture(*both[i], std::string("nearby-01-lobby-") + names[i]);
    }

    // The host challenges the guest; the guest is asked and accepts.
    ASSERT_TRUE(host.click(*GameProcess::point(*host.state(), "device")));
    ASSERT_TRUE(attend(1, [](const ProbeState& s) { return settled(s, "NearbyView") && s.getBoolean("popup", false) &&
                                                           GameProcess::point(s, "accept"); }, 60))
        << "no invitation: " << guest.line();
    picture(guest, "nearby-02-invitation");
    ASSERT_TRUE(guest.click(*GameProcess::point(*guest.state(), "accept")));
    ASSERT_TRUE(guest.waitFor([](const ProbeState& s) { return !s.getBoolean("popup", true); }, 30)) << guest.line();
    ASSERT_TRUE(attend(0, [](const ProbeState& s) { return settled(s, "NearbyView") && GameProcess::point(s, "nearbyStart"); }, 60))
        << "the host cannot start: " << host.line();
    EXPECT_FALSE(GameProcess::point(*guest.state(), "nearbyStart")) << "a guest cannot start";
    picture(host, "nearby-03-ready");

    // The host starts: both tables show the same new game of two.
    ASSERT_TRUE(host.click(*GameProcess::point(*host.state(), "nearbyStart")));
    const auto onTable = [](const ProbeState& s) {
        return settled(s, "GameView") && gameOf(s) != nullptr && gameOf(s)->getInt("turn", -1) >= 0;
    };
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(attend(i, onTable, 60)) << names[i] << ": " << both[i]->line();
        EXPECT_EQ(gameOf(*both[i]->state())->getInt("players", 0), 2) << names[i];
    }
    const int32_t picks = gameOf(*host.state())->getInt("picksLeft", 0);
    ASSERT_GT(picks, 0);
    EXPECT_EQ(gameOf(*guest.state())->getInt("picksLeft", -1), picks);
    const int32_t hostSeat = gameOf(*host.state())->getInt("own", -1);
    const int32_t guestSeat = gameOf(*guest.state())->getInt("own", -1);
    EXPECT_EQ(hostSeat + guestSeat, 1) << "one seat each";
    EXPECT_EQ(gameOf(*host.state())->getInt("turn", -1), gameOf(*guest.state())->getInt("turn", -2)) << "the same player begins";
    picture(host, "nearby-04-table-host");
    picture(guest, "nearby-04-table-guest");
    ASSERT_TRUE(closeFirstGameHint(host));
    ASSERT_TRUE(closeFirstGameHint(guest));

    // Every turn is played in the window of the player on turn: a roll when the game did not roll
    // by itself, then the pick the probe offers. The pick then reaches the other window, whose
    // player is on turn next.
    size_t actor = gameOf(*host.state())->getInt("turn", -1) == hostSeat ? 0 : 1;
    int32_t turns[2] = {0, 0};
    for (int32_t step = 0; step < 4 * picks; ++step) {
        auto& game = *both[actor];
        ASSERT_TRUE(attend(actor, [](const ProbeState& s) { return panelShown(s) || canPick(s) || canRoll(s); }, 120))
            << "turn " << turns[0] + turns[1] + 1 << " of the " << names[actor] << " never came: " << game.line();
        const ProbeState& now = *game.state();
        if (panelShown(now)) break;
        if (canRoll(now)) {
            ASSERT_TRUE(rollByClick(game)) << names[actor];
            continue;
        }
        const int32_t before = gameOf(now)->getInt("picksLeft", 0);
        if (turns[actor] == 0) picture(game, std::string("nearby-05-rolled-") + names[actor]);
        ASSERT_TRUE(pickByClick(game)) << names[actor];
        ++turns[actor];
        actor = 1 - actor;
        ASSERT_TRUE(attend(actor, [before](const ProbeState& s) { return gameOf(s) && gameOf(s)->getInt("picksLeft", 0) < before; }, 60))
            << "the pick did not reach the " << names[actor] << ": " << both[actor]->line();
    }

    // The result in both windows, with the same scores.
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(attend(i, [](const ProbeState& s) { return panelShown(s); }, 120)) << names[i] << ": no result panel";
        EXPECT_TRUE(gameOf(*both[i]->state())->getBoolean("finished", false)) << names[i];
        EXPECT_EQ(gameOf(*both[i]->state())->getInt("picksLeft", -1), 0) << names[i];
        picture(*both[i], std::string("nearby-06-result-") + names[i]);
    }
    EXPECT_EQ(turns[0], picks / 2) << "one pick per row for the host's player";
    EXPECT_EQ(turns[1], picks / 2) << "one pick per row for the guest's player";
    const auto totals = nearbyWindowTotals(*host.state());
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_GT(totals[0] + totals[1], 0);
    EXPECT_EQ(nearbyWindowTotals(*guest.state()), totals) << "both windows show the same result";
    EXPECT_TRUE(host.terminate());
    EXPECT_TRUE(guest.terminate());
}

}  // namespace
}  // namespace brisora::window
