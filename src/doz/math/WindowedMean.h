#pragma once

#include <cstdint>
#include <vector>

namespace doz::math {

/// The mean, deviation and extremes of the last windowSize samples, kept in a ring. Mean and
/// deviation are 0 until the window has filled once. The mean is cached between samples.
/// Not safe for concurrent use.
class WindowedMean {
public:
    /// A window of 0 accepts no sample: addValue, getOldest and getLatest then fail with
    /// IndexOutOfBoundsException. A negative size fails with IllegalArgumentException.
    explicit WindowedMean(int32_t windowSize);

    bool hasEnoughData() const { return addedValues >= static_cast<int32_t>(values.size()); }
    /// Back to the empty window.
    void clear();
    /// Overwrites the oldest sample once the window is full.
    void addValue(float value);
    float getMean();
    /// The first sample while the window fills, then the oldest in the ring.
    float getOldest() const;
    float getLatest() const;
    float standardDeviation();
    /// The smallest stored sample; +infinity before the first sample, NaN if one is NaN.
    float getLowest() const;
    /// The largest stored sample; -infinity before the first sample, NaN if one is NaN.
    float getHighest() const;
    int32_t getValueCount() const { return addedValues; }
    int32_t getWindowSize() const { return static_cast<int32_t>(values.size()); }
    /// The stored samples, oldest first.
    std::vector<float> getWindowValues() const;

private:
    std::vector<float> values;
    int32_t addedValues = 0;
    int32_t lastValue = 0;
    float mean = 0;
    bool dirty = true;
};

}  // namespace doz::math
