/*
 * Launches a whole application in a test shell and checks its life from launch to destruction.
 * Tests act as the system would, by pushing window events, calling the activation methods directly
 * or stepping the frame loop by hand, and then compare what the recording listener and the logger
 * gathered. Whatever is posted or requested takes effect in a later step, so most checks follow
 * one. Listeners are locals of the test while the application belongs to the fixture, so a
 * lifecycle listener is removed, or the application destroyed, before the test returns.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "doz/Doz.h"
#include "doz/LifecycleListener.h"
#include "doz/Net.h"
#include "doz/Preferences.h"
#include "doz/utils/Exceptions.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSGraphics.h"
#include "doz/backends/ios/IOSUIViewController.h"
#include "doz/backends/ios/IOSViewControllerListener.h"
#include "doz/graphics/GL20.h"
#include "doz/utils/Timer.h"
#include "platform/uikit/Application.h"
#include "support/shell/ShellTest.h"

#include <SDL2/SDL.h>

namespace doz::backends::ios {
namespace {

using support::ShellTest;
using Strings = std::vector<std::string>;

// Writes into a vector it does not own, which must outlive it. Given the application listener's
// own vector, it shows how the two kinds of callback interleave, which two separate records could
// not.
class Lifecycle : public LifecycleListener {
public:
    explicit Lifecycle(Strings& calls) : calls(calls) {}
    void pause() override { calls.push_back("lifecycle pause"); }
    void resume() override { calls.push_back("lifecycle resume"); }
    void dispose() override { calls.push_back("lifecycle dispose"); }
    Strings& calls;
};

class IOSApplicationTest : public ShellTest {};

TEST_F(IOSApplicationTest, LaunchBuildsTheServicesThenCreatesResizesAndRendersOnce) {
    launch();
    EXPECT_EQ(listener.calls, (Strings{"create", "resize 390x844", "render"}));
    EXPECT_EQ(Doz::app, &app());
    EXPECT_EQ(Doz::graphics, app().getGraphics());
    EXPECT_EQ(Doz::input, app().getInput());
    EXPECT_EQ(Doz::files, app().getFiles());
    EXPECT_EQ(Doz::audio, app().getAudio());
    EXPECT_EQ(Doz::net, app().getNet());
    EXPECT_EQ(Doz::gl, Doz::gl20);
    EXPECT_EQ(Doz::gl30, nullptr);
    // The first display consumed the first-frame flag; the second rendered frame 0.
    EXPECT_EQ(app().getGraphics()->getFrameId(), 0);
    const auto lines = logger->lines();
    // The expected text is built from the machine that runs the test, since the log names the real
    // system and gives the phone's version beside it.
    struct utsname names {};
    ASSERT_EQ(uname(&names), 0);
    const Strings expectedStart{"[debug] IOSApplication: System: " + std::string(names.sysname) + " " + names.release +
                                    " (" + names.machine + "), as a phone of system version 17.0",
                                "[debug] IOSApplication: Running in 64-bit mode",
                                "[debug] IOSApplication: Pixels per point: 1.0"};
    for (const std::string& line : logger->lines()) {
        EXPECT_EQ(line.find("iOS"), std::string::npos) << "a desktop says what it is: " << line;
    }
    // Stops here on a short log, because the next check forms begin() + 3, which must not pass the
    // end.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 3), expectedStart);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[debug] IOSApplication: created"), lines.end());
    EXPECT_EQ(lines.back(), "[debug] IOSApplication: resumed");
}

TEST_F(IOSApplicationTest, FramesDrawIntoTheWindow) {
    // Set before the launch because the launch itself renders a frame, and that frame is the one
    // the first pixel check reads.
    listener.onRender = [] {
        Doz::gl->glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        Doz::gl->glClear(graphics::GL20::GL_COLOR_BUFFER_BIT);
    };
    launch();
    EXPECT_EQ(windowPixel(10, 10), (std::array<uint8_t, 3>{255, 0, 0}));
    listener.onRender = [] {
        Doz::gl->glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        Doz::gl->glClear(graphics::GL20::GL_COLOR_BUFFER_BIT);
    };
    step();
    // A second colour at another place shows that the later frame reached the window; a leftover
    // of the first would still be red.
    EXPECT_EQ(windowPixel(300, 800), (std::array<uint8_t, 3>{0, 0, 255}));
}

TEST_F(IOSApplicationTest, TheRootViewControllerIsHandedOutWeaklyAndGoesWithTheApplication) {
    IOSApplication unlaunched(listener, {});
    EXPECT_TRUE(unlaunched.getWeakUIViewController().expired()) << "none before the launch";
    launch();
    const std::weak_ptr<IOSUIViewController> controller = app().getWeakUIViewController();
    ASSERT_NE(app().getUIViewController(), nullptr);
    EXPECT_EQ(controller.lock().get(), app().getUIViewController());
    // Run by hand to destroy the application while the weak reference is still in scope. The SetUp
    // at the end builds a new one, so the fixture's own TearDown has something to take down.
    TearDown();
    EXPECT_TRUE(controller.expired()) << "a weak reference keeps nothing alive";
    SetUp();
}

TEST_F(IOSApplicationTest, RunnablesRunAtTheNextUpdateInPostingOrder) {
    launch();
    Strings ran;
    app().postRunnable([&] {
        ran.push_back("A");
        // Posted while the runnables are being run, so it waits for the next update: the first
        // step gives A, B, C and the second adds nested. Both steps are also needed because the
        // lambdas refer to locals of this test.
        app().postRunnable([&] { ran.push_back("nested"); });
    });
    std::thread other([&] { app().postRunnable([&] { ran.push_back("B"); }); });
    // Joining before C is posted fixes the order; without it B and C would race for their place.
    other.join();
    app().postRunnable([&] { ran.push_back("C"); });
    step();
    EXPECT_EQ(ran, (Strings{"A", "B", "C"}));
    step();
    EXPECT_EQ(ran, (Strings{"A", "B", "C", "nested"}));
}

TEST_F(IOSApplicationTest, AFailingRunnableIsLoggedAndTheOthersStillRun) {
    launch();
    Strings ran;
    app().postRunnable([&] { ran.push_back("first"); });
    // Stands between two good runnables, so the test sees both that the earlier one is kept and
    // that the exception does not end the batch.
    app().postRunnable([] { throw std::runtime_error("broken"); });
    app().postRunnable([&] { ran.push_back("third"); });
    step();
    EXPECT_EQ(ran, (Strings{"first", "third"}));
    const auto lines = logger->lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               // rfind with position 0 matches at the start of the line only. The
                               // exception's own text must be in the same line, so the cause is
                               // not lost.
                               return line.rfind("[error] IOSApplication: A posted runnable failed", 0) == 0 &&
                                      line.find("broken") != std::string::npos;
                           }),
              lines.end());
}

TEST_F(IOSApplicationTest, ResignAndBecomeActiveReachTheListenerOncePerChange) {
    launch();
    // (The window showing itself says its pixels are to be drawn: a paused loop would draw once.)
    discardWindowSystemEvents();
    Strings& calls = listener.calls;
    Lifecycle lifecycle(calls);
    app().addLifecycleListener(&lifecycle);
    // The launch has already recorded its create, resize and render; they go so that the exact
    // comparisons below see what follows and nothing else.
    calls.clear();
    app().willResignActive();
    // The repeated call must add nothing: a change of state is reported, not each call. Lifecycle
    // listeners hear of a pause, and of a resume, before the application listener does.
    app().willResignActive();
    EXPECT_EQ(calls, (Strings{"lifecycle pause", "pause"}));
    step();
    EXPECT_EQ(listener.count("render"), 0) << "a paused application renders nothing";
    app().didBecomeActive();
    EXPECT_EQ(calls, (Strings{"lifecycle pause", "pause", "lifecycle resume", "resume"}));
    step();
    // The time spent paused must not appear as one huge delta in the first frame, which would make
    // time-based movement jump.
    EXPECT_EQ(app().getGraphics()->getDeltaTime(), 0.0f) << "the first frame after a resume";
    // The application outlives this local object and would be left with a dangling pointer.
    app().removeLifecycleListener(&lifecycle);
}

TEST_F(IOSApplicationTest, WindowFocusEventsPauseAndResume) {
    launch();
    listener.calls.clear();
    discardWindowSystemEvents();
    // The step that takes the focus loss pauses without rendering, while the step that takes the
    // focus gain resumes and renders at once. That is why a single render follows two steps.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    step();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    step();
    EXPECT_EQ(listener.calls, (Strings{"pause", "resume", "render"}));
}

TEST_F(IOSApplicationTest, TerminationPausesLifecycleListenersAndOnlyDestroyingTheApplicationTellsThemDispose) {
    launch();
    Strings& calls = listener.calls;
    Lifecycle lifecycle(calls);
    app().addLifecycleListener(&lifecycle);
    calls.clear();
    // Closing the window gives lifecycle listeners a pause and the application listener its
    // dispose. The lifecycle dispose comes later, with the destruction, so the listener must still
    // be alive at that point.
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    step();
    EXPECT_EQ(calls, (Strings{"lifecycle pause", "dispose"}));
    EXPECT_TRUE(uiApp().isTerminated());
    destroyApplication();
    EXPECT_EQ(calls, (Strings{"lifecycle pause", "dispose", "lifecycle dispose"}));
}

TEST_F(IOSApplicationTest, TheTimerThreadOfADestroyedApplicationNeverCallsIt) {
    // The order matters here: the hold has to be in place before the task is scheduled, and the
    // application has to be gone before the hold is lifted. Otherwise the thread could run while
    // there is still an application to call.
    launch();
    // A thread that starts only once its application is gone (sanitizers report any call into it).
    utils::Timer::holdThreadsForTests(true);
    utils::Timer timer;
    utils::Timer::LambdaTask due([] {});
    timer.scheduleTask(due, 0);
    destroyApplication();
    utils::Timer::holdThreadsForTests(false);
    // Waits for that thread to end.
    utils::Timer::resetForTests();
    EXPECT_TRUE(due.isScheduled()) << "the task was handed to the application that went";
}

TEST_F(IOSApplicationTest, LogLevelsFilterByThreshold) {
    launch();
    struct Case {
        int32_t level;
        Strings expected;
    };
    // A message passes when its own level, 1 for error, 2 for info and 3 for debug, is not above
    // the threshold. At level 2 the debug line is dropped and the other two stay; at 0 nothing is
    // written.
    for (const Case& c : {Case{0, {}}, Case{1, {"[error] t: e"}}, Case{2, {"[info] t: i", "[error] t: e"}},
                          Case{3, {"[debug] t: d", "[info] t: i", "[error] t: e"}}}) {
        logger->clear();
        app().setLogLevel(c.level);
        app().debug("t", "d");
        app().log("t", "i");
        app().error("t", "e");
        EXPECT_EQ(logger->lines(), c.expected) << "level " << c.level;
    }
}

TEST_F(IOSApplicationTest, RemovingALifecycleListenerGoesByIdentity) {
    launch();
    Strings calls;
    Lifecycle registered(calls);
    // Same type and same vector as the registered one, so nothing but its address tells them
    // apart. Removing it must leave the other in place, which the pause then shows.
    Lifecycle lookalike(calls);
    app().addLifecycleListener(&registered);
    app().removeLifecycleListener(&lookalike);
    app().willResignActive();
    EXPECT_EQ(calls, (Strings{"lifecycle pause"}));
    app().removeLifecycleListener(&registered);
}

TEST_F(IOSApplicationTest, ViewControllerListenerHearsTheAppearanceAndOnlyTheLastOneIsKept) {
    struct Appeared : IOSViewControllerListener {
        void viewDidAppear(bool) override { ++count; }
        int count = 0;
    } first, second;
    launch();
    app().addViewControllerListener(&first);
    // Despite the name of the method there is one place for a listener: the second call replaces
    // the first, which hears nothing from then on.
    app().addViewControllerListener(&second);
    app().getUIViewController()->viewDidAppear();
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(second.count, 1);
}

TEST_F(IOSApplicationTest, RequestedRenderingFromAnotherThreadWakesTheLoopOnTheRenderThread) {
    launch();
    IOSGraphics& graphics = *app().graphics;
    graphics.setContinuousRendering(false);
    // Gives the loop frames in which to notice that nothing asks for rendering and to pause
    // itself.
    step(3);
    ASSERT_TRUE(graphics.viewController->isPaused()) << "without requests the loop sleeps";
    // The launch and the steps above have rendered already, so the check below uses the difference
    // from here.
    const int32_t rendered = listener.count("render");
    // The request is merely noted on the other thread; the frame loop stays paused until the
    // render thread steps and sees it.
    std::thread other([&] { graphics.requestRendering(); });
    other.join();
    EXPECT_TRUE(graphics.viewController->isPaused()) << "the other thread must not touch the frame loop";
    // More steps than the two expected renders, so the test also sees the loop go back to sleep.
    step(4);
    // The request wakes the loop; the tick that sees it renders, and the next once more.
    EXPECT_EQ(listener.count("render") - rendered, 2);
    EXPECT_TRUE(graphics.viewController->isPaused());
}

TEST_F(IOSApplicationTest, ClipboardIsTheDesktops) {
    launch();
    utils::Clipboard& clipboard = app().getClipboard();
    // The text ends in a multi-byte UTF-8 character, so a conversion that loses bytes outside
    // ASCII would show.
    clipboard.setContents("dice \xe2\x9a\x80");
    EXPECT_TRUE(clipboard.hasContents());
    EXPECT_EQ(clipboard.getContents(), "dice \xe2\x9a\x80");
}

TEST_F(IOSApplicationTest, OneStorePerNameAndNamesStayInTheirFolder) {
    launch();
    Preferences& store = app().getPreferences("Brisora");
    // The addresses are compared: two stores for one name would hold separate values and overwrite
    // each other's file.
    EXPECT_EQ(&app().getPreferences("Brisora"), &store);
    EXPECT_TRUE(support::TempFolder::exists(home / ".local/share/doz_shell_tests/Library/Brisora.plist"))
        << "created at the first opening, in the application's data folder";
    EXPECT_FALSE(support::TempFolder::exists(home / "Library")) << "the user's home is left alone";
    // The name becomes part of the file's path, so an empty one, one with a separator and a bare
    // parent folder are refused. "../x", for instance, would land outside the Library folder.
    for (const char* name : {"", "../x", "a/b", ".."}) {
        EXPECT_THROW(app().getPreferences(name), utils::IllegalArgumentException) << name;
    }
}

// One line from the pipe, waiting for it: what the opener writes.
std::string pipeLine(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

TEST_F(IOSApplicationTest, OpenURIOpensOnlyHttpsAndMailLinksAsOneArgumentWithoutWaitingForTheOpener) {
    launch();
    const std::string bin = home / "bin";
    support::TempFolder::makeFolder(bin);
    // The opener tells its arguments, waits to be let go (as a browser it started would keep it),
    // then says it is done. Both pipes stay open here, so neither side blocks on opening them.
    const std::string record = home / "record";
    const std::string gate = home / "gate";
    ASSERT_EQ(mkfifo(record.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    const int recordFd = open(record.c_str(), O_RDWR);
    const int gateFd = open(gate.c_str(), O_RDWR);
    support::TempFolder::writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " + record +
                                                          "\necho > " + record + "\ntimeout 30 head -n 1 " + gate +
                                                          " > /dev/null\necho done > " + record + "\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string savedPath = path != nullptr ? path : "";
    setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    struct Case {
        const char* uri;
        bool opens;
    };
    std::string opened;
    for (const Case& c : {Case{"https://example.com/a?b=1;c", true}, Case{"mailto:someone@example.com", true},
                          Case{"http://example.com", false}, Case{"javascript:alert(1)", false},
                          Case{"file:///etc/passwd", false}, Case{"https://example.com/ $(touch x)", false},
                          Case{"https:///nohost", false}, Case{"--help", false}, Case{"", false}}) {
        EXPECT_EQ(app().getNet()->openURI(c.uri), c.opens) << c.uri;
        if (!c.opens) continue;
        opened += pipeLine(recordFd);
        pollfd more{recordFd, POLLIN, 0};
        // The opener is still held at the gate, so the pipe must be empty now. Data here would
        // mean that it ran to its end before openURI returned.
        EXPECT_EQ(poll(&more, 1, 0), 0) << c.uri << ": openURI waited for the opener to end";
        ASSERT_EQ(write(gateFd, "go\n", 3), 3);
        // Also empties the pipe, so the next link's record starts on a clean line.
        EXPECT_EQ(pipeLine(recordFd), "done");
    }
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(opened, "1|https://example.com/a?b=1;c|1|mailto:someone@example.com|");
    close(recordFd);
    close(gateFd);
}

TEST_F(IOSApplicationTest, ExitWritesThePreferencesBeforeEndingTheProcess) {
    // The exit runs in a forked copy of this process, which has none of the parent's threads: an
    // audio device closed there could wait forever on a lock its mixer thread held at the fork.
    // The preferences are what is checked, so this application has no audio.
    IOSApplicationConfiguration config;
    config.useAudio = false;
    launch(config);
    app().getPreferences("Brisora").putString("token", "kept");
    const std::string file = home / ".local/share/doz_shell_tests/Library/Brisora.plist";
    // The statement runs in the child process, so the application here lives on and the file is
    // how the child's work becomes visible to this process.
    EXPECT_EXIT(app().exit(), ::testing::ExitedWithCode(0), "");
    EXPECT_NE(support::TempFolder::readFile(file).find("kept"), std::string::npos);
}

}  // namespace
}  // namespace doz::backends::ios
