// The X11 display is tried again briefly before the start gives up: a server that refuses the
// first connection (here: one that is not up yet) is reached by a later try. The display is the
// process's, opened once, so the start runs in a copy of this program of its own.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/glview/Egl.h"
#include "platform/glview/WindowSystem.h"
#include "support/ScreenRequirement.h"
#include "support/SelfProcess.h"
#include "support/shell/XvfbServer.h"

namespace platform::glview {
namespace {

// A display number no server has: its socket does not exist.
std::string absentDisplay() {
    for (int number = 4711;; ++number) {
        if (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) != 0) return ":" + std::to_string(number);
    }
}

// The copy: DISPLAY names no server; the server comes up during the first wait between tries.
TEST(WindowSystemRetryTest, DISABLED_AStartThatFindsTheServerOnASecondTry) {
    std::vector<std::chrono::milliseconds> waits;
    egl::setDisplayRetryWaitForTests([&waits](std::chrono::milliseconds wait) {
        if (waits.empty()) { ASSERT_TRUE(doz::support::XvfbServer::ensure()) << doz::support::XvfbServer::failure(); }
        waits.push_back(wait);
    });
    ASSERT_TRUE(WindowSystem::select()) << WindowSystem::failure();
    EXPECT_EQ(WindowSystem::failure(), "");
    EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(100)});
    doz::support::XvfbServer::stop();
}

// The copy: no server ever comes; the tries wait longer each time, then the start gives up.
TEST(WindowSystemRetryTest, DISABLED_AServerThatNeverComesFailsAfterTheLastTry) {
    std::vector<std::chrono::milliseconds> waits;
    egl::setDisplayRetryWaitForTests([&waits](std::chrono::milliseconds wait) { waits.push_back(wait); });
    ASSERT_FALSE(WindowSystem::select());
    EXPECT_EQ(WindowSystem::failure().rfind("EGL could not open the X11 :", 0), 0u) << WindowSystem::failure();
    using std::chrono::milliseconds;
    EXPECT_EQ(waits, (std::vector<milliseconds>{milliseconds(100), milliseconds(200), milliseconds(400), milliseconds(800)}));
}

int runCopy(const std::string& test) {
    const pid_t child = doz::support::spawnThisTestProgram(test, {"DISPLAY=" + absentDisplay()});
    if (child < 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(WindowSystemRetryTest, TheX11DisplayIsTriedAgainBrieflyBeforeTheStartGivesUp) {
    if (!doz::support::XvfbServer::ensure()) DOZ_SKIP_WITHOUT_SCREEN(doz::support::XvfbServer::failure());
    EXPECT_EQ(runCopy("WindowSystemRetryTest.DISABLED_AStartThatFindsTheServerOnASecondTry"), 0);
    EXPECT_EQ(runCopy("WindowSystemRetryTest.DISABLED_AServerThatNeverComesFailsAfterTheLastTry"), 0);
}

}  // namespace
}  // namespace platform::glview
