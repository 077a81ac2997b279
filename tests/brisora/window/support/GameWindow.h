#pragma once

// The game program itself, as `scripts/run.sh` starts it, in a window on the test program's Xvfb
// server. A person's clicks are real X pointer events, sent through the X server's test extension
// (SDL receives them like any other). The program's screen probe says what is shown and where the
// buttons are; a test waits on its pipe with a deadline, never on a clock.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doz/utils/JsonValue.h"
#include "support/TempFolder.h"

typedef struct _XDisplay Display;

namespace brisora::window {

using ProbeState = doz::utils::JsonValue;
using WindowPoint = std::pair<int, int>;

/// The longest a test waits for one thing the game does: its first frame, a frame answering a
/// ping, the focus taken, a picture written, its end. A frame of the game's loading can take that
/// long on a machine with every core busy (the sanitized build decodes its pictures on the render
/// thread), so the start and every later step get the same budget. A test that passes waits only
/// as long as the game takes.
constexpr double kGameStepSeconds = 120;

/// A running copy of the game: its pipes to the probe, its last reported state, its window.
class GameProcess {
public:
    /// Starts the program with `home` as its home folder (its data in ~/.local/share, its
    /// deployment file in ~/.config: the user's own are never read) and `runtime` as its
    /// XDG_RUNTIME_DIR (the folder of its radio's socket: a folder of the test's own, so that no
    /// other test's or the user's game meets it). `extra` adds or replaces variables
    /// ("NAME=value"); `arguments` go on the command line; its error output goes to
    /// `errorsFile` when one is named (else to the test's). The leak checker of a sanitized
    /// program leaves out only the system libraries' leaks that GameProcessLeaks.supp names.
    GameProcess(const std::string& home, const std::string& runtime, const std::string& shots,
                const std::vector<std::string>& extra = {}, const std::vector<std::string>& arguments = {},
                const std::string& errorsFile = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid > 0; }
    const ProbeState* state() const { return last.get(); }
    /// The newest line of the probe, for failure messages.
    const std::string& line() const { return lastLine; }

    /// Reads the probe's lines until `done` holds for the newest state or `seconds` pass; whether
    /// it held. A program that ended fails at once. (Only a focused window moves on.)
    bool waitFor(const std::function<bool(const ProbeState&)>& done, double seconds);
    /// Takes in what the probe wrote, waiting at most `milliseconds` for it; false once the
    /// program has ended.
    bool pump(int32_t milliseconds);
    /// The pipe the probe writes, for waiting on several games at once.
    int32_t descriptor() const { return in; }

    /// The window point the probe gives for a button; none while it is not offered.
    static std::optional<WindowPoint> point(const ProbeState& state, const char* name);

    /// Brings the window to the front with the keyboard focus, as a click on it would with a
    /// window manager. The program runs only while its window has the focus: a window that loses
    /// it pauses, as a phone's app does when it leaves the screen. Waits for the window to be on
    /// the screen, gives it the focus (again, whenever it did not hold) and returns once a running
    /// frame (not one drawn while paused) answers a ping; false when that does not come within
    /// `seconds`.
    bool focus(double seconds = kGameStepSeconds);
    /// Lets the game draw `frames` frames (each one answers a ping) or fewer until `done` holds;
    /// whether it held. The window must have the focus.
    bool step(int32_t frames, const std::function<bool(const ProbeState&)>& done);
    /// A left click at a window point: the window takes the focus, the pointer moves there, the
    /// button goes down and up.
    bool click(WindowPoint at);
    /// A click on a window without the focus as a window manager hands it on: the window is
    /// raised and given the focus, and the button goes down and up at once, without waiting for
    /// the game to draw again.
    bool clickToFocus(WindowPoint at);
    /// A person's click at a window point with no window manager running: the pointer moves
    /// there, the button goes down and up, and nothing else gives the window the focus.
    bool clickAsAPerson(WindowPoint at);
    /// Takes the focus away from the window (the game pauses, as in the background).
    bool unfocus();
    /// Places the window's top left corner at a point of the screen.
    bool moveWindow(int x, int y);
    /// Gives the window a new size in pixels, as a person dragging its edge would; whether the X
    /// server has it. The game hears of it at its next pass, paused or not.
    bool resizeWindow(int width, int height);
    /// The window's size in pixels as the X server has it; {0, 0} without a window.
    std::pair<int, int> windowSize();
    /// Asks for a picture of the frame and waits until it is written.
    bool shot(const std::string& name);
    /// Writes one command line to the probe ("ping", "shot NAME") without waiting: the next frame
    /// the game draws reads it, also one drawn while paused.
    bool send(const std::string& command);
    /// Ends the program as closing the window would; whether it ended within the time. A program
    /// that ends otherwise than with exit status 0 fails the test: under the sanitizers that is
    /// a report of theirs (a leak found at the exit, an error), printed above by the program.
    bool terminate();

    int32_t clicks = 0;

private:
    bool findWindow();
    /// The window is found and mapped (only such a window can take the focus).
    bool viewable();
    bool hasFocus();
    /// Waits until the probe writes, the X server tells something about the window (its
    /// creation, mapping, a focus change) or a second passes; false once the deadline passed or
    /// the program ended.
    bool awaitGameOrWindow(std::chrono::steady_clock::time_point deadline);
    /// The pointer to the window point, the button down and up.
    void press(WindowPoint at);
    unsigned long find(unsigned long parent);
    /// Fails the test unless the program, now ended, exited with status 0.
    void expectCleanEnd(int status);

    pid_t pid = 0;
    int32_t in = -1;
    int32_t out = -1;
    bool ended = false;
    std::string pendingText;
    std::string lastLine;
    std::unique_ptr<ProbeState> last;
    Display* display = nullptr;
    unsigned long window = 0;
    int32_t pings = 0;
};

/// Waits until `done` holds for the newest state of one of the games; the index of the first
/// that does, or -1 when `seconds` pass or a game ends first.
int32_t waitForAny(const std::vector<GameProcess*>& games, const std::function<bool(size_t, const ProbeState&)>& done,
                   double seconds);

/// The view is shown, nothing slides, and the game takes a click now.
bool settled(const ProbeState& s, const char* view);
/// The game on the table; null without one.
const ProbeState* gameOf(const ProbeState& s);
/// The person's turn with dice rolled: a pick is offered.
bool canPick(const ProbeState& s);
/// The person's turn before its first roll: the roll button is offered.
bool canRoll(const ProbeState& s);
/// The result panel is shown.
bool panelShown(const ProbeState& s);

/// The first game's one-time hint, a popup without buttons over the table, closed by a click on
/// it as a person would; a failure when it does not come.
::testing::AssertionResult closeFirstGameHint(GameProcess& game);
/// The person's roll: a click on the roll button the newest state offers, then the wait until
/// the dice roll.
::testing::AssertionResult rollByClick(GameProcess& game);
/// The person's pick: a click on the bubble the newest state offers (and on the question's accept
/// button when a score of zero asks to be confirmed), then the wait until it was taken.
::testing::AssertionResult pickByClick(GameProcess& game);

/// From the start of the program to the main menu with nothing over it: a first start's privacy
/// questions are each accepted by a click.
::testing::AssertionResult reachQuietMenu(GameProcess& game);

/// A start the program refuses before it opens a window: its exit status and its error output.
struct RefusedStart {
    int exitCode = -1;  // -1 when it did not exit on its own
    std::string errors;
};
/// Runs the program with `home` as its home folder (no XDG folders of the test's) and `arguments`
/// on its command line, to its end; its error output goes through `errorsFile`.
RefusedStart runToItsEnd(const std::string& home, const std::vector<std::string>& arguments, const std::string& errorsFile);

/// The files and folders under `folder` that another user could read, write or enter, with their
/// modes; empty when all are the user's alone.
std::vector<std::string> openToOthers(const std::string& folder);

/// The fixture of a window test: Xvfb running (or the test skipped), a temporary folder, and the
/// folder of the pictures (BRISORA_SCREENSHOTS when set).
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    /// A new folder of the test's own, closed to others.
    std::string folder(const std::string& name);
    /// Pictures the step as "window-NAME"; the picture must be written.
    void picture(GameProcess& game, const std::string& name);

    doz::support::TempFolder temp;
    std::string shots;
};

}  // namespace brisora::window
