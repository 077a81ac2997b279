/*
 * Checks how Game drives its current screen: what a screen change calls and in which order, and
 * what is passed on afterwards. Recording screens append each call as text to one shared list, so
 * the order across two screens can be compared in one step. Each test creates a TestApplication
 * before it uses the game, and the sizes and delta times that reach the screens come from that
 * application's configuration.
 */
#include "doz/Game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/ScreenAdapter.h"
#include "support/TestApplication.h"

namespace doz {
namespace {

// Records every call it gets, as text, into a log shared by several screens.
class RecordingScreen : public Screen {
public:
    // The list is held by reference and must outlive the screen, so the tests declare it first.
    RecordingScreen(std::string name, std::vector<std::string>& calls) : name(std::move(name)), calls(calls) {}

    void show() override { calls.push_back(name + ".show"); }
    void render(float delta) override { calls.push_back(name + ".render " + std::to_string(delta)); }
    void resize(int32_t width, int32_t height) override {
        calls.push_back(name + ".resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    void pause() override { calls.push_back(name + ".pause"); }
    void resume() override { calls.push_back(name + ".resume"); }
    void hide() override { calls.push_back(name + ".hide"); }
    void dispose() override { calls.push_back(name + ".dispose"); }

private:
    std::string name;
    std::vector<std::string>& calls;
};

class TestGame : public Game {
public:
    void create() override {}
};

// A width and height that differ show up swapped arguments: the expected resize text is 375x667
// after each change of screen.
backends::headless::HeadlessApplicationConfiguration phoneSize() {
    backends::headless::HeadlessApplicationConfiguration configuration;
    configuration.width = 375;
    configuration.height = 667;
    return configuration;
}

TEST(GameTest, SetScreenHidesTheOldOneThenShowsAndResizesTheNewOne) {
    support::TestApplication test(nullptr, phoneSize());
    std::vector<std::string> calls;
    RecordingScreen a("a", calls);
    RecordingScreen b("b", calls);
    TestGame game;
    EXPECT_EQ(game.getScreen(), nullptr);

    game.setScreen(&a);
    game.setScreen(&b);

    EXPECT_EQ(calls, (std::vector<std::string>{"a.show", "a.resize 375x667", "a.hide", "b.show", "b.resize 375x667"}));
    EXPECT_EQ(game.getScreen(), &b);
}

TEST(GameTest, SettingTheCurrentScreenAgainRepeatsHideShowResize) {
    support::TestApplication test(nullptr, phoneSize());
    std::vector<std::string> calls;
    RecordingScreen a("a", calls);
    TestGame game;
    game.setScreen(&a);
    // Drops the show and resize of the first setScreen, so only the repeated call is compared.
    calls.clear();

    game.setScreen(&a);

    EXPECT_EQ(calls, (std::vector<std::string>{"a.hide", "a.show", "a.resize 375x667"}));
}

TEST(GameTest, ForwardsLifecycleToTheCurrentScreenAndDisposeOnlyHides) {
    support::TestApplication test(nullptr, phoneSize());
    std::vector<std::string> calls;
    RecordingScreen a("a", calls);
    TestGame game;
    game.setScreen(&a);
    calls.clear();

    game.render();
    game.resize(10, 20);
    game.pause();
    game.resume();
    game.dispose();

    // No frame has run: the delta time is still 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.render " + std::to_string(0.0f), "a.resize 10x20", "a.pause",
                                               "a.resume", "a.hide"}));
    // Dispose calls hide but neither disposes the screen nor lets go of it: the game still returns
    // it.
    EXPECT_EQ(game.getScreen(), &a);
}

TEST(GameTest, RenderPassesTheFrameDeltaTime) {
    int64_t now = 0;
    auto configuration = phoneSize();
    // The clock reads the local variable by reference, so the test moves time on by assigning to
    // it.
    configuration.nanoTime = [&now] { return now; };
    support::TestApplication test(nullptr, configuration);
    std::vector<std::string> calls;
    RecordingScreen a("a", calls);
    TestGame game;
    game.setScreen(&a);
    // The delta is the time between two frames, so two are needed: one at 0 and one at 250000000
    // nanoseconds give 0.25 seconds.
    test.app().frame();
    now = 250000000;
    test.app().frame();
    calls.clear();

    game.render();

    EXPECT_EQ(calls, (std::vector<std::string>{"a.render " + std::to_string(0.25f)}));
}

TEST(GameTest, WithoutAScreenEveryCallDoesNothing) {
    support::TestApplication test(nullptr, phoneSize());
    std::vector<std::string> calls;
    RecordingScreen a("a", calls);
    TestGame game;
    game.setScreen(&a);

    // A null screen is allowed: the old one is hidden and nothing is shown. The log therefore ends
    // at a.hide, whatever is called on the game after this.
    game.setScreen(nullptr);
    game.render();
    game.resize(1, 2);
    game.pause();
    game.resume();
    game.dispose();

    EXPECT_EQ(calls, (std::vector<std::string>{"a.show", "a.resize 375x667", "a.hide"}));
    EXPECT_EQ(game.getScreen(), nullptr);
}

TEST(GameTest, ScreenAdapterIsAScreenThatDoesNothing) {
    support::TestApplication test(nullptr, phoneSize());
    ScreenAdapter adapter;
    TestGame game;
    game.setScreen(&adapter);
    game.render();
    game.dispose();
    EXPECT_EQ(game.getScreen(), &adapter);
}

}  // namespace
}  // namespace doz
