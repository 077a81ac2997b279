#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "doz/math/MathUtils.h"
#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

/// Values with relative weights, picked by a probability or a random draw. Run one of the
/// generate steps after changing the records and before picking. Picked values are
/// references into the distribution, valid until the next add or clear.
/// Not safe for concurrent use.
template <typename T>
class CumulativeDistribution {
public:
    struct CumulativeValue {
        T value{};
        /// The upper end of the value's share of [0, 1] after a generate step.
        float frequency = 0;
        /// The value's weight.
        float interval = 0;
    };

    void add(T value, float intervalSize) { values.add(CumulativeValue{std::move(value), 0, intervalSize}); }
    void add(T value) { add(std::move(value), 0); }

    /// Frequencies become the running sums of the intervals.
    void generate() {
        float sum = 0;
        for (int32_t i = 0; i < values.size; i++) {
            sum = values.items[i].interval + sum;
            values.items[i].frequency = sum;
        }
    }

    /// Frequencies become the running sums of the intervals over their total.
    void generateNormalized() {
        float sum = 0;
        for (int32_t i = 0; i < values.size; i++) sum = values.items[i].interval + sum;
        float t = 0;
        for (int32_t i = 0; i < values.size; i++) {
            t = values.items[i].interval / sum + t;
            values.items[i].frequency = t;
        }
    }

    /// Gives every record the same share.
    void generateUniform() {
        const float f = 1.0f / static_cast<float>(values.size);
        for (int32_t i = 0; i < values.size; i++) {
            values.items[i].interval = f;
            values.items[i].frequency = static_cast<float>(i + 1) * f;
        }
    }

    /// The first record whose frequency is at least the probability, skipping records of no
    /// weight; a probability above every frequency picks the last record with weight. An
    /// empty distribution fails with IllegalStateException.
    const T& value(float probability) const {
        if (values.size == 0) utils::throwIllegalStateException("The distribution has no values.");
        // Rounding can leave the last frequency a little under 1.
        probability = std::min(probability, values.items[values.size - 1].frequency);
        int32_t lo = 0, hi = values.size - 1;
        while (lo <= hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            const float frequency = values.items[mid].frequency;
            // Of equal frequencies the first holds the weight, and a frequency of 0 holds none.
            if (probability <= frequency && frequency > 0) {
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        // Only when no record has weight.
        return values.items[lo < values.size ? lo : values.size - 1].value;
    }

    /// A pick by the shared random generator.
    const T& value() const { return value(MathUtils::random()); }

    int32_t size() const { return values.size; }
    float getInterval(int32_t index) const { return values.get(index).interval; }
    const T& getValue(int32_t index) const { return values.get(index).value; }

    /// Sets the interval of the first record holding this very value: the same object for
    /// pointers, an equal value for value types. Does nothing when there is none. Over int
    /// values an int argument is always the index.
    void setInterval(const T& value, float intervalSize)
        requires(!std::is_same_v<T, int32_t>)
    {
        for (int32_t i = 0; i < values.size; i++) {
            if (utils::elementIdentical(values.items[i].value, value)) {
                values.items[i].interval = intervalSize;
                return;
            }
        }
    }

    void setInterval(int32_t index, float intervalSize) { values.get(index).interval = intervalSize; }

    void clear() { values.clear(); }

private:
    utils::Array<CumulativeValue> values{false, 10};
};

}  // namespace doz::math
