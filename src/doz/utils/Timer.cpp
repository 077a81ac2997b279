#include "doz/utils/Timer.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include <cxxabi.h>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/LifecycleListener.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

constexpr int64_t maxWaitMillis = 5000;

int64_t nowMillis() { return TimeUtils::nanoTime() / TimeUtils::nanosPerMilli; }

int64_t secondsToMillis(float seconds) { return f2l(seconds * 1000.0f); }

std::string className(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

/// The one background thread that keeps the schedule. It follows the application's pause and
/// resume, and ends when it is no longer the current thread, the application changes, or the
/// application goes away.
///
/// The worker never registers or unregisters itself: the application may be gone by the time it
/// runs. The thread that makes it registers it once the timer lock is released (the application
/// tells its listeners under its own lock, and they take the timer lock), and resetForTests
/// unregisters it while the application lives. An application that goes away tells it dispose()
/// and forgets it. The worker's other calls into the application (handing over due tasks,
/// logging a failed timer) happen under the timer lock while the thread is current; dispose()
/// takes that lock and ends the thread's turn as current, so none comes after it.
class Timer::TimerThread : public LifecycleListener {
public:
    TimerThread() : app(Doz::app), files(Doz::files) {}
    ~TimerThread() override {
        if (worker.joinable()) worker.join();
    }

    /// Registers a thread just made with its application, unless it was ended meanwhile. The
    /// caller holds no timer lock.
    static void attach(const std::shared_ptr<TimerThread>& made);
    /// Takes the thread off its application's listeners when it is on them. The caller holds
    /// no timer lock, and the application has not gone (it would have told dispose()).
    void detach();
    void run();
    /// On the render thread: runs the batch of due tasks.
    void runPostedTasks();
    void addPostedTask(Task& task);
    /// Takes every entry of the task out of the posted list and out of a batch being run.
    void removePostedTask(Task& task);
    void pause() override;
    void resume() override;
    void dispose() override;
    /// Under the global timer lock: stops the thread and takes it off as the current one.
    void disposeLocked();

    Application* const app;
    Files* const files;
    std::unique_ptr<Timer> instance;
    /// The started timers; guarded by the global timer lock.
    Array<Timer*> instances{1};
    std::mutex postedLock;
    /// Due tasks not yet handed to a batch; guarded by postedLock.
    Array<Task*> postedTasks{2};
    /// The batch the render thread runs; guarded by postedLock, so a cancelled task is taken
    /// out before its turn.
    Array<Task*> runTasks{2};
    /// Guarded by the global timer lock; 0 when not paused.
    int64_t pauseTimeMillis = 0;
    /// Whether the application lists this thread among its listeners; guarded by the global
    /// timer lock.
    bool registered = false;
    std::weak_ptr<TimerThread> self;
    std::thread worker;
};

namespace {

struct TimerState {
    std::mutex threadLock;
    /// The timer thread waits here, on threadLock.
    std::condition_variable wake;
    std::shared_ptr<Timer::TimerThread> thread;
    /// Threads that were replaced or disposed, kept until they are joined.
    std::vector<std::shared_ptr<Timer::TimerThread>> retired;
    /// New threads wait at their start while this is set; guarded by threadLock.
    bool holdThreads = false;
    /// Run once before the next new thread is registered; guarded by threadLock.
    std::function<void()> beforeRegistering;
};

struct JoinAtExit {
    ~JoinAtExit() { Timer::resetForTests(); }
};

TimerState& state() {
    // Never destroyed: tasks and timers destroyed late in the process still reach it.
    static TimerState* const timerState = new TimerState();
    static JoinAtExit joinAtExit;
    return *timerState;
}

/// Under threadLock: the current thread, replacing it when the application changed. A thread
/// made here is also left in `made`, for TimerThread::attach once the lock is released.
Timer::TimerThread& currentThreadLocked(TimerState& st, std::shared_ptr<Timer::TimerThread>& made) {
    if (st.thread == nullptr || st.thread->files != Doz::files) {
        if (st.thread != nullptr) st.thread->disposeLocked();
        auto created = std::make_shared<Timer::TimerThread>();
        created->self = created;
        st.thread = created;
        created->worker = std::thread([thread = created.get()] { thread->run(); });
        made = std::move(created);
    }
    return *st.thread;
}

/// Under threadLock.
void removeFromPostedTasks(TimerState& st, Timer::Task& task) {
    if (st.thread != nullptr) st.thread->removePostedTask(task);
    for (const auto& thread : st.retired) thread->removePostedTask(task);
}

}  // namespace

void Timer::TimerThread::attach(const std::shared_ptr<TimerThread>& made) {
    if (made == nullptr || made->app == nullptr) return;
    TimerState& st = state();
    std::function<void()> beforeRegistering;
    {
        const std::lock_guard threadLock(st.threadLock);
        beforeRegistering = std::exchange(st.beforeRegistering, nullptr);
    }
    if (beforeRegistering) beforeRegistering();
    {
        const std::lock_guard threadLock(st.threadLock);
        // Replaced or ended since it was made: its application must never know it.
        if (st.thread != made || made->registered) return;
        made->registered = true;
    }
    made->app->addLifecycleListener(made.get());
}

void Timer::TimerThread::detach() {
    {
        const std::lock_guard threadLock(state().threadLock);
        if (!registered) return;
        registered = false;
    }
    app->removeLifecycleListener(this);
}

void Timer::TimerThread::run() {
    pthread_setname_np(pthread_self(), "Timer");
    TimerState& st = state();
    {
        std::unique_lock threadLock(st.threadLock);
        st.wake.wait(threadLock, [&] { return !st.holdThreads; });
        const auto isCurrent = [&] { return st.thread.get() == this && files == Doz::files; };
        while (isCurrent()) {
            int64_t waitMillis = maxWaitMillis;
            if (pauseTimeMillis == 0) {
                const int64_t now = nowMillis();
                for (int32_t i = 0; i < instances.size; i++) {
                    Timer* timer = instances.items[static_cast<size_t>(i)];
                    // One failing timer must not stop the others.
                    try {
                        waitMillis = timer->update(*this, now, waitMillis);
                    } catch (...) {
                        if (app != nullptr) {
                            app->error("Timer", "Task failed: " + className(typeid(*timer)), std::current_exception());
                        }
                    }
                }
            }
            if (!isCurrent()) break;
            // At least 1 ms, so a repeating task with no interval cannot spin the thread.
            st.wake.wait_for(threadLock, std::chrono::milliseconds(std::max<int64_t>(waitMillis, 1)));
        }
        disposeLocked();
    }
}

void Timer::TimerThread::runPostedTasks() {
    {
        const std::lock_guard posted(postedLock);
        runTasks.addAll(postedTasks);
        postedTasks.clear();
    }
    struct ClearBatch {
        TimerThread& thread;
        ~ClearBatch() {
            const std::lock_guard posted(thread.postedLock);
            thread.runTasks.clear();
        }
    } clearBatch{*this};
    for (int32_t i = 0;; i++) {
        Task* task = nullptr;
        {
            const std::lock_guard posted(postedLock);
            if (i >= runTasks.size) break;
            task = runTasks.items[static_cast<size_t>(i)];
        }
        if (task != nullptr) task->run();
    }
}

void Timer::TimerThread::addPostedTask(Task& task) {
    const std::lock_guard posted(postedLock);
    if (postedTasks.size == 0) {
        task.app->postRunnable([weak = self] {
            if (const std::shared_ptr<TimerThread> thread = weak.lock()) thread->runPostedTasks();
        });
    }
    postedTasks.add(&task);
}

void Timer::TimerThread::removePostedTask(Task& task) {
    const std::lock_guard posted(postedLock);
    for (int32_t i = postedTasks.size - 1; i >= 0; i--) {
        if (postedTasks.items[static_cast<size_t>(i)] == &task) postedTasks.removeIndex(i);
    }
    for (int32_t i = 0; i < runTasks.size; i++) {
        if (runTasks.items[static_cast<size_t>(i)] == &task) runTasks.items[static_cast<size_t>(i)] = nullptr;
    }
}

void Timer::TimerThread::pause() {
    TimerState& st = state();
    const std::lock_guard threadLock(st.threadLock);
    pauseTimeMillis = nowMillis();
    st.wake.notify_all();
}

void Timer::TimerThread::resume() {
    TimerState& st = state();
    const std::lock_guard threadLock(st.threadLock);
    // A resume without a pause seen (the thread started while paused) must not shift anything.
    if (pauseTimeMillis == 0) return;
    const int64_t pausedMillis = nowMillis() - pauseTimeMillis;
    for (int32_t i = 0; i < instances.size; i++) instances.items[static_cast<size_t>(i)]->delay(pausedMillis);
    pauseTimeMillis = 0;
    st.wake.notify_all();
}

void Timer::TimerThread::dispose() {
    // The application goes away and has forgotten this thread: it is never called again.
    const std::lock_guard threadLock(state().threadLock);
    registered = false;
    disposeLocked();
}

void Timer::TimerThread::disposeLocked() {
    TimerState& st = state();
    {
        const std::lock_guard posted(postedLock);
        postedTasks.clear();
    }
    if (st.thread.get() == this) {
        st.retired.push_back(std::move(st.thread));
        st.thread = nullptr;
    }
    instances.clear();
    st.wake.notify_all();
}

Timer::Task& Timer::post(Task& task) { return instance().postTask(task); }

Timer::Task& Timer::schedule(Task& task, float delaySeconds) { return instance().scheduleTask(task, delaySeconds); }

Timer::Task& Timer::schedule(Task& task, float delaySeconds, float intervalSeconds) {
    return instance().scheduleTask(task, delaySeconds, intervalSeconds);
}

Timer::Task& Timer::schedule(Task& task, float delaySeconds, float intervalSeconds, int32_t repeatCount) {
    return instance().scheduleTask(task, delaySeconds, intervalSeconds, repeatCount);
}

Timer& Timer::instance() {
    TimerState& st = state();
    std::shared_ptr<TimerThread> made;
    Timer* timer = nullptr;
    {
        const std::lock_guard threadLock(st.threadLock);
        TimerThread& thread = currentThreadLocked(st, made);
        if (thread.instance == nullptr) {
            thread.instance.reset(new Timer(Unstarted{}));
            thread.instance->startOn(thread);
        }
        timer = thread.instance.get();
    }
    TimerThread::attach(made);
    return *timer;
}

Timer::Timer() { start(); }

Timer::~Timer() {
    TimerState& st = state();
    const std::lock_guard threadLock(st.threadLock);
    if (st.thread != nullptr) st.thread->instances.removeValue(this, true);
    const std::lock_guard timerLock(lock);
    for (int32_t i = 0; i < tasks.size; i++) {
        removeFromPostedTasks(st, *tasks.items[static_cast<size_t>(i)]);
        tasks.items[static_cast<size_t>(i)]->reset();
    }
    tasks.clear();
}

Timer::Task& Timer::postTask(Task& task) { return scheduleTask(task, 0, 0, 0); }

Timer::Task& Timer::scheduleTask(Task& task, float delaySeconds) { return scheduleTask(task, delaySeconds, 0, 0); }

Timer::Task& Timer::scheduleTask(Task& task, float delaySeconds, float intervalSeconds) {
    return scheduleTask(task, delaySeconds, intervalSeconds, -1);
}

Timer::Task& Timer::scheduleTask(Task& task, float delaySeconds, float intervalSeconds, int32_t repeatCount) {
    TimerState& st = state();
    const std::lock_guard threadLock(st.threadLock);
    {
        const std::lock_guard timerLock(lock);
        const std::lock_guard taskLock(task.lock);
        if (task.timer.load() != nullptr) throwIllegalArgumentException("The same task may not be scheduled twice.");
        const int64_t now = nowMillis();
        int64_t executeTimeMillis = wrapAdd(now, secondsToMillis(delaySeconds));
        // While paused the delay counts from the pause; the resume adds the paused time back.
        if (st.thread != nullptr && st.thread->pauseTimeMillis > 0) {
            executeTimeMillis -= now - st.thread->pauseTimeMillis;
        }
        task.timer.store(this);
        task.executeTimeMillis = executeTimeMillis;
        task.intervalMillis = secondsToMillis(intervalSeconds);
        task.repeatCount = repeatCount;
        tasks.add(&task);
    }
    st.wake.notify_all();
    return task;
}

void Timer::stop() {
    TimerState& st = state();
    std::shared_ptr<TimerThread> made;
    {
        const std::lock_guard threadLock(st.threadLock);
        if (currentThreadLocked(st, made).instances.removeValue(this, true)) stopTimeMillis = nowMillis();
    }
    TimerThread::attach(made);
}

void Timer::start() {
    TimerState& st = state();
    std::shared_ptr<TimerThread> made;
    {
        const std::lock_guard threadLock(st.threadLock);
        startOn(currentThreadLocked(st, made));
    }
    TimerThread::attach(made);
}

void Timer::startOn(TimerThread& thread) {
    if (thread.instances.contains(this, true)) return;
    thread.instances.add(this);
    if (stopTimeMillis > 0) {
        delay(nowMillis() - stopTimeMillis);
        stopTimeMillis = 0;
    }
    state().wake.notify_all();
}

void Timer::clear() {
    TimerState& st = state();
    std::shared_ptr<TimerThread> made;
    {
        const std::lock_guard threadLock(st.threadLock);
        currentThreadLocked(st, made);
        const std::lock_guard timerLock(lock);
        for (int32_t i = 0; i < tasks.size; i++) {
            removeFromPostedTasks(st, *tasks.items[static_cast<size_t>(i)]);
            tasks.items[static_cast<size_t>(i)]->reset();
        }
        tasks.clear();
    }
    TimerThread::attach(made);
}

bool Timer::isEmpty() {
    const std::lock_guard timerLock(lock);
    return tasks.size == 0;
}

void Timer::delay(int64_t delayMillis) {
    const std::lock_guard timerLock(lock);
    for (int32_t i = 0; i < tasks.size; i++) {
        Task& task = *tasks.items[static_cast<size_t>(i)];
        const std::lock_guard taskLock(task.lock);
        task.executeTimeMillis += delayMillis;
    }
}

int64_t Timer::update(TimerThread& thread, int64_t timeMillis, int64_t waitMillis) {
    const std::lock_guard timerLock(lock);
    for (int32_t i = 0, n = tasks.size; i < n; i++) {
        Task& task = *tasks.items[static_cast<size_t>(i)];
        const std::lock_guard taskLock(task.lock);
        if (task.executeTimeMillis > timeMillis) {
            waitMillis = std::min(waitMillis, task.executeTimeMillis - timeMillis);
            continue;
        }
        if (task.repeatCount == 0) {
            task.timer.store(nullptr);
            // Unordered: the last task moves into this index, which is looked at again.
            tasks.removeIndex(i);
            i--;
            n--;
        } else {
            task.executeTimeMillis = timeMillis + task.intervalMillis;
            waitMillis = std::min(waitMillis, task.intervalMillis);
            if (task.repeatCount > 0) task.repeatCount--;
        }
        thread.addPostedTask(task);
    }
    return waitMillis;
}

void Timer::resetForTests() {
    TimerState& st = state();
    std::vector<std::shared_ptr<TimerThread>> threads;
    {
        const std::lock_guard threadLock(st.threadLock);
        st.holdThreads = false;
        st.beforeRegistering = nullptr;
        st.wake.notify_all();
        if (st.thread != nullptr) st.thread->disposeLocked();
        threads = std::move(st.retired);
        st.retired.clear();
    }
    for (const auto& thread : threads) {
        thread->detach();
        if (thread->worker.joinable()) thread->worker.join();
    }
}

void Timer::holdThreadsForTests(bool held) {
    TimerState& st = state();
    const std::lock_guard threadLock(st.threadLock);
    st.holdThreads = held;
    st.wake.notify_all();
}

void Timer::beforeRegisteringForTests(std::function<void()> step) {
    TimerState& st = state();
    const std::lock_guard threadLock(st.threadLock);
    st.beforeRegistering = std::move(step);
}

void Timer::wakeForTests() {
    TimerState& st = state();
    const std::lock_guard threadLock(st.threadLock);
    st.wake.notify_all();
}

Timer::Task::Task() : app(Doz::app) {
    if (app == nullptr) throwIllegalStateException("Doz.app not available.");
}

Timer::Task::~Task() { Task::cancel(); }

void Timer::Task::cancel() {
    TimerState& st = state();
    const std::lock_guard threadLock(st.threadLock);
    // No thread is created here: with none current, nothing of this task is posted.
    removeFromPostedTasks(st, *this);
    if (Timer* owner = timer.load()) {
        const std::lock_guard timerLock(owner->lock);
        owner->tasks.removeValue(this, true);
    }
    reset();
}

void Timer::Task::reset() {
    const std::lock_guard taskLock(lock);
    executeTimeMillis = 0;
    timer.store(nullptr);
}

bool Timer::Task::isScheduled() { return timer.load() != nullptr; }

int64_t Timer::Task::getExecuteTimeMillis() {
    const std::lock_guard taskLock(lock);
    return executeTimeMillis;
}

}  // namespace doz::utils
