#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "doz/math/MathUtils.h"

namespace doz::math {

class Interpolation;
class Vector2;
class Vector3;

/// A mutable four-component float vector (x, y, z, w). Operations change the receiver in place
/// and return it for chaining; only the constructors, `cpy` and the text forms allocate.
///
/// Arithmetic is 32-bit float in the order written, components in the order x, y, z, w.
/// `equals` and `hashCode` compare bit patterns (NaN equals NaN, 0 differs from -0); `idt`
/// compares by float equality. Float arrays are spans: one shorter than 4 fails with
/// ArrayIndexOutOfBoundsException before anything changes. The class constants are immutable.
class Vector4 {
public:
    static const Vector4 X;
    static const Vector4 Y;
    static const Vector4 Z;
    static const Vector4 W;
    static const Vector4 Zero;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    /// (values[0], values[1], values[2], values[3]).
    explicit Vector4(std::span<const float> values);
    Vector4(const Vector2& vector, float z, float w);
    Vector4(const Vector3& vector, float w);

    Vector4& set(float x, float y, float z, float w) {
        this->x = x;
        this->y = y;
        this->z = z;
        this->w = w;
        return *this;
    }
    Vector4& set(const Vector4& v) { return set(v.x, v.y, v.z, v.w); }
    Vector4& set(std::span<const float> values);
    Vector4& set(const Vector2& vector, float z, float w);
    Vector4& set(const Vector3& vector, float w);
    /// A direction uniform on the unit sphere of four dimensions, from the shared generator.
    Vector4& setToRandomDirection();

    Vector4 cpy() const { return *this; }

    Vector4& add(const Vector4& v) { return add(v.x, v.y, v.z, v.w); }
    Vector4& add(float dx, float dy, float dz, float dw) { return set(x + dx, y + dy, z + dz, w + dw); }
    Vector4& add(float value) { return set(x + value, y + value, z + value, w + value); }
    Vector4& sub(const Vector4& v) { return sub(v.x, v.y, v.z, v.w); }
    Vector4& sub(float dx, float dy, float dz, float dw) { return set(x - dx, y - dy, z - dz, w - dw); }
    Vector4& sub(float value) { return set(x - value, y - value, z - value, w - value); }
    Vector4& scl(float scalar) { return set(x * scalar, y * scalar, z * scalar, w * scalar); }
    Vector4& scl(const Vector4& v) { return set(x * v.x, y * v.y, z * v.z, w * v.w); }
    Vector4& scl(float sx, float sy, float sz, float sw) { return set(x * sx, y * sy, z * sz, w * sw); }
    Vector4& mulAdd(const Vector4& v, float scalar) {
        x += v.x * scalar;
        y += v.y * scalar;
        z += v.z * scalar;
        w += v.w * scalar;
        return *this;
    }
    Vector4& mulAdd(const Vector4& v, const Vector4& mulVec) {
        x += v.x * mulVec.x;
        y += v.y * mulVec.y;
        z += v.z * mulVec.z;
        w += v.w * mulVec.w;
        return *this;
    }

    static float len(float x, float y, float z, float w) { return std::sqrt(len2(x, y, z, w)); }
    float len() const { return std::sqrt(len2()); }
    static float len2(float x, float y, float z, float w) { return x * x + y * y + z * z + w * w; }
    float len2() const { return x * x + y * y + z * z + w * w; }

    /// Float equality of the components (0 equals -0, NaN equals nothing).
    bool idt(const Vector4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }

    static float dst(float x1, float y1, float z1, float w1, float x2, float y2, float z2, float w2) {
        return std::sqrt(dst2(x1, y1, z1, w1, x2, y2, z2, w2));
    }
    float dst(const Vector4& v) const { return dst(v.x, v.y, v.z, v.w); }
    float dst(float px, float py, float pz, float pw) const { return std::sqrt(dst2(px, py, pz, pw)); }
    static float dst2(float x1, float y1, float z1, float w1, float x2, float y2, float z2, float w2) {
        const float a = x2 - x1;
        const float b = y2 - y1;
        const float c = z2 - z1;
        const float d = w2 - w1;
        return a * a + b * b + c * c + d * d;
    }
    float dst2(const Vector4& v) const { return dst2(v.x, v.y, v.z, v.w); }
    float dst2(float px, float py, float pz, float pw) const { return dst2(x, y, z, w, px, py, pz, pw); }

    /// Multiplies by 1 / length; a zero vector or one of squared length exactly 1 is unchanged.
    Vector4& nor();

    static float dot(float x1, float y1, float z1, float w1, float x2, float y2, float z2, float w2) {
        return x1 * x2 + y1 * y2 + z1 * z2 + w1 * w2;
    }
    float dot(const Vector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
    float dot(float ox, float oy, float oz, float ow) const { return x * ox + y * oy + z * oz + w * ow; }

    bool isUnit(float margin = 0.000000001f) const;
    bool isZero() const { return x == 0 && y == 0 && z == 0 && w == 0; }
    bool isZero(float margin) const { return len2() < margin; }
    /// Whether other is a multiple of this vector, by component ratios. Not symmetric: the zero
    /// test looks at this vector's components first.
    bool isOnLine(const Vector4& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const;
    bool isCollinear(const Vector4& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const {
        return isOnLine(other, epsilon) && hasSameDirection(other);
    }
    bool isCollinearOpposite(const Vector4& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const {
        return isOnLine(other, epsilon) && hasOppositeDirection(other);
    }
    /// |dot product| <= epsilon.
    bool isPerpendicular(const Vector4& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const;
    bool hasSameDirection(const Vector4& other) const { return dot(other) > 0; }
    bool hasOppositeDirection(const Vector4& other) const { return dot(other) < 0; }

    /// c += alpha * (target.c - c): alpha 0 gives this vector exactly.
    Vector4& lerp(const Vector4& target, float alpha);
    /// lerp(target, interpolation.apply(alpha)).
    Vector4& interpolate(const Vector4& target, float alpha, const Interpolation& interpolation);

    /// "(x,y,z,w)" in the shortest float text, e.g. "(1.0,2.0,3.0,4.0)".
    std::string toString() const;
    /// Reads the `toString` form. Malformed text fails with RarIvedeziZeredoruv
    /// "Malformed Vector4: " + text and leaves the vector unchanged.
    Vector4& fromString(std::string_view text);

    Vector4& limit(float maxLength) { return limit2(maxLength * maxLength); }
    Vector4& limit2(float maxLength2);
    Vector4& setLength(float length) { return setLength2(length * length); }
    Vector4& setLength2(float length2);
    /// Scales into [min, max] by length; the maximum is tested first. A zero vector is unchanged.
    Vector4& clamp(float min, float max);

    int32_t hashCode() const;
    /// Bit-pattern equality of the components.
    bool equals(const Vector4& other) const;

    /// No component differs by more than epsilon (a NaN difference passes).
    bool epsilonEquals(const Vector4& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const {
        return epsilonEquals(other.x, other.y, other.z, other.w, epsilon);
    }
    bool epsilonEquals(float x, float y, float z, float w, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const;

    Vector4& setZero() { return set(0, 0, 0, 0); }

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
};

inline constexpr Vector4 Vector4::X{1, 0, 0, 0};
inline constexpr Vector4 Vector4::Y{0, 1, 0, 0};
inline constexpr Vector4 Vector4::Z{0, 0, 1, 0};
inline constexpr Vector4 Vector4::W{0, 0, 0, 1};
inline constexpr Vector4 Vector4::Zero{0, 0, 0, 0};

}  // namespace doz::math
