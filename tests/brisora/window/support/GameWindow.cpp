/*
 * Starts the game as a child process and drives it from a test: commands go down one pipe, states
 * come back as lines of JSON on another, and clicks, focus and size changes go through an X
 * connection of the test's own. GameProcess keeps the newest state in `last`, which pump()
 * replaces and waitFor(), step() and the helpers judge with predicates. The X actions rely on
 * findWindow() having opened the display and found the window. Once the game's pipe closes, pump()
 * sets `ended` and no newer state arrives. The free functions near the end combine these into
 * whole steps, such as settling the menu, rolling and picking.
 */
#include "brisora/window/support/GameWindow.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "doz/utils/JsonReader.h"
#include "support/ScreenRequirement.h"
#include "support/shell/XvfbServer.h"

extern char** environ;

namespace brisora::window {

namespace gamewindow_detail {

using Clock = std::chrono::steady_clock;

// Whether the variable `entry` ("NAME=value") is one of `names`.
bool namesVariable(const std::string& entry, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        // The "=" belongs to the prefix, so "HOME" matches "HOME=/x" but not "HOMEPAGE=/x".
        if (entry.rfind(name + "=", 0) == 0) return true;
    }
    return false;
}

// A wait makes its deadline once and measures each round against it, so many small wake-ups do not
// lengthen the wait. The steady clock keeps it free of changes to the system's time.
Clock::time_point deadlineIn(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Never negative, because poll() takes a negative time as "wait for ever". Part milliseconds are
// cut off: with 0.4 ms left the result is 0, which the callers take as time run out.
int32_t millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int32_t>(left);
}

int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The leak checker's options for the game: those of the test's own environment, with the
// suppressions of the system libraries' leaks.
std::string gameLeakOptions() {
    const char* own = std::getenv("LSAN_OPTIONS");
    const std::string suppressions = std::string("suppressions=") + BRISORA_GAME_LEAK_SUPPRESSIONS;
    // Options are joined by a colon: an own value of "verbosity=1" gives
    // "LSAN_OPTIONS=verbosity=1:suppressions=...". An empty own value counts as unset, so that no
    // stray colon leads the list.
    return "LSAN_OPTIONS=" + (own != nullptr && *own != '\0' ? std::string(own) + ":" + suppressions : suppressions);
}

// Pointers to each of `words` and a null after them, as posix_spawn takes its arguments and
// environment; `words` must outlive them.
std::vector<char*> spawnPointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    // These point into the strings themselves, so `words` must be complete before the call: adding
    // a word later may move the strings and leave the pointers dangling.
    for (auto& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace gamewindow_detail

GameProcess::GameProcess(const std::string& home, const std::string& runtime, const std::string& shots,
                         const std::vector<std::string>& extra, const std::vector<std::string>& arguments,
                         const std::string& errorsFile) {
    // `toTest` carries the game's states to the test, `toGame` the test's commands to the game;
    // index 0 is the reading end, 1 the writing end.
    int toTest[2];
    int toGame[2];
    if (pipe(toTest) != 0) return;
    if (pipe(toGame) != 0) {
        close(toTest[0]);
        close(toTest[1]);
        return;
    }
    // The test's own ends must not pass into a spawned program: a game holding the writing end of
    // its own command pipe would never see that pipe close. The two other ends stay inheritable,
    // since the game is told their numbers below.
    fcntl(toTest[0], F_SETFD, FD_CLOEXEC);
    fcntl(toGame[1], F_SETFD, FD_CLOEXEC);
    // Inherited values of these are dropped, so that none stands twice in the new environment.
    // XDG_DATA_HOME and XDG_CONFIG_HOME are not set again here, so the test's own values cannot
    // lead the game out of `home`.
    std::vector<std::string> replaced = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "BRISORA_PROBE_OUT",
                                         "BRISORA_PROBE_IN", "BRISORA_PROBE_SHOTS", "LSAN_OPTIONS"};
    // "LANG=de" in `extra` adds "LANG" to the names, so the caller's value takes the place of the
    // inherited one.
    for (const auto& entry : extra) replaced.push_back(entry.substr(0, entry.find('=')));
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!gamewindow_detail::namesVariable(*entry, replaced)) variables.emplace_back(*entry);
    }
    variables.push_back("HOME=" + home);
    variables.push_back("XDG_RUNTIME_DIR=" + runtime);
    variables.push_back("BRISORA_PROBE_OUT=" + std::to_string(toTest[1]));
    variables.push_back("BRISORA_PROBE_IN=" + std::to_string(toGame[0]));
    variables.push_back("BRISORA_PROBE_SHOTS=" + shots);
    variables.push_back(gamewindow_detail::gameLeakOptions());
    variables.insert(variables.end(), extra.begin(), extra.end());
    const std::vector<char*> envp = gamewindow_detail::spawnPointers(variables);
    const std::string program = BRISORA_PROGRAM;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::vector<char*> argv = gamewindow_detail::spawnPointers(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without a file the game shares the test's error output; with one, the file is emptied first
    // and holds this run only.
    if (!errorsFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    // posix_spawn returns an error number instead of setting errno, hence the comparison with 0
    // below.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The game has its own copies of these ends now. If the test kept the writing end of `toTest`,
    // read() would never report the end of the pipe and `ended` would stay false after the game is
    // gone.
    close(toTest[1]);
    close(toGame[0]);
    in = toTest[0];
    out = toGame[1];
    // A failed spawn leaves `pid` unspecified; 0 tells terminate() and the destructor that there
    // is no process to signal or wait for.
    if (spawned != 0) pid = 0;
}

// Collects the child on whichever path it ends, so no zombie is left behind. After a terminate()
// that worked, `pid` is 0 and only the display and the pipes remain to be closed.
GameProcess::~GameProcess() {
    if (pid > 0) {
        // A program that closed its probe is ending on its own: its last words (why it could not
        // start, a sanitizer's report) reach the test's output before it goes, within a bound,
        // and its end counts as terminate()'s does.
        int status = 0;
        if (ended) {
            // A process descriptor becomes readable when the process exits, which gives the wait a
            // limit that waitpid() does not offer. If the call fails, the wait is skipped and
            // waitpid() below looks just once.
            const int exited = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
            if (exited >= 0) {
                pollfd waiting{exited, POLLIN, 0};
                poll(&waiting, 1, 10000);
                close(exited);
            }
            if (waitpid(pid, &status, WNOHANG) == pid) {
                expectCleanEnd(status);
                pid = 0;
            }
        }
        if (pid > 0) {
            // SIGKILL cannot be caught, so the blocking wait after it comes to an end. This status
            // is not judged, because the signal was the test's own.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    if (display != nullptr) XCloseDisplay(display);
    if (in >= 0) close(in);
    if (out >= 0) close(out);
}

// Waits for one read at most. False means that the pipe has ended; true may also mean that the
// time ran out or that only part of a line came, so callers check their condition and deadline
// again.
bool GameProcess::pump(int32_t milliseconds) {
    if (ended) return false;
    pollfd waiting{in, POLLIN, 0};
    if (poll(&waiting, 1, milliseconds) != 1) return true;
    char buffer[65536];
    const ssize_t count = read(in, buffer, sizeof buffer);
    // A count of 0 is the end of the pipe: no process holds its writing end any more.
    if (count <= 0) {
        ended = true;
        return false;
    }
    pendingText.append(buffer, static_cast<size_t>(count));
    // Only the newest complete line matters: the state it describes is the screen now.
    const size_t end = pendingText.rfind('\n');
    if (end == std::string::npos) return true;
    // With "A\nB\nC" pending, `end` is 3, `complete` is "A\nB", `newest` is "B", and "C" stays
    // until its newline comes. "A" is never parsed, so a predicate cannot count on seeing each
    // state the game sent.
    const std::string complete = pendingText.substr(0, end);
    pendingText.erase(0, end + 1);
    const size_t start = complete.rfind('\n');
    const std::string newest = start == std::string::npos ? complete : complete.substr(start + 1);
    doz::utils::JsonReader reader;
    // The former state is replaced here. A value needed for a comparison across a wait has to be
    // copied out before, as pickByClick() does with `before`.
    last = reader.parse(newest);
    lastLine = newest;
    return true;
}

// The state already held is judged before anything is read, so a condition that was true before a
// command is met at once by the old state. Wait for something that the command changes. `done` is
// never called without a state.
bool GameProcess::waitFor(const std::function<bool(const ProbeState&)>& done, double seconds) {
    const auto deadline = gamewindow_detail::deadlineIn(seconds);
    while (last == nullptr || !done(*last)) {
        const int32_t left = gamewindow_detail::millisecondsUntil(deadline);
        if (left <= 0 || !pump(left)) return false;
    }
    return true;
}

// Returns the index of a game whose state satisfies `done`, the lowest if several do, or -1 when
// the time runs out or one of the games closes its pipe.
int32_t waitForAny(const std::vector<GameProcess*>& games, const std::function<bool(size_t, const ProbeState&)>& done,
                   double seconds) {
    const auto deadline = gamewindow_detail::deadlineIn(seconds);
    for (;;) {
        for (size_t i = 0; i < games.size(); ++i) {
            if (games[i]->state() != nullptr && done(i, *games[i]->state())) return static_cast<int32_t>(i);
        }
        const int32_t left = gamewindow_detail::millisecondsUntil(deadline);
        if (left <= 0) return -1;
        std::vector<pollfd> waiting;
        for (auto* game : games) waiting.push_back({game->descriptor(), POLLIN, 0});
        // A timeout or an interrupted poll goes round again, where the deadline decides.
        if (poll(waiting.data(), waiting.size(), left) <= 0) continue;
        for (size_t i = 0; i < games.size(); ++i) {
            // Any event counts, not just POLLIN, so that a hang-up reaches pump() and is noticed
            // there. The time is 0 because poll() has already waited.
            if (waiting[i].revents != 0 && !games[i]->pump(0)) return -1;
        }
    }
}

// Gives the place of a named control in window coordinates, or nothing if the state does not list
// it. The predicates use this as the test of whether a control is offered at all.
std::optional<WindowPoint> GameProcess::point(const ProbeState& state, const char* name) {
    const auto* points = state.get("points");
    const auto* value = points != nullptr ? points->get(name) : nullptr;
    if (value == nullptr) return std::nullopt;
    return std::make_pair(value->getInt(0), value->getInt(1));
}

// Returns true only when a frame later than this call has answered with the game running. One
// deadline covers both the wait for the window and the wait for that answer.
bool GameProcess::focus(double seconds) {
    const auto deadline = gamewindow_detail::deadlineIn(seconds);
    // Only a window on the screen can take the focus: a slow start maps it late.
    while (!viewable()) {
        if (display == nullptr || !awaitGameOrWindow(deadline)) return false;
    }
    // A fresh number tells this answer from older ones: with `pings` at 4, `wanted` is 5 and a
    // state still saying 4 does not count. The comparison is >= because only the newest line is
    // kept and an exact number could be passed over.
    const int32_t wanted = ++pings;
    if (!send("ping")) return false;
    for (;;) {
        // Given again whenever it did not hold (the window was not ready for it yet, or another
        // window took it meanwhile).
        if (viewable() && !hasFocus()) {
            // X refuses the focus to a window that is not viewable, which is why viewable() is
            // asked just before.
            XRaiseWindow(display, window);
            XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
            XSync(display, False);
        }
        // Back from a pause when a frame after the focus answers, drawn running (a frame drawn
        // for a window that lost its pixels answers too, while still paused).
        if (last != nullptr && last->getInt("ping", 0) >= wanted && !last->getBoolean("paused", false)) return true;
        if (!awaitGameOrWindow(deadline)) return false;
    }
}

// Measures progress in answered pings instead of time, with one ping under way at once. `done` is
// judged before the first frame and after each one; with a predicate that is never true, step(5,
// ...) waits for five answers and returns false.
bool GameProcess::step(int32_t frames, const std::function<bool(const ProbeState&)>& done) {
    for (int32_t frame = 0; frame < frames; ++frame) {
        if (last != nullptr && done(*last)) return true;
        const int32_t wanted = ++pings;
        if (!send("ping")) return false;
        if (!waitFor([wanted](const ProbeState& s) { return s.getInt("ping", 0) >= wanted; }, kGameStepSeconds)) return false;
    }
    return last != nullptr && done(*last);
}

// True means that the whole line is in the pipe, not that the game has acted on it; callers wait
// for a state that shows the effect.
bool GameProcess::send(const std::string& command) {
    const std::string line = command + "\n";
    return write(out, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

// IsViewable asks more than being mapped: each window above this one must be mapped too.
bool GameProcess::viewable() {
    if (!findWindow()) return false;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Needs `display` and `window` to be set, so callers ask viewable() first.
bool GameProcess::hasFocus() {
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    return focused == window;
}

// Sleeps until the game writes or X reports an event, then takes in what is there. False means
// that the deadline has passed or the game has ended; true promises no change, so the caller looks
// again. `display` must be open.
bool GameProcess::awaitGameOrWindow(gamewindow_detail::Clock::time_point deadline) {
    const int32_t left = gamewindow_detail::millisecondsUntil(deadline);
    if (left <= 0 || ended) return false;
    pollfd waiting[2] = {{in, POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}};
    // What X has queued already counts: poll would not see it.
    if (XPending(display) == 0) poll(waiting, 2, std::min(left, 1000));
    // The events serve only as a wake-up and their content is dropped. Left in the queue, they
    // would keep the next call from sleeping.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
    return pump(0);
}

// Needs the window to have been found. XTest moves the pointer on the screen, so the place is
// first translated from window to root coordinates. The final XSync returns once the server has
// handled the press and the release.
void GameProcess::press(WindowPoint at) {
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), at.first, at.second, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    ++clicks;
}

// Clicks only after focus() has seen a running frame, so a paused game is running again before the
// button goes down.
bool GameProcess::click(WindowPoint at) {
    if (!focus()) return false;
    press(at);
    return true;
}

// Gives the focus and clicks straight after it, without waiting for the game to answer.
bool GameProcess::clickToFocus(WindowPoint at) {
    if (!findWindow()) return false;
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    press(at);
    return true;
}

// Leaves the focus as it is: the click itself has to bring the game back.
bool GameProcess::clickAsAPerson(WindowPoint at) {
    if (!findWindow()) return false;
    press(at);
    return true;
}

bool GameProcess::unfocus() {
    if (!findWindow()) return false;
    // With PointerRoot no single window holds the focus, so hasFocus() turns false.
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    return true;
}

// Compares the place on the root window, since the position in the attributes is relative to the
// parent. The attributes are read only to learn whether the window still answers.
bool GameProcess::moveWindow(int x, int y) {
    if (!findWindow()) return false;
    XMoveWindow(display, window, x, y);
    XSync(display, False);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child);
    return rootX == x && rootY == y;
}

// Checks the size the X server holds, which may be ahead of the game: a caller that needs a frame
// of the new size must wait for the state's "size".
bool GameProcess::resizeWindow(int width, int height) {
    if (!findWindow()) return false;
    XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display, False);
    return windowSize() == std::make_pair(width, height);
}

std::pair<int, int> GameProcess::windowSize() {
    XWindowAttributes attributes{};
    if (!findWindow() || XGetWindowAttributes(display, window, &attributes) == 0) return {0, 0};
    return {attributes.width, attributes.height};
}

// The name is the only sign that the picture is done, so it must differ from the last one taken: a
// state that already carries it would satisfy the wait at once.
bool GameProcess::shot(const std::string& name) {
    if (!send("shot " + name)) return false;
    return waitFor([&](const ProbeState& s) { return s.getString("shot", "") == name; }, kGameStepSeconds);
}

// Returns whether the process is gone, not whether it ended well: a bad exit status is reported by
// expectCleanEnd() while the result is still true.
bool GameProcess::terminate() {
    if (pid <= 0) return true;
    kill(pid, SIGTERM);
    // The probe's pipe closes when the program is gone.
    waitFor([](const ProbeState&) { return false; }, kGameStepSeconds);
    int status = 0;
    // With the pipe closed the program is on its way out, so a blocking wait is fit. Otherwise
    // this only looks, and a program that ignores SIGTERM is left to the destructor.
    const pid_t done = waitpid(pid, &status, ended ? 0 : WNOHANG);
    if (done == pid) {
        pid = 0;
        expectCleanEnd(status);
    }
    return pid == 0;
}

// ADD_FAILURE marks the test as failed without leaving the function, so the callers finish their
// cleaning up.
void GameProcess::expectCleanEnd(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    if (WIFEXITED(status)) {
        ADD_FAILURE() << "the game's process ended with exit status " << WEXITSTATUS(status)
                      << " (a sanitizer's report, a leak or an error, is printed above)";
    } else if (WIFSIGNALED(status)) {
        ADD_FAILURE() << "the game's process ended on signal " << WTERMSIG(status)
                      << " (a sanitizer's report, a leak or an error, is printed above)";
    }
}

// Opens the display on first use and keeps the window once found; while it is not found, each call
// searches again. The other X methods depend on this having returned true.
bool GameProcess::findWindow() {
    if (window != 0) return true;
    if (display == nullptr) {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) return false;
        // A request about a window that is gone or not mapped yet fails and is asked again;
        // Xlib's own handler would end the test program.
        XSetErrorHandler(gamewindow_detail::ignoreXError);
        // A window made or mapped wakes the wait for it.
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    }
    window = find(DefaultRootWindow(display));
    if (window == 0) return false;
    // So does a change of its mapping or of its focus.
    XSelectInput(display, window, StructureNotifyMask | FocusChangeMask);
    return true;
}

// The window of this program: named after it, and marked with this process's id (several copies
// of the game may share the screen).
unsigned long GameProcess::find(unsigned long parent) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
    // True asks only for an atom that exists already. If no client has made it, the result is None
    // and the name alone decides below.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        bool named = false;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            named = std::string(name) == "brisora";
            XFree(name);
        }
        if (named && pidAtom != None) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            // Xlib hands over items of format 32 as unsigned longs, even where a long has 64 bits,
            // hence the cast in the comparison. A window without the property is not taken for
            // this program's.
            if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                                   &data) == Success &&
                data != nullptr) {
                named = items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
                XFree(data);
            } else {
                named = false;
            }
        }
        if (named) found = children[i];
        // Searches depth first, since a window manager may put the game's window inside a frame of
        // its own.
        if (found == 0) found = find(children[i]);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The defaults stand for "not yet": a state without "animating" counts as moving and one without
// "input" as taking none, so an incomplete state is never settled.
bool settled(const ProbeState& s, const char* view) {
    return s.getString("screen", "") == "main" && !s.getBoolean("animating", true) && s.getBoolean("input", false) &&
           s.getString("view", "") == view;
}

const ProbeState* gameOf(const ProbeState& s) { return s.get("game"); }

// At least one roll of the turn must be used: with 3 initial rolls, 2 left allows a pick and 3
// left does not.
bool canPick(const ProbeState& s) {
    const auto* g = gameOf(s);
    return g != nullptr && s.getBoolean("input", false) && g->getBoolean("humanTurn", false) && !g->getBoolean("rolling", true) &&
           g->getInt("rollsLeft", 0) < g->getInt("initialRolls", 0) && GameProcess::point(s, "bubble");
}

// Covers the first roll of a turn only: 3 left of 3 passes, 2 left of 3 does not. The differing
// defaults, 0 and -1, keep a game without these counts from matching.
bool canRoll(const ProbeState& s) {
    const auto* g = gameOf(s);
    return g != nullptr && s.getBoolean("input", false) && g->getBoolean("humanTurn", false) && !g->getBoolean("rolling", true) &&
           g->getInt("rollsLeft", 0) == g->getInt("initialRolls", -1) && GameProcess::point(s, "roll");
}

bool panelShown(const ProbeState& s) { return gameOf(s) != nullptr && gameOf(s)->getBoolean("panel", false); }

::testing::AssertionResult closeFirstGameHint(GameProcess& game) {
    // It comes half a second after the table was first shown: within a few seconds of frames.
    const auto hint = [](const ProbeState& s) {
        // A popup without an "accept" point is the hint; one that has it is a question, which
        // reachQuietMenu() answers.
        return settled(s, "GameView") && s.getBoolean("popup", false) && !GameProcess::point(s, "accept");
    };
    if (!game.focus() || !game.step(600, hint)) return ::testing::AssertionFailure() << "no hint over the first game: " << game.line();
    // The hint is centred on the window.
    const auto* size = game.state()->get("size");
    if (size == nullptr) return ::testing::AssertionFailure() << "no window size: " << game.line();
    if (!game.click({size->getInt(0) / 2, size->getInt(1) / 2})) return ::testing::AssertionFailure() << "no window to click";
    if (!game.waitFor([](const ProbeState& s) { return !s.getBoolean("popup", true) && !s.getBoolean("animating", true); }, kGameStepSeconds)) {
        return ::testing::AssertionFailure() << "the hint stayed: " << game.line();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult rollByClick(GameProcess& game) {
    // The "roll" point is used unchecked, so call this only when canRoll() holds for the current
    // state.
    if (game.state() == nullptr || !game.click(*GameProcess::point(*game.state(), "roll"))) {
        return ::testing::AssertionFailure() << "no roll to click";
    }
    const bool rolled = game.waitFor([](const ProbeState& s) {
        const auto* g = gameOf(s);
        // Either sign will do: a short roll may be over before a state that shows it rolling is
        // read, but the used roll still shows in the count.
        return g != nullptr && (g->getBoolean("rolling", false) || g->getInt("rollsLeft", 0) < g->getInt("initialRolls", 0));
    }, kGameStepSeconds);
    if (!rolled) return ::testing::AssertionFailure() << "the roll did not start: " << game.line();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult pickByClick(GameProcess& game) {
    const ProbeState* now = game.state();
    const auto bubble = now != nullptr ? GameProcess::point(*now, "bubble") : std::nullopt;
    if (!bubble || gameOf(*now) == nullptr) return ::testing::AssertionFailure() << "no pick to click";
    const int32_t before = gameOf(*now)->getInt("picksLeft", 0);
    const auto taken = [before](const ProbeState& s) { return gameOf(s) && gameOf(s)->getInt("picksLeft", 0) < before; };
    if (!game.click(*bubble)) return ::testing::AssertionFailure() << "no window to click";
    // A score of zero asks to be confirmed first.
    if (!game.waitFor([&](const ProbeState& s) { return taken(s) || (s.getBoolean("input", false) && GameProcess::point(s, "accept")); }, kGameStepSeconds)) {
        return ::testing::AssertionFailure() << "the pick was not taken: " << game.line();
    }
    if (!taken(*game.state())) {
        // Reached only when the wait ended on the "accept" point, so the point exists. The pick
        // counts once "picksLeft" falls below `before`.
        if (!game.click(*GameProcess::point(*game.state(), "accept")) || !game.waitFor(taken, kGameStepSeconds)) {
            return ::testing::AssertionFailure() << "the confirmed zero was not taken: " << game.line();
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult reachQuietMenu(GameProcess& game) {
    // The window is on the screen once the first frame is drawn: it takes the focus.
    if (!game.waitFor([](const ProbeState&) { return true; }, kGameStepSeconds) || !game.focus()) {
        return ::testing::AssertionFailure() << "no window: " << game.line();
    }
    if (!game.waitFor([](const ProbeState& s) { return s.getString("screen", "") == "main"; }, kGameStepSeconds)) {
        return ::testing::AssertionFailure() << "the main screen never came: " << game.line();
    }
    // Each round answers one question and the first without an "accept" point leaves the loop.
    // After four answers the loop ends by its count, and the last wait below still demands a menu
    // without a popup.
    for (int32_t question = 0; question < 4; ++question) {
        const bool asked = game.waitFor(
            [](const ProbeState& s) {
                return settled(s, "MainMenuView") &&
                       (GameProcess::point(s, "accept") || (!s.getBoolean("popup", true) && GameProcess::point(s, "training")));
            },
            60);
        if (!asked) return ::testing::AssertionFailure() << "the menu never settled: " << game.line();
        const auto accept = GameProcess::point(*game.state(), "accept");
        if (!accept) break;
        if (!game.click(*accept)) return ::testing::AssertionFailure() << "no window to click";
        // The popup slides away (or the click missed and nothing moves: the wait fails).
        if (!game.waitFor([accept](const ProbeState& s) {
                // The next question may already be up when a state is read, with no animation
                // seen; a button that is gone or has moved shows the change too.
                return s.getBoolean("animating", false) || GameProcess::point(s, "accept") != accept;
            }, kGameStepSeconds)) {
            return ::testing::AssertionFailure() << "question " << question + 1 << " stayed: " << game.line();
        }
    }
    if (!game.waitFor([](const ProbeState& s) { return settled(s, "MainMenuView") && !s.getBoolean("popup", true); }, kGameStepSeconds)) {
        return ::testing::AssertionFailure() << "a popup stays over the menu: " << game.line();
    }
    return ::testing::AssertionSuccess();
}

// Lists what lies under the folder, not the folder itself, with access for group or others, each
// as path and mode. A walk that breaks off adds its error as an entry, so it cannot pass for an
// empty result.
std::vector<std::string> openToOthers(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        struct stat info {};
        // lstat looks at a link itself and not at its target; a link's own mode bits say nothing
        // about access.
        if (lstat(entry->path().c_str(), &info) != 0 || S_ISLNK(info.st_mode) || S_ISSOCK(info.st_mode)) continue;
        // 0600 leaves no bits under 077 and passes; 0640 leaves 040 and is listed as "0640".
        if ((info.st_mode & 077) != 0) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
            found.push_back(entry->path().string() + " " + mode);
        }
    }
    if (error) found.push_back(folder + ": " + error.message());
    return found;
}

// For starts that end on their own: there is no probe and no deadline, and the call blocks until
// the program exits. `exitCode` keeps its initial value if the spawn failed or a signal ended the
// program.
RefusedStart runToItsEnd(const std::string& home, const std::vector<std::string>& arguments, const std::string& errorsFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> variables{"HOME=" + home};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // HOME is set anew above, and all XDG_ variables are dropped, so that none of the test's
        // own folders reaches the program.
        if (variable.rfind("HOME=", 0) != 0 && variable.rfind("XDG_", 0) != 0) variables.push_back(variable);
    }
    const std::vector<char*> envp = gamewindow_detail::spawnPointers(variables);
    const std::string program = BRISORA_PROGRAM;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::vector<char*> argv = gamewindow_detail::spawnPointers(words);
    RefusedStart end;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return end;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    // Read only after the program has ended, when it can write no more to the file.
    end.errors = doz::support::TempFolder::readFile(errorsFile);
    return end;
}

void GameWindowTest::SetUp() {
    if (!doz::support::XvfbServer::ensure()) DOZ_SKIP_WITHOUT_SCREEN(doz::support::XvfbServer::failure());
    const char* named = std::getenv("BRISORA_SCREENSHOTS");
    shots = named != nullptr && *named != '\0' ? std::string(named) : folder("shots");
    // The result is not checked because the folder may exist already; a folder that could not be
    // made shows up in picture(), which looks for the file.
    mkdir(shots.c_str(), 0700);
}

// Asking twice for a name gives the same path, as mkdir leaves an existing folder alone.
std::string GameWindowTest::folder(const std::string& name) {
    const std::string path = temp / name;
    mkdir(path.c_str(), 0700);
    return path;
}

void GameWindowTest::picture(GameProcess& game, const std::string& name) {
    EXPECT_TRUE(game.focus()) << name;  // a paused game draws nothing
    EXPECT_TRUE(game.shot("window-" + name)) << name;
    // The state names the picture, but only the file proves that it was written: "01-menu" must be
    // there as "window-01-menu.png".
    EXPECT_EQ(access((shots + "/window-" + name + ".png").c_str(), R_OK), 0) << name;
}

}  // namespace brisora::window
