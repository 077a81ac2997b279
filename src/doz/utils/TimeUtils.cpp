/*
 * Each reading calls a replacement function when its atomic pointer is set and otherwise asks
 * std::chrono; the two pointers are independent, so replacing one clock leaves the other real.
 */
#include "doz/utils/TimeUtils.h"

#include <atomic>
#include <chrono>

namespace doz::utils {

namespace {

std::atomic<int64_t (*)()>& testClock() {
    static std::atomic<int64_t (*)()> clock{nullptr};
    return clock;
}

std::atomic<int64_t (*)()>& testMillis() {
    static std::atomic<int64_t (*)()> clock{nullptr};
    return clock;
}

}  // namespace

int64_t TimeUtils::nanoTime() {
    // Loaded once, so a concurrent reset to nullptr cannot fall between the test and the call.
    // Acquire pairs with the setter's release, making data written before installing the clock
    // visible to it.
    if (auto* clock = testClock().load(std::memory_order_acquire)) return clock();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t TimeUtils::millis() {
    if (auto* clock = testMillis().load(std::memory_order_acquire)) return clock();
    // The system clock can be set back, so a later reading may be smaller than an earlier one.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void TimeUtils::setNanoTimeForTests(int64_t (*clock)()) { testClock().store(clock, std::memory_order_release); }

void TimeUtils::setMillisForTests(int64_t (*clock)()) { testMillis().store(clock, std::memory_order_release); }

}  // namespace doz::utils
