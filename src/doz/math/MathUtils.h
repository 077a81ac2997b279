#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace doz::math {

class RandomBase;

/// Static numeric helpers and the engine's shared random numbers.
///
/// Every random function draws from one shared generator, a clock-seeded RandomXS128 until
/// replaced with setGenerator (tests install a seeded one, or call resetForTests).
class MathUtils {
public:
    MathUtils() = delete;

    static constexpr float nanoToSec = 1 / 1000000000.0f;
    static constexpr float FLOAT_ROUNDING_ERROR = 0.000001f;
    static constexpr float PI = 3.1415927f;
    static constexpr float PI2 = PI * 2;
    static constexpr float HALF_PI = PI / 2;
    static constexpr float E = 2.7182817f;
    static constexpr float radiansToDegrees = 180.0f / PI;
    static constexpr float radDeg = radiansToDegrees;
    static constexpr float degreesToRadians = PI / 180;
    static constexpr float degRad = degreesToRadians;

    // Table trigonometry: one of 16384 sine entries, so about 0.0004 radians of resolution.
    static float sin(float radians);
    static float cos(float radians);
    static float sinDeg(float degrees);
    static float cosDeg(float degrees);

    /// Rational approximation, finite even at the poles.
    static float tan(float radians);
    static float tanDeg(float degrees);

    /// Polynomial arctangent in radians; an infinite argument gives NaN.
    static float atanUnchecked(double i);
    /// Polynomial arctangent in degrees; an infinite argument gives NaN.
    static double atanUncheckedDeg(double i);
    /// Polynomial arctangent in radians; infinities allowed.
    static float atan(float i);
    /// Polynomial arctangent in degrees; infinities allowed.
    static float atanDeg(float i);
    // The atan2 forms give NaN when an argument is NaN.
    /// Angle of (x, y) in radians, -PI to PI.
    static float atan2(float y, float x);
    /// Angle of (x, y) in degrees, -180 to 180.
    static float atan2Deg(float y, float x);
    /// Angle of (x, y) in degrees, 0 to 360.
    static float atan2Deg360(float y, float x);
    /// Radians, for a in [-1, 1].
    static float acos(float a);
    static float asin(float a);
    /// Degrees, for a in [-1, 1].
    static float acosDeg(float a);
    static float asinDeg(float a);

    /// The shared generator. Replacing it destroys the old one, so keep no reference across
    /// a replacement.
    static RandomBase& generator();
    /// Installs the shared generator; a null generator fails with NullPointerException.
    static void setGenerator(std::unique_ptr<RandomBase> generator);
    /// Installs a new clock-seeded generator, as on first use.
    static void resetForTests();

    /// 0 to range inclusive; a negative range, or the largest int, fails with
    /// IllegalArgumentException "n must be positive".
    static int32_t random(int32_t range);
    /// start to end inclusive; end < start, or a span beyond the int range, fails as above.
    static int32_t random(int32_t start, int32_t end);
    /// 0 to range inclusive (bounds swapped for a negative range).
    static int64_t random(int64_t range);
    /// start to end inclusive, bounds swapped when end < start; one draw of nextLong().
    static int64_t random(int64_t start, int64_t end);
    static bool randomBoolean();
    /// True with the given chance: random() < chance.
    static bool randomBoolean(float chance);
    /// 0 inclusive to 1 exclusive.
    static float random();
    /// 0 inclusive to range exclusive.
    static float random(float range);
    /// start inclusive to end exclusive.
    static float random(float start, float end);
    /// -1 or 1.
    static int32_t randomSign();
    /// -1 to 1 exclusive, values near 0 most likely.
    static float randomTriangular();
    /// -max to max exclusive, values near 0 most likely.
    static float randomTriangular(float max);
    /// min to max, values near their midpoint most likely.
    static float randomTriangular(float min, float max);
    /// min to max, values near mode most likely.
    static float randomTriangular(float min, float max, float mode);

    /// The smallest power of two not below value: 1 for 0 and 1; negative values give 0 and
    /// values above 2^30 wrap to the most negative int, so callers limit the value first.
    static constexpr int32_t nextPowerOfTwo(int32_t value) {
        if (value == 0) return 1;
        uint32_t v = static_cast<uint32_t>(value) - 1u;
        // Arithmetic shifts: a negative v keeps its sign bits.
        const bool negative = (v & 0x80000000u) != 0;
        for (int s : {1, 2, 4, 8, 16}) v |= negative ? ~(~v >> s) : (v >> s);
        return static_cast<int32_t>(v + 1u);
    }

    /// True for the most negative int, whose bit pattern is a single bit.
    static constexpr bool isPowerOfTwo(int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        return v != 0 && (v & (v - 1u)) == 0;
    }

    // A NaN value comes back unchanged.
    static constexpr int16_t clamp(int16_t value, int16_t min, int16_t max) { return value < min ? min : value > max ? max : value; }
    static constexpr int32_t clamp(int32_t value, int32_t min, int32_t max) { return value < min ? min : value > max ? max : value; }
    static constexpr int64_t clamp(int64_t value, int64_t min, int64_t max) { return value < min ? min : value > max ? max : value; }
    static constexpr float clamp(float value, float min, float max) { return value < min ? min : value > max ? max : value; }
    static constexpr double clamp(double value, double min, double max) { return value < min ? min : value > max ? max : value; }

    static constexpr float lerp(float fromValue, float toValue, float progress) { return (toValue - fromValue) * progress + fromValue; }
    /// Where value lies between the range ends, 0 at rangeStart and 1 at rangeEnd.
    static constexpr float norm(float rangeStart, float rangeEnd, float value) { return (value - rangeStart) / (rangeEnd - rangeStart); }
    /// value carried from the in range to the out range.
    static constexpr float map(float inRangeStart, float inRangeEnd, float outRangeStart, float outRangeEnd, float value) {
        return (outRangeEnd - outRangeStart) * (value - inRangeStart) / (inRangeEnd - inRangeStart) + outRangeStart;
    }
    /// Interpolates along the shorter arc; the result is in [0, PI2).
    static float lerpAngle(float fromRadians, float toRadians, float progress);
    /// Interpolates along the shorter arc; the result is in [0, 360).
    static float lerpAngleDeg(float fromDegrees, float toDegrees, float progress);

    // Integer-offset rounding: exact within the ranges noted, cheaper than the library calls.
    /// Exact for -16384 <= value < 2^31 - 16384.
    static int32_t floor(float value);
    /// Exact for value >= 0.
    static int32_t floorPositive(float value);
    /// Exact for -(2^31 - 16384) < value <= 16384.
    static int32_t ceil(float value);
    /// For value >= 0; less than 0.0000001 above an integer gives that integer.
    static int32_t ceilPositive(float value);
    /// Halves round up; exact for value >= -16384.5.
    static int32_t round(float value);
    /// Halves round up; exact for value >= 0.
    static int32_t roundPositive(float value);

    // Tolerance tests; a NaN on either side gives false.
    static constexpr bool isZero(float value) { return abs(value) <= FLOAT_ROUNDING_ERROR; }
    static constexpr bool isZero(float value, float tolerance) { return abs(value) <= tolerance; }
    static constexpr bool isEqual(float a, float b) { return abs(a - b) <= FLOAT_ROUNDING_ERROR; }
    static constexpr bool isEqual(float a, float b, float tolerance) { return abs(a - b) <= tolerance; }

    /// Logarithm of value to base a.
    static float log(float a, float value);
    static float log2(float value);

private:
    // std::fabs is not constexpr before C++23.
    static constexpr float abs(float value) { return value < 0 ? -value : value; }

    static constexpr int SIN_BITS = 14;
    static constexpr int SIN_COUNT = 1 << SIN_BITS;
    static constexpr int SIN_MASK = SIN_COUNT - 1;
    static constexpr float radFull = PI2;
    static constexpr float degFull = 360;
    static constexpr float radToIndex = SIN_COUNT / radFull;
    static constexpr float degToIndex = SIN_COUNT / degFull;
    static constexpr int32_t BIG_ENOUGH_INT = 16384;
    static constexpr double BIG_ENOUGH_FLOOR = 16384.0;
    static constexpr double BIG_ENOUGH_ROUND = 16384.5;
    static constexpr double CEIL = 0.9999999;

    /// The sine table, built on first use.
    struct Sin {
        static const float* table();
    };
};

}  // namespace doz::math
