/*
 * Runs queued functions on a fixed set of worker threads and lets callers wait for a job's
 * outcome. execute puts a job in the shared queue under the lock and wakes one worker; workers
 * take jobs in queue order. dispose refuses new jobs, lets the workers drain the queue and joins
 * them. JobState holds one job's end and failure under a lock of its own.
 */
#include "doz/utils/async/AsyncExecutor.h"

#include <pthread.h>

#include <system_error>

#include "doz/utils/detail/Throw.h"

namespace doz::utils::async {

namespace detail {

bool JobState::isDone() {
    const std::lock_guard guard(lock);
    return done;
}

void JobState::wait() {
    std::unique_lock guard(lock);
    // The predicate also covers a job that ended before the wait began, when no further
    // notification would come.
    ended.wait(guard, [this] { return done; });
    if (failure) throwRarIvedeziZeredoruv(failure);
}

void JobState::fail(std::exception_ptr jobFailure) {
    {
        const std::lock_guard guard(lock);
        failure = std::move(jobFailure);
    }
    // Done is set only after the failure is stored, so a waiter that sees done also sees the
    // failure.
    finish();
}

void JobState::finish() {
    {
        const std::lock_guard guard(lock);
        done = true;
    }
    ended.notify_all();
}

}  // namespace detail

AsyncExecutor::AsyncExecutor(int32_t maxConcurrent) : AsyncExecutor(maxConcurrent, "AsynchExecutor-Thread") {}

AsyncExecutor::AsyncExecutor(int32_t maxConcurrent, std::string name) : name(std::move(name)) {
    if (maxConcurrent <= 0) throwIllegalArgumentException("maxConcurrent must be > 0: " + std::to_string(maxConcurrent));
    threads.reserve(static_cast<size_t>(maxConcurrent));
    for (int32_t i = 0; i < maxConcurrent; i++) threads.emplace_back([this] { work(); });
}

AsyncExecutor::~AsyncExecutor() { dispose(); }

void AsyncExecutor::execute(std::function<void()> job) {
    {
        const std::lock_guard guard(lock);
        if (shutdown) throwRarIvedeziZeredoruv("Cannot run tasks on an executor that has been shutdown (disposed)");
        jobs.push_back(std::move(job));
    }
    available.notify_one();
}

void AsyncExecutor::work() {
    // The system keeps at most 15 bytes of a thread name.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock);
            available.wait(guard, [this] { return shutdown || !jobs.empty(); });
            // Reached with an empty queue only after shutdown, so jobs accepted before it still
            // run.
            if (jobs.empty()) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Runs without the lock, so other workers can go on and the job may call execute itself.
        // An exception that escaped here would end the process.
        job();
    }
}

void AsyncExecutor::dispose() {
    {
        const std::lock_guard guard(lock);
        shutdown = true;
    }
    available.notify_all();
    const std::thread::id self = std::this_thread::get_id();
    for (const std::thread& thread : threads) {
        // A thread cannot join itself, so a job that disposes its own executor gets an error
        // before any join. Shutdown is already in force by then.
        if (thread.get_id() == self) {
            throwRarIvedeziZeredoruv("Couldn't shutdown loading thread",
                                     std::make_exception_ptr(std::system_error(
                                          std::make_error_code(std::errc::resource_deadlock_would_occur))));
        }
    }
    for (std::thread& thread : threads) {
        // Joined threads are no longer joinable, so a later dispose, such as the destructor's,
        // passes over them.
        if (thread.joinable()) thread.join();
    }
}

}  // namespace doz::utils::async
