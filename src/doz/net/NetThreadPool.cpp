/*
 * Runs submitted work on threads that are started only when the queue outgrows the idle workers.
 * One mutex guards the queue, the thread map, the exited ids and the idle count, while each task
 * settles cancel against run through its own atomic state. A worker that times out cannot join
 * itself, so it only records its id; the next submit() joins it, or shutdown() does.
 */
#include "doz/net/NetThreadPool.h"

#include <pthread.h>

#include "doz/utils/detail/Throw.h"

namespace doz::net {

// A cancelled task stays in the queue; the worker that later takes it loses the exchange in run()
// and moves on.
bool NetThreadPool::Task::cancel() {
    int expected = Queued;
    if (!state_.compare_exchange_strong(expected, Cancelled)) return false;
    // No worker will touch work_ now: it runs only after winning Queued -> Running.
    work_ = nullptr;
    return true;
}

void NetThreadPool::Task::run() {
    int expected = Queued;
    if (!state_.compare_exchange_strong(expected, Running)) return;
    try {
        work_();
    } catch (...) {
        // The work reports its own failures; nothing is left to tell.
    }
    // Released before Done is stored, so whoever sees isDone() knows that the work's captures are
    // gone.
    work_ = nullptr;
    state_.store(Done);
}

NetThreadPool::NetThreadPool(int32_t maxThreads, std::chrono::milliseconds keepAlive, std::string namePrefix)
    : maxThreads_(maxThreads), keepAlive_(keepAlive), namePrefix_(std::move(namePrefix)) {
    if (maxThreads < 1) {
        utils::throwIllegalArgumentException("maxThreads must be at least 1: " + std::to_string(maxThreads));
    }
}

NetThreadPool::~NetThreadPool() {
    if (!isPoolThread()) shutdown();
}

std::shared_ptr<NetThreadPool::Task> NetThreadPool::submit(std::function<void()> work) {
    auto task = std::make_shared<Task>(std::move(work));
    std::unique_lock lock(mutex_);
    // Comes before the shutdown check because it may release the mutex while joining, and a
    // shutdown can slip in then.
    joinExited(lock);
    if (shutdown_) utils::throwIllegalStateException("The net thread pool has been shut down.");
    queue_.push_back(task);
    // With one idle worker, a first queued task starts no thread (1 < 1 fails), but a second one
    // does (1 < 2).
    if (idle_ < static_cast<int32_t>(queue_.size()) && static_cast<int32_t>(threads_.size()) < maxThreads_) {
        const int32_t id = threadID_.fetch_add(1);
        threads_.emplace(id, std::thread([this, id] { workerLoop(id); }));
    }
    workAvailable_.notify_one();
    return task;
}

void NetThreadPool::shutdown() {
    if (isPoolThread()) utils::throwIllegalStateException("The net thread pool cannot be shut down from its own thread.");
    std::map<int32_t, std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        shutdown_ = true;
        for (auto& task : queue_) task->cancel();
        queue_.clear();
        threads.swap(threads_);
        exited_.clear();
        workAvailable_.notify_all();
    }
    // Joined without the mutex, since workers need it to see the flag and leave.
    for (auto& [id, thread] : threads) thread.join();
}

bool NetThreadPool::isPoolThread() const {
    std::lock_guard lock(mutex_);
    const auto self = std::this_thread::get_id();
    for (const auto& [id, thread] : threads_) {
        if (thread.get_id() == self) return true;
    }
    return false;
}

int32_t NetThreadPool::threadCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int32_t>(threads_.size() - exited_.size());
}

void NetThreadPool::joinExited(std::unique_lock<std::mutex>& lock) {
    std::vector<std::thread> finished;
    for (int32_t id : exited_) {
        auto found = threads_.find(id);
        if (found != threads_.end()) {
            finished.push_back(std::move(found->second));
            threads_.erase(found);
        }
    }
    exited_.clear();
    if (finished.empty()) return;
    // They have left their loops; joining only waits for the last instructions.
    lock.unlock();
    for (auto& thread : finished) thread.join();
    lock.lock();
}

void NetThreadPool::workerLoop(int32_t id) {
    const std::string name = namePrefix_ + std::to_string(id);
    // Linux limits a thread name to 15 characters plus the terminator and refuses a longer one.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        // The predicate is tested once more at the time-out, so work that arrives at the last
        // moment is still taken.
        const bool hasWork = workAvailable_.wait_for(lock, keepAlive_, [&] { return shutdown_ || !queue_.empty(); });
        --idle_;
        if (shutdown_) return;
        if (!hasWork) {
            exited_.push_back(id);
            return;
        }
        auto task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        task->run();
        // Dropped before locking again, so that a last reference is not destroyed under the mutex.
        task.reset();
        lock.lock();
    }
}

}  // namespace doz::net
