/*
 * Checks MathUtils mostly through tables of inputs and expected results, comparing exactly where a
 * result is pinned and within a tolerance where an approximation is swept against the standard
 * library. The random functions draw from one generator shared through MathUtils, so tests that
 * touch it run in a fixture whose TearDown resets it. One fixture installs a scripted source whose
 * draws are queued before the call, which makes the arithmetic on a draw visible; the other leaves
 * the test to install a seeded generator. The remaining tests need no setup, as they only pass
 * values in and compare what comes back.
 */
#include "doz/math/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "doz/math/RandomXS128.h"
#include "doz/utils/Exceptions.h"
#include "support/ScriptedRandom.h"

namespace doz::math {
namespace {

// Zero gives 1, and an exact power gives itself. Above 1 << 30 the next power is 2^31, which
// int32_t cannot hold, so the expected bit pattern is INT32_MIN. A negative input gives 0, so
// callers cannot rely on a positive result.
TEST(MathUtilsTest, NextPowerOfTwo) {
    const int32_t cases[][2] = {{0, 1}, {1, 1}, {3, 4}, {5, 8}, {1000, 1024}, {1 << 30, 1 << 30}, {-5, 0}, {(1 << 30) + 1, INT32_MIN}};
    for (const auto& c : cases) EXPECT_EQ(MathUtils::nextPowerOfTwo(c[0]), c[1]) << "value " << c[0];
}

// For tests that choose the draws themselves. A test fills the queue of the matching type (ints,
// longs, floats or bools) and then calls MathUtils, so the expected value follows by hand from the
// draw.
class MathUtilsRandomTest : public ::testing::Test {
protected:
    void SetUp() override { script = &support::ScriptedRandom::install(); }
    // Without the reset, a later test in the same process would still draw from this test's
    // script.
    void TearDown() override { MathUtils::resetForTests(); }

    // Filled in by SetUp, since GoogleTest builds a new fixture object for each test. The fixture
    // does not delete it.
    support::ScriptedRandom* script = nullptr;
};

// For tests that install a generator of their own or look at the default one. It has no SetUp, so
// a test that depends on particular numbers must call setGenerator first.
class MathUtilsSharedRandomTest : public ::testing::Test {
protected:
    void TearDown() override { MathUtils::resetForTests(); }
};

// The range is inclusive, so the generator is asked for end - start + 1 values and the draw is
// added to start. For -3..4 the bound is 8, and draw 7 gives -3 + 7 = 4. The last row has the
// widest bound that fits: -2 - INT32_MIN + 1 is exactly INT32_MAX.
TEST_F(MathUtilsRandomTest, IntRangesAskForInclusiveBound) {
    struct Case { int32_t start; int32_t end; int32_t draw; int32_t bound; int32_t expected; };
    const Case cases[] = {
        {0, 5, 3, 6, 3},
        {-3, 4, 7, 8, 4},
        {10, 10, 0, 1, 10},
        {INT32_MIN, -2, 5, INT32_MAX, INT32_MIN + 5},
    };
    for (const Case& c : cases) {
        // The script appends each requested bound, so the list is emptied before a call to leave
        // just the one that call made.
        script->bounds.clear();
        script->ints = {c.draw};
        EXPECT_EQ(MathUtils::random(c.start, c.end), c.expected) << c.start << ".." << c.end;
        EXPECT_EQ(script->bounds, std::vector<int32_t>{c.bound}) << c.start << ".." << c.end;
    }
    script->bounds.clear();
    script->ints = {2};
    // A single argument means 0..9 with 9 included, hence a bound of 10.
    EXPECT_EQ(MathUtils::random(int32_t{9}), 2);
    EXPECT_EQ(script->bounds, std::vector<int32_t>{10});
}

TEST_F(MathUtilsSharedRandomTest, IntRangesFromSeededGenerator) {
    // Each expected value is the listed draw plus the start of 1: 4 becomes 5, 1 becomes 2, and so
    // on. The order matters, because every call advances the generator.
    MathUtils::setGenerator(std::make_unique<RandomXS128>(42));
    // Seed 42 gives nextInt(6) = 4, 1, 3, 4, 5, 5, 3, 5.
    for (int32_t e : {5, 2, 4, 5, 6, 6, 4, 6}) EXPECT_EQ(MathUtils::random(1, 6), e);
}

TEST_F(MathUtilsSharedRandomTest, EmptyOrWrappedIntRangeFails) {
    MathUtils::setGenerator(std::make_unique<RandomXS128>(42));
    struct Case { int32_t start; int32_t end; };
    // Each row makes end - start + 1 zero or negative in 32 bits: 5..2 gives -2, 0..-1 gives 0,
    // 0..INT32_MAX wraps to INT32_MIN, and the full range wraps from 2^32 to 0. Unlike the 64-bit
    // form, reversed bounds are not swapped here.
    const Case cases[] = {{5, 2}, {0, -1}, {0, INT32_MAX}, {INT32_MIN, -1}, {INT32_MIN, INT32_MAX}};
    for (const Case& c : cases) {
        // A try block instead of EXPECT_THROW, because the message is checked too. ADD_FAILURE is
        // reached only if the call returns.
        try {
            MathUtils::random(c.start, c.end);
            ADD_FAILURE() << "no failure for " << c.start << ".." << c.end;
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "n must be positive");
        }
    }
    // With one argument the bound is the argument plus 1: -1 gives 0, and INT32_MAX wraps to a
    // negative number.
    EXPECT_THROW(MathUtils::random(int32_t{-1}), utils::IllegalArgumentException);
    EXPECT_THROW(MathUtils::random(INT32_MAX), utils::IllegalArgumentException);
}

// The draw is read as an unsigned fraction of 2^64 and scaled by the width of the range. INT64_MIN
// is 2^63, one half, so -10..0 with 11 values gives 5.5, cut to 5, and -10 + 5 = -5. A draw of -1
// is the largest fraction and gives 9 for 0..9. The full range has 2^64 values, a width that wraps
// to 0 in 64 bits, so scaling cannot serve it.
TEST_F(MathUtilsRandomTest, LongRangesScaleOneDraw) {
    struct Case { int64_t start; int64_t end; int64_t draw; int64_t expected; };
    const Case cases[] = {
        {0, 9, 0, 0},
        {0, 9, -1, 9},
        {9, 0, -1, 9},  // bounds swapped
        {-10, 0, INT64_MIN, -5},
        {0, (INT64_C(1) << 40) - 1, INT64_MIN, INT64_C(1) << 39},
        {INT64_MIN + 1, INT64_MAX, -1, INT64_MAX - 1},
        // The full range: every draw is already a value of the range.
        {INT64_MIN, INT64_MAX, 12345, 12345},
        {INT64_MAX, INT64_MIN, -777, -777},
        {INT64_MIN, INT64_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        script->longs = {c.draw};
        EXPECT_EQ(MathUtils::random(c.start, c.end), c.expected) << c.start << ".." << c.end << " draw " << c.draw;
    }
    script->longs = {INT64_MIN};
    EXPECT_EQ(MathUtils::random(int64_t{-10}), -5) << "one bound is 0";
    script->longs = {-1};
    // The range 0..100 has 101 values, so the largest draw reaches the bound itself.
    EXPECT_EQ(MathUtils::random(int64_t{100}), 100);
}

TEST_F(MathUtilsRandomTest, FloatsBooleansAndSign) {
    // One float is used per call, in the order of the calls below. The range call turns 0.25 into
    // 2 + 0.25 * 8 = 4. Adding or moving a call shifts the draws of those after it.
    script->floats = {0.5f, 0.5f, 0.25f, 0.25f, 0.25f};
    EXPECT_EQ(MathUtils::random(), 0.5f);
    EXPECT_EQ(MathUtils::random(8.0f), 4.0f);
    EXPECT_EQ(MathUtils::random(2.0f, 10.0f), 4.0f);
    EXPECT_FALSE(MathUtils::randomBoolean(0.25f)) << "the chance is exclusive";
    EXPECT_TRUE(MathUtils::randomBoolean(0.3f));

    script->bools = {true, false};
    EXPECT_TRUE(MathUtils::randomBoolean());
    EXPECT_FALSE(MathUtils::randomBoolean());

    // The sign follows the sign of the drawn integer, and zero counts as positive, so 0 gives 1.
    script->ints = {-5, 0, INT32_MIN, 7};
    for (int32_t e : {-1, 1, -1, 1}) EXPECT_EQ(MathUtils::randomSign(), e);
}

// Unequal pairs make the order of subtraction visible: 0.25 - 0.75 = -0.5, times 4 gives -2, while
// the reverse order would give 2. The argument is the half-width of a range centred on 0.
TEST_F(MathUtilsRandomTest, TriangularSubtractsSecondDrawFromFirst) {
    script->floats = {0.75f, 0.25f, 0.25f, 0.75f};
    EXPECT_EQ(MathUtils::randomTriangular(), 0.5f);
    EXPECT_EQ(MathUtils::randomTriangular(4.0f), -2.0f);
}

// The split lies at (mode - min) / (max - min), here 1/4. Up to it the result is min + sqrt(draw *
// (max - min) * (mode - min)), so 0.25 gives sqrt(0.25 * 4 * 1) = 1. Past it the result is max -
// sqrt((1 - draw) * (max - min) * (max - mode)), so 0.5 gives 4 - sqrt(0.5 * 4 * 3).
TEST_F(MathUtilsRandomTest, TriangularWithMode) {
    struct Case { float min; float max; float mode; float draw; float expected; };
    const Case cases[] = {
        {0, 4, 1, 0.25f, 1.0f},           // on the split: the rising side
        {0, 4, 1, 0.5f, 1.5505102f},      // 4 - sqrt(6)
        {0, 4, 1, 0.0f, 0.0f},
        {3, 3, 3, 0.1f, 3.0f},            // an empty range gives its bound
    };
    for (const Case& c : cases) {
        script->floats = {c.draw};
        EXPECT_FLOAT_EQ(MathUtils::randomTriangular(c.min, c.max, c.mode), c.expected) << "draw " << c.draw;
    }
    script->floats = {0.5f};
    EXPECT_EQ(MathUtils::randomTriangular(2.0f, 6.0f), 4.0f) << "the mode is the midpoint";
}

TEST_F(MathUtilsSharedRandomTest, GeneratorIsReplaceable) {
    auto seeded = std::make_unique<RandomXS128>(42);
    // Taken before the move, because the moved-from unique_ptr is null afterwards. Comparing
    // addresses shows that the very object handed over is in use.
    RandomBase* installed = seeded.get();
    MathUtils::setGenerator(std::move(seeded));
    EXPECT_EQ(&MathUtils::generator(), installed);

    EXPECT_THROW(MathUtils::setGenerator(nullptr), utils::NullPointerException);
    EXPECT_EQ(&MathUtils::generator(), installed) << "a rejected generator leaves the old one";

    MathUtils::resetForTests();
    // The accessor returns the base type, so the cast checks which kind of generator a reset
    // brings back. Its seed is not examined.
    EXPECT_NE(dynamic_cast<RandomXS128*>(&MathUtils::generator()), nullptr);
}

constexpr float inf = std::numeric_limits<float>::infinity();
// NaN compares unequal even to itself, so tests that expect it use std::isnan instead of
// EXPECT_EQ.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Compared with EXPECT_EQ rather than a tolerance: a constant that is off by a single float step
// fails.
TEST(MathUtilsTest, ConstantsAreTheNearestFloats) {
    struct Case { const char* name; float actual; float expected; };
    const Case cases[] = {
        {"nanoToSec", MathUtils::nanoToSec, 1e-9f},
        {"FLOAT_ROUNDING_ERROR", MathUtils::FLOAT_ROUNDING_ERROR, 0.000001f},
        {"PI", MathUtils::PI, 3.1415927f},
        {"PI2", MathUtils::PI2, 6.2831855f},
        {"HALF_PI", MathUtils::HALF_PI, 1.5707964f},
        {"E", MathUtils::E, 2.7182817f},
        {"radiansToDegrees", MathUtils::radiansToDegrees, 57.295776f},
        {"radDeg", MathUtils::radDeg, 57.295776f},
        {"degreesToRadians", MathUtils::degreesToRadians, 0.017453292f},
        {"degRad", MathUtils::degRad, 0.017453292f},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// The circle is cut into 16384 slots. 30 degrees falls at 1365.33, which truncates to slot 1365,
// and 0.5000554 is the sine at that slot's middle, about 30.0037 degrees. A middle value would
// miss 0 and 1 slightly, so the quarter turns need exact entries of their own. Huge angles
// saturate as integers before they are reduced to a slot: the largest int32_t ends in all one
// bits, which selects the last slot.
TEST(MathUtilsTest, TableTrigonometryHitsExactQuarterTurns) {
    struct Case { const char* call; float actual; float expected; };
    const Case cases[] = {
        {"sin(0)", MathUtils::sin(0), 0},
        {"sin(HALF_PI)", MathUtils::sin(MathUtils::HALF_PI), 1},
        {"sin(PI)", MathUtils::sin(MathUtils::PI), 0},
        {"sin(-HALF_PI)", MathUtils::sin(-MathUtils::HALF_PI), -1},
        {"sin(PI2)", MathUtils::sin(MathUtils::PI2), 0},
        {"cos(0)", MathUtils::cos(0), 1},
        {"cos(PI)", MathUtils::cos(MathUtils::PI), -1},
        {"sinDeg(90)", MathUtils::sinDeg(90), 1},
        {"sinDeg(270)", MathUtils::sinDeg(270), -1},
        {"cosDeg(180)", MathUtils::cosDeg(180), -1},
        {"cosDeg(90)", MathUtils::cosDeg(90), 0},
        {"sinDeg(30), a table entry", MathUtils::sinDeg(30), 0.5000554f},
        {"sin(NaN) reads entry 0", MathUtils::sin(nan), 0},
        {"sin(-1e6) saturates to entry 0", MathUtils::sin(-1e6f), 0},
        {"sin(1e6) saturates to the last entry", MathUtils::sin(1e6f), MathUtils::sin(MathUtils::PI2 - 0.0001f)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.call;
}

TEST(MathUtilsTest, TableTrigonometryFollowsTheLibrary) {
    // Entries are 2 PI / 16384 apart and negative angles truncate toward 0: within 1.5 entries.
    for (float x = -10; x <= 10; x += 0.01f) {
        EXPECT_NEAR(MathUtils::sin(x), std::sin(x), 0.0006) << "sin " << x;
        EXPECT_NEAR(MathUtils::cos(x), std::cos(x), 0.0006) << "cos " << x;
        // Multiplying by 36 turns the sweep of -10..10 into -360..360 degrees. Dividing by 180 in
        // double keeps the reference more precise than the value under test.
        EXPECT_NEAR(MathUtils::sinDeg(x * 36), std::sin(x * 36 * (std::numbers::pi / 180)), 0.0006) << "sinDeg " << x * 36;
        EXPECT_NEAR(MathUtils::cosDeg(x * 36), std::cos(x * 36 * (std::numbers::pi / 180)), 0.0006) << "cosDeg " << x * 36;
    }
}

TEST(MathUtilsTest, TangentApproximation) {
    // The pole gives a large finite number, not an infinity, and it has the same sign on both
    // sides.
    EXPECT_EQ(MathUtils::tan(MathUtils::HALF_PI), -87323.0078125f);
    EXPECT_EQ(MathUtils::tan(-MathUtils::HALF_PI), -87323.0078125f);
    EXPECT_EQ(MathUtils::tan(0), 0.0f);
    for (float x = -1.5f; x <= 1.5f; x += 0.05f) {
        // The slope of tan is 1 + tan^2, so this tolerance stands for a fixed angle error of
        // 0.0002 radians. At x = 1.5, where tan is about 14.1, it allows roughly 0.04, and near 0
        // just 0.0002.
        EXPECT_NEAR(MathUtils::tan(x), std::tan(x), 0.0002 * (1 + std::tan(x) * std::tan(x))) << "tan " << x;
        EXPECT_NEAR(MathUtils::tan(x + MathUtils::PI), std::tan(x), 0.0002 * (1 + std::tan(x) * std::tan(x))) << "period " << x;
        EXPECT_NEAR(MathUtils::tanDeg(x * MathUtils::radDeg), std::tan(x), 0.0002 * (1 + std::tan(x) * std::tan(x))) << "tanDeg " << x;
    }
}

TEST(MathUtilsTest, ArctangentApproximation) {
    // The limit is that of the approximation, slightly below HALF_PI (1.5707964), so comparing the
    // result with HALF_PI for equality fails.
    EXPECT_EQ(MathUtils::atan(inf), 1.5707947f);
    EXPECT_EQ(MathUtils::atan(-inf), -1.5707947f);
    EXPECT_EQ(MathUtils::atanDeg(inf), 89.99991f);
    EXPECT_TRUE(std::isnan(MathUtils::atanUnchecked(INFINITY))) << "the unchecked form does not guard infinities";
    EXPECT_TRUE(std::isnan(MathUtils::atanUncheckedDeg(INFINITY)));
    EXPECT_EQ(MathUtils::atan(0), 0.0f);
    for (float x = -20; x <= 20; x += 0.1f) {
        EXPECT_NEAR(MathUtils::atan(x), std::atan(x), 0.00002) << "atan " << x;
        EXPECT_NEAR(MathUtils::atanUnchecked(x), std::atan(x), 0.00002) << "atanUnchecked " << x;
        // 0.001 degrees is about 0.0000175 radians, close to the bound used for the radian forms.
        EXPECT_NEAR(MathUtils::atanDeg(x), std::atan(x) * (180 / std::numbers::pi), 0.001) << "atanDeg " << x;
        EXPECT_NEAR(MathUtils::atanUncheckedDeg(x), std::atan(x) * (180 / std::numbers::pi), 0.001) << "atanUncheckedDeg " << x;
    }
}

// The third angle column is the second one moved into 0..360 by adding 360 to negative angles, so
// -90 becomes 270 and -45 becomes 315. The -0 row differs from std::atan2, which returns -PI
// there.
TEST(MathUtilsTest, Atan2Quadrants) {
    struct Case { float y; float x; float radians; float degrees; float degrees360; };
    constexpr float pi = MathUtils::PI, half = MathUtils::HALF_PI;
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {1, 0, half, 90, 90},
        {-1, 0, -half, -90, 270},
        {0, -1, pi, 180, 180},
        {-0.0f, -1, pi, 180, 180},  // -0 counts as y >= 0
        {1, 1, 0.7853982f, 45, 45},
        {1e30f, 1e-30f, half, 90, 90},  // the quotient overflows
        {-1e30f, 1e-30f, -half, -90, 270},
        {inf, inf, 0.7853982f, 45, 45},
        {-inf, inf, -0.7853982f, -45, 315},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathUtils::atan2(c.y, c.x), c.radians) << "atan2(" << c.y << ", " << c.x << ")";
        EXPECT_NEAR(MathUtils::atan2Deg(c.y, c.x), c.degrees, 0.001) << "atan2Deg(" << c.y << ", " << c.x << ")";
        EXPECT_NEAR(MathUtils::atan2Deg360(c.y, c.x), c.degrees360, 0.001) << "atan2Deg360(" << c.y << ", " << c.x << ")";
    }
    // The sweep stops short of PI on both sides, because the result jumps between -PI and PI there
    // and a tiny rounding error would look like a full turn.
    for (float a = -3.1f; a <= 3.1f; a += 0.05f) {
        const float y = std::sin(a) * 5, x = std::cos(a) * 5;
        EXPECT_NEAR(MathUtils::atan2(y, x), a, 0.00002) << "angle " << a;
        EXPECT_NEAR(MathUtils::atan2Deg(y, x), a * (180 / std::numbers::pi), 0.001) << "angle " << a;
        EXPECT_NEAR(MathUtils::atan2Deg360(y, x), a < 0 ? a * (180 / std::numbers::pi) + 360 : a * (180 / std::numbers::pi), 0.001) << "angle " << a;
    }
}

TEST(MathUtilsTest, Atan2OfNaNIsNaN) {
    // Zeros are paired with NaN because points on the axes have fixed answers, such as 0 for (0,
    // 0), and a NaN must not end up with one of them.
    const float cases[][2] = {{nan, 1}, {nan, -1}, {1, nan}, {-1, nan}, {nan, nan}, {0, nan}, {nan, 0}};
    for (const auto& c : cases) {
        EXPECT_TRUE(std::isnan(MathUtils::atan2(c[0], c[1]))) << c[0] << ", " << c[1];
        EXPECT_TRUE(std::isnan(MathUtils::atan2Deg(c[0], c[1]))) << c[0] << ", " << c[1];
        EXPECT_TRUE(std::isnan(MathUtils::atan2Deg360(c[0], c[1]))) << c[0] << ", " << c[1];
    }
}

// The value at 0 is a little off: asin(0) is 0.00006759167, and acos(0) falls short of HALF_PI by
// the same amount, so the two still add up to HALF_PI. The ends at -1 and 1 are exact.
TEST(MathUtilsTest, ArcSineAndCosine) {
    struct Case { const char* call; float actual; float expected; };
    const Case cases[] = {
        {"asin(0)", MathUtils::asin(0), 0.00006759167f},
        {"acos(0)", MathUtils::acos(0), 1.5707288f},
        {"acos(1)", MathUtils::acos(1), 0},
        {"acos(-1)", MathUtils::acos(-1), MathUtils::PI},
        {"asin(1)", MathUtils::asin(1), MathUtils::HALF_PI},
        {"asin(-1)", MathUtils::asin(-1), -MathUtils::HALF_PI},
        {"acosDeg(1)", MathUtils::acosDeg(1), 0},
        {"acosDeg(-1)", MathUtils::acosDeg(-1), 180},
        {"asinDeg(1)", MathUtils::asinDeg(1), 90},
        {"asinDeg(-1)", MathUtils::asinDeg(-1), -90},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.call;
    for (float a = -1; a <= 1; a += 0.01f) {
        EXPECT_NEAR(MathUtils::acos(a), std::acos(a), 0.0001) << "acos " << a;
        EXPECT_NEAR(MathUtils::asin(a), std::asin(a), 0.0001) << "asin " << a;
        EXPECT_NEAR(MathUtils::acosDeg(a), std::acos(a) * (180 / std::numbers::pi), 0.005) << "acosDeg " << a;
        EXPECT_NEAR(MathUtils::asinDeg(a), std::asin(a) * (180 / std::numbers::pi), 0.005) << "asinDeg " << a;
    }
}

TEST(MathUtilsTest, OffsetRounding) {
    struct Case { float value; int32_t floor; int32_t ceil; int32_t round; };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1.5f, 1, 2, 2},
        {-1.5f, -2, -1, -1},
        {2.5f, 2, 3, 3},
        {-2.5f, -3, -2, -2},  // halves round up
        {-0.2f, -1, 0, 0},
        {7, 7, 7, 7},
        {-16384, -16384, -16384, -16384},
        {-16384.5f, -16384, -16384, -16384},  // below the exact range of floor
        {16384.5f, 16384, 16384, 16385},      // above the exact range of ceil
        {1000.75f, 1000, 1001, 1001},
        {1e6f + 0.75f, 1000000, 1000000, 1000001},  // ceil is exact only up to 16384
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::floor(c.value), c.floor) << "floor " << c.value;
        EXPECT_EQ(MathUtils::ceil(c.value), c.ceil) << "ceil " << c.value;
        EXPECT_EQ(MathUtils::round(c.value), c.round) << "round " << c.value;
    }
    // A plain C++ cast of NaN or of an out-of-range float is undefined, so these two results
    // depend on a conversion that defines them: 0 for NaN, and the nearest int32_t limit for large
    // values.
    EXPECT_EQ(MathUtils::floor(nan), -16384) << "NaN converts to 0 before the offset";
    EXPECT_EQ(MathUtils::floor(1e10f), INT32_MAX - 16384) << "the conversion saturates";
}

TEST(MathUtilsTest, PositiveRounding) {
    struct Case { float value; int32_t floor; int32_t ceil; int32_t round; };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, 1, 1, 1},
        {0.00000001f, 0, 0, 0},  // less than 0.0000001 above an integer
        {0.5f, 0, 1, 1},
        {2.49f, 2, 3, 2},
        {1e9f, 1000000000, 1000000000, 1000000000},
        {-2.6f, -2, -1, -2},     // outside the range: truncation toward zero
        {3e9f, INT32_MAX, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::floorPositive(c.value), c.floor) << "floorPositive " << c.value;
        EXPECT_EQ(MathUtils::ceilPositive(c.value), c.ceil) << "ceilPositive " << c.value;
        EXPECT_EQ(MathUtils::roundPositive(c.value), c.round) << "roundPositive " << c.value;
    }
}

TEST(MathUtilsTest, IsPowerOfTwo) {
    // INT32_MIN counts because it has exactly one bit set, although its value is negative. Callers
    // that need a positive size must check the sign themselves.
    const int32_t yes[] = {1, 2, 4, 1024, 1 << 30, INT32_MIN};
    const int32_t no[] = {0, 3, 6, -1, -2, INT32_MAX, (1 << 30) + 1};
    for (int32_t v : yes) EXPECT_TRUE(MathUtils::isPowerOfTwo(v)) << v;
    for (int32_t v : no) EXPECT_FALSE(MathUtils::isPowerOfTwo(v)) << v;
}

// The argument types pick the overload, so the braces and casts matter: without int16_t{...} the
// first two checks would run the int version.
TEST(MathUtilsTest, ClampEveryWidth) {
    EXPECT_EQ(MathUtils::clamp(int16_t{-9}, int16_t{-5}, int16_t{5}), -5);
    EXPECT_EQ(MathUtils::clamp(int16_t{3}, int16_t{-5}, int16_t{5}), 3);
    EXPECT_EQ(MathUtils::clamp(12, 0, 10), 10);
    EXPECT_EQ(MathUtils::clamp(-1, 0, 10), 0);
    EXPECT_EQ(MathUtils::clamp(INT64_MAX, int64_t{0}, int64_t{1} << 40), int64_t{1} << 40);
    EXPECT_EQ(MathUtils::clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(MathUtils::clamp(-0.5, 0.0, 1.0), 0.0);
    EXPECT_EQ(MathUtils::clamp(0.25, 0.0, 1.0), 0.25);
    // NaN is neither below the minimum nor above the maximum, so no bound replaces it.
    EXPECT_TRUE(std::isnan(MathUtils::clamp(nan, 0.0f, 1.0f))) << "NaN passes through";
    EXPECT_TRUE(std::isnan(MathUtils::clamp(static_cast<double>(nan), 0.0, 1.0)));
}

TEST(MathUtilsTest, LerpNormAndMap) {
    EXPECT_EQ(MathUtils::lerp(2, 6, 0.25f), 3.0f);
    EXPECT_EQ(MathUtils::lerp(2, 6, 1.5f), 8.0f) << "no clamping";
    EXPECT_EQ(MathUtils::norm(2, 6, 3), 0.25f);
    // With reversed bounds both differences are negative: (3 - 6) / (2 - 6) = 0.75.
    EXPECT_EQ(MathUtils::norm(6, 2, 3), 0.75f);
    EXPECT_EQ(MathUtils::map(0, 10, 100, 200, 2.5f), 125.0f);
    EXPECT_EQ(MathUtils::map(0, 10, 200, 100, 2.5f), 175.0f);
    // The value must differ from the bounds here: 1 / 0 is infinite, whereas 0 / 0 would be NaN.
    EXPECT_TRUE(std::isinf(MathUtils::norm(1, 1, 2))) << "an empty range divides by 0";
}

// The turn is first brought into [-180, 180), then scaled by the progress. From 350 to 10 it is
// +20, so halfway is 360, reported as 0. From 0 to 270 it is -90, so halfway is -45, reported as
// 315. A half turn maps to -180, which is why it goes backwards.
TEST(MathUtilsTest, LerpAngleTakesTheShorterArc) {
    struct Case { float from; float to; float progress; float expected; };
    const Case degrees[] = {
        {350, 10, 0.5f, 0},
        {10, 350, 0.5f, 0},
        {0, 270, 0.5f, 315},  // backwards across 0
        {0, 90, 1, 90},
        {-30, -30, 0, 330},   // the result is in [0, 360)
        {720, 45, 1, 45},
        {0, 180, 0.5f, 270},  // a half turn goes backwards
    };
    for (const Case& c : degrees) {
        EXPECT_EQ(MathUtils::lerpAngleDeg(c.from, c.to, c.progress), c.expected) << c.from << " -> " << c.to << " at " << c.progress;
        const float radians = MathUtils::lerpAngle(c.from * MathUtils::degRad, c.to * MathUtils::degRad, c.progress);
        EXPECT_GE(radians, 0.0f);
        EXPECT_LT(radians, MathUtils::PI2);
        const float expected = c.expected * MathUtils::degRad;
        // Compares the angles around the circle, since rounding may give a value just under PI2
        // where 0 is expected. Adding PI2 + PI, taking the remainder and removing PI brings the
        // difference into -PI..PI: 6.28318 against 0 becomes about -0.000006, not a full turn.
        EXPECT_NEAR(std::fmod(radians - expected + MathUtils::PI2 + MathUtils::PI, MathUtils::PI2) - MathUtils::PI, 0, 0.00001)
            << c.from << " -> " << c.to << " in radians gives " << radians;
    }
}

// Equality is judged by the size of the difference, so two equal infinities do not match, though
// == would accept them. NaN fails at any tolerance.
TEST(MathUtilsTest, Tolerances) {
    struct Case { float a; float b; bool defaultTolerance; bool wideTolerance; };
    const Case cases[] = {
        {1, 1, true, true},
        {1, 1.0000005f, true, true},
        {1, 1.00001f, false, true},
        {1, 1.2f, false, false},
        {-0.0f, 0.0f, true, true},
        {nan, nan, false, false},
        {nan, 1, false, false},
        {inf, inf, false, false},  // inf - inf is NaN
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::isEqual(c.a, c.b), c.defaultTolerance) << c.a << " ~ " << c.b;
        EXPECT_EQ(MathUtils::isEqual(c.a, c.b, 0.1f), c.wideTolerance) << c.a << " ~ " << c.b << " within 0.1";
        // Passing the difference to isZero must give the same verdict as isEqual on the pair, in
        // each row and at both tolerances.
        EXPECT_EQ(MathUtils::isZero(c.a - c.b), c.defaultTolerance) << c.a << " - " << c.b;
        EXPECT_EQ(MathUtils::isZero(c.a - c.b, 0.1f), c.wideTolerance) << c.a << " - " << c.b << " within 0.1";
    }
    EXPECT_TRUE(MathUtils::isZero(-0.000001f)) << "the bound is inclusive";
}

TEST(MathUtilsTest, Logarithms) {
    // The base comes first: log(2, 8) asks for the power of 2 that gives 8. The comparison is
    // exact, so no rounding error may remain in the float result.
    EXPECT_EQ(MathUtils::log(2, 8), 3.0f);
    EXPECT_EQ(MathUtils::log(10, 1000), 3.0f);
    EXPECT_EQ(MathUtils::log2(1024), 10.0f);
    EXPECT_EQ(MathUtils::log2(0.25f), -2.0f);
    // Zero and negative input raise no exception; they give -infinity and NaN, which callers must
    // handle.
    EXPECT_EQ(MathUtils::log2(0), -inf);
    EXPECT_TRUE(std::isnan(MathUtils::log2(-1)));
}

}  // namespace
}  // namespace doz::math
