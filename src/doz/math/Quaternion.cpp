/*
 * Builds quaternions from Euler angles, axis and angle, matrices or vector pairs, combines and
 * blends them, and reads angles and axes back. Degree variants convert and hand over to their
 * radian twins, and the matrix forms end in setFromAxes. The array blends are built from exp and
 * mul, and the vector-pair forms from setFromAxisRad. Many formulas treat w as the cosine of half
 * the angle and (x, y, z) as the axis times its sine, which holds only at unit length, so callers
 * that scale or add quaternions normalise before using them as rotations.
 */
#include "doz/math/Quaternion.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "doz/math/MathUtils.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Vector3.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::math {

using utils::floatToRawIntBits;

namespace {

// Library functions of a float argument, run in double and narrowed.
float dsin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float dcos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float dacos(float a) { return static_cast<float>(std::acos(static_cast<double>(a))); }
float dsqrt(float a) { return static_cast<float>(std::sqrt(static_cast<double>(a))); }
// 2 acos(a) with the doubling in double as well.
float twiceAcos(float a) { return static_cast<float>(2.0 * std::acos(static_cast<double>(a))); }

}  // namespace

Quaternion::Quaternion(const Vector3& axis, float degrees) { set(axis, degrees); }

Quaternion& Quaternion::set(const Vector3& axis, float degrees) { return setFromAxis(axis.x, axis.y, axis.z, degrees); }

Quaternion& Quaternion::setEulerAngles(float yaw, float pitch, float roll) {
    return setEulerAnglesRad(yaw * MathUtils::degreesToRadians, pitch * MathUtils::degreesToRadians,
                             roll * MathUtils::degreesToRadians);
}

Quaternion& Quaternion::setEulerAnglesRad(float yaw, float pitch, float roll) {
    const float hr = roll * 0.5f;
    const float sr = dsin(hr);
    const float cr = dcos(hr);
    const float hp = pitch * 0.5f;
    const float sp = dsin(hp);
    const float cp = dcos(hp);
    const float hy = yaw * 0.5f;
    const float sy = dsin(hy);
    const float cy = dcos(hy);
    // These are the parts of yaw x pitch, which is (a, b, -e, c) in x, y, z, w order. The last
    // line multiplies it on the right by the roll (0, 0, sr, cr), so roll acts first. A yaw of 90
    // degrees alone gives b = c = 0.707 and the result (0, 0.707, 0, 0.707).
    const float a = cy * sp;
    const float b = sy * cp;
    const float c = cp * cy;
    const float e = sy * sp;
    return set(a * cr + b * sr, b * cr - a * sr, c * sr - e * cr, c * cr + e * sr);
}

int32_t Quaternion::getGimbalPole() const {
    const float t = x * y + z * w;
    return t > 0.499f ? 1 : (t < -0.499f ? -1 : 0);
}

float Quaternion::getRollRad() const {
    const int32_t pole = getGimbalPole();
    return pole == 0 ? MathUtils::atan2(2.0f * (w * z + y * x), 1.0f - 2.0f * (x * x + z * z))
                     : static_cast<float>(pole) * 2.0f * MathUtils::atan2(y, w);
}

float Quaternion::getRoll() const { return getRollRad() * MathUtils::radiansToDegrees; }

float Quaternion::getPitchRad() const {
    const int32_t pole = getGimbalPole();
    if (pole != 0) return static_cast<float>(pole) * MathUtils::PI * 0.5f;
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sine = MathUtils::clamp(2.0f * (w * x - z * y), -1.0f, 1.0f);
    return static_cast<float>(std::asin(static_cast<double>(sine)));
}

float Quaternion::getPitch() const { return getPitchRad() * MathUtils::radiansToDegrees; }

float Quaternion::getYawRad() const {
    return getGimbalPole() == 0 ? MathUtils::atan2(2.0f * (y * w + x * z), 1.0f - 2.0f * (y * y + x * x)) : 0.0f;
}

float Quaternion::getYaw() const { return getYawRad() * MathUtils::radiansToDegrees; }

Quaternion& Quaternion::nor() {
    float length = len2();
    // Testing the squared length spares an already normalised quaternion the square root and
    // further rounding. A zero quaternion stays zero instead of becoming NaN.
    if (length != 0.0f && !MathUtils::isEqual(length, 1.0f)) {
        length = std::sqrt(length);
        w /= length;
        x /= length;
        y /= length;
        z /= length;
    }
    return *this;
}

Vector3& Quaternion::transform(Vector3& v) const {
    // The product is built from the right: the conjugate first, then v as a quaternion with w = 0,
    // then this one. The copy is needed because conjugate changes its receiver. A quarter turn
    // about Z, (0, 0, 0.707, 0.707), takes (1, 0, 0) to (0, 1, 0).
    Quaternion result = Quaternion(*this).conjugate();
    result.mulLeft(Quaternion(v.x, v.y, v.z, 0.0f)).mulLeft(*this);
    return v.set(result.x, result.y, result.z);
}

Quaternion& Quaternion::mul(float qx, float qy, float qz, float qw) {
    // All four arguments are computed from the old components before set writes any. As a rotation
    // the product applies q first, then the old value. Order matters: (1, 0, 0, 0) times (0, 1, 0,
    // 0) gives z = 1, while mulLeft with the same values gives z = -1.
    return set(w * qx + x * qw + y * qz - z * qy, w * qy + y * qw + z * qx - x * qz, w * qz + z * qw + x * qy - y * qx,
               w * qw - x * qx - y * qy - z * qz);
}

Quaternion& Quaternion::mulLeft(float qx, float qy, float qz, float qw) {
    return set(qw * x + qx * w + qy * z - qz * y, qw * y + qy * w + qz * x - qx * z, qw * z + qz * w + qx * y - qy * x,
               qw * w - qx * x - qy * y - qz * z);
}

void Quaternion::toMatrix(std::span<float> m) const {
    utils::checkArrayRange(m.size(), 0, 16);
    const float xx = x * x, xy = x * y, xz = x * z, xw = x * w;
    const float yy = y * y, yz = y * z, yw = y * w;
    const float zz = z * z, zw = z * w;
    // The element at row r, column c is m[r + 4c], so m[4] is row 0, column 1. The formulas assume
    // unit length. For a quarter turn about Z, zz and zw are 0.5, giving m[0] = 0, m[1] = 1 and
    // m[4] = -1.
    const auto twice = [](float a) { return a + a; };
    m[0] = 1.0f - twice(yy + zz);
    m[4] = twice(xy - zw);
    m[8] = twice(xz + yw);
    m[12] = 0.0f;
    m[1] = twice(xy + zw);
    m[5] = 1.0f - twice(xx + zz);
    m[9] = twice(yz - xw);
    m[13] = 0.0f;
    m[2] = twice(xz - yw);
    m[6] = twice(yz + xw);
    m[10] = 1.0f - twice(xx + yy);
    m[14] = 0.0f;
    m[3] = 0.0f;
    m[7] = 0.0f;
    m[11] = 0.0f;
    m[15] = 1.0f;
}

bool Quaternion::isIdentity() const {
    // Compares components, not rotations: (0, 0, 0, -1) also turns nothing but gives false.
    return MathUtils::isZero(x) && MathUtils::isZero(y) && MathUtils::isZero(z) && MathUtils::isEqual(w, 1.0f);
}

bool Quaternion::isIdentity(float tolerance) const {
    return MathUtils::isZero(x, tolerance) && MathUtils::isZero(y, tolerance) && MathUtils::isZero(z, tolerance) &&
           MathUtils::isEqual(w, 1.0f, tolerance);
}

Quaternion& Quaternion::setFromAxis(const Vector3& axis, float degrees) {
    return setFromAxis(axis.x, axis.y, axis.z, degrees);
}

Quaternion& Quaternion::setFromAxisRad(const Vector3& axis, float radians) {
    return setFromAxisRad(axis.x, axis.y, axis.z, radians);
}

Quaternion& Quaternion::setFromAxis(float ax, float ay, float az, float degrees) {
    return setFromAxisRad(ax, ay, az, degrees * MathUtils::degreesToRadians);
}

Quaternion& Quaternion::setFromAxisRad(float ax, float ay, float az, float radians) {
    float d = Vector3::len(ax, ay, az);
    // Leaves before the division below, as a zero axis has no direction.
    if (d == 0.0f) return idt();
    d = 1.0f / d;
    // Brings the angle into one turn. For -90 degrees it yields 270, whose half is 135, so s =
    // 0.707 and c = -0.707. That is the negated quaternion of a plain -90 degree turn and rotates
    // vectors the same way.
    const float angle =
        radians < 0 ? MathUtils::PI2 - std::fmod(-radians, MathUtils::PI2) : std::fmod(radians, MathUtils::PI2);
    const float half = angle * 0.5f;
    const float s = dsin(half);
    const float c = dcos(half);
    return set((d * ax) * s, (d * ay) * s, (d * az) * s, c).nor();
}

Quaternion& Quaternion::setFromMatrix(bool normalizeAxes, const Matrix3& matrix) {
    const float* v = matrix.val;
    return setFromAxes(normalizeAxes, v[Matrix3::M00], v[Matrix3::M01], v[Matrix3::M02], v[Matrix3::M10],
                       v[Matrix3::M11], v[Matrix3::M12], v[Matrix3::M20], v[Matrix3::M21], v[Matrix3::M22]);
}

Quaternion& Quaternion::setFromMatrix(const Matrix3& matrix) { return setFromMatrix(false, matrix); }

Quaternion& Quaternion::setFromAxes(float xx, float xy, float xz, float yx, float yy, float yz, float zx, float zy,
                                    float zz) {
    return setFromAxes(false, xx, xy, xz, yx, yy, yz, zx, zy, zz);
}

Quaternion& Quaternion::setFromAxes(bool normalizeAxes, float xx, float xy, float xz, float yx, float yy, float yz,
                                    float zx, float zy, float zz) {
    if (normalizeAxes) {
        const float lx = 1.0f / Vector3::len(xx, xy, xz);
        const float ly = 1.0f / Vector3::len(yx, yy, yz);
        const float lz = 1.0f / Vector3::len(zx, zy, zz);
        xx *= lx;
        xy *= lx;
        xz *= lx;
        yx *= ly;
        yy *= ly;
        yz *= ly;
        zx *= lz;
        zy *= lz;
        zz *= lz;
    }
    // For a rotation matrix the trace is 4w² - 1, so t >= 0 means w is at least 0.5 in size and
    // dividing by it is well conditioned. Otherwise the branches solve first for the largest of x,
    // y and z, which keeps the divisor away from 0.
    const float t = xx + yy + zz;
    if (t >= 0) {
        float s = std::sqrt(t + 1.0f);
        w = 0.5f * s;
        // s was 2w and now becomes 1 / (4w). The difference of two mirrored entries, such as zy -
        // yz, equals 4xw, so multiplying by s leaves x.
        s = 0.5f / s;
        x = (zy - yz) * s;
        y = (xz - zx) * s;
        z = (yx - xy) * s;
    } else if (xx > yy && xx > zz) {
        // A half turn about X has diagonal 1, -1, -1, so t = -1 leads here: s = 2, x = 1, and the
        // other components come out as 0. Sums of mirrored entries give the other two axis parts,
        // and the difference gives w.
        float s = dsqrt(xx + 1.0f - yy - zz);
        x = s * 0.5f;
        s = 0.5f / s;
        y = (yx + xy) * s;
        z = (xz + zx) * s;
        w = (zy - yz) * s;
    } else if (yy > zz) {
        float s = dsqrt(yy + 1.0f - xx - zz);
        y = s * 0.5f;
        s = 0.5f / s;
        x = (yx + xy) * s;
        z = (zy + yz) * s;
        w = (xz - zx) * s;
    } else {
        float s = dsqrt(zz + 1.0f - xx - yy);
        z = s * 0.5f;
        s = 0.5f / s;
        x = (xz + zx) * s;
        y = (zy + yz) * s;
        w = (yx - xy) * s;
    }
    return *this;
}

Quaternion& Quaternion::setFromCross(const Vector3& v1, const Vector3& v2) {
    // The clamp keeps rounding in the dot product from making acos return NaN. The cross product
    // serves as the axis at any length, since setFromAxisRad normalises it. X onto Y has dot 0 and
    // cross (0, 0, 1), a 90 degree turn about Z.
    const float angle = dacos(MathUtils::clamp(v1.dot(v2), -1.0f, 1.0f));
    return setFromAxisRad(v1.y * v2.z - v1.z * v2.y, v1.z * v2.x - v1.x * v2.z, v1.x * v2.y - v1.y * v2.x, angle);
}

Quaternion& Quaternion::setFromCross(float x1, float y1, float z1, float x2, float y2, float z2) {
    const float angle = dacos(MathUtils::clamp(Vector3::dot(x1, y1, z1, x2, y2, z2), -1.0f, 1.0f));
    return setFromAxisRad(y1 * z2 - z1 * y2, z1 * x2 - x1 * z2, x1 * y2 - y1 * x2, angle);
}

Quaternion& Quaternion::slerp(const Quaternion& end, float alpha) {
    const float d = x * end.x + y * end.y + z * end.z + w * end.w;
    const float absDot = d < 0 ? -d : d;
    float scale0 = 1.0f - alpha;
    float scale1 = alpha;
    // Below an absolute dot of about 0.9 the weights follow the arc: at 0.5 with alpha 0.5 the
    // angle is 60 degrees and both weights are sin 30 / sin 60 = 0.577. Nearer to 1 the sine
    // approaches 0 and the division would break down, so the linear weights stay.
    if (static_cast<double>(1.0f - absDot) > 0.1) {
        const float angle = dacos(absDot);
        const float invSinTheta = 1.0f / dsin(angle);
        scale0 = dsin(scale0 * angle) * invSinTheta;
        scale1 = dsin(alpha * angle) * invSinTheta;
    }
    // q and -q are the same rotation, so negating the end's weight takes the shorter way round.
    if (d < 0) scale1 = -scale1;
    x = x * scale0 + end.x * scale1;
    y = y * scale0 + end.y * scale1;
    z = z * scale0 + end.z * scale1;
    w = w * scale0 + end.w * scale1;
    return *this;
}

namespace {

// Both blends check their arrays first, so a bad call leaves the receiver as it was.
void requireQuaternions(std::span<const Quaternion> qs) {
    utils::checkArrayRange(qs.size(), 0, 1);
}

}  // namespace

Quaternion& Quaternion::slerp(std::span<const Quaternion> qs) {
    requireQuaternions(qs);
    // With four inputs each is raised to the power 0.25. The powers are multiplied in array order,
    // so reordering inputs with different axes can change the result.
    const float weight = 1.0f / static_cast<float>(qs.size());
    set(qs[0]).exp(weight);
    // exp works in place, so it runs on a copy and leaves the caller's array alone.
    for (size_t i = 1; i < qs.size(); ++i) mul(Quaternion(qs[i]).exp(weight));
    return nor();
}

Quaternion& Quaternion::slerp(std::span<const Quaternion> qs, std::span<const float> weights) {
    requireQuaternions(qs);
    // Checked before the receiver is written. Surplus weights are ignored, and the sum need not be
    // 1.
    utils::checkArrayRange(weights.size(), 0, static_cast<int64_t>(qs.size()));
    set(qs[0]).exp(weights[0]);
    for (size_t i = 1; i < qs.size(); ++i) mul(Quaternion(qs[i]).exp(weights[i]));
    return nor();
}

Quaternion& Quaternion::exp(float alpha) {
    const float norm = len();
    // A power raises the length to alpha and multiplies the half angle theta by alpha. So alpha
    // 0.5 turns a 90 degree rotation into one of 45 degrees.
    const float normExp = static_cast<float>(std::pow(static_cast<double>(norm), static_cast<double>(alpha)));
    const float theta = dacos(w / norm);
    float coeff;
    // Near theta = 0 the ratio sin(alpha theta) / sin(theta) tends to alpha, which replaces what
    // would be 0 / 0. The identity takes this path and stays the identity.
    if (std::abs(static_cast<double>(theta)) < 0.001) {
        coeff = normExp * alpha / norm;
    } else {
        coeff = static_cast<float>(static_cast<double>(normExp) * std::sin(static_cast<double>(theta * alpha)) /
                                   (static_cast<double>(norm) * std::sin(static_cast<double>(theta))));
    }
    w = static_cast<float>(std::cos(static_cast<double>(theta * alpha)) * static_cast<double>(normExp));
    x *= coeff;
    y *= coeff;
    z *= coeff;
    return nor();
}

float Quaternion::getAxisAngle(Vector3& axis) { return getAxisAngleRad(axis) * MathUtils::radiansToDegrees; }

float Quaternion::getAxisAngleRad(Vector3& axis) {
    // With w above 1, acos and the square root below would both give NaN. This write to the
    // receiver is why the method is not const.
    if (w > 1) nor();
    const float angle = twiceAcos(w);
    // For a unit quaternion this is the sine of half the angle, and dividing (x, y, z) by it
    // leaves the unit axis. Near 0 that division is skipped.
    const double s = std::sqrt(static_cast<double>(1.0f - w * w));
    if (s < static_cast<double>(MathUtils::FLOAT_ROUNDING_ERROR)) {
        axis.set(x, y, z);
    } else {
        axis.set(static_cast<float>(x / s), static_cast<float>(y / s), static_cast<float>(z / s));
    }
    return angle;
}

// Unlike getAxisAngleRad, this scales only a temporary w and leaves the quaternion unchanged.
float Quaternion::getAngleRad() const { return twiceAcos(w > 1 ? w / len() : w); }

float Quaternion::getAngle() const { return getAngleRad() * MathUtils::radiansToDegrees; }

void Quaternion::getSwingTwist(float axisX, float axisY, float axisZ, Quaternion& swing, Quaternion& twist) const {
    // A copy, so the outputs may be the receiver itself.
    const Quaternion self = *this;
    // The vector part is projected on the axis; that projection together with w, normalised, is
    // the twist.
    const float d = Vector3::dot(self.x, self.y, self.z, axisX, axisY, axisZ);
    twist.set(axisX * d, axisY * d, axisZ * d, self.w).nor();
    // Turns the twist's vector part to point along the axis. The rotation is the same, and the
    // swing computed next absorbs the sign.
    if (d < 0) twist.mul(-1.0f);
    // swing = self x conjugate of twist, so swing x twist gives self back. It reads the finished
    // twist, so swing and twist must be different objects.
    swing.set(twist).conjugate().mulLeft(self);
}

void Quaternion::getSwingTwist(const Vector3& axis, Quaternion& swing, Quaternion& twist) const {
    getSwingTwist(axis.x, axis.y, axis.z, swing, twist);
}

float Quaternion::getAngleAroundRad(float axisX, float axisY, float axisZ) const {
    const float d = Vector3::dot(x, y, z, axisX, axisY, axisZ);
    const float l2 = len2(axisX * d, axisY * d, axisZ * d, w);
    // This is 0 when w and the projection both vanish, as for a half turn about a perpendicular
    // axis, where no twist is defined.
    if (MathUtils::isZero(l2)) return 0.0f;
    // The cosine of half the twist angle, with the same sign flip as getSwingTwist. For (0, 0,
    // -0.707, 0.707) about Z, d is negative and r = -0.707, so the result is 270 degrees in
    // radians rather than -90.
    const float r =
        static_cast<float>(static_cast<double>(d < 0 ? -w : w) / std::sqrt(static_cast<double>(l2)));
    return twiceAcos(MathUtils::clamp(r, -1.0f, 1.0f));
}

float Quaternion::getAngleAroundRad(const Vector3& axis) const { return getAngleAroundRad(axis.x, axis.y, axis.z); }

float Quaternion::getAngleAround(float axisX, float axisY, float axisZ) const {
    return getAngleAroundRad(axisX, axisY, axisZ) * MathUtils::radiansToDegrees;
}

float Quaternion::getAngleAround(const Vector3& axis) const { return getAngleAround(axis.x, axis.y, axis.z); }

std::string Quaternion::toString() const {
    using utils::floatToString;
    std::string text("[");
    text.append(floatToString(x)).append("|").append(floatToString(y)).append("|").append(floatToString(z));
    return text.append("|").append(floatToString(w)).append("]");
}

int32_t Quaternion::hashCode() const {
    int32_t h = 1;
    // Wrapping helpers are used because plain signed overflow is undefined in C++. Hashing the raw
    // bits agrees with equals: components with equal bits give equal hashes.
    for (const float f : {w, x, y, z}) h = utils::wrapAdd(utils::wrapMul(31, h), floatToRawIntBits(f));
    return h;
}

bool Quaternion::equals(const Quaternion& other) const {
    // Comparing bits makes a NaN equal to a NaN with the same pattern, which == on floats would
    // deny.
    return floatToRawIntBits(w) == floatToRawIntBits(other.w) && floatToRawIntBits(x) == floatToRawIntBits(other.x) &&
           floatToRawIntBits(y) == floatToRawIntBits(other.y) && floatToRawIntBits(z) == floatToRawIntBits(other.z);
}

}  // namespace doz::math
