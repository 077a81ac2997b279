#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doz/ApplicationListener.h"
#include "doz/backends/ios/IOSApplication.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace platform::uikit {
class Application;
}

namespace doz::support {

/// Records the listener's calls in order: "create", "resize 390x844", "render", "pause",
/// "resume", "dispose"; `onRender` runs inside each render().
class RecordingListener : public ApplicationListener {
public:
    void create() override { calls.push_back("create"); }
    void resize(int32_t width, int32_t height) override {
        calls.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    void render() override {
        calls.push_back("render");
        if (onRender) onRender();
    }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    void dispose() override { calls.push_back("dispose"); }

    /// How many times `call` was recorded.
    int32_t count(const std::string& call) const;

    std::vector<std::string> calls;
    std::function<void()> onRender;
};

/// Base of the tests that run the real shell: a window on the test program's Xvfb server, GL ES
/// drawing into it, OpenAL Soft on its null output, HOME in a fresh temporary folder (XDG_DATA_HOME unset, so the
/// application's data folder is HOME/.local/share/doz_shell_tests). launch()
/// starts the application as the system would (the delegate, then launch and activation); step()
/// runs one pass of the main loop (the window's events, the handed-over work, one frame).
class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;
    void SetUp() override;
    void TearDown() override;

    /// Launches the application with this configuration (and the listener and logger below).
    void launch(backends::ios::IOSApplicationConfiguration config = {});
    backends::ios::IOSApplication& app();
    platform::uikit::Application& uiApp() { return *system; }
    void step(int32_t passes = 1);
    /// Passes of the main loop until `done` holds; whether it held. For what the X server sends on
    /// its own (focus, a new size), which reaches the loop a pass or a few later, or much later on
    /// a machine with every core busy: the bound is `seconds` of waiting, not a count of passes,
    /// and a test that passes waits only until it holds.
    bool stepUntil(const std::function<bool()>& done, double seconds = 60);
    /// Ends the application as closing the window does: willTerminate, then the loop stops.
    void terminate();
    /// Destroys the delegate and its application now, as the end of the process does; app() is
    /// not to be used afterwards.
    void destroyApplication();

    // Real SDL events, handled at the next step().
    void pushKey(int32_t scancode, bool down, uint16_t modifiers = 0);
    void pushText(const std::string& utf8);
    /// The left mouse button at (x, y) in window pixels: 1 press, 0 motion, -1 release.
    void pushMouse(int32_t x, int32_t y, int32_t button);
    /// The mouse moving to (x, y) with no button down.
    void pushPointer(int32_t x, int32_t y);
    /// The wheel turned by (x, y) steps as SDL counts them (positive y away from the user).
    void pushWheel(int32_t x, int32_t y, bool flipped = false);
    void pushWindowEvent(uint8_t event, int32_t data1 = 0, int32_t data2 = 0);
    /// Drops the events the window system sent on its own so far (focus on showing the window),
    /// so a test's pushed events are the only ones the next step() sees.
    void discardWindowSystemEvents();

    /// Gives the window the keyboard focus through the X server, or takes it away (to no window),
    /// as a window manager does; the window hears of it at a later pass of the loop.
    void setWindowFocus(bool focused);
    /// A person's left click at a window point (pixels), through the X server's test extension:
    /// the pointer moves there, the button goes down and up.
    void clickWindow(int32_t x, int32_t y);
    /// Offers the window the focus as a window manager that leaves taking it to the window does
    /// (an ICCCM WM_TAKE_FOCUS message).
    void offerWindowFocus();
    /// The window's size in pixels as the X server has it.
    std::pair<int32_t, int32_t> windowSize();

    /// The colour of one pixel of the window as the X server shows it, {r, g, b}.
    std::array<uint8_t, 3> windowPixel(int32_t x, int32_t y);
    /// The colours of the whole window as the X server shows it, 0xRRGGBB row by row from the top.
    std::vector<uint32_t> windowPixels();
    /// The whole window as the X server shows it, written as a PNG file; false when it cannot be read.
    bool saveWindowPNG(const std::string& path);

    TempFolder home;
    RecordingListener listener;
    std::shared_ptr<RecordingApplicationLogger> logger = std::make_shared<RecordingApplicationLogger>();

private:
    class Launcher;
    std::string savedHome;
    std::optional<std::string> savedDataHome;
    std::unique_ptr<platform::uikit::Application> system;
    std::unique_ptr<Launcher> launcher;
};

}  // namespace doz::support
