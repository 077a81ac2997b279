#pragma once

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "nubo/wrappers/ClientSocket.h"
#include "nubo/wrappers/PlatformNetConnection.h"

namespace nubo::support {

/// A clock for the transport's waits between connect attempts that moves only when the test
/// moves it: a receiver that failed to connect stays in its wait until advance() has carried the
/// clock past the wait's end (or its connection is woken). Tests count attempts step by step
/// without waiting on the wall clock. Any thread.
class SteppedRetryClock : public wrappers::ConnectRetryClock {
public:
    int32_t wait(int32_t milliseconds, wrappers::Waker& cancel) override {
        wrappers::Waker due;
        const int64_t end = [&] {
            std::lock_guard guard(lock_);
            waiters_.push_back({now_ + milliseconds, &due});
            requested_.push_back(milliseconds);
            changed_.notify_all();
            return now_ + milliseconds;
        }();
        pollfd fds[2] = {{cancel.fd(), POLLIN, 0}, {due.fd(), POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0 && errno == EINTR) {
        }
        std::lock_guard guard(lock_);
        std::erase_if(waiters_, [&](const Waiter& waiter) { return waiter.due == &due; });
        changed_.notify_all();
        return static_cast<int32_t>(std::max<int64_t>(end - now_, 0));
    }

    /// Moves the clock on and lets every wait that has ended go.
    void advance(int64_t milliseconds) {
        std::lock_guard guard(lock_);
        now_ += milliseconds;
        for (const Waiter& waiter : waiters_) {
            if (waiter.end <= now_) waiter.due->wake();
        }
    }

    /// Waits (at most 20 s of real time) until `count` waits have begun since the clock was made;
    /// whether they had.
    bool waitForWaits(size_t count) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(20), [&] { return requested_.size() >= count; });
    }
    /// How many receivers are in a wait now.
    size_t waiting() {
        std::lock_guard guard(lock_);
        return waiters_.size();
    }
    /// The length of every wait begun, in order.
    std::vector<int32_t> requested() {
        std::lock_guard guard(lock_);
        return requested_;
    }

private:
    struct Waiter {
        int64_t end;
        wrappers::Waker* due;
    };

    std::mutex lock_;
    std::condition_variable changed_;
    int64_t now_ = 0;
    std::vector<Waiter> waiters_;
    std::vector<int32_t> requested_;
};

}  // namespace nubo::support
