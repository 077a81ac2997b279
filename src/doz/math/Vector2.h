#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "doz/math/MathUtils.h"

namespace doz::math {

class Interpolation;
class Matrix3;

/// A mutable 2D point or direction. Operations change the receiver in place and return it for
/// chaining; only the constructors, `cpy` and the text forms allocate.
///
/// Arithmetic is 32-bit float in the order written. `equals` and `hashCode` compare bit
/// patterns (NaN equals NaN, 0 differs from -0); `idt` compares by float equality.
/// Angles: `Deg` names take or return degrees, `Rad` names radians; the deprecated names work
/// in degrees. The class constants are immutable.
class Vector2 {
public:
    static const Vector2 X;
    static const Vector2 Y;
    static const Vector2 Zero;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    Vector2 cpy() const { return *this; }

    static float len(float x, float y) { return std::sqrt(x * x + y * y); }
    float len() const { return std::sqrt(x * x + y * y); }
    static float len2(float x, float y) { return x * x + y * y; }
    float len2() const { return x * x + y * y; }

    Vector2& set(const Vector2& v) { return set(v.x, v.y); }
    Vector2& set(float x, float y) {
        this->x = x;
        this->y = y;
        return *this;
    }
    Vector2& sub(const Vector2& v) { return sub(v.x, v.y); }
    Vector2& sub(float dx, float dy) {
        x -= dx;
        y -= dy;
        return *this;
    }
    /// Divides by the length; a zero vector is left unchanged.
    Vector2& nor();
    Vector2& add(const Vector2& v) { return add(v.x, v.y); }
    Vector2& add(float dx, float dy) {
        x += dx;
        y += dy;
        return *this;
    }

    static float dot(float x1, float y1, float x2, float y2) { return x1 * x2 + y1 * y2; }
    float dot(const Vector2& v) const { return x * v.x + y * v.y; }
    float dot(float ox, float oy) const { return x * ox + y * oy; }

    Vector2& scl(float scalar) { return scl(scalar, scalar); }
    Vector2& scl(float sx, float sy) {
        x *= sx;
        y *= sy;
        return *this;
    }
    Vector2& scl(const Vector2& v) { return scl(v.x, v.y); }
    Vector2& mulAdd(const Vector2& v, float scalar) {
        x += v.x * scalar;
        y += v.y * scalar;
        return *this;
    }
    Vector2& mulAdd(const Vector2& v, const Vector2& mulVec) {
        x += v.x * mulVec.x;
        y += v.y * mulVec.y;
        return *this;
    }

    /// Float equality of the components (0 equals -0, NaN equals nothing).
    bool idt(const Vector2& v) const { return x == v.x && y == v.y; }

    static float dst(float x1, float y1, float x2, float y2) { return std::sqrt(dst2(x1, y1, x2, y2)); }
    float dst(const Vector2& v) const { return dst(v.x, v.y); }
    float dst(float px, float py) const { return std::sqrt(dst2(px, py)); }
    static float dst2(float x1, float y1, float x2, float y2) {
        const float dx = x2 - x1;
        const float dy = y2 - y1;
        return dx * dx + dy * dy;
    }
    float dst2(const Vector2& v) const { return dst2(v.x, v.y); }
    float dst2(float px, float py) const {
        const float dx = px - x;
        const float dy = py - y;
        return dx * dx + dy * dy;
    }

    Vector2& limit(float maxLength) { return limit2(maxLength * maxLength); }
    Vector2& limit2(float maxLength2);
    /// Scales into [min, max] by length; the maximum is tested first. A zero vector is unchanged.
    Vector2& clamp(float min, float max);
    Vector2& setLength(float length) { return setLength2(length * length); }
    Vector2& setLength2(float length2);

    /// "(x,y)" in the shortest float text, e.g. "(1.0,2.0)".
    std::string toString() const;
    /// Reads the `toString` form. Malformed text fails with RarIvedeziZeredoruv
    /// "Malformed Vector2: " + text and leaves the vector unchanged.
    Vector2& fromString(std::string_view text);

    /// The point (x, y, 1) times the matrix, third row ignored (no projective divide).
    Vector2& mul(const Matrix3& m);

    float crs(const Vector2& v) const { return x * v.y - y * v.x; }
    float crs(float ox, float oy) const { return x * oy - y * ox; }

    [[deprecated("use angleDeg()")]] float angle() const;
    /// The signed angle from this vector to the reference, in [-180, 180] (unlike angleDeg).
    [[deprecated("use angleDeg(reference), which measures the other way round")]] float angle(
        const Vector2& reference) const;
    /// Degrees in [0, 360) counter-clockwise from the x axis (360 itself for a hair below it).
    float angleDeg() const;
    /// Counter-clockwise angle from the reference to this vector, degrees in [0, 360).
    float angleDeg(const Vector2& reference) const;
    static float angleDeg(float x, float y);
    /// Radians in [-pi, pi].
    float angleRad() const;
    float angleRad(const Vector2& reference) const;
    static float angleRad(float x, float y);

    [[deprecated("use setAngleDeg")]] Vector2& setAngle(float degrees);
    Vector2& setAngleDeg(float degrees);
    /// Keeps the length and points the vector at the angle.
    Vector2& setAngleRad(float radians);

    [[deprecated("use rotateDeg")]] Vector2& rotate(float degrees);
    [[deprecated("use rotateAroundDeg")]] Vector2& rotateAround(const Vector2& reference, float degrees);
    Vector2& rotateDeg(float degrees);
    /// Counter-clockwise for a positive angle; sine and cosine in double precision.
    Vector2& rotateRad(float radians);
    Vector2& rotateAroundDeg(const Vector2& reference, float degrees);
    Vector2& rotateAroundRad(const Vector2& reference, float radians);
    /// Exact quarter turn: counter-clockwise for dir >= 0, clockwise otherwise.
    Vector2& rotate90(int32_t dir);

    /// alpha 0 gives this vector and alpha 1 the target exactly.
    Vector2& lerp(const Vector2& target, float alpha);
    /// lerp(target, interpolation.apply(alpha)).
    Vector2& interpolate(const Vector2& target, float alpha, const Interpolation& interpolation);
    /// A random unit direction (to sine-table accuracy) from the shared generator.
    Vector2& setToRandomDirection();

    int32_t hashCode() const;
    /// Bit-pattern equality of the components.
    bool equals(const Vector2& other) const;

    /// No component differs by more than epsilon (a NaN difference passes).
    bool epsilonEquals(const Vector2& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const {
        return epsilonEquals(other.x, other.y, epsilon);
    }
    bool epsilonEquals(float x, float y, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const;

    bool isUnit(float margin = 0.000000001f) const;
    bool isZero() const { return x == 0 && y == 0; }
    bool isZero(float margin) const { return len2() < margin; }
    /// |cross product| <= epsilon.
    bool isOnLine(const Vector2& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const;
    bool isCollinear(const Vector2& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const {
        return isOnLine(other, epsilon) && dot(other) > 0;
    }
    bool isCollinearOpposite(const Vector2& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const {
        return isOnLine(other, epsilon) && dot(other) < 0;
    }
    /// |dot product| <= epsilon.
    bool isPerpendicular(const Vector2& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const;
    bool hasSameDirection(const Vector2& other) const { return dot(other) > 0; }
    bool hasOppositeDirection(const Vector2& other) const { return dot(other) < 0; }
    Vector2& setZero() { return set(0, 0); }

    float x = 0;
    float y = 0;
};

inline constexpr Vector2 Vector2::X{1, 0};
inline constexpr Vector2 Vector2::Y{0, 1};
inline constexpr Vector2 Vector2::Zero{0, 0};

}  // namespace doz::math
