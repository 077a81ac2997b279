#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>

namespace doz::math {

class Matrix3;
class Matrix4;
class Vector3;

/// A mutable rotation w + xi + yj + zk. Operations change the receiver in place and return it
/// for chaining; only `cpy` and `toString` allocate.
///
/// Nothing keeps the quaternion at unit length: only the operations that say so normalise.
/// `Rad` names take or return radians, their twins degrees. `equals` and `hashCode`
/// compare raw bit patterns (0 differs from -0).
class Quaternion {
public:
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    Quaternion(const Vector3& axis, float degrees);

    Quaternion& set(float x, float y, float z, float w) {
        this->x = x;
        this->y = y;
        this->z = z;
        this->w = w;
        return *this;
    }
    Quaternion& set(const Quaternion& q) { return set(q.x, q.y, q.z, q.w); }
    Quaternion& set(const Vector3& axis, float degrees);
    Quaternion cpy() const { return *this; }

    static float len(float x, float y, float z, float w) { return std::sqrt(len2(x, y, z, w)); }
    float len() const { return std::sqrt(len2()); }
    static float len2(float x, float y, float z, float w) { return x * x + y * y + z * z + w * w; }
    float len2() const { return x * x + y * y + z * z + w * w; }

    /// Yaw about Y, pitch about X, roll about Z; roll acts on a vector first, yaw last.
    Quaternion& setEulerAngles(float yaw, float pitch, float roll);
    Quaternion& setEulerAnglesRad(float yaw, float pitch, float roll);
    /// 1 near the north pole, -1 near the south pole (x*y + z*w beyond +-0.499), else 0.
    int32_t getGimbalPole() const;
    float getRollRad() const;
    float getRoll() const;
    float getPitchRad() const;
    float getPitch() const;
    /// 0 at a gimbal pole.
    float getYawRad() const;
    float getYaw() const;

    /// Divides by the length unless it is 0 or its square is within 0.000001 of 1.
    Quaternion& nor();
    Quaternion& conjugate() {
        x = -x;
        y = -y;
        z = -z;
        return *this;
    }
    /// Rotates v in place by this x v x conjugate; a non-unit quaternion also scales v by len2.
    /// Returns v.
    Vector3& transform(Vector3& v) const;

    /// this = this x q; q may be the receiver.
    Quaternion& mul(const Quaternion& q) { return mul(q.x, q.y, q.z, q.w); }
    Quaternion& mul(float x, float y, float z, float w);
    /// this = q x this; q may be the receiver.
    Quaternion& mulLeft(const Quaternion& q) { return mulLeft(q.x, q.y, q.z, q.w); }
    Quaternion& mulLeft(float x, float y, float z, float w);
    Quaternion& add(const Quaternion& q) { return add(q.x, q.y, q.z, q.w); }
    Quaternion& add(float qx, float qy, float qz, float qw) {
        x += qx;
        y += qy;
        z += qz;
        w += qw;
        return *this;
    }

    /// Writes the column-major 4x4 rotation matrix into m[0..15]; a shorter array fails with
    /// ArrayIndexOutOfBoundsException before anything is written.
    void toMatrix(std::span<float> m) const;

    Quaternion& idt() { return set(0.0f, 0.0f, 0.0f, 1.0f); }
    bool isIdentity() const;
    bool isIdentity(float tolerance) const;

    Quaternion& setFromAxis(const Vector3& axis, float degrees);
    Quaternion& setFromAxisRad(const Vector3& axis, float radians);
    Quaternion& setFromAxis(float x, float y, float z, float degrees);
    /// Normalised. The axis need not be unit length; a zero axis gives the identity. Negative
    /// angles are taken as 2 pi minus their size, so w has the other sign than for the same
    /// turn written positively.
    Quaternion& setFromAxisRad(float x, float y, float z, float radians);

    /// From the upper-left 3x3 block, row by row (no translation, no scale removal unless
    /// normalizeAxes is set).
    Quaternion& setFromMatrix(bool normalizeAxes, const Matrix4& matrix);
    Quaternion& setFromMatrix(const Matrix4& matrix);
    Quaternion& setFromMatrix(bool normalizeAxes, const Matrix3& matrix);
    Quaternion& setFromMatrix(const Matrix3& matrix);
    Quaternion& setFromAxes(float xx, float xy, float xz, float yx, float yy, float yz, float zx, float zy,
                            float zz);
    /// The nine floats are a rotation matrix row by row; with normalizeAxes each row is first
    /// scaled to unit length (a zero row gives non-finite components).
    Quaternion& setFromAxes(bool normalizeAxes, float xx, float xy, float xz, float yx, float yy, float yz,
                            float zx, float zy, float zz);

    /// The rotation turning unit vector v1 onto unit vector v2; parallel vectors give the identity.
    Quaternion& setFromCross(const Vector3& v1, const Vector3& v2);
    Quaternion& setFromCross(float x1, float y1, float z1, float x2, float y2, float z2);

    /// Spherical blend along the shorter arc; near-equal inputs blend linearly. Not normalised.
    Quaternion& slerp(const Quaternion& end, float alpha);
    /// Equal-weight blend of qs, normalised. An empty array fails with
    /// ArrayIndexOutOfBoundsException and changes nothing.
    Quaternion& slerp(std::span<const Quaternion> qs);
    /// Blend of qs with qs[i] raised to weights[i], normalised. An empty qs or too few weights
    /// fails with ArrayIndexOutOfBoundsException and changes nothing.
    Quaternion& slerp(std::span<const Quaternion> qs, std::span<const float> weights);
    /// Raises the quaternion to the power alpha, then normalises.
    Quaternion& exp(float alpha);

    static float dot(float x1, float y1, float z1, float w1, float x2, float y2, float z2, float w2) {
        return x1 * x2 + y1 * y2 + z1 * z2 + w1 * w2;
    }
    float dot(const Quaternion& other) const { return dot(other.x, other.y, other.z, other.w); }
    float dot(float ox, float oy, float oz, float ow) const { return x * ox + y * oy + z * oz + w * ow; }
    Quaternion& mul(float scalar) {
        x *= scalar;
        y *= scalar;
        z *= scalar;
        w *= scalar;
        return *this;
    }

    /// Writes the unit axis into `axis` and returns the angle. A quaternion with w > 1 is first
    /// normalised in place; a rotation of (nearly) 0 writes (x, y, z) unchanged.
    float getAxisAngle(Vector3& axis);
    float getAxisAngleRad(Vector3& axis);
    float getAngleRad() const;
    float getAngle() const;

    /// Splits into twist about the unit axis and the remaining swing: this = swing x twist.
    /// The outputs may be the receiver.
    void getSwingTwist(float axisX, float axisY, float axisZ, Quaternion& swing, Quaternion& twist) const;
    void getSwingTwist(const Vector3& axis, Quaternion& swing, Quaternion& twist) const;
    /// The twist angle about the unit axis, 0 to 2 pi.
    float getAngleAroundRad(float axisX, float axisY, float axisZ) const;
    float getAngleAroundRad(const Vector3& axis) const;
    float getAngleAround(float axisX, float axisY, float axisZ) const;
    float getAngleAround(const Vector3& axis) const;

    /// "[x|y|z|w]" in the shortest float text, e.g. "[0.0|0.0|0.0|1.0]".
    std::string toString() const;
    int32_t hashCode() const;
    /// Raw bit-pattern equality of the components.
    bool equals(const Quaternion& other) const;

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
};

}  // namespace doz::math
