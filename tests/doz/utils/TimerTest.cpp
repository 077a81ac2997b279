/*
 * Drives Timer and its tasks with a fake clock, so due times can be compared to the millisecond
 * while real timer threads do the waiting. A test moves fakeNanos and wakes the threads with
 * advance; a timer thread then hands due tasks to the application, and they run on the test's own
 * thread when it calls frame. Because the handover happens on another thread, tests poll through
 * frameUntil or postedWithoutFrames instead of expecting a result at once. SetUp installs the
 * clock, and TearDown ends the threads before it takes the clock away.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "doz/Doz.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/Timer.h"
#include "support/TestApplication.h"

namespace doz::utils {
namespace timer_test {

// Atomic because the test thread moves it while timer threads may be reading the time.
std::atomic<int64_t> fakeNanos{0};
int64_t fakeClock() { return fakeNanos.load(); }

/// A timer whose first update fails.
class FailingTimer : public Timer {
protected:
    int64_t update(TimerThread& thread, int64_t timeMillis, int64_t waitMillis) override {
        // exchange returns the old value, so the first call throws and later ones go on to the
        // real update.
        if (!failed.exchange(true)) throw std::runtime_error("update broke");
        return Timer::update(thread, timeMillis, waitMillis);
    }

private:
    std::atomic<bool> failed{false};
};

/// Counts its runs and remembers what it saw while running.
class CountingTask : public Timer::Task {
public:
    std::function<void()> body;
    int32_t runs = 0;
    // Starts as true, so a false seen by a test must have been written by run.
    bool scheduledWhileRunning = true;
    std::thread::id runThread;

    void run() override {
        runs++;
        scheduledWhileRunning = isScheduled();
        runThread = std::this_thread::get_id();
        // Comes last, so the body sees the count with this run included; it may be left empty.
        if (body) body();
    }
};

class TimerTest : public ::testing::Test {
protected:
    static constexpr int64_t startMillis = 1000000;

    void SetUp() override {
        fakeNanos = startMillis * TimeUtils::nanosPerMilli;
        TimeUtils::setNanoTimeForTests(&fakeClock);
    }

    void TearDown() override {
        // Ends the timer threads while the fake clock is still in place; the other way round they
        // could see the time jump to the real clock.
        Timer::resetForTests();
        TimeUtils::setNanoTimeForTests(nullptr);
    }

    static int64_t nowMillis() { return fakeNanos.load() / TimeUtils::nanosPerMilli; }

    static void advance(int64_t millis) {
        fakeNanos += millis * TimeUtils::nanosPerMilli;
        // A waiting thread does not notice that the fake time moved, so it is woken to look again.
        Timer::wakeForTests();
    }

    /// Runs frames until the condition holds; false after a generous bound.
    bool frameUntil(const std::function<bool()>& condition) {
        for (int32_t i = 0; i < 10000; i++) {
            application.app().frame();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    /// Waits, without running frames, until the timer thread has handed the task over.
    static bool postedWithoutFrames(Timer::Task& task) {
        // A task without repeats stops being scheduled when it is handed over, before it runs. A
        // repeating one stays scheduled, so this wait does not suit it.
        for (int32_t i = 0; i < 10000 && task.isScheduled(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !task.isScheduled();
    }

    /// Makes sure the timer thread runs and follows the application's lifecycle.
    void startTimerThread() {
        CountingTask probe;
        Timer::post(probe);
        ASSERT_TRUE(frameUntil([&] { return probe.runs == 1; }));
    }

    // Built before SetUp and destroyed after TearDown, so the timer threads end while the
    // application still exists.
    support::TestApplication application;
};

TEST_F(TimerTest, DelayedTaskRunsOnceOnTheRenderThread) {
    CountingTask task;
    EXPECT_EQ(&Timer::schedule(task, 0.5f), &task);
    EXPECT_TRUE(task.isScheduled());
    EXPECT_EQ(task.getExecuteTimeMillis(), startMillis + 500);

    // One millisecond short of the due time: a frame must not run the task yet.
    advance(499);
    application.app().frame();
    EXPECT_TRUE(task.isScheduled());

    advance(1);
    ASSERT_TRUE(frameUntil([&] { return task.runs == 1; }));
    EXPECT_FALSE(task.scheduledWhileRunning);
    EXPECT_FALSE(task.isScheduled());
    EXPECT_EQ(task.runThread, std::this_thread::get_id());
    EXPECT_TRUE(Timer::instance().isEmpty());
}

TEST_F(TimerTest, RepeatCountRunsThatManyMoreTimes) {
    CountingTask task;
    // Delay 0, interval 0, repeat count 2: one first run plus two repeats makes three.
    Timer::instance().scheduleTask(task, 0, 0, 2);
    ASSERT_TRUE(frameUntil([&] { return task.runs == 3; }));
    EXPECT_FALSE(task.isScheduled());
    EXPECT_TRUE(Timer::instance().isEmpty());
    application.app().frame();
    EXPECT_EQ(task.runs, 3);
}

TEST_F(TimerTest, RepeatIsTimedFromTheUpdateWithoutCatchingUp) {
    CountingTask task;
    Timer::schedule(task, 1, 0.1f);
    // The task was due at 1000 ms but is updated at 1500, so the next due time is 1500 + 100 =
    // 1600 after the start, not 1100.
    advance(1500);
    ASSERT_TRUE(frameUntil([&] { return task.runs == 1; }));
    EXPECT_TRUE(task.isScheduled());
    EXPECT_EQ(task.getExecuteTimeMillis(), startMillis + 1600);
    task.cancel();
    EXPECT_FALSE(task.isScheduled());
    EXPECT_EQ(task.getExecuteTimeMillis(), 0);
}

TEST_F(TimerTest, SchedulingTwiceIsRefused) {
    CountingTask task;
    Timer::schedule(task, 2);
    try {
        Timer::schedule(task, 5);
        ADD_FAILURE();
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "The same task may not be scheduled twice.");
    }
    // The refused call must leave the first due time alone.
    EXPECT_EQ(task.getExecuteTimeMillis(), startMillis + 2000);
    task.cancel();
    Timer::schedule(task, 5);
    EXPECT_EQ(task.getExecuteTimeMillis(), startMillis + 5000);
}

TEST_F(TimerTest, TaskNeedsAnApplication) {
    Application* const app = Doz::app;
    Doz::app = nullptr;
    try {
        Timer::LambdaTask task([] {});
        ADD_FAILURE();
    } catch (const IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "Doz.app not available.");
    }
    Doz::app = app;
}

TEST_F(TimerTest, DelayConversionSaturates) {
    CountingTask huge, nan;
    // 1e30 seconds exceeds 64-bit milliseconds, so the delay becomes INT64_MAX, and adding the
    // start of 1000000 gives -9223372036853775809. The expected sum is done unsigned because
    // signed overflow is undefined. NaN counts as no delay.
    Timer::schedule(huge, 1e30f);
    Timer::schedule(nan, std::numeric_limits<float>::quiet_NaN());
    // The saturated product wraps when added to now.
    EXPECT_EQ(huge.getExecuteTimeMillis(), static_cast<int64_t>(static_cast<uint64_t>(startMillis) +
                                                                 static_cast<uint64_t>(INT64_MAX)));
    EXPECT_EQ(nan.getExecuteTimeMillis(), startMillis);
}

TEST_F(TimerTest, TaskScheduledWhilePausedCountsFromTheResume) {
    startTimerThread();
    const int64_t pausedAt = nowMillis();
    application.app().pause();
    advance(1000);
    CountingTask task;
    Timer::schedule(task, 2);
    // Time stands still for a paused timer: now is 1001000, yet the due time is 1000000 + 2000.
    EXPECT_EQ(task.getExecuteTimeMillis(), pausedAt + 2000);
    advance(5000);
    application.app().frame();
    EXPECT_TRUE(task.isScheduled());
    const int64_t resumedAt = nowMillis();
    application.app().resume();
    // The pause lasted 1000 + 5000 ms, so 1002000 moves to 1008000, two seconds after the resume
    // at 1006000.
    EXPECT_EQ(task.getExecuteTimeMillis(), resumedAt + 2000);
    advance(2000);
    ASSERT_TRUE(frameUntil([&] { return task.runs == 1; }));
}

TEST_F(TimerTest, PauseShiftsEveryDueTime) {
    startTimerThread();
    CountingTask first, second;
    Timer::schedule(first, 5);
    Timer::schedule(second, 30, 1);
    application.app().pause();
    advance(10000);
    application.app().resume();
    // Both due times move by the 10000 ms pause: 5000 becomes 15000 and 30000 becomes 40000. The
    // second task's interval plays no part.
    EXPECT_EQ(first.getExecuteTimeMillis(), startMillis + 15000);
    EXPECT_EQ(second.getExecuteTimeMillis(), startMillis + 40000);
    // A second resume without a pause changes nothing.
    application.app().resume();
    EXPECT_EQ(first.getExecuteTimeMillis(), startMillis + 15000);
}

TEST_F(TimerTest, AThreadThatStartsLateStillFollowsThePause) {
    Timer::holdThreadsForTests(true);
    CountingTask task;
    // Makes the thread, which has not taken a step yet when the application pauses.
    Timer::schedule(task, 2);
    application.app().pause();
    advance(5000);
    application.app().resume();
    // 2000 of delay plus 5000 of pause, although the held thread had done nothing when the pause
    // came.
    EXPECT_EQ(task.getExecuteTimeMillis(), startMillis + 7000);
    Timer::holdThreadsForTests(false);
    advance(2000);
    ASSERT_TRUE(frameUntil([&] { return task.runs == 1; }));
}

TEST_F(TimerTest, AThreadThatStartsAfterItsApplicationWentNeverCallsIt) {
    // Another application, with a thread of its own that starts only once that application is
    // gone (sanitizers report any call into it).
    support::TestApplication gone;
    Timer::holdThreadsForTests(true);
    Timer timer;
    CountingTask due;
    // Due at once, so the thread would hand it over at its first step if it still took one.
    timer.scheduleTask(due, 0);
    gone.destroyApplication();
    Timer::holdThreadsForTests(false);
    // Waits for that thread to end.
    Timer::resetForTests();
    EXPECT_TRUE(due.isScheduled()) << "the task was handed to the application that went";
    EXPECT_EQ(due.runs, 0);

    // The application that stays gets a thread of its own.
    CountingTask next;
    Timer::post(next);
    ASSERT_TRUE(frameUntil([&] { return next.runs == 1; }));
}

TEST_F(TimerTest, AThreadResetWhileItsApplicationLivesNoLongerFollowsIt) {
    startTimerThread();
    // The thread ends; its application goes on, and its pause must not reach the ended thread.
    Timer::resetForTests();
    application.app().pause();
    advance(5000);
    application.app().resume();
    CountingTask task;
    Timer::schedule(task, 1);
    // The pause lies wholly before the scheduling and belonged to a thread that ended, so it must
    // not shift this due time.
    EXPECT_EQ(task.getExecuteTimeMillis(), nowMillis() + 1000);
    advance(1000);
    ASSERT_TRUE(frameUntil([&] { return task.runs == 1; }));
}

TEST_F(TimerTest, AThreadEndedBeforeItIsRegisteredIsNeverRegistered) {
    // Clears away any running thread, so that the new Timer has to make one and passes through the
    // hook below.
    Timer::resetForTests();
    // Another thread ends the new thread while its maker is between the lock and the registering.
    Timer::beforeRegisteringForTests([] { Timer::resetForTests(); });
    Timer timer;
    // A registered thread would be told this after it is gone (sanitizers report the call).
    application.app().pause();
    application.app().resume();

    // The hook's reset took the thread away; starting again gets the timer a new one that is
    // registered.
    timer.start();
    CountingTask task;
    timer.scheduleTask(task, 2);
    application.app().pause();
    advance(5000);
    application.app().resume();
    EXPECT_EQ(task.getExecuteTimeMillis(), startMillis + 7000) << "the timer's next thread follows the pause";
}

TEST_F(TimerTest, ATimerFirstUsedWithoutAnApplicationStillRuns) {
    Timer::resetForTests();
    Application* const app = Doz::app;
    Doz::app = nullptr;
    Timer timer;
    // Restored before the task is made, since a task needs an application.
    Doz::app = app;
    CountingTask task;
    timer.scheduleTask(task, 0);
    ASSERT_TRUE(frameUntil([&] { return task.runs == 1; }));
}

TEST_F(TimerTest, StopThenStartShiftsByTheStoppedTime) {
    Timer timer;
    CountingTask task;
    timer.scheduleTask(task, 5);
    timer.stop();
    advance(3000);
    timer.start();
    // Stopped for 3000 ms, so the due time goes from 5000 to 8000 after the start.
    EXPECT_EQ(task.getExecuteTimeMillis(), startMillis + 8000);
    // Starting a running timer shifts nothing.
    advance(1000);
    timer.start();
    EXPECT_EQ(task.getExecuteTimeMillis(), startMillis + 8000);
}

TEST_F(TimerTest, CancellingAPostedTaskKeepsItFromRunning) {
    CountingTask task;
    Timer::schedule(task, 0.1f);
    advance(100);
    // The task is now posted but not run, as no frame has come: the gap in which cancelling must
    // still work.
    ASSERT_TRUE(postedWithoutFrames(task));
    task.cancel();
    application.app().frame();
    application.app().frame();
    EXPECT_EQ(task.runs, 0);
}

TEST_F(TimerTest, TaskCancelledByAnEarlierTaskOfTheBatchDoesNotRun) {
    CountingTask first, second;
    first.body = [&] { second.cancel(); };
    Timer::schedule(first, 0.1f);
    Timer::schedule(second, 0.1f);
    advance(100);
    // Both must be posted before the one frame, or the second would come in a later batch and the
    // cancel would prove nothing.
    ASSERT_TRUE(postedWithoutFrames(first));
    ASSERT_TRUE(postedWithoutFrames(second));
    application.app().frame();
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 0);
}

TEST_F(TimerTest, TaskDestroyedByAnEarlierTaskOfTheBatchIsDropped) {
    CountingTask first;
    auto second = std::make_unique<CountingTask>();
    // Destroys a task that the batch being run still lists; it has to be taken out, or the batch
    // would reach freed memory.
    first.body = [&] { second.reset(); };
    Timer::schedule(first, 0.1f);
    Timer::schedule(*second, 0.1f);
    advance(100);
    ASSERT_TRUE(postedWithoutFrames(first));
    ASSERT_TRUE(postedWithoutFrames(*second));
    application.app().frame();
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second, nullptr);
}

TEST_F(TimerTest, DestroyedTaskLeavesItsTimer) {
    Timer timer;
    {
        CountingTask task;
        timer.scheduleTask(task, 1);
        EXPECT_FALSE(timer.isEmpty());
    }
    EXPECT_TRUE(timer.isEmpty());
}

TEST_F(TimerTest, DestroyedTimerResetsItsTasks) {
    CountingTask task;
    {
        Timer timer;
        timer.scheduleTask(task, 1);
    }
    EXPECT_FALSE(task.isScheduled());
    EXPECT_EQ(task.getExecuteTimeMillis(), 0);
    Timer::schedule(task, 1);
    EXPECT_TRUE(task.isScheduled());
}

TEST_F(TimerTest, ClearResetsTasksAndDropsPostedOnes) {
    Timer timer;
    CountingTask repeating, later;
    timer.scheduleTask(repeating, 0.1f, 10);
    timer.scheduleTask(later, 60);
    // isScheduled stays true for the repeating task, so the loop below watches the due time
    // instead: the update at 100 plus the interval of 10000 gives 10100.
    advance(100);
    // Handed over once the update moved its due time on by the interval.
    for (int32_t i = 0; i < 10000 && repeating.getExecuteTimeMillis() != startMillis + 10100; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(repeating.getExecuteTimeMillis(), startMillis + 10100);
    timer.clear();
    EXPECT_TRUE(timer.isEmpty());
    for (CountingTask* task : {&repeating, &later}) {
        EXPECT_FALSE(task->isScheduled());
        EXPECT_EQ(task->getExecuteTimeMillis(), 0);
    }
    application.app().frame();
    application.app().frame();
    // The run was posted before clear, so clear has to drop it as well as the waiting tasks.
    EXPECT_EQ(repeating.runs, 0);
}

TEST_F(TimerTest, TaskBodyMayRescheduleItself) {
    CountingTask task;
    task.body = [&] {
        // Possible because a task without repeats is unscheduled before it runs. runs is 1 in the
        // first call and 2 in the second, which ends the chain.
        if (task.runs < 2) Timer::schedule(task, 0.1f);
    };
    Timer::schedule(task, 0);
    ASSERT_TRUE(frameUntil([&] { return task.runs == 1; }));
    EXPECT_TRUE(task.isScheduled());
    advance(100);
    ASSERT_TRUE(frameUntil([&] { return task.runs == 2; }));
    EXPECT_FALSE(task.isScheduled());
}

TEST_F(TimerTest, DelayAddsToEveryTask) {
    Timer timer;
    CountingTask a, b;
    timer.scheduleTask(a, 1);
    timer.scheduleTask(b, 2);
    // Takes milliseconds, whereas scheduleTask takes seconds.
    timer.delay(250);
    EXPECT_EQ(a.getExecuteTimeMillis(), startMillis + 1250);
    EXPECT_EQ(b.getExecuteTimeMillis(), startMillis + 2250);
}

TEST_F(TimerTest, FailingTimerIsLoggedAndTheOthersGoOn) {
    FailingTimer failing;
    CountingTask task;
    Timer::schedule(task, 0);
    ASSERT_TRUE(frameUntil([&] { return task.runs == 1; }));
    bool logged = false;
    for (const std::string& line : application.logger().lines()) {
        // Compares just the first line, since a log entry may go on after it; without a line
        // break, substr keeps the whole text.
        logged |= line.substr(0, line.find('\n')) == "[error] Timer: Task failed: doz::utils::timer_test::FailingTimer";
    }
    EXPECT_TRUE(logged);
}

TEST_F(TimerTest, ThreadIsNamedTimer) {
    startTimerThread();
    bool found = false;
    if (DIR* tasks = opendir("/proc/self/task")) {
        // Linux lists the process's threads here by id, and comm holds a thread's name. The entry
        // for the folder itself leads to no comm file, so getline fails and it is passed over.
        while (dirent* entry = readdir(tasks)) {
            std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
            std::string name;
            if (std::getline(comm, name) && name == "Timer") found = true;
        }
        closedir(tasks);
    }
    EXPECT_TRUE(found);
}

TEST_F(TimerTest, LambdaTaskRunsItsFunction) {
    int32_t calls = 0;
    Timer::LambdaTask task([&] { calls++; });
    Timer::post(task);
    ASSERT_TRUE(frameUntil([&] { return calls == 1; }));
}

}  // namespace timer_test
}  // namespace doz::utils
