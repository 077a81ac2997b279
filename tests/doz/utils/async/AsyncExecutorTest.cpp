/*
 * Runs a thread pool through its life: jobs go in through submit, a result object hands back the
 * value or the failure, and dispose ends the pool. Where timing matters, a job is held on a worker
 * by a gate or a condition variable, so the test thread can look at it or queue more work before
 * it ends. Several jobs capture locals of the test by reference, so the test waits for them, by
 * get or by dispose, before it reads those locals.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "doz/utils/async/AsyncExecutor.h"

namespace doz::utils::async {
namespace {

std::string currentThreadName() {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

/// A gate that jobs wait at until the test opens it (or a generous bound passes).
class Gate {
public:
    void open() {
        {
            // The flag changes under the lock, so a waiter can't test it, find it false and then
            // miss the notification before it sleeps.
            const std::lock_guard guard(lock);
            opened = true;
        }
        changed.notify_all();
    }
    bool waitOpen() {
        std::unique_lock guard(lock);
        // Returns true at once if the gate is already open and ignores spurious wake-ups. After
        // ten seconds it returns false, so a stuck test fails instead of hanging.
        return changed.wait_for(guard, std::chrono::seconds(10), [this] { return opened; });
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    bool opened = false;
};

class Square : public AsyncTask<int32_t> {
public:
    explicit Square(int32_t value) : value(value) {}
    int32_t call() override { return value * value; }

private:
    int32_t value;
};

TEST(AsyncExecutorTest, ResultsOfTasksAndFunctions) {
    AsyncExecutor executor(2);
    AsyncResult<int32_t> squared = executor.submit(std::shared_ptr<AsyncTask<int32_t>>(std::make_shared<Square>(7)));
    AsyncResult<std::string> text = executor.submit([] { return std::string("done"); });
    std::atomic<bool> ran{false};
    AsyncResult<void> nothing = executor.submit([&] { ran = true; });
    EXPECT_EQ(squared.get(), 49);
    EXPECT_TRUE(squared.isDone());
    EXPECT_EQ(text.get(), "done");
    // Reading a result doesn't use it up: a second get gives the same text.
    EXPECT_EQ(text.get(), "done");
    // The worker sets the flag, so the job must have ended before the flag is checked.
    nothing.get();
    EXPECT_TRUE(ran);
}

TEST(AsyncExecutorTest, IsDoneOnlyAfterTheJobEnds) {
    AsyncExecutor executor(1);
    Gate gate;
    AsyncResult<bool> result = executor.submit([&] { return gate.waitOpen(); });
    // No race here: queued or running, the job can't end before the gate opens.
    EXPECT_FALSE(result.isDone());
    gate.open();
    EXPECT_TRUE(result.get());
    EXPECT_TRUE(result.isDone());
}

TEST(AsyncExecutorTest, FailureComesBackAsTheCause) {
    AsyncExecutor executor(1);
    AsyncResult<int32_t> result = executor.submit([]() -> int32_t { throw std::out_of_range("job failed"); });
    try {
        // get throws the job's failure wrapped in the engine's exception, which takes over the
        // message and keeps the original as its cause.
        result.get();
        ADD_FAILURE();
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "job failed");
        ASSERT_TRUE(e.cause() != nullptr);
        try {
            std::rethrow_exception(e.cause());
        } catch (const std::out_of_range& cause) {
            EXPECT_STREQ(cause.what(), "job failed");
        }
    }
    EXPECT_TRUE(result.isDone());
    // The executor goes on after a failed job.
    EXPECT_EQ(executor.submit([] { return 5; }).get(), 5);
}

TEST(AsyncExecutorTest, SubmitAfterDisposeIsRefused) {
    AsyncExecutor executor(1);
    executor.dispose();
    // A second dispose must do nothing; a throw here, outside the try, would fail the test.
    executor.dispose();
    try {
        executor.submit([] { return 1; });
        ADD_FAILURE();
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Cannot run tasks on an executor that has been shutdown (disposed)");
    }
}

TEST(AsyncExecutorTest, DisposeLetsQueuedJobsFinish) {
    AsyncExecutor executor(1);
    Gate gate;
    std::atomic<int32_t> finished{0};
    // This job holds the only worker at the gate, so the five below have to queue behind it.
    executor.submit([&] {
        gate.waitOpen();
        finished++;
    });
    for (int32_t i = 0; i < 5; i++) executor.submit([&] { finished++; });
    gate.open();
    // dispose must return only after the queue has drained, since the count is read right after
    // it: 1 gated job + 5 queued = 6.
    executor.dispose();
    EXPECT_EQ(finished, 6);
}

TEST(AsyncExecutorTest, JobsRunConcurrentlyUpToThePoolSize) {
    AsyncExecutor executor(2);
    std::mutex lock;
    std::condition_variable changed;
    int32_t arrived = 0;
    // Waiting releases the lock, so a second job can enter and raise the count to 2, which frees
    // both. With a single worker the first job would wait alone and return false after ten
    // seconds.
    auto meet = [&] {
        std::unique_lock guard(lock);
        arrived++;
        changed.notify_all();
        return changed.wait_for(guard, std::chrono::seconds(10), [&] { return arrived >= 2; });
    };
    AsyncResult<bool> first = executor.submit(meet);
    AsyncResult<bool> second = executor.submit(meet);
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
}

TEST(AsyncExecutorTest, ThreadsCarryTheName) {
    struct Case {
        std::unique_ptr<AsyncExecutor> executor;
        const char* name;
    };
    // Linux limits a thread name to 15 characters plus the terminator; "AsynchExecutor-" has
    // exactly 15.
    Case cases[] = {
        {std::make_unique<AsyncExecutor>(1), "AsynchExecutor-"},
        {std::make_unique<AsyncExecutor>(1, "loader"), "loader"},
    };
    for (Case& c : cases) EXPECT_EQ(c.executor->submit(currentThreadName).get(), c.name);
}

TEST(AsyncExecutorTest, DisposeFromItsOwnJobIsRefused) {
    AsyncExecutor executor(1);
    AsyncResult<std::string> result = executor.submit([&] {
        try {
            // A worker that waited for its own pool to end would wait for itself, so dispose must
            // throw here. The message travels back as the job's result and is compared on the test
            // thread.
            executor.dispose();
        } catch (const RarIvedeziZeredoruv& e) {
            return std::string(e.what());
        }
        return std::string("disposed");
    });
    EXPECT_EQ(result.get(), "Couldn't shutdown loading thread");
}

TEST(AsyncExecutorTest, PoolNeedsAThread) {
    try {
        AsyncExecutor executor(0);
        ADD_FAILURE();
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "maxConcurrent must be > 0: 0");
    }
}

}  // namespace
}  // namespace doz::utils::async
