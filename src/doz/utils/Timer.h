#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "doz/utils/Array.h"

namespace doz {
class Application;
}

namespace doz::utils {

/// Runs tasks after a delay, optionally repeating, on the render thread. One background thread
/// keeps the schedule of every timer and hands due tasks to the render thread through
/// Application::postRunnable, one runnable per batch. Time spent with the application paused
/// does not count.
///
/// Tasks are borrowed: a task cancels itself when destroyed, and a timer resets its tasks when
/// destroyed. Lock order: the global timer lock, then a timer, then a task, then the posted list.
/// The application's lifecycle-listener lock comes before them all (it tells pause, resume and
/// dispose under it), so the timer registers its thread with the application holding none.
class Timer {
public:
    /// A unit of work for a timer. Thread-safe to schedule and cancel from any thread; run() is
    /// called on the render thread.
    class Task {
    public:
        /// Captures Doz::app; an invalid-state error when there is none.
        Task();
        Task(const Task&) = delete;
        Task& operator=(const Task&) = delete;
        /// Cancels the task, so no timer or posted batch keeps it.
        virtual ~Task();

        /// The task's body, on the render thread. It must not raise.
        virtual void run() = 0;
        /// Unschedules the task, and takes it out of a batch that has not run it yet.
        virtual void cancel();
        /// Forgets the schedule: no due time, no timer.
        virtual void reset();
        virtual bool isScheduled();
        /// The next due time in milliseconds of the timer's clock.
        virtual int64_t getExecuteTimeMillis();

    private:
        friend class Timer;

        Application* const app;
        std::mutex lock;
        int64_t executeTimeMillis = 0;
        int64_t intervalMillis = 0;
        int32_t repeatCount = 0;
        /// Read without a lock by isScheduled and cancel.
        std::atomic<Timer*> timer{nullptr};
    };

    /// A task whose body is a function.
    class LambdaTask : public Task {
    public:
        explicit LambdaTask(std::function<void()> body) : body(std::move(body)) {}
        void run() override { body(); }

    private:
        std::function<void()> body;
    };

    class TimerThread;

    /// The default timer's operations; each returns the task.
    static Task& post(Task& task);
    static Task& schedule(Task& task, float delaySeconds);
    static Task& schedule(Task& task, float delaySeconds, float intervalSeconds);
    static Task& schedule(Task& task, float delaySeconds, float intervalSeconds, int32_t repeatCount);
    /// The default timer of the current timer thread.
    static Timer& instance();

    /// Creates a started timer.
    Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    /// Stops the timer and resets its tasks.
    virtual ~Timer();

    virtual Task& postTask(Task& task);
    virtual Task& scheduleTask(Task& task, float delaySeconds);
    virtual Task& scheduleTask(Task& task, float delaySeconds, float intervalSeconds);
    /// repeatCount 0 runs once, a negative count repeats without end, n > 0 runs n more times.
    /// A task that is still scheduled is an invalid-argument error.
    virtual Task& scheduleTask(Task& task, float delaySeconds, float intervalSeconds, int32_t repeatCount);
    /// Takes the timer off the timer thread; its tasks wait.
    virtual void stop();
    /// Puts the timer back, shifting its tasks by the time it was stopped.
    virtual void start();
    /// Resets every task of this timer and takes them out of the posted batches.
    virtual void clear();
    virtual bool isEmpty();
    /// Adds the milliseconds to every task's due time.
    virtual void delay(int64_t delayMillis);

    /// Disposes the timer thread, waits for it to end, and forgets every thread and default timer.
    static void resetForTests();
    /// Wakes the timer thread, for tests that move a test clock.
    static void wakeForTests();
    /// While held, a timer thread that starts waits before its first step, as a thread the
    /// system starts late does; resetForTests lets it go too.
    static void holdThreadsForTests(bool held);
    /// Runs `step` once, on the thread that makes the next timer thread, after it has released
    /// the timer lock and before it registers the new thread with its application: where
    /// another thread may replace or end the new one. resetForTests forgets a step not run.
    static void beforeRegisteringForTests(std::function<void()> step);

protected:
    /// Posts every due task and returns how long the thread may sleep, at most waitMillis.
    virtual int64_t update(TimerThread& thread, int64_t timeMillis, int64_t waitMillis);

private:
    struct Unstarted {};
    explicit Timer(Unstarted) {}
    /// Under the global timer lock.
    void startOn(TimerThread& thread);

    Array<Task*> tasks{false, 8};
    int64_t stopTimeMillis = 0;
    std::mutex lock;
};

}  // namespace doz::utils
