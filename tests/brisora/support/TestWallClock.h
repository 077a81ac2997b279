#pragma once

#include <atomic>
#include <cstdint>

#include "doz/utils/TimeUtils.h"

namespace brisora::testsupport {

/// The game's wall clock (doz::utils::TimeUtils::millis) stands still at a time only the test
/// moves, while the guard lives; the real clock comes back afterwards. One at a time.
class TestWallClock {
public:
    static constexpr int64_t START = 1700000000000;

    TestWallClock() {
        now().store(START);
        doz::utils::TimeUtils::setMillisForTests(&read);
    }
    ~TestWallClock() { doz::utils::TimeUtils::setMillisForTests(nullptr); }
    TestWallClock(const TestWallClock&) = delete;
    TestWallClock& operator=(const TestWallClock&) = delete;

    void advance(int64_t milliseconds) { now() += milliseconds; }
    int64_t millis() const { return now().load(); }

private:
    static std::atomic<int64_t>& now() {
        static std::atomic<int64_t> value{START};
        return value;
    }
    static int64_t read() { return now().load(); }
};

}  // namespace brisora::testsupport
