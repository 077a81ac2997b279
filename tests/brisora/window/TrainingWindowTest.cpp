// The game program itself, as `scripts/run.sh` starts it, in a window on the test program's Xvfb
// server: a person's clicks (real X pointer events, sent through the X server's test extension,
// which SDL receives like any other) take it from the main menu through the training view and a
// whole training game to the result panel. The program's screen probe says what is shown and
// where the buttons are; the test waits on its pipe with a deadline, never on a clock. Each step
// is pictured (BRISORA_SCREENSHOTS names the folder).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "support/TempFolder.h"
#include "support/shell/XvfbServer.h"

extern char** environ;

namespace brisora::window {
namespace {

using Clock = std::chrono::steady_clock;

/// The running program: its pipes to the probe, its last reported state, and the pointer.
class GameProcess {
public:
    GameProcess(const std::string& home, const std::string& shots) {
        int toTest[2];
        int toGame[2];
        if (pipe(toTest) != 0 || pipe(toGame) != 0) return;
        fcntl(toTest[0], F_SETFD, FD_CLOEXEC);
        fcntl(toGame[1], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (text.rfind("HOME=", 0) == 0 || text.rfind("XDG_DATA_HOME=", 0) == 0 || text.rfind("BRISORA_PROBE", 0) == 0) {
                continue;
            }
            variables.push_back(text);
        }
        variables.push_back("HOME=" + home);
        variables.push_back("BRISORA_PROBE_OUT=" + std::to_string(toTest[1]));
        variables.push_back("BRISORA_PROBE_IN=" + std::to_string(toGame[0]));
        variables.push_back("BRISORA_PROBE_SHOTS=" + shots);
        std::vector<char*> envp;
        for (auto& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program = BRISORA_PROGRAM;
        char* argv[] = {program.data(), nullptr};
        const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data());
        close(toTest[1]);
        close(toGame[0]);
        in = toTest[0];
        out = toGame[1];
        if (spawned != 0) pid = 0;
    }
    ~GameProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (display != nullptr) XCloseDisplay(display);
        if (in >= 0) close(in);
        if (out >= 0) close(out);
    }

    bool started() const { return pid > 0; }
    const doz::utils::JsonValue* state() const { return last.get(); }
    /// The newest line of the probe, for failure messages.
    const std::string& line() const { return lastLine; }

    /// Reads the probe's lines until `done` holds for the newest state or `seconds` pass; whether
    /// it held. A program that ended fails at once.
    bool waitFor(const std::function<bool(const doz::utils::JsonValue&)>& done, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (last == nullptr || !done(*last)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || ended) return false;
            pollfd waiting{in, POLLIN, 0};
            if (poll(&waiting, 1, static_cast<int>(left)) != 1) continue;
            char buffer[65536];
            const ssize_t count = read(in, buffer, sizeof buffer);
            if (count <= 0) {
                ended = true;
                return false;
            }
            pendingText.append(buffer, static_cast<size_t>(count));
            // Only the newest complete line matters: the state it describes is the screen now.
            const size_t end = pendingText.rfind('\n');
            if (end == std::string::npos) continue;
            const std::string complete = pendingText.substr(0, end);
            pendingText.erase(0, end + 1);
            const size_t start = complete.rfind('\n');
            const std::string line = start == std::string::npos ? complete : complete.substr(start + 1);
            doz::utils::JsonReader reader;
            last = reader.parse(line);
            lastLine = line;
        }
        return true;
    }

    /// The window point the probe gives for a button; none while it is not offered.
    static std::optional<std::pair<int, int>> point(const doz::utils::JsonValue& state, const char* name) {
        const auto* points = state.get("points");
        const auto* value = points != nullptr ? points->get(name) : nullptr;
        if (value == nullptr) return std::nullopt;
        return std::make_pair(value->getInt(0), value->getInt(1));
    }

    /// A left click at a window point: the pointer moves there, the button goes down and up.
    bool click(std::pair<int, int> at) {
        if (!findWindow()) return false;
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), at.first, at.second, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        ++clicks;
        return true;
    }

    /// Asks for a picture of the frame and waits until it is written.
    bool shot(const std::string& name) {
        const std::string command = "shot " + name + "\n";
        if (write(out, command.data(), command.size()) != static_cast<ssize_t>(command.size())) return false;
        return waitFor([&](const doz::utils::JsonValue& s) { return s.getString("shot", "") == name; }, 30);
    }

    /// Ends the program as closing the window would; whether it ended within the time.
    bool terminate() {
        if (pid <= 0) return true;
        kill(pid, SIGTERM);
        // The probe's pipe closes when the program is gone.
        waitFor([](const doz::utils::JsonValue&) { return false; }, 30);
        const pid_t done = waitpid(pid, nullptr, ended ? 0 : WNOHANG);
        if (done == pid) pid = 0;
        return pid == 0;
    }

    int32_t clicks = 0;

private:
    bool findWindow() {
        if (window != 0) return true;
        if (display == nullptr) display = XOpenDisplay(nullptr);
        if (display == nullptr) return false;
        window = find(DefaultRootWindow(display));
        return window != 0;
    }
    Window find(Window parent) {
        Window root = 0;
        Window up = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
                if (std::string(name) == "brisora") found = children[i];
                XFree(name);
            }
            if (found == 0) found = find(children[i]);
        }
        if (children != nullptr) XFree(children);
        return found;
    }

    pid_t pid = 0;
    int in = -1;
    int out = -1;
    bool ended = false;
    std::string pendingText;
    std::string lastLine;
    std::unique_ptr<doz::utils::JsonValue> last;
    Display* display = nullptr;
    Window window = 0;
};

// The view is shown, nothing slides, and the game takes a click now.
bool settled(const doz::utils::JsonValue& s, const char* view) {
    return s.getString("screen", "") == "main" && !s.getBoolean("animating", true) && s.getBoolean("input", false) &&
           s.getString("view", "") == view;
}

const doz::utils::JsonValue* gameOf(const doz::utils::JsonValue& s) { return s.get("game"); }

class TrainingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!doz::support::XvfbServer::ensure()) GTEST_SKIP() << doz::support::XvfbServer::failure();
        const char* folder = std::getenv("BRISORA_SCREENSHOTS");
        shots = folder != nullptr && *folder != '\0' ? std::string(folder) : static_cast<std::string>(temp / "shots");
        mkdir(shots.c_str(), 0700);
    }
    /// Pictures the step; the picture must be written.
    void picture(GameProcess& game, const std::string& name) {
        EXPECT_TRUE(game.shot("window-" + name)) << name;
        EXPECT_EQ(access((shots + "/window-" + name + ".png").c_str(), R_OK), 0) << name;
    }

    doz::support::TempFolder temp;
    std::string shots;
};

TEST_F(TrainingWindowTest, AWholeTrainingGameFromTheMainMenuByMouseClicks) {
    const std::string home = temp / "home";
    mkdir(home.c_str(), 0700);
    GameProcess game(home, shots);
    ASSERT_TRUE(game.started());

    // The splash, then the main menu. A first start asks its privacy questions: each is accepted.
    ASSERT_TRUE(game.waitFor([](const auto& s) { return s.getString("screen", "") == "main"; }, 120))
        << "the main screen never came";
    for (int32_t question = 0; question < 4; ++question) {
        ASSERT_TRUE(game.waitFor(
            [](const auto& s) {
                return settled(s, "MainMenuView") && (GameProcess::point(s, "accept") || (!s.getBoolean("popup", true) &&
                                                                                            GameProcess::point(s, "training")));
            },
            60));
        const auto accept = GameProcess::point(*game.state(), "accept");
        if (!accept) break;
        ASSERT_TRUE(game.click(*accept));
        // The popup slides away (or the click missed and nothing moves: the wait fails).
        ASSERT_TRUE(game.waitFor([accept](const auto& s) {
            return s.getBoolean("animating", false) || GameProcess::point(s, "accept") != accept;
        }, 30));
    }
    ASSERT_TRUE(game.waitFor([](const auto& s) { return settled(s, "MainMenuView") && !s.getBoolean("popup", true); }, 60))
        << "a popup stays over the menu";
    picture(game, "01-menu");

    // Into the training view.
    ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "training")));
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

    // Every turn of the person: a click on the roll button (unless the game rolled by itself at
    // the turn's start, as it does by default), then on the first pick offered.
    const auto canPick = [](const doz::utils::JsonValue& s) {
        const auto* g = gameOf(s);
        return g != nullptr && s.getBoolean("input", false) && g->getBoolean("humanTurn", false) &&
               !g->getBoolean("rolling", true) && g->getInt("rollsLeft", 0) < g->getInt("initialRolls", 0) &&
               GameProcess::point(s, "bubble");
    };
    const auto canRoll = [](const doz::utils::JsonValue& s) {
        const auto* g = gameOf(s);
        return g != nullptr && s.getBoolean("input", false) && g->getBoolean("humanTurn", false) &&
               !g->getBoolean("rolling", true) && g->getInt("rollsLeft", 0) == g->getInt("initialRolls", -1) &&
               GameProcess::point(s, "roll");
    };
    int32_t turns = 0;
    int32_t rolls = 0;
    for (int32_t step = 0; step < 4 * picks; ++step) {
        const bool ready = game.waitFor(
            [&](const auto& s) { return (gameOf(s) && gameOf(s)->getBoolean("panel", false)) || canPick(s) || canRoll(s); }, 120);
        ASSERT_TRUE(ready) << "turn " << turns + 1 << " never came: " << game.line();
        const auto& now = *game.state();
        if (gameOf(now)->getBoolean("panel", false)) break;
        if (canRoll(now)) {
            ASSERT_TRUE(game.click(*GameProcess::point(now, "roll")));
            ++rolls;
            ASSERT_TRUE(game.waitFor([](const auto& s) {
                const auto* g = gameOf(s);
                return g != nullptr && (g->getBoolean("rolling", false) || g->getInt("rollsLeft", 0) < g->getInt("initialRolls", 0));
            }, 60)) << "the roll of turn " << turns + 1 << " did not start: " << game.line();
            continue;
        }
        // The values first: a picture brings newer states.
        const int32_t before = gameOf(now)->getInt("picksLeft", 0);
        const auto bubble = *GameProcess::point(now, "bubble");
        if (turns == 0) picture(game, "04-rolled");
        ASSERT_TRUE(game.click(bubble));
        ASSERT_TRUE(game.waitFor([before](const auto& s) { return gameOf(s) && gameOf(s)->getInt("picksLeft", 0) < before; }, 60))
            << "the pick of turn " << turns + 1 << " was not taken: " << game.line();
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
