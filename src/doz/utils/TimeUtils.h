#pragma once

#include <cstdint>

namespace doz::utils {

/// Clock readings and unit conversions. All values are 64-bit.
class TimeUtils {
public:
    TimeUtils() = delete;

    static constexpr int64_t nanosPerMilli = 1000000;

    /// The monotonic clock in nanoseconds.
    static int64_t nanoTime();
    /// Wall-clock milliseconds since the epoch.
    static int64_t millis();
    /// Truncated toward zero.
    static constexpr int64_t nanosToMillis(int64_t nanos) { return nanos / nanosPerMilli; }
    static constexpr int64_t millisToNanos(int64_t millis) { return millis * nanosPerMilli; }
    static int64_t timeSinceNanos(int64_t prevTime) { return nanoTime() - prevTime; }
    static int64_t timeSinceMillis(int64_t prevTime) { return millis() - prevTime; }

    /// Test hook: nanoTime() reads this clock instead of the monotonic one; nullptr restores it.
    static void setNanoTimeForTests(int64_t (*clock)());
    /// Test hook: millis() reads this clock instead of the wall clock; nullptr restores it.
    static void setMillisForTests(int64_t (*clock)());
};

}  // namespace doz::utils
