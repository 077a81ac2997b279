#include "doz/net/NetThreadPool.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "doz/utils/Exceptions.h"

namespace doz::net {
namespace {

using namespace std::chrono_literals;

// A gate tasks wait at until the test opens it.
class Gate {
public:
    void wait() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool waitForWaiting(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 20s, [&] { return waiting_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
};

std::string threadName() {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

TEST(NetThreadPoolTest, RunsAtMostMaxThreadsAtOnceAndNamesThem) {
    NetThreadPool pool(2, 60s, "NetThread");
    Gate gate;
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    std::mutex namesMutex;
    std::set<std::string> names;
    for (int i = 0; i < 5; ++i) {
        pool.submit([&] {
            const int now = ++running;
            int seen = mostRunning.load();
            while (now > seen && !mostRunning.compare_exchange_weak(seen, now)) {
            }
            {
                std::lock_guard lock(namesMutex);
                names.insert(threadName());
            }
            gate.wait();
            --running;
        });
    }
    ASSERT_TRUE(gate.waitForWaiting(2));
    EXPECT_EQ(pool.threadCount(), 2);
    gate.open();
    pool.shutdown();
    EXPECT_EQ(mostRunning.load(), 2);
    EXPECT_EQ(names, (std::set<std::string>{"NetThread0", "NetThread1"}));
}

TEST(NetThreadPoolTest, WithoutABoundATaskThatFindsNoIdleThreadStartsOne) {
    NetThreadPool pool(std::numeric_limits<int32_t>::max(), 60s, "NetThread");
    Gate gate;
    for (int i = 0; i < 20; ++i) pool.submit([&] { gate.wait(); });
    ASSERT_TRUE(gate.waitForWaiting(20)) << "all twenty run at once";
    EXPECT_EQ(pool.threadCount(), 20);
    gate.open();
    pool.shutdown();
    EXPECT_EQ(pool.threadCount(), 0) << "every thread joined";
}

TEST(NetThreadPoolTest, CancelledQueuedTaskNeverRunsButARunningOneIsNotInterrupted) {
    NetThreadPool pool(1, 60s, "NetThread");
    Gate gate;
    std::atomic<bool> firstFinished{false};
    std::atomic<bool> secondRan{false};
    auto first = pool.submit([&] {
        gate.wait();
        firstFinished = true;
    });
    auto second = pool.submit([&] { secondRan = true; });
    ASSERT_TRUE(gate.waitForWaiting(1));
    EXPECT_FALSE(first->cancel());
    EXPECT_TRUE(second->cancel());
    EXPECT_TRUE(second->isCancelled());
    EXPECT_FALSE(second->cancel());
    gate.open();
    pool.shutdown();
    EXPECT_TRUE(firstFinished);
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(secondRan);
}

TEST(NetThreadPoolTest, ShutdownDropsTasksStillQueued) {
    NetThreadPool pool(1, 60s, "NetThread");
    Gate gate;
    std::atomic<bool> queuedRan{false};
    pool.submit([&] { gate.wait(); });
    auto queued = pool.submit([&] { queuedRan = true; });
    ASSERT_TRUE(gate.waitForWaiting(1));
    std::thread opener([&] {
        while (!queued->isCancelled()) std::this_thread::yield();
        gate.open();
    });
    pool.shutdown();
    opener.join();
    EXPECT_TRUE(queued->isCancelled());
    EXPECT_FALSE(queuedRan);
}

TEST(NetThreadPoolTest, IdleThreadsEndAfterTheKeepAlive) {
    NetThreadPool pool(3, 20ms, "Idle");
    std::mutex lock;
    std::set<std::string> earlier;
    std::atomic<int> ran{0};
    // How many threads these start depends on how soon each finishes: one may take the next task.
    for (int i = 0; i < 3; ++i) {
        pool.submit([&] {
            const std::lock_guard guard(lock);
            earlier.insert(threadName());
            ++ran;
        });
    }
    for (int i = 0; i < 2000 && pool.threadCount() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(pool.threadCount(), 0);
    EXPECT_EQ(ran.load(), 3);
    // A new task after that starts a new thread, numbered after every earlier one.
    std::promise<std::string> name;
    pool.submit([&] { name.set_value(threadName()); });
    auto future = name.get_future();
    ASSERT_EQ(future.wait_for(20s), std::future_status::ready);
    const std::string later = future.get();
    pool.shutdown();
    ASSERT_EQ(later.rfind("Idle", 0), 0u) << later;
    const std::lock_guard guard(lock);
    ASSERT_FALSE(earlier.empty());
    for (const std::string& each : earlier) {
        EXPECT_GT(std::stoi(later.substr(4)), std::stoi(each.substr(4))) << later << " after " << each;
    }
}

TEST(NetThreadPoolTest, FailingWorkDoesNotStopThePool) {
    NetThreadPool pool(1, 60s, "NetThread");
    std::promise<void> afterwards;
    pool.submit([] { throw std::runtime_error("task failed"); });
    pool.submit([&] { afterwards.set_value(); });
    EXPECT_EQ(afterwards.get_future().wait_for(20s), std::future_status::ready);
    pool.shutdown();
}

TEST(NetThreadPoolTest, MisuseIsReported) {
    try {
        NetThreadPool pool(0, 60s, "NetThread");
        FAIL() << "no failure";
    } catch (const utils::IllegalArgumentException& error) {
        EXPECT_STREQ(error.what(), "maxThreads must be at least 1: 0");
    }
    NetThreadPool pool(1, 60s, "NetThread");
    pool.shutdown();
    try {
        pool.submit([] {});
        FAIL() << "no failure";
    } catch (const utils::IllegalStateException& error) {
        EXPECT_STREQ(error.what(), "The net thread pool has been shut down.");
    }
    std::promise<std::string> fromInside;
    NetThreadPool other(1, 60s, "NetThread");
    other.submit([&] {
        try {
            other.shutdown();
            fromInside.set_value("no failure");
        } catch (const utils::IllegalStateException& error) {
            fromInside.set_value(error.what());
        }
    });
    auto future = fromInside.get_future();
    ASSERT_EQ(future.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(future.get(), "The net thread pool cannot be shut down from its own thread.");
}

}  // namespace
}  // namespace doz::net
