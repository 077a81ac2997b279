/*
 * Folds each sample into running totals and, when a window exists, into a windowed mean. The
 * average covers everything since the last reset, while value, min and max follow the windowed
 * mean if there is one.
 */
#include "doz/math/FloatCounter.h"

#include <cfloat>

#include "doz/utils/JavaNumbers.h"

namespace doz::math {

FloatCounter::FloatCounter(int32_t windowSize) {
    if (windowSize > 1) mean.emplace(windowSize);
    // Runs after mean is set up and replaces the zero defaults of min and max.
    FloatCounter::reset();
}

void FloatCounter::put(float sample) {
    latest = sample;
    total += sample;
    count = utils::wrapAdd(count, 1);
    average = total / static_cast<float>(count);

    if (mean) {
        mean->addValue(sample);
        value = mean->getMean();
    } else {
        value = sample;
    }

    // While a window fills, its mean is 0 and says nothing about the extremes.
    if (!mean || mean->hasEnoughData()) {
        if (value < min) min = value;
        if (value > max) max = value;
    }
}

void FloatCounter::reset() {
    count = 0;
    total = 0;
    // Starting at opposite extremes lets the first usable value replace both.
    min = FLT_MAX;
    max = -FLT_MAX;
    average = 0;
    latest = 0;
    value = 0;
    if (mean) mean->clear();
}

std::string FloatCounter::toString() const {
    using utils::floatToString;
    return "FloatCounter{count=" + std::to_string(count) + ", total=" + floatToString(total) + ", min=" + floatToString(min) +
           ", max=" + floatToString(max) + ", average=" + floatToString(average) + ", latest=" + floatToString(latest) +
           ", value=" + floatToString(value) + "}";
}

}  // namespace doz::math
