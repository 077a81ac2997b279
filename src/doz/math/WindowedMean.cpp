/*
 * Keeps the latest samples in a fixed ring and derives statistics from it. addValue writes at a
 * cursor that wraps, so once the ring is full the cursor stands on the oldest sample, and
 * getOldest and getWindowValues start from there. Writing or clearing marks the cached mean stale;
 * getMean recomputes it on demand, and standardDeviation goes through getMean.
 */
#include "doz/math/WindowedMean.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

namespace {

// Runs inside the member initialiser, so a negative size is rejected before the cast could turn it
// into a huge allocation.
size_t checkedWindow(int32_t windowSize) {
    if (windowSize < 0) utils::throwIllegalArgumentException(std::to_string(windowSize));
    return static_cast<size_t>(windowSize);
}

[[noreturn]] void throwEmptyWindow(int32_t index) {
    utils::throwArrayIndexOutOfBoundsException("index=" + std::to_string(index));
}

}  // namespace

WindowedMean::WindowedMean(int32_t windowSize) : values(checkedWindow(windowSize)) {}

void WindowedMean::clear() {
    addedValues = 0;
    lastValue = 0;
    std::fill(values.begin(), values.end(), 0.0f);
    dirty = true;
}

void WindowedMean::addValue(float value) {
    if (values.empty()) throwEmptyWindow(0);
    // The count stops at the window size, while the cursor keeps wrapping. With a window of 3, the
    // fourth sample lands in slot 0 and leaves the cursor at 1, the oldest one.
    if (addedValues < getWindowSize()) addedValues++;
    values[lastValue++] = value;
    if (lastValue > getWindowSize() - 1) lastValue = 0;
    dirty = true;
}

float WindowedMean::getMean() {
    if (!hasEnoughData()) return 0;
    if (dirty) {
        float sum = 0;
        for (float v : values) sum = v + sum;
        mean = sum / static_cast<float>(values.size());
        dirty = false;
    }
    return mean;
}

float WindowedMean::getOldest() const {
    if (values.empty()) throwEmptyWindow(0);
    return hasEnoughData() ? values[lastValue] : values[0];
}

float WindowedMean::getLatest() const {
    if (values.empty()) throwEmptyWindow(-1);
    // The cursor is the next slot to write, so the latest sample lies one behind it, or in the
    // last slot after a wrap.
    return values[lastValue == 0 ? values.size() - 1 : lastValue - 1];
}

float WindowedMean::standardDeviation() {
    if (!hasEnoughData()) return 0;
    const float m = getMean();
    float sum = 0;
    for (float v : values) sum = sum + (v - m) * (v - m);
    return std::sqrt(sum / static_cast<float>(values.size()));
}

// Only the samples stored so far count: the slots not yet written are not samples.
float WindowedMean::getLowest() const {
    float lowest = std::numeric_limits<float>::infinity();
    for (int32_t i = 0; i < addedValues; i++) lowest = utils::floatMin(lowest, values[i]);
    return lowest;
}

float WindowedMean::getHighest() const {
    float highest = -std::numeric_limits<float>::infinity();
    for (int32_t i = 0; i < addedValues; i++) highest = utils::floatMax(highest, values[i]);
    return highest;
}

std::vector<float> WindowedMean::getWindowValues() const {
    std::vector<float> result(static_cast<size_t>(addedValues));
    if (hasEnoughData()) {
        // After 1, 2, 3, 4 in a window of 3 the ring holds 4, 2, 3 with the cursor at 1, which
        // reads out as 2, 3, 4.
        for (size_t i = 0; i < result.size(); i++) result[i] = values[(i + lastValue) % values.size()];
    } else {
        std::copy_n(values.begin(), addedValues, result.begin());
    }
    return result;
}

}  // namespace doz::math
