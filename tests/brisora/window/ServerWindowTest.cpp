// The game program and its servers, as `scripts/run.sh` starts it, in a window on the test
// program's Xvfb server. With a deployment file in its configuration folder naming the project's
// loopback servers (platform, game server, back office; TLS with the test's own authority, which
// the file adds as a trusted root), a new player signs in as a guest, opens Online by a click, is
// matched, plays the whole match to its result panel, and sees the chips change in the top bar.
// Without a file, a later start reaches the menu at once (no splash wait for a server) and a tap
// on Online says why it is off. A file with a bad value stops the start, naming the key, before
// anything is stored.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "brisora/support/LoopbackPlatform.h"
#include "brisora/window/support/GameWindow.h"
#include "support/TempFolder.h"

namespace brisora::window {
namespace {

using ServerWindowTest = GameWindowTest;

// The digits of a shown amount ("1,600" and "1 600" are 1600); -1 without any.
int64_t amountOf(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits.empty() || digits.size() > 15 ? -1 : std::stoll(digits);
}

int64_t chipsOf(const ProbeState& s) { return amountOf(s.getString("chips", "")); }

// Writes the deployment file where the game looks for it: ~/.config/brisora/.
std::string deploymentPathIn(const std::string& home) {
    std::filesystem::create_directories(home + "/.config/brisora");
    return home + "/.config/brisora/deployment.properties";
}

TEST_F(ServerWindowTest, ANewGuestPlaysAWholeOnlineMatchByClicksAndTheChipsInTheTopBarChange) {
    testsupport::LoopbackPlatform servers;
    const std::string home = folder("home");
    servers.writeDeployment(deploymentPathIn(home));
    GameProcess game(home, folder("run"), shots);
    ASSERT_TRUE(game.started());

    // A first start: the privacy questions are accepted by clicks; then the game signs in as a new
    // guest and the online entries light up once the player's data is there.
    ASSERT_TRUE(reachQuietMenu(game));
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return s.getBoolean("onlineEnabled", false) && chipsOf(s) == 1500; }, 60))
        << game.line() << "\n" << servers.transcript();
    EXPECT_EQ(servers.guestAccounts(), 1) << "a new guest";
    EXPECT_GE(servers.signIns(), 1);
    picture(game, "online-01-menu");

    // Online: the lobby's level, its stake, and a match.
    ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "online")));
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return settled(s, "OnlineView") && GameProcess::point(s, "level"); }, 60))
        << game.line();
    picture(game, "online-02-lobby");
    ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "level")));
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return GameProcess::point(s, "stake").has_value() && s.getBoolean("input", false); }, 60))
        << game.line();
    picture(game, "online-03-level");
    ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "stake")));
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return settled(s, "GameView") && gameOf(s) != nullptr; }, 60))
        << game.line() << "\n" << servers.transcript();
    EXPECT_TRUE(servers.matched());
    EXPECT_EQ(gameOf(*game.state())->getInt("players", 0), 2);
    picture(game, "online-04-table");
    ASSERT_TRUE(closeFirstGameHint(game)) << "the first game's hint";

    // The whole match: each of the person's turns by clicks (a roll unless the game rolled by
    // itself, then the best pick offered); the opponent's turns come from the server.
    const int32_t picks = gameOf(*game.state())->getInt("picksLeft", 0);
    ASSERT_GT(picks, 0);
    int32_t turns = 0;
    for (int32_t step = 0; step < 4 * picks && !servers.matchFinished(); ++step) {
        const bool ready = game.waitFor([](const ProbeState& s) { return panelShown(s) || canPick(s) || canRoll(s); }, 120);
        ASSERT_TRUE(ready) << "turn " << turns + 1 << " never came: " << game.line() << "\n" << servers.transcript();
        const auto& now = *game.state();
        if (panelShown(now)) break;
        if (canRoll(now)) {
            ASSERT_TRUE(rollByClick(game)) << "turn " << turns + 1;
            continue;
        }
        ASSERT_TRUE(pickByClick(game)) << "turn " << turns + 1;
        ++turns;
    }
    // The panel's buttons take a click once the table takes input again after the last pick.
    ASSERT_TRUE(game.step(3000, [](const ProbeState& s) {
        return panelShown(s) && GameProcess::point(s, "home") && settled(s, "GameView");
    }))
        << "no result panel: " << game.line() << "\n" << servers.transcript();
    EXPECT_TRUE(servers.matchFinished());
    EXPECT_EQ(turns, picks / 2) << "one pick per row for the person";
    EXPECT_TRUE(gameOf(*game.state())->getBoolean("finished", false));
    picture(game, "online-05-result");

    // Home: the top bar shows the balance after the match (the fee taken, the pot won).
    ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "home")));
    const int64_t after = servers.balance();
    EXPECT_EQ(after, 1500 - 100 + 200) << "the weak opponent lost";
    ASSERT_TRUE(game.waitFor([after](const ProbeState& s) { return settled(s, "MainMenuView") && chipsOf(s) == after; }, 60))
        << game.line();
    picture(game, "online-06-chips");
    EXPECT_TRUE(game.terminate()) << "the program did not end";
}

TEST_F(ServerWindowTest, WithoutAServerALaterStartReachesTheMenuAtOnceAndATapOnOnlineSaysWhy) {
    const std::string home = folder("home");
    const std::string run = folder("run");
    {
        // The first start asks its privacy questions.
        GameProcess first(home, run, shots);
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(reachQuietMenu(first));
        EXPECT_TRUE(first.terminate());
    }
    GameProcess game(home, run, shots);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitFor([](const ProbeState&) { return true; }, kGameStepSeconds) && game.focus()) << game.line();
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return s.getString("view", "") == "MainMenuView" && s.getInt("menuAt", -1) >= 0; }, 60))
        << game.line();
    // The program's own times: the splash gives way as soon as the loading is done, with no wait
    // for a server (with one, the splash waits 8 s of the game's time). The loading itself takes
    // what the build takes (a sanitized build several times a release build's time).
    const auto& start = *game.state();
    const int64_t menuWait = start.getInt("menuWait", -1);
    std::printf("[ measure ] a later start without a server: loaded %d ms, menu %d ms after the program started; "
                "the splash waited %d ms of game time\n",
                start.getInt("loadedAt", -1), start.getInt("menuAt", -1), static_cast<int>(menuWait));
    RecordProperty("MenuAfterMilliseconds", start.getInt("menuAt", -1));
    EXPECT_GE(menuWait, 0);
    EXPECT_LT(menuWait, 2000) << "a later start waits for a server";

    // The online entries are greyed; the first click on one says why. The window is behind
    // another one (paused), as it may be when the splash gives way: the click that brings it to
    // the front counts.
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return settled(s, "MainMenuView") && !s.getBoolean("popup", true); }, 60));
    EXPECT_FALSE(game.state()->getBoolean("onlineEnabled", true));
    ASSERT_TRUE(game.unfocus());
    ASSERT_TRUE(game.clickToFocus(*GameProcess::point(*game.state(), "online")));
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return s.getString("message", "") != ""; }, 30)) << game.line();
    EXPECT_EQ(game.state()->getString("message", ""), "Online play needs a game server.");
    EXPECT_EQ(game.state()->getString("view", ""), "MainMenuView");
    picture(game, "no-server-online");
    EXPECT_TRUE(game.terminate());

    // Everything the game wrote is the user's alone, and its nearby radio's lock files went with it.
    EXPECT_EQ(openToOthers(home + "/.local/share/brisora"), std::vector<std::string>{});
    for (const auto& entry : std::filesystem::directory_iterator(run)) {
        EXPECT_EQ(entry.path().extension(), std::filesystem::path()) << entry.path() << " stays after the game";
    }
}

TEST_F(ServerWindowTest, ADeploymentFileWithABadValueStopsTheStartNamingTheKeyAndStoresNothing) {
    const std::string home = folder("home");
    const std::string file = temp / "bad.properties";
    doz::support::TempFolder::writeFile(file, "platform.host = 127.0.0.1\nplatform.port.tcp-tls = 99999\n");
    const RefusedStart start = runToItsEnd(home, {"--deployment", file}, temp / "errors.txt");
    EXPECT_EQ(start.exitCode, 2);
    const std::string& message = start.errors;
    EXPECT_NE(message.find("Brisora cannot start: the deployment file " + file + ": platform.port.tcp-tls: \"99999\" is not a port"),
              std::string::npos)
        << message;
    EXPECT_FALSE(doz::support::TempFolder::exists(home + "/.local")) << "nothing stored";
}

}  // namespace
}  // namespace brisora::window
