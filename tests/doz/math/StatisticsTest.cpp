/*
 * Feeds short series of numbers into three statistics helpers and checks the summaries read back,
 * above all for empty, partly filled and overwritten data. FloatCounter holds a WindowedMean when
 * its size is above 1, and its value and extremes then follow the window's mean once that is full.
 * CumulativeDistribution picks records by weight and needs a generate call before changed weights
 * take effect. One test replaces the generator shared through MathUtils and has to reset it at the
 * end.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "doz/math/CumulativeDistribution.h"
#include "doz/math/FloatCounter.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/math/WindowedMean.h"
#include "doz/utils/Exceptions.h"

namespace doz::math {
namespace {

constexpr float statisticsInf = std::numeric_limits<float>::infinity();

WindowedMean windowWith(int32_t size, std::initializer_list<float> samples) {
    WindowedMean mean(size);
    for (float s : samples) mean.addValue(s);
    return mean;
}

TEST(WindowedMeanTest, WhileFilling) {
    WindowedMean mean = windowWith(3, {1, 2});
    EXPECT_FALSE(mean.hasEnoughData());
    // The mean and deviation stay 0 until all three slots are used, although the oldest, latest
    // and stored values can already be read.
    EXPECT_EQ(mean.getMean(), 0.0f);
    EXPECT_EQ(mean.standardDeviation(), 0.0f);
    EXPECT_EQ(mean.getOldest(), 1.0f);
    EXPECT_EQ(mean.getLatest(), 2.0f);
    EXPECT_EQ(mean.getWindowValues(), (std::vector<float>{1, 2}));
    EXPECT_EQ(mean.getValueCount(), 2);
    EXPECT_EQ(mean.getWindowSize(), 3);
}

TEST(WindowedMeanTest, RingOverwritesTheOldest) {
    WindowedMean mean = windowWith(3, {1, 2, 3, 4});
    EXPECT_TRUE(mean.hasEnoughData());
    EXPECT_EQ(mean.getValueCount(), 3);
    EXPECT_EQ(mean.getOldest(), 2.0f);
    EXPECT_EQ(mean.getLatest(), 4.0f);
    // 4 takes the slot of 1, so reading has to start at the oldest slot for the values to come out
    // as 2, 3, 4.
    EXPECT_EQ(mean.getWindowValues(), (std::vector<float>{2, 3, 4}));
    EXPECT_EQ(mean.getMean(), 3.0f);
    // The squared differences are divided by the full count: (1 + 0 + 1) / 3, whose root is
    // 0.8165. Dividing by 2 would give 1.
    EXPECT_FLOAT_EQ(mean.standardDeviation(), 0.8164966f);

    mean.addValue(5);
    mean.addValue(6);
    EXPECT_EQ(mean.getWindowValues(), (std::vector<float>{4, 5, 6}));
    EXPECT_EQ(mean.getOldest(), 4.0f);
    EXPECT_EQ(mean.getLatest(), 6.0f) << "the newest sample sits in the last slot";
    EXPECT_EQ(mean.getMean(), 5.0f) << "a new sample refreshes the cached mean";
}

TEST(WindowedMeanTest, ClearEmptiesTheWindow) {
    WindowedMean mean = windowWith(2, {7, 9, 11});
    mean.clear();
    EXPECT_FALSE(mean.hasEnoughData());
    EXPECT_EQ(mean.getValueCount(), 0);
    EXPECT_EQ(mean.getWindowValues(), std::vector<float>{});
    EXPECT_EQ(mean.getOldest(), 0.0f);
    mean.addValue(4);
    mean.addValue(6);
    EXPECT_EQ(mean.getMean(), 5.0f);
    EXPECT_EQ(mean.getWindowValues(), (std::vector<float>{4, 6}));
}

TEST(WindowedMeanTest, ExtremesCountOnlyStoredSamples) {
    struct Case { const char* name; std::vector<float> samples; float lowest; float highest; };
    // An empty window gives the infinities that a first sample would replace. In the filling row
    // the unused slot must not count as 0, or the lowest would be 0 instead of 5; in the turned
    // ring 9 and -9 are already overwritten.
    const Case cases[] = {
        {"empty", {}, statisticsInf, -statisticsInf},
        {"all negative", {-1, -2, -3}, -3, -1},
        {"filling, all positive", {5, 6}, 5, 6},
        {"ring turned over", {9, -9, 1, 2, 3}, 1, 3},
        {"signed zeros", {0.0f, -0.0f, 0.0f}, -0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        WindowedMean mean(3);
        for (float s : c.samples) mean.addValue(s);
        EXPECT_EQ(mean.getLowest(), c.lowest) << c.name;
        EXPECT_EQ(mean.getHighest(), c.highest) << c.name;
        // == treats 0.0 and -0.0 as equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(mean.getLowest()), std::signbit(c.lowest)) << c.name;
        EXPECT_EQ(std::signbit(mean.getHighest()), std::signbit(c.highest)) << c.name;
    }
    const WindowedMean withNaN = windowWith(3, {1, std::nanf(""), 2});
    // A NaN compares false with <, so a plain comparison loop could pass over it and report 1 and
    // 2.
    EXPECT_TRUE(std::isnan(withNaN.getLowest()));
    EXPECT_TRUE(std::isnan(withNaN.getHighest()));
}

TEST(WindowedMeanTest, WindowOfOne) {
    WindowedMean mean(1);
    mean.addValue(3);
    mean.addValue(8);
    EXPECT_EQ(mean.getMean(), 8.0f);
    EXPECT_EQ(mean.getOldest(), 8.0f);
    EXPECT_EQ(mean.getLatest(), 8.0f);
    EXPECT_EQ(mean.standardDeviation(), 0.0f);
    EXPECT_EQ(mean.getWindowValues(), std::vector<float>{8});
}

TEST(WindowedMeanTest, InvalidWindows) {
    WindowedMean empty(0);
    // A window of size 0 can be built but has no slot to write to. The failure has to come before
    // the count goes up, or getValueCount would no longer be 0.
    EXPECT_THROW(empty.addValue(1), utils::IndexOutOfBoundsException);
    EXPECT_THROW(empty.getOldest(), utils::IndexOutOfBoundsException);
    EXPECT_THROW(empty.getLatest(), utils::IndexOutOfBoundsException);
    EXPECT_EQ(empty.getValueCount(), 0) << "a failed addValue changes nothing";
    EXPECT_EQ(empty.getWindowValues(), std::vector<float>{});
    EXPECT_THROW(WindowedMean(-1), utils::IllegalArgumentException);
}

TEST(FloatCounterTest, WithoutWindow) {
    // Sizes of 1 or less give no window, so value is just the latest sample, and min and max
    // follow the samples themselves.
    for (int32_t windowSize : {1, 0, -4}) {
        FloatCounter counter(windowSize);
        EXPECT_FALSE(counter.mean.has_value()) << windowSize;
        counter.put(5);
        counter.put(3);
        EXPECT_EQ(counter.count, 2) << windowSize;
        EXPECT_EQ(counter.total, 8.0f) << windowSize;
        EXPECT_EQ(counter.average, 4.0f) << windowSize;
        EXPECT_EQ(counter.latest, 3.0f) << windowSize;
        EXPECT_EQ(counter.value, 3.0f) << windowSize;
        EXPECT_EQ(counter.min, 3.0f) << windowSize;
        EXPECT_EQ(counter.max, 5.0f) << windowSize;
    }
}

TEST(FloatCounterTest, WindowDrivesValueAndExtremesOnceFull) {
    FloatCounter counter(2);
    ASSERT_TRUE(counter.mean.has_value());
    EXPECT_EQ(counter.mean->getWindowSize(), 2);
    counter.put(4);
    EXPECT_EQ(counter.value, 0.0f) << "the window is still filling";
    EXPECT_EQ(counter.min, FLT_MAX);
    EXPECT_EQ(counter.max, -FLT_MAX);
    EXPECT_EQ(counter.average, 4.0f);
    counter.put(6);
    EXPECT_EQ(counter.value, 5.0f);
    // min and max track the window mean, not the samples: 4 and 6 give only 5. The next mean, (6 +
    // 10) / 2 = 8, raises max and leaves min at 5, while total still adds up each sample.
    EXPECT_EQ(counter.min, 5.0f);
    EXPECT_EQ(counter.max, 5.0f);
    counter.put(10);
    EXPECT_EQ(counter.value, 8.0f);
    EXPECT_EQ(counter.min, 5.0f);
    EXPECT_EQ(counter.max, 8.0f);
    EXPECT_EQ(counter.total, 20.0f);
    EXPECT_EQ(counter.latest, 10.0f);
}

TEST(FloatCounterTest, ResetAndText) {
    EXPECT_EQ(FloatCounter(0).toString(),
              "FloatCounter{count=0, total=0.0, min=3.4028235E38, max=-3.4028235E38, average=0.0, latest=0.0, value=0.0}");

    FloatCounter counter(3);
    for (float s : {1.0f, 2.0f, 3.5f, 0.25f}) counter.put(s);
    // Two full windows occur: 6.5 / 3 = 2.1666667 and then 5.75 / 3 = 1.9166666, which become max
    // and min. The average is 6.75 / 4.
    EXPECT_EQ(counter.toString(), "FloatCounter{count=4, total=6.75, min=1.9166666, max=2.1666667, average=1.6875, latest=0.25, value=1.9166666}");

    utils::Poolable& poolable = counter;
    poolable.reset();
    EXPECT_EQ(counter.toString(), FloatCounter(0).toString());
    EXPECT_EQ(counter.mean->getValueCount(), 0) << "reset clears the window";
}

struct Prize {
    std::string name;
};

TEST(CumulativeDistributionTest, NormalizedPicks) {
    CumulativeDistribution<std::string> d;
    d.add("a", 1);
    d.add("b", 1);
    d.add("c", 2);
    d.generateNormalized();
    struct Case { float probability; const char* expected; };
    // Weights 1, 1, 2 over their sum 4 give the limits 0.25, 0.5 and 1, and a probability equal to
    // a limit still picks that record. The stored weights are not normalized, so interval 2 is
    // still 2.
    const Case cases[] = {{0, "a"}, {0.2f, "a"}, {0.25f, "a"}, {0.3f, "b"}, {0.5f, "b"}, {0.75f, "c"}, {1, "c"}, {-1, "a"}};
    for (const Case& c : cases) EXPECT_EQ(d.value(c.probability), c.expected) << c.probability;
    EXPECT_EQ(d.size(), 3);
    EXPECT_EQ(d.getInterval(2), 2.0f);
    EXPECT_EQ(d.getValue(1), "b");
}

TEST(CumulativeDistributionTest, GenerateKeepsRawSumsAndSkipsWeightlessRecords) {
    CumulativeDistribution<int> d;
    d.add(5);  // no weight: never chosen
    d.add(10, 2);
    d.add(20);
    d.add(30, 3);
    d.add(40);
    d.generate();  // frequencies 0, 2, 2, 5, 5
    struct Case { float probability; int expected; };
    // The first weighted record whose sum reaches the probability wins: 2 stops at record 10, 2.5
    // needs the sum 5 of record 30. Values outside the range fall back to the first or last
    // weighted record.
    const Case cases[] = {{-1, 10}, {0, 10}, {1, 10}, {2, 10}, {2.5f, 30}, {5, 30}, {6, 30}};
    for (const Case& c : cases) EXPECT_EQ(d.value(c.probability), c.expected) << c.probability;
    d.setInterval(2, 1);
    // The sums become 0, 2, 3, 6, 6, so 2.5 now stops at record 20; with the old sums it would
    // still give 30.
    d.generate();
    EXPECT_EQ(d.value(2.5f), 20) << "a weight set by index takes effect after generate";
}

TEST(CumulativeDistributionTest, UniformSharesEqually) {
    CumulativeDistribution<int> d;
    for (int v : {1, 2, 3, 4}) d.add(v);
    d.generateUniform();
    // The zero weights from add are overwritten with equal shares. 0.25 and its sums are exact in
    // float, so a probability of 0.25 falls reliably on record 1.
    for (int i = 0; i < 4; i++) EXPECT_EQ(d.getInterval(i), 0.25f) << i;
    const float cases[][2] = {{0.1f, 1}, {0.25f, 1}, {0.26f, 2}, {0.6f, 3}, {0.99f, 4}};
    for (const auto& c : cases) EXPECT_EQ(d.value(c[0]), static_cast<int>(c[1])) << c[0];
}

TEST(CumulativeDistributionTest, SetIntervalByIdentity) {
    auto first = std::make_shared<Prize>(Prize{"coin"});
    auto twin = std::make_shared<Prize>(Prize{"coin"});
    CumulativeDistribution<std::shared_ptr<Prize>> d;
    d.add(first, 1);
    d.add(twin, 1);
    // Shared pointers compare by address, so the second coin is matched although both names are
    // the same. An object that was not added changes nothing and does not throw.
    d.setInterval(twin, 5);
    EXPECT_EQ(d.getInterval(0), 1.0f) << "an equal but different object is not matched";
    EXPECT_EQ(d.getInterval(1), 5.0f);
    d.setInterval(std::make_shared<Prize>(Prize{"gem"}), 9);
    EXPECT_EQ(d.getInterval(0), 1.0f);
    EXPECT_EQ(d.getInterval(1), 5.0f);
    d.generateNormalized();
    EXPECT_EQ(d.value(0.5f), twin);
}

TEST(CumulativeDistributionTest, RandomPickUsesSharedGenerator) {
    MathUtils::setGenerator(std::make_unique<RandomXS128>(7));
    CumulativeDistribution<int> d;
    d.add(1, 1);
    d.add(2, 3);
    d.generateNormalized();
    RandomXS128 same(7);
    for (int i = 0; i < 20; i++) {
        // A second generator with the same seed predicts each pick, and stays in step only if
        // value() takes one float per call. The limit for record 1 is 1 / 4 = 0.25.
        const float draw = same.nextFloat();
        EXPECT_EQ(d.value(), draw <= 0.25f ? 1 : 2) << "draw " << draw;
    }
    // The generator is shared state, so leaving seed 7 in place would carry over into later tests.
    MathUtils::resetForTests();
}

TEST(CumulativeDistributionTest, OutOfRangeQueries) {
    CumulativeDistribution<int> d;
    // Having no records is what makes value() throw; a probability out of range picks an end
    // record instead.
    EXPECT_THROW(d.value(0.5f), utils::IllegalStateException);
    d.add(1, 1);
    d.add(2, 1);
    d.generate();
    EXPECT_EQ(d.value(7), 2) << "above the last frequency gives the last record";
    CumulativeDistribution<int> weightless;
    weightless.add(1);
    weightless.add(2);
    weightless.generate();
    EXPECT_EQ(weightless.value(0.5f), 2) << "with no weight anywhere the last record is all there is";
    EXPECT_THROW(d.getInterval(2), utils::IndexOutOfBoundsException);
    EXPECT_THROW(d.getValue(-1), utils::IndexOutOfBoundsException);
    EXPECT_THROW(d.setInterval(5, 1.0f), utils::IndexOutOfBoundsException);
    d.clear();
    EXPECT_EQ(d.size(), 0);
    EXPECT_THROW(d.value(0), utils::IllegalStateException);
}

}  // namespace
}  // namespace doz::math
