/*
 * Provides approximate trigonometry, rounding, angle interpolation and random numbers. Sine and
 * cosine read a table built on first use, while the tangent and the inverse functions evaluate
 * fitted formulas. The random functions draw from one shared generator, created on first use and
 * replaceable through setGenerator, so each draw shifts the sequence seen by later callers.
 */
#include "doz/math/MathUtils.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <utility>

#include "doz/math/RandomXS128.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

namespace {

// Returns the owning pointer by reference so that it can be replaced. Replacing it destroys the
// old generator, and references obtained earlier from generator() end with it.
std::unique_ptr<RandomBase>& sharedGenerator() {
    static std::unique_ptr<RandomBase> generator = std::make_unique<RandomXS128>();
    return generator;
}

// The odd-power series of the arctangent around n = (|i| - 1) / (|i| + 1), with coefficients
// c[0..5] and the constant term, all in double.
double atanSeries(double n, const double (&c)[6], double constant) {
    const double n2 = n * n;
    const double n3 = n * n2;
    const double n5 = n2 * n3;
    const double n7 = n5 * n2;
    const double n9 = n7 * n2;
    const double n11 = n9 * n2;
    // For positive i the angle is an eighth of a turn plus the arctangent of n, which is why the
    // constant is added. For i = 1, n is 0 and the constant alone remains, 45 degrees.
    return (((((c[0] * n - c[1] * n3) + c[2] * n5) - c[3] * n7) + c[4] * n9) - c[5] * n11) + constant;
}

constexpr double atanRadians[6] = {0.99997726, 0.33262347, 0.19354346, 0.11643287, 0.05265332, 0.0117212};
constexpr double atanDegrees[6] = {57.2944766070562, 19.05792099799635, 11.089223410359068,
                                   6.6711120475953765, 3.016813013351768, 0.6715752908287405};

// Zero and NaN come back unchanged, so an arctangent of 0 is exactly 0 despite the error of the
// fit, and NaN stays NaN.
double signum(double value) { return value > 0 ? 1.0 : value < 0 ? -1.0 : value; }

double atanPolynomial(double i, const double (&c)[6], double constant) {
    // The fit covers magnitudes only; the sign is put back by the product.
    const double a = std::fabs(i);
    return signum(i) * atanSeries((a - 1) / (a + 1), c, constant);
}

// Infinities are held to the largest double, where the series reaches n = 1.
double atanPolynomialChecked(float i, const double (&c)[6], double constant) {
    // Without the cap an infinity would give inf / inf, which is NaN.
    const double a = std::min(std::fabs(static_cast<double>(i)), DBL_MAX);
    return signum(i) * atanSeries((a - 1.0) / (a + 1.0), c, constant);
}

// Shared by tan and tanDeg once the angle is in half turns plus one half.
float tanOfHalfTurns(float t) {
    // The tangent repeats every half turn, so only the fraction counts. 45 degrees arrives as
    // 0.75, becomes r = 0.25 * PI, and the quotient below gives about 1; 225 degrees arrives as
    // 1.75 and ends the same.
    float r = static_cast<float>(t - std::floor(static_cast<double>(t)));
    r = (r - 0.5f) * MathUtils::PI;
    const float x2 = r * r;
    const float x4 = x2 * x2;
    return r * ((x4 * 0.0010582011f + x2 * -0.11111111f) + 1) / ((x4 * 0.015873017f + x2 * -0.44444445f) + 1);
}

// y / x for the atan2 family: 0/0 and inf/inf become the diagonal, a NaN argument stays NaN,
// and a finite x under an overflowing quotient counts as 0.
float atan2Quotient(float y, float& x) {
    float n = y / x;
    if (n != n) {
        if (y == y && x == x) n = y == x ? 1.0f : -1.0f;
    } else if (std::isinf(n)) {
        // Changes the caller's x, which sends the atan2 functions to their x == 0 branches and
        // keeps an infinite quotient away from the unchecked arctangent.
        x = 0.0f;
    }
    return n;
}

}  // namespace

const float* MathUtils::Sin::table() {
    static const std::array<float, SIN_COUNT> entries = [] {
        std::array<float, SIN_COUNT> t{};
        for (int i = 0; i < SIN_COUNT; i++) {
            // Each entry holds the sine at the middle of its slot, since lookups cut the index off
            // and do not interpolate.
            const float angle = (static_cast<float>(i) + 0.5f) / SIN_COUNT * radFull;
            t[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
        }
        // The quarter turns are exact.
        t[0] = 0;
        t[utils::f2i(90 * degToIndex) & SIN_MASK] = 1;
        t[utils::f2i(180 * degToIndex) & SIN_MASK] = 0;
        t[utils::f2i(270 * degToIndex) & SIN_MASK] = -1;
        return t;
    }();
    return entries.data();
}

// The mask wraps whole turns and brings negative indexes back into the table.
float MathUtils::sin(float radians) { return Sin::table()[utils::f2i(radians * radToIndex) & SIN_MASK]; }

float MathUtils::cos(float radians) { return Sin::table()[utils::f2i((radians + HALF_PI) * radToIndex) & SIN_MASK]; }

float MathUtils::sinDeg(float degrees) { return Sin::table()[utils::f2i(degrees * degToIndex) & SIN_MASK]; }

float MathUtils::cosDeg(float degrees) { return Sin::table()[utils::f2i((degrees + 90) * degToIndex) & SIN_MASK]; }

float MathUtils::tan(float radians) { return tanOfHalfTurns(radians / PI + 0.5f); }

float MathUtils::tanDeg(float degrees) { return tanOfHalfTurns(degrees * 0.0055555557f + 0.5f); }

// Needs a finite argument, because an infinity would become NaN.
float MathUtils::atanUnchecked(double i) { return static_cast<float>(atanPolynomial(i, atanRadians, 0.7853981633974483)); }

double MathUtils::atanUncheckedDeg(double i) { return atanPolynomial(i, atanDegrees, 45.0); }

float MathUtils::atan(float i) { return static_cast<float>(atanPolynomialChecked(i, atanRadians, 0.7853981633974483)); }

float MathUtils::atanDeg(float i) { return static_cast<float>(atanPolynomialChecked(i, atanDegrees, 45.0)); }

float MathUtils::atan2(float y, float x) {
    const float n = atan2Quotient(y, x);
    if (x > 0) return atanUnchecked(n);
    // The arctangent alone covers just the right half plane, so half a turn is added or taken off
    // by the sign of y. For y = 1, x = -1 it gives -PI/4 + PI = 3 * PI/4.
    if (x < 0) return y >= 0 ? atanUnchecked(n) + PI : atanUnchecked(n) - PI;
    // x is 0 or NaN from here on. Adding it looks idle but carries a NaN through to the result.
    if (y > 0) return x + HALF_PI;
    if (y < 0) return x - HALF_PI;
    return x + y;
}

float MathUtils::atan2Deg(float y, float x) {
    const float n = atan2Quotient(y, x);
    if (x > 0) return static_cast<float>(atanUncheckedDeg(n));
    if (x < 0) return static_cast<float>(y >= 0 ? atanUncheckedDeg(n) + 180.0 : atanUncheckedDeg(n) - 180.0);
    if (y > 0) return x + 90.0f;
    if (y < 0) return x - 90.0f;
    return x + y;
}

float MathUtils::atan2Deg360(float y, float x) {
    const float n = atan2Quotient(y, x);
    // Only the lower right quadrant needs a full turn added: y = -1, x = 1 gives -45 + 360 = 315.
    // On the left, 180 suits both signs of y, so y = -1, x = -1 gives 45 + 180 = 225.
    if (x > 0) return static_cast<float>(y >= 0 ? atanUncheckedDeg(n) : atanUncheckedDeg(n) + 360.0);
    if (x < 0) return static_cast<float>(atanUncheckedDeg(n) + 180.0);
    if (y > 0) return x + 90.0f;
    if (y < 0) return x + 270.0f;
    return x + y;
}

// A cubic times a root, which makes the result exactly 0 at a = 1. Negative input uses acos(a) =
// PI - acos(-a), hence the flipped signs of the odd terms. Outside -1..1 the root yields NaN.
float MathUtils::acos(float a) {
    const float a2 = a * a;
    const float a3 = a * a2;
    if (a >= 0) return std::sqrt(1 - a) * (((-0.2121144f * a + 1.5707288f) + 0.074261f * a2) - 0.0187293f * a3);
    return PI - std::sqrt(1 + a) * (((0.2121144f * a + 1.5707288f) + 0.074261f * a2) + 0.0187293f * a3);
}

// A quarter turn less the same fit as acos, so it is an approximation at 0 too.
float MathUtils::asin(float a) {
    const float a2 = a * a;
    const float a3 = a * a2;
    if (a >= 0) return HALF_PI - std::sqrt(1 - a) * (((-0.2121144f * a + 1.5707288f) + 0.074261f * a2) - 0.0187293f * a3);
    return std::sqrt(1 + a) * (((0.2121144f * a + 1.5707288f) + 0.074261f * a2) + 0.0187293f * a3) - HALF_PI;
}

float MathUtils::acosDeg(float a) {
    const float a2 = a * a;
    const float a3 = a * a2;
    if (a >= 0) return std::sqrt(1 - a) * (((-12.153259f * a + 89.99613f) + 4.254842f * a2) - 1.0731097f * a3);
    return 180 - std::sqrt(1 + a) * (((12.153259f * a + 89.99613f) + 4.254842f * a2) + 1.0731097f * a3);
}

float MathUtils::asinDeg(float a) {
    const float a2 = a * a;
    const float a3 = a * a2;
    if (a >= 0) return 90 - std::sqrt(1 - a) * (((-12.15326f * a + 89.99613f) + 4.254842f * a2) - 1.0731099f * a3);
    return std::sqrt(1 + a) * (((12.15326f * a + 89.99613f) + 4.254842f * a2) + 1.0731099f * a3) - 90;
}

float MathUtils::lerpAngle(float fromRadians, float toRadians, float progress) {
    const float delta = std::fmod(std::fmod(toRadians - fromRadians, PI2) + PI2 + PI, PI2) - PI;
    return std::fmod(std::fmod(delta * progress + fromRadians, PI2) + PI2, PI2);
}

float MathUtils::lerpAngleDeg(float fromDegrees, float toDegrees, float progress) {
    // fmod keeps the sign of its argument, so 360 is added before the second one. Shifting by 180
    // and back gives the short way round, in -180..180: from 350 to 10 the raw difference is -340
    // and delta is 20. Exactly opposite angles give -180, so the turn goes downward.
    const float delta = std::fmod(std::fmod(toDegrees - fromDegrees, 360.0f) + 360.0f + 180.0f, 360.0f) - 180.0f;
    return std::fmod(std::fmod(delta * progress + fromDegrees, 360.0f) + 360.0f, 360.0f);
}

// Adding the offset lifts the value above zero, where cutting off the fraction rounds down; the
// offset is then removed as an integer. Values too far below zero for the offset are outside its
// range.
int32_t MathUtils::floor(float value) { return utils::wrapSub(utils::d2i(value + BIG_ENOUGH_FLOOR), BIG_ENOUGH_INT); }

// Cuts toward zero, so -1.5 would give -1; meant for values that are not negative.
int32_t MathUtils::floorPositive(float value) { return utils::f2i(value); }

// Rounds the negated value down and negates back by subtracting in the other order.
int32_t MathUtils::ceil(float value) { return utils::wrapSub(BIG_ENOUGH_INT, utils::d2i(BIG_ENOUGH_FLOOR - value)); }

int32_t MathUtils::ceilPositive(float value) { return utils::d2i(value + CEIL); }

int32_t MathUtils::round(float value) { return utils::wrapSub(utils::d2i(value + BIG_ENOUGH_ROUND), BIG_ENOUGH_INT); }

int32_t MathUtils::roundPositive(float value) { return utils::f2i(value + 0.5f); }

float MathUtils::log(float a, float value) {
    return static_cast<float>(std::log(static_cast<double>(value)) / std::log(static_cast<double>(a)));
}

float MathUtils::log2(float value) { return log(2, value); }

RandomBase& MathUtils::generator() { return *sharedGenerator(); }

void MathUtils::setGenerator(std::unique_ptr<RandomBase> generator) {
    // Checked before the assignment, so a rejected call keeps the current generator.
    if (!generator) utils::throwNullPointerException("generator cannot be null.");
    sharedGenerator() = std::move(generator);
}

void MathUtils::resetForTests() { sharedGenerator() = std::make_unique<RandomXS128>(); }

int32_t MathUtils::random(int32_t range) { return generator().nextInt(utils::wrapAdd(range, 1)); }

// Both ends are included: 3 to 7 asks for one of 5 values and adds 3.
int32_t MathUtils::random(int32_t start, int32_t end) {
    return utils::wrapAdd(start, generator().nextInt(utils::wrapAdd(utils::wrapSub(end, start), 1)));
}

// The typed zero selects the 64-bit overload; a plain 0 would make the call ambiguous.
int64_t MathUtils::random(int64_t range) { return random(int64_t{0}, range); }

int64_t MathUtils::random(int64_t start, int64_t end) {
    const auto r = static_cast<uint64_t>(generator().nextLong());
    if (end < start) std::swap(start, end);
    // Unsigned, so that a span wider than the signed range does not overflow.
    const uint64_t n = static_cast<uint64_t>(end) - static_cast<uint64_t>(start) + 1;
    // The span wraps to 0 only for the full 64-bit range, where every draw is already in range.
    if (n == 0) return static_cast<int64_t>(r);
    // The upper half of the 128-bit product r * n, less the low-by-low term.
    const uint64_t rh = r >> 32, rl = r & 0xFFFFFFFFu;
    const uint64_t nh = n >> 32, nl = n & 0xFFFFFFFFu;
    // Scales the draw to 0..n-1 without a division. For 10 to 19, n is 10, and a draw of 2^63 has
    // rh = 2^31, which adds 5 and returns 15.
    return static_cast<int64_t>(static_cast<uint64_t>(start) + rh * nh + ((rh * nl) >> 32) + ((rl * nh) >> 32));
}

bool MathUtils::randomBoolean() { return generator().nextBoolean(); }

bool MathUtils::randomBoolean(float chance) { return random() < chance; }

float MathUtils::random() { return generator().nextFloat(); }

float MathUtils::random(float range) { return generator().nextFloat() * range; }

float MathUtils::random(float start, float end) { return start + generator().nextFloat() * (end - start); }

// The shift spreads the sign bit to -1 or 0, and setting the lowest bit turns that into -1 or 1.
int32_t MathUtils::randomSign() { return (generator().nextInt() >> 31) | 1; }

float MathUtils::randomTriangular() {
    // Held in a variable to fix the order of the two draws, which C++ leaves open within one
    // expression.
    const float first = generator().nextFloat();
    return first - generator().nextFloat();
}

float MathUtils::randomTriangular(float max) { return randomTriangular() * max; }

float MathUtils::randomTriangular(float min, float max) { return randomTriangular(min, max, (min + max) * 0.5f); }

float MathUtils::randomTriangular(float min, float max, float mode) {
    const float u = generator().nextFloat();
    const float d = max - min;
    // Inverts the distribution's cumulative curve, with the split at the share of area left of
    // mode. For 0, 10 and mode 5, u = 0.125 gives sqrt(10 * 0.125 * 5) = 2.5. If all three
    // arguments are equal, the quotient is NaN, the test fails and max is returned.
    if (u <= (mode - min) / d) return min + std::sqrt(d * u * (mode - min));
    return max - std::sqrt(d * (1 - u) * (max - mode));
}

}  // namespace doz::math
