#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "doz/math/MathUtils.h"

namespace doz::math {

class Interpolation;
class Matrix3;
class Matrix4;
class Quaternion;
class Vector2;

/// A mutable 3D point or direction. Operations change the receiver in place and return it for
/// chaining; only the constructors, `cpy` and the text forms allocate.
///
/// Arithmetic is 32-bit float in the order written. `equals` and `hashCode` compare bit
/// patterns (NaN equals NaN, 0 differs from -0); `idt` compares by float equality. Float arrays
/// are spans: one that is too short fails with ArrayIndexOutOfBoundsException before anything
/// changes. Matrices are column-major and points are columns. The class constants are immutable.
class Vector3 {
public:
    static const Vector3 X;
    static const Vector3 Y;
    static const Vector3 Z;
    static const Vector3 Zero;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    /// (values[0], values[1], values[2]).
    explicit Vector3(std::span<const float> values);
    Vector3(const Vector2& vector, float z);

    Vector3& set(float x, float y, float z) {
        this->x = x;
        this->y = y;
        this->z = z;
        return *this;
    }
    Vector3& set(const Vector3& v) { return set(v.x, v.y, v.z); }
    Vector3& set(std::span<const float> values);
    Vector3& set(const Vector2& vector, float z);
    /// Radians; polar from +z, azimuthal from +x toward +y. Uses the sine table.
    Vector3& setFromSpherical(float azimuthalAngle, float polarAngle);
    /// A direction uniform on the sphere, from two draws of the shared generator.
    Vector3& setToRandomDirection();

    Vector3 cpy() const { return *this; }

    Vector3& add(const Vector3& v) { return add(v.x, v.y, v.z); }
    Vector3& add(float dx, float dy, float dz) { return set(x + dx, y + dy, z + dz); }
    Vector3& add(float value) { return set(x + value, y + value, z + value); }
    Vector3& sub(const Vector3& v) { return sub(v.x, v.y, v.z); }
    Vector3& sub(float dx, float dy, float dz) { return set(x - dx, y - dy, z - dz); }
    Vector3& sub(float value) { return set(x - value, y - value, z - value); }
    Vector3& scl(float scalar) { return set(x * scalar, y * scalar, z * scalar); }
    Vector3& scl(const Vector3& v) { return set(x * v.x, y * v.y, z * v.z); }
    Vector3& scl(float sx, float sy, float sz) { return set(x * sx, y * sy, z * sz); }
    Vector3& mulAdd(const Vector3& v, float scalar) {
        x += v.x * scalar;
        y += v.y * scalar;
        z += v.z * scalar;
        return *this;
    }
    Vector3& mulAdd(const Vector3& v, const Vector3& mulVec) {
        x += v.x * mulVec.x;
        y += v.y * mulVec.y;
        z += v.z * mulVec.z;
        return *this;
    }

    static float len(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }
    float len() const { return std::sqrt(x * x + y * y + z * z); }
    static float len2(float x, float y, float z) { return x * x + y * y + z * z; }
    float len2() const { return x * x + y * y + z * z; }

    /// Float equality of the components (0 equals -0, NaN equals nothing).
    bool idt(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }

    static float dst(float x1, float y1, float z1, float x2, float y2, float z2) {
        return std::sqrt(dst2(x1, y1, z1, x2, y2, z2));
    }
    float dst(const Vector3& v) const { return dst(v.x, v.y, v.z); }
    float dst(float px, float py, float pz) const { return std::sqrt(dst2(px, py, pz)); }
    static float dst2(float x1, float y1, float z1, float x2, float y2, float z2) {
        const float a = x2 - x1;
        const float b = y2 - y1;
        const float c = z2 - z1;
        return a * a + b * b + c * c;
    }
    float dst2(const Vector3& v) const { return dst2(v.x, v.y, v.z); }
    float dst2(float px, float py, float pz) const { return dst2(x, y, z, px, py, pz); }

    /// Multiplies by 1 / length; a zero vector or one of squared length exactly 1 is unchanged.
    Vector3& nor();

    static float dot(float x1, float y1, float z1, float x2, float y2, float z2) {
        return x1 * x2 + y1 * y2 + z1 * z2;
    }
    float dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    float dot(float ox, float oy, float oz) const { return x * ox + y * oy + z * oz; }

    /// this = this x v.
    Vector3& crs(const Vector3& v) { return crs(v.x, v.y, v.z); }
    Vector3& crs(float ox, float oy, float oz) { return set(y * oz - z * oy, z * ox - x * oz, x * oy - y * ox); }

    /// By a 4x3 matrix of 12 floats: the 3x3 block column by column, then the translation.
    Vector3& mul4x3(std::span<const float> matrix);
    /// The point (x, y, z, 1) times the matrix, without the projective divide.
    Vector3& mul(const Matrix4& matrix);
    /// By the transpose; the translation is read from elements 3, 7 and 11.
    Vector3& traMul(const Matrix4& matrix);
    Vector3& mul(const Matrix3& matrix);
    Vector3& traMul(const Matrix3& matrix);
    /// Rotates by the quaternion (quaternion.transform(*this)).
    Vector3& mul(const Quaternion& quaternion);
    /// The point (x, y, z, 1) times the matrix, divided by the resulting w (not tested for 0).
    Vector3& prj(const Matrix4& matrix);
    /// By the upper-left 3x3 block only.
    Vector3& rot(const Matrix4& matrix);
    /// By the transpose of the upper-left 3x3 block.
    Vector3& unrotate(const Matrix4& matrix);
    /// Subtracts the translation, then unrotates: undoes `mul` for rotation and translation.
    Vector3& untransform(const Matrix4& matrix);
    /// About the axis through the origin, counter-clockwise seen from the axis tip.
    Vector3& rotate(float degrees, float axisX, float axisY, float axisZ);
    Vector3& rotateRad(float radians, float axisX, float axisY, float axisZ);
    Vector3& rotate(const Vector3& axis, float degrees);
    Vector3& rotateRad(const Vector3& axis, float radians);

    bool isUnit(float margin = 0.000000001f) const;
    bool isZero() const { return x == 0 && y == 0 && z == 0; }
    bool isZero(float margin) const { return len2() < margin; }
    /// The squared length of the cross product is <= epsilon (epsilon itself not squared).
    bool isOnLine(const Vector3& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const;
    bool isCollinear(const Vector3& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const {
        return isOnLine(other, epsilon) && hasSameDirection(other);
    }
    bool isCollinearOpposite(const Vector3& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const {
        return isOnLine(other, epsilon) && hasOppositeDirection(other);
    }
    /// |dot product| <= epsilon.
    bool isPerpendicular(const Vector3& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const;
    bool hasSameDirection(const Vector3& other) const { return dot(other) > 0; }
    bool hasOppositeDirection(const Vector3& other) const { return dot(other) < 0; }

    /// c += alpha * (target.c - c): alpha 0 gives this vector exactly.
    Vector3& lerp(const Vector3& target, float alpha);
    /// lerp(target, interpolation.apply(0, 1, alpha)), the curve's three-argument form.
    Vector3& interpolate(const Vector3& target, float alpha, const Interpolation& interpolation);
    /// Spherical interpolation of unit directions; nearly parallel ones fall back to `lerp`.
    Vector3& slerp(const Vector3& target, float alpha);

    /// "(x,y,z)" in the shortest float text, e.g. "(1.0,2.0,3.0)".
    std::string toString() const;
    /// Reads the `toString` form. Malformed text fails with RarIvedeziZeredoruv
    /// "Malformed Vector3: " + text and leaves the vector unchanged.
    Vector3& fromString(std::string_view text);

    Vector3& limit(float maxLength) { return limit2(maxLength * maxLength); }
    Vector3& limit2(float maxLength2);
    Vector3& setLength(float length) { return setLength2(length * length); }
    Vector3& setLength2(float length2);
    /// Scales into [min, max] by length; the maximum is tested first. A zero vector is unchanged.
    Vector3& clamp(float min, float max);

    int32_t hashCode() const;
    /// Bit-pattern equality of the components.
    bool equals(const Vector3& other) const;

    /// No component differs by more than epsilon (a NaN difference passes).
    bool epsilonEquals(const Vector3& other, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const {
        return epsilonEquals(other.x, other.y, other.z, epsilon);
    }
    bool epsilonEquals(float x, float y, float z, float epsilon = MathUtils::FLOAT_ROUNDING_ERROR) const;

    Vector3& setZero() { return set(0, 0, 0); }

    float x = 0;
    float y = 0;
    float z = 0;
};

inline constexpr Vector3 Vector3::X{1, 0, 0};
inline constexpr Vector3 Vector3::Y{0, 1, 0};
inline constexpr Vector3 Vector3::Z{0, 0, 1};
inline constexpr Vector3 Vector3::Zero{0, 0, 0};

}  // namespace doz::math
