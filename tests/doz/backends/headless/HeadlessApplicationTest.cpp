/*
 * Checks the headless application's life cycle, from start through frames to dispose, mostly by
 * the order of calls it makes. Several recorders append to one shared Calls list, so a single
 * comparison covers the order between the listener, lifecycle listeners, input and posted tasks.
 * Some tests build a HeadlessApplication over a temporary folder and control its start themselves;
 * others use TestApplication, which is already started when they get it. Such tests clear the list
 * before the step under test, which drops the create and resize entries.
 */
#include "doz/backends/headless/HeadlessApplication.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "doz/ApplicationListener.h"
#include "doz/Doz.h"
#include "doz/InputAdapter.h"
#include "doz/LifecycleListener.h"
#include "doz/Preferences.h"
#include "doz/backends/headless/HeadlessInput.h"
#include "doz/utils/Clipboard.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace doz::backends::headless {
namespace {

using Calls = std::vector<std::string>;

// Holds the list by reference, so it must not outlive it; sharing one list with other recorders is
// what makes the overall order visible.
class RecordingListener : public ApplicationListener {
public:
    explicit RecordingListener(Calls& calls) : calls(calls) {}
    void create() override { calls.push_back("create"); }
    void resize(int32_t width, int32_t height) override {
        calls.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    void render() override { calls.push_back("render"); }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    void dispose() override { calls.push_back("dispose"); }

private:
    Calls& calls;
};

class RecordingLifecycleListener : public LifecycleListener {
public:
    // The name is put in front of each entry, which tells several listeners in one list apart.
    RecordingLifecycleListener(std::string name, Calls& calls) : name(std::move(name)), calls(calls) {}
    void pause() override { calls.push_back(name + ".pause"); }
    void resume() override { calls.push_back(name + ".resume"); }
    void dispose() override { calls.push_back(name + ".dispose"); }

private:
    std::string name;
    Calls& calls;
};

class KeyRecorder : public InputAdapter {
public:
    explicit KeyRecorder(Calls& calls) : calls(calls) {}
    bool keyDown(int32_t keycode) override {
        calls.push_back("keyDown " + std::to_string(keycode));
        // Reports the key as handled.
        return true;
    }

private:
    Calls& calls;
};

// A configuration whose files and preferences live in `folder`, with messages recorded.
HeadlessApplicationConfiguration configurationIn(const support::TempFolder& folder,
                                                 std::shared_ptr<ApplicationLogger> logger = nullptr) {
    HeadlessApplicationConfiguration configuration;
    configuration.localRoot = folder / "local";
    configuration.externalRoot = folder / "external";
    configuration.preferencesFolder = folder / "preferences";
    // Without a logger of the caller's own, messages are kept in memory instead of being printed.
    configuration.logger = logger != nullptr ? logger : std::make_shared<support::RecordingApplicationLogger>();
    return configuration;
}

TEST(HeadlessApplicationTest, LifecycleListenersHearPauseAndResumeBeforeTheListener) {
    support::TempFolder folder;
    Calls calls;
    RecordingListener listener(calls);
    RecordingLifecycleListener first("first", calls);
    RecordingLifecycleListener second("second", calls);
    RecordingLifecycleListener removed("removed", calls);
    HeadlessApplication app(listener, configurationIn(folder));
    app.addLifecycleListener(&first);
    app.addLifecycleListener(&removed);
    app.addLifecycleListener(&second);
    // Removed before start, so nothing named "removed" may appear in the list, while the other two
    // keep the order in which they were added.
    app.removeLifecycleListener(&removed);

    app.start();
    app.frame();
    app.pause();
    app.resume();
    app.dispose();
    // The second call must add nothing to the list.
    app.dispose();

    // Dispose pauses the lifecycle listeners first but does not call the listener's own pause. The
    // listener is then disposed of before the lifecycle listeners are.
    EXPECT_EQ(calls, (Calls{"create", "resize 640x480", "render", "first.pause", "second.pause", "pause",
                            "first.resume", "second.resume", "resume", "first.pause", "second.pause", "dispose",
                            "first.dispose", "second.dispose"}));
}

TEST(HeadlessApplicationTest, ALifecycleListenerRemovedDuringAPassIsSkipped) {
    support::TempFolder folder;
    Calls calls;
    RecordingListener listener(calls);
    HeadlessApplication app(listener, configurationIn(folder));
    RecordingLifecycleListener second("second", calls);
    class RemovingListener : public RecordingLifecycleListener {
    public:
        RemovingListener(Calls& calls, Application& app, LifecycleListener* other)
            : RecordingLifecycleListener("first", calls), app(app), other(other) {}
        // Changes the listener list while the application is walking through it, which that walk
        // has to withstand.
        void pause() override {
            RecordingLifecycleListener::pause();
            app.removeLifecycleListener(other);
        }

    private:
        Application& app;
        LifecycleListener* other;
    } first(calls, app, &second);
    app.addLifecycleListener(&first);
    app.addLifecycleListener(&second);
    app.start();
    calls.clear();

    app.pause();

    // "second" was still registered when the pass began, yet must not be called once it has been
    // removed.
    EXPECT_EQ(calls, (Calls{"first.pause", "pause"}));
    // Owners unregister before they go.
    app.removeLifecycleListener(&first);
}

TEST(HeadlessApplicationTest, ServicesAreInDozFromStartUntilDispose) {
    support::TempFolder folder;
    Calls calls;
    RecordingListener listener(calls);
    HeadlessApplication app(listener, configurationIn(folder));
    // Cleared after construction, so that whatever is found in Doz below was put there by start.
    Doz::resetForTests();

    app.start();
    EXPECT_EQ(Doz::app, &app);
    EXPECT_EQ(Doz::graphics, app.getGraphics());
    EXPECT_EQ(Doz::input, app.getInput());
    EXPECT_EQ(Doz::files, app.getFiles());
    EXPECT_EQ(Doz::net, app.getNet());
    // The comparisons above would also hold if both sides were null, so the services are checked
    // for existence too.
    EXPECT_NE(Doz::graphics, nullptr);
    EXPECT_NE(Doz::input, nullptr);
    EXPECT_NE(Doz::files, nullptr);
    EXPECT_NE(Doz::net, nullptr);

    app.dispose();
    EXPECT_EQ(Doz::app, nullptr);
    EXPECT_EQ(Doz::graphics, nullptr);
    EXPECT_EQ(Doz::input, nullptr);
    EXPECT_EQ(Doz::files, nullptr);
    EXPECT_EQ(Doz::net, nullptr);
}

TEST(HeadlessApplicationTest, AFrameRunsPostedTasksThenInputEventsThenRender) {
    Calls calls;
    RecordingListener listener(calls);
    support::TestApplication test(&listener);
    KeyRecorder keys(calls);
    test.app().getInput()->setInputProcessor(&keys);
    // The key is queued before the tasks on purpose: the expected order must come from the frame
    // and not from the order of these calls.
    test.app().getHeadlessInput().queueKeyDown(29);
    test.app().postRunnable([&calls] { calls.push_back("task 1"); });
    test.app().postRunnable([&calls] { calls.push_back("task 2"); });
    calls.clear();

    test.app().frame();

    EXPECT_EQ(calls, (Calls{"task 1", "task 2", "keyDown 29", "render"}));
}

TEST(HeadlessApplicationTest, ATaskPostedByATaskRunsInTheNextFrame) {
    Calls calls;
    RecordingListener listener(calls);
    support::TestApplication test(&listener);
    Application& app = test.app();
    app.postRunnable([&] {
        calls.push_back("outer");
        // Posted while the frame is already running its tasks. It has to wait for the next frame,
        // or a task that keeps reposting itself would never let the frame reach render.
        app.postRunnable([&] { calls.push_back("inner"); });
    });
    calls.clear();

    test.app().frame();
    EXPECT_EQ(calls, (Calls{"outer", "render"}));
    test.app().frame();
    EXPECT_EQ(calls, (Calls{"outer", "render", "inner", "render"}));
}

TEST(HeadlessApplicationTest, PostingFromOtherThreadsKeepsEachThreadsOrderAndRequestsAFrame) {
    support::TestApplication test;
    constexpr int THREADS = 4;
    constexpr int TASKS = 200;
    // One list per posting thread. The tasks fill them inside frame(), on the test's own thread,
    // so no lock is needed.
    std::vector<std::vector<int>> seen(THREADS);
    // Makes sure no request is pending, so that the one found after the posts must come from them.
    EXPECT_FALSE(test.app().getHeadlessGraphics().takeRenderingRequest());
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t) {
            threads.emplace_back([&test, &seen, t] {
                // The thread's number and the counter are captured by value, because the task runs
                // long after the loop has moved on.
                for (int i = 0; i < TASKS; ++i) test.app().postRunnable([&seen, t, i] { seen[t].push_back(i); });
            });
        }
        // All 4 x 200 tasks are queued before the single frame below, which has to run every one
        // of them.
        for (std::thread& thread : threads) thread.join();
    }
    EXPECT_TRUE(test.app().getHeadlessGraphics().takeRenderingRequest());

    test.app().frame();

    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(TASKS));
        // The order between threads is open, but each thread's own tasks must run as posted, from
        // 0 to 199.
        for (int i = 0; i < TASKS; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST(HeadlessApplicationTest, TasksAfterAFailingTaskRunFirstInTheNextFrame) {
    Calls calls;
    RecordingListener listener(calls);
    support::TestApplication test(&listener);
    test.app().postRunnable([&calls] { calls.push_back("a"); });
    test.app().postRunnable([] { throw std::runtime_error("task failed"); });
    test.app().postRunnable([&calls] { calls.push_back("b"); });
    calls.clear();

    // The exception leaves frame() after "a" has run, so this frame never renders.
    EXPECT_THROW(test.app().frame(), std::runtime_error);
    test.app().postRunnable([&calls] { calls.push_back("c"); });
    test.app().frame();

    // "b" was waiting behind the failed task and stays ahead of "c", which was posted later. The
    // failed task itself is not run again.
    EXPECT_EQ(calls, (Calls{"a", "b", "c", "render"}));
}

TEST(HeadlessApplicationTest, FramesAndLifecycleCallsNeedARunningApplication) {
    support::TempFolder folder;
    Calls calls;
    RecordingListener listener(calls);
    HeadlessApplication app(listener, configurationIn(folder));
    const auto expectNotRunning = [&app](const std::string& when) {
        // Each call is tried on its own, so one that wrongly succeeds does not hide the others.
        for (const auto& call : std::vector<std::function<void()>>{[&app] { app.frame(); }, [&app] { app.pause(); },
                                                                  [&app] { app.resume(); },
                                                                  [&app] { app.resize(1, 1); }}) {
            try {
                call();
                ADD_FAILURE() << "ran " << when;
            } catch (const utils::IllegalStateException& e) {
                EXPECT_EQ(std::string(e.what()), "The application is not running.");
            }
        }
    };
    expectNotRunning("before start");
    app.start();
    app.dispose();
    expectNotRunning("after dispose");
    try {
        // Starting is possible once only, even after dispose.
        app.start();
        ADD_FAILURE() << "started twice";
    } catch (const utils::IllegalStateException& e) {
        EXPECT_EQ(std::string(e.what()), "The application has already started.");
    }
    // None of the refused calls reached the listener, neither before start nor after dispose.
    EXPECT_EQ(calls, (Calls{"create", "resize 640x480", "dispose"}));
}

TEST(HeadlessApplicationTest, MessagesAreFilteredByTheLogLevel) {
    support::TestApplication test;
    Application& app = test.app();
    EXPECT_EQ(app.getLogLevel(), Application::LOG_DEBUG);
    const auto failure = std::make_exception_ptr(std::runtime_error("bad"));
    struct Case {
        int32_t level;
        Calls lines;
    };
    // Each level lets through itself and the more severe kinds: at LOG_INFO both info and error
    // lines pass and debug lines do not. The overload with an exception follows the same filter.
    for (const Case& c : std::vector<Case>{
             {Application::LOG_DEBUG,
              {"[info] T: i", "[info] T: i2\nstd::runtime_error: bad", "[error] T: e",
               "[error] T: e2\nstd::runtime_error: bad", "[debug] T: d", "[debug] T: d2\nstd::runtime_error: bad"}},
             {Application::LOG_INFO,
              {"[info] T: i", "[info] T: i2\nstd::runtime_error: bad", "[error] T: e",
               "[error] T: e2\nstd::runtime_error: bad"}},
             {Application::LOG_ERROR, {"[error] T: e", "[error] T: e2\nstd::runtime_error: bad"}},
             {Application::LOG_NONE, {}},
         }) {
        // The lines of the previous level must not count for this one.
        test.logger().clear();
        app.setLogLevel(c.level);
        app.log("T", "i");
        app.log("T", "i2", failure);
        app.error("T", "e");
        app.error("T", "e2", failure);
        app.debug("T", "d");
        app.debug("T", "d2", failure);
        EXPECT_EQ(test.logger().lines(), c.lines) << "level " << c.level;
    }
}

TEST(HeadlessApplicationTest, ApplicationLoggerCanBeReplacedButNotWithNull) {
    support::TestApplication test;
    auto other = std::make_shared<support::RecordingApplicationLogger>();
    test.app().setApplicationLogger(other);
    EXPECT_EQ(test.app().getApplicationLogger(), other);
    test.app().error("T", "m");
    EXPECT_EQ(other->lines(), (Calls{"[error] T: m"}));
    EXPECT_TRUE(test.logger().lines().empty());
    try {
        test.app().setApplicationLogger(nullptr);
        ADD_FAILURE() << "null logger accepted";
    } catch (const utils::NullPointerException& e) {
        EXPECT_EQ(std::string(e.what()), "applicationLogger cannot be null.");
    }
    // The refused null leaves the earlier logger in place.
    EXPECT_EQ(test.app().getApplicationLogger(), other);
}

TEST(HeadlessApplicationTest, ReportsTheConfiguredPlatformKindPhoneByDefault) {
    {
        support::TestApplication test;
        EXPECT_EQ(test.app().getType(), Application::ApplicationType::iOS);
    }
    HeadlessApplicationConfiguration configuration;
    configuration.type = Application::ApplicationType::HeadlessDesktop;
    support::TestApplication test(nullptr, configuration);
    EXPECT_EQ(Doz::app->getType(), Application::ApplicationType::HeadlessDesktop);
}

TEST(HeadlessApplicationTest, PreferencesAreOneStorePerValidName) {
    support::TestApplication test;
    Preferences& settings = test.app().getPreferences("settings");
    // The same name gives the same object, not merely equal content.
    EXPECT_EQ(&test.app().getPreferences("settings"), &settings);
    EXPECT_NE(&test.app().getPreferences("other"), &settings);
    // Names that could lead out of the preferences folder are refused, and so is any containing
    // "..", such as "x..y". The explicit length of 3 keeps the NUL and the "b" behind it in the
    // last name.
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "../escape", "a/b", "/etc/passwd", "x..y",
                                                             std::string("a\0b", 3)}) {
        try {
            test.app().getPreferences(name);
            ADD_FAILURE() << "accepted " << name;
        } catch (const utils::IllegalArgumentException& e) {
            // The message is C text: a NUL in the name ends it.
            EXPECT_EQ(std::string(e.what()), std::string(("Invalid preferences name: " + name).c_str()));
        }
    }
    // A refused name must leave nothing on disk either.
    EXPECT_FALSE(support::TempFolder::exists(test.folder() / "escape"));
}

TEST(HeadlessApplicationTest, ResizeKeepsTheBackBufferScale) {
    Calls calls;
    RecordingListener listener(calls);
    HeadlessApplicationConfiguration configuration;
    configuration.width = 375;
    configuration.height = 667;
    // The back buffer is three times the logical size: 3 x 375 = 1125 and 3 x 667 = 2001. After
    // the resize to 667 x 375 the same factor gives 2001 x 1125.
    configuration.backBufferWidth = 1125;
    configuration.backBufferHeight = 2001;
    support::TestApplication test(&listener, configuration);
    Graphics& graphics = *test.app().getGraphics();

    test.app().resize(667, 375);

    EXPECT_EQ(calls, (Calls{"create", "resize 375x667", "resize 667x375"}));
    EXPECT_EQ(graphics.getWidth(), 667);
    EXPECT_EQ(graphics.getHeight(), 375);
    EXPECT_EQ(graphics.getBackBufferWidth(), 2001);
    EXPECT_EQ(graphics.getBackBufferHeight(), 1125);
}

TEST(HeadlessApplicationTest, ClipboardKeepsItsText) {
    support::TestApplication test;
    utils::Clipboard& clipboard = test.app().getClipboard();
    EXPECT_FALSE(clipboard.hasContents());
    EXPECT_EQ(clipboard.getContents(), "");
    clipboard.setContents("copied");
    EXPECT_TRUE(clipboard.hasContents());
    // Asked for again through the application, to show that there is one clipboard and not a new
    // one per call.
    EXPECT_EQ(test.app().getClipboard().getContents(), "copied");
}

// Counts frames and asks to exit at the third.
class ExitingListener : public RecordingListener {
public:
    // Takes a reference to the pointer because the listener has to exist before the application it
    // will stop; the pointer is filled in once that has been built.
    ExitingListener(Calls& calls, Application*& app) : RecordingListener(calls), app(app) {}
    void render() override {
        RecordingListener::render();
        // The third render still completes, and no fourth one follows.
        if (++frames == 3) app->exit();
    }
    int frames = 0;

private:
    Application*& app;
};

TEST(HeadlessApplicationTest, RunRendersContinuouslyUntilExitThenDisposes) {
    support::TempFolder folder;
    Calls calls;
    Application* appPointer = nullptr;
    ExitingListener listener(calls, appPointer);
    HeadlessApplicationConfiguration configuration = configurationIn(folder);
    configuration.foregroundFPS = 0;
    HeadlessApplication app(listener, configuration);
    appPointer = &app;

    // No start() comes before this: run starts the application, loops until exit is requested and
    // disposes of it before returning.
    app.run();

    EXPECT_TRUE(app.isExitRequested());
    EXPECT_EQ(calls, (Calls{"create", "resize 640x480", "render", "render", "render", "dispose"}));
}

TEST(HeadlessApplicationTest, RunWithoutContinuousRenderingWaitsForPostedTasks) {
    support::TempFolder folder;
    Calls calls;
    RecordingListener listener(calls);
    HeadlessApplication app(listener, configurationIn(folder));
    RecordingLifecycleListener lifecycle("first", calls);
    app.addLifecycleListener(&lifecycle);
    app.getGraphics()->setContinuousRendering(false);
    // Started by hand here so that the next line can act before the loop begins; run accepts an
    // application that is already started.
    app.start();
    // Takes away any request left over from start, which would otherwise cause a frame, and an
    // extra "render", before the task arrives.
    app.getHeadlessGraphics().takeRenderingRequest();

    // The task may be posted before or after the loop begins to wait. The result is the same,
    // because posting also requests a frame.
    std::thread poster([&app, &calls] {
        app.postRunnable([&app, &calls] {
            calls.push_back("task");
            app.exit();
        });
    });
    app.run();
    poster.join();

    // Exit is requested inside the task, yet the frame that ran it still renders before the
    // application is disposed of.
    EXPECT_EQ(calls, (Calls{"create", "resize 640x480", "task", "render", "first.pause", "dispose", "first.dispose"}));
}

}  // namespace
}  // namespace doz::backends::headless
