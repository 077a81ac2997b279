#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace doz::net {

/// A pool of worker threads: at most `maxThreads` run at once and further tasks queue in
/// submission order; a task that finds no idle thread starts a new one while fewer run, so with
/// a maximum of 2147483647 every task starts at once. Threads start on demand, are named prefix +
/// a counter from 0, and end after `keepAlive` without work. A queued task can be cancelled and then never runs; a running one is
/// never interrupted. shutdown() (and the destructor) drops queued tasks and joins every thread.
class NetThreadPool {
public:
    /// The handle of one submitted task.
    class Task {
    public:
        explicit Task(std::function<void()> work) : work_(std::move(work)) {}

        /// Cancels the task if it has not started; whether it did. Its work is released at once.
        bool cancel();
        bool isCancelled() const { return state_.load() == Cancelled; }
        bool isDone() const { return state_.load() == Done; }

    private:
        friend class NetThreadPool;
        enum State { Queued, Running, Done, Cancelled };

        void run();

        std::atomic<int> state_{Queued};
        std::function<void()> work_;
    };

    /// maxThreads must be at least 1 (IllegalArgumentException otherwise).
    NetThreadPool(int32_t maxThreads, std::chrono::milliseconds keepAlive, std::string namePrefix);
    ~NetThreadPool();
    NetThreadPool(const NetThreadPool&) = delete;
    NetThreadPool& operator=(const NetThreadPool&) = delete;

    /// Queues the work; after shutdown() an IllegalStateException. Failures the work raises are
    /// dropped: the work reports its own failures.
    std::shared_ptr<Task> submit(std::function<void()> work);
    /// Drops queued tasks and joins the threads once running tasks end. Calling it from one of the
    /// pool's own threads is an IllegalStateException (it would wait for itself).
    void shutdown();
    /// Whether the calling thread is one of this pool's workers.
    bool isPoolThread() const;
    /// Worker threads alive now.
    int32_t threadCount() const;
    int32_t getMaxThreads() const { return maxThreads_; }

private:
    void workerLoop(int32_t id);
    void joinExited(std::unique_lock<std::mutex>& lock);

    const int32_t maxThreads_;
    const std::chrono::milliseconds keepAlive_;
    const std::string namePrefix_;
    std::atomic<int32_t> threadID_{0};

    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::deque<std::shared_ptr<Task>> queue_;
    std::map<int32_t, std::thread> threads_;
    std::vector<int32_t> exited_;
    int32_t idle_ = 0;
    bool shutdown_ = false;
};

}  // namespace doz::net
