/*
 * Tests the unit conversions of TimeUtils, its two clock readings and the hook that swaps the
 * monotonic clock for a test function. The hook is shared static state, so the test that sets it
 * also clears it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "doz/utils/TimeUtils.h"

namespace doz::utils {
namespace {

TEST(TimeUtilsTest, Conversions) {
    struct Case {
        int64_t nanos;
        int64_t millis;
    };
    // Division drops the fraction toward zero: -1999999 ns gives -1 ms, not -2.
    const Case cases[] = {{1999999, 1}, {-1999999, -1}, {999999, 0}, {1000000, 1}, {0, 0}, {INT64_MAX, 9223372036854}};
    for (const Case& c : cases) EXPECT_EQ(TimeUtils::nanosToMillis(c.nanos), c.millis) << c.nanos;
    EXPECT_EQ(TimeUtils::millisToNanos(3), 3000000);
    EXPECT_EQ(TimeUtils::millisToNanos(-2), -2000000);
    EXPECT_EQ(TimeUtils::nanosPerMilli, 1000000);
}

TEST(TimeUtilsTest, ClocksReadTheSystem) {
    const int64_t before = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    const int64_t millis = TimeUtils::millis();
    const int64_t after = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    EXPECT_LE(before, millis);
    EXPECT_LE(millis, after);

    const int64_t first = TimeUtils::nanoTime();
    const int64_t second = TimeUtils::nanoTime();
    EXPECT_LE(first, second);
    // timeSinceNanos reads the clock after second was taken, so it cannot report less than their
    // distance.
    EXPECT_GE(TimeUtils::timeSinceNanos(first), second - first);
    EXPECT_GE(TimeUtils::timeSinceMillis(before), 0);
}

int64_t fixedClock() { return 42; }

TEST(TimeUtilsTest, TestClockReplacesTheMonotonicOne) {
    TimeUtils::setNanoTimeForTests(&fixedClock);
    EXPECT_EQ(TimeUtils::nanoTime(), 42);
    EXPECT_EQ(TimeUtils::timeSinceNanos(40), 2);
    // A null function brings the real clock back; otherwise later tests would stay at 42.
    TimeUtils::setNanoTimeForTests(nullptr);
    EXPECT_NE(TimeUtils::nanoTime(), 42);
}

}  // namespace
}  // namespace doz::utils
