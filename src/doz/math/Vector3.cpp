/*
 * Carries out the 3D vector operations that need more than a line: matrix and quaternion products,
 * rotation, interpolation, comparison and text. The matrix products hand all three results to the
 * three-float set in one call, so the old x, y and z are read before any is overwritten. Rotation
 * by axis and angle builds a matrix and goes through mul, and slerp falls back on lerp and ends in
 * nor. Length limits, parsing, formatting and hashing are left to the vector_detail helpers, which
 * Vector4 uses too.
 */
#include "doz/math/Vector3.h"

#include <array>
#include <cmath>

#include "doz/math/Interpolation.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Quaternion.h"
#include "doz/math/Vector.h"
#include "doz/math/Vector2.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

// Stops the build here if a change to the class no longer meets the Vector concept.
static_assert(Vector<Vector3>);

Vector3::Vector3(std::span<const float> values) { set(values); }

Vector3::Vector3(const Vector2& vector, float z) : x(vector.x), y(vector.y), z(z) {}

Vector3& Vector3::set(std::span<const float> values) {
    // Has to come before the reads, because indexing a span is not bounds-checked.
    utils::checkArrayRange(values.size(), 0, 3);
    return set(values[0], values[1], values[2]);
}

Vector3& Vector3::set(const Vector2& vector, float z) { return set(vector.x, vector.y, z); }

Vector3& Vector3::setFromSpherical(float azimuthalAngle, float polarAngle) {
    const float cosPolar = MathUtils::cos(polarAngle);
    const float sinPolar = MathUtils::sin(polarAngle);
    const float cosAzim = MathUtils::cos(azimuthalAngle);
    const float sinAzim = MathUtils::sin(azimuthalAngle);
    // Polar angle 0 gives about (0, 0, 1) whatever the azimuth; azimuth 0 with polar pi/2 gives
    // about (1, 0, 0).
    return set(cosAzim * sinPolar, sinAzim * sinPolar, cosPolar);
}

Vector3& Vector3::setToRandomDirection() {
    const float u = MathUtils::random();
    const float v = MathUtils::random();
    const float theta = MathUtils::PI2 * u;
    // The cosine of the polar angle, not the angle itself, must be uniform in [-1, 1], or
    // directions would crowd at the poles. For example, v = 0.5 gives acos(0) = pi/2, the equator,
    // and v = 0 gives pi, the -z pole.
    const float phi = static_cast<float>(std::acos(static_cast<double>(2 * v - 1)));
    return setFromSpherical(theta, phi);
}

Vector3& Vector3::nor() {
    const float length2 = len2();
    // Zero must leave here, since 1 / 0 is infinite and infinity times 0 is NaN. For (3, 0, 4) the
    // squared length is 25, the factor 0.2 and the result (0.6, 0, 0.8).
    if (length2 == 0 || length2 == 1) return *this;
    return scl(1.0f / std::sqrt(length2));
}

Vector3& Vector3::mul4x3(std::span<const float> matrix) {
    utils::checkArrayRange(matrix.size(), 0, 12);
    const float* v = matrix.data();
    return set(x * v[0] + y * v[3] + z * v[6] + v[9], x * v[1] + y * v[4] + z * v[7] + v[10],
               x * v[2] + y * v[5] + z * v[8] + v[11]);
}

Vector3& Vector3::mul(const Matrix4& matrix) {
    const float* v = matrix.val;
    // Columns are four floats apart. The bottom row (3, 7, 11, 15) is not read, so a projection
    // matrix needs prj instead.
    return set(x * v[0] + y * v[4] + z * v[8] + v[12], x * v[1] + y * v[5] + z * v[9] + v[13],
               x * v[2] + y * v[6] + z * v[10] + v[14]);
}

Vector3& Vector3::traMul(const Matrix4& matrix) {
    const float* v = matrix.val;
    return set(x * v[0] + y * v[1] + z * v[2] + v[3], x * v[4] + y * v[5] + z * v[6] + v[7],
               x * v[8] + y * v[9] + z * v[10] + v[11]);
}

Vector3& Vector3::mul(const Matrix3& matrix) {
    const float* v = matrix.val;
    return set(x * v[0] + y * v[3] + z * v[6], x * v[1] + y * v[4] + z * v[7], x * v[2] + y * v[5] + z * v[8]);
}

Vector3& Vector3::traMul(const Matrix3& matrix) {
    const float* v = matrix.val;
    return set(x * v[0] + y * v[1] + z * v[2], x * v[3] + y * v[4] + z * v[5], x * v[6] + y * v[7] + z * v[8]);
}

Vector3& Vector3::mul(const Quaternion& quaternion) {
    // The returned value is ignored: the quaternion must change this vector in place.
    quaternion.transform(*this);
    return *this;
}

Vector3& Vector3::prj(const Matrix4& matrix) {
    const float* v = matrix.val;
    // Taken from the old x, y and z, so it must be computed before set. If the sum is 2, each
    // component is halved; a sum of 0 gives infinities or NaN.
    const float w = 1.0f / (x * v[3] + y * v[7] + z * v[11] + v[15]);
    return set((x * v[0] + y * v[4] + z * v[8] + v[12]) * w, (x * v[1] + y * v[5] + z * v[9] + v[13]) * w,
               (x * v[2] + y * v[6] + z * v[10] + v[14]) * w);
}

Vector3& Vector3::rot(const Matrix4& matrix) {
    const float* v = matrix.val;
    return set(x * v[0] + y * v[4] + z * v[8], x * v[1] + y * v[5] + z * v[9], x * v[2] + y * v[6] + z * v[10]);
}

Vector3& Vector3::unrotate(const Matrix4& matrix) {
    const float* v = matrix.val;
    // The transpose equals the inverse only for a pure rotation. With a uniform scale of 2, rot
    // followed by unrotate multiplies the vector by 4.
    return set(x * v[0] + y * v[1] + z * v[2], x * v[4] + y * v[5] + z * v[6], x * v[8] + y * v[9] + z * v[10]);
}

Vector3& Vector3::untransform(const Matrix4& matrix) {
    const float* v = matrix.val;
    // The translation comes off first because mul adds it last. With no rotation and a translation
    // of 5 along x, mul takes x from 1 to 6 and this brings it back to 1.
    x -= v[12];
    y -= v[13];
    z -= v[14];
    return unrotate(matrix);
}

// The rotation matrix is a local: no scratch state is shared between callers.
Vector3& Vector3::rotate(float degrees, float axisX, float axisY, float axisZ) {
    Matrix4 rotation;
    return mul(rotation.setToRotation(axisX, axisY, axisZ, degrees));
}

Vector3& Vector3::rotateRad(float radians, float axisX, float axisY, float axisZ) {
    Matrix4 rotation;
    return mul(rotation.setToRotationRad(axisX, axisY, axisZ, radians));
}

Vector3& Vector3::rotate(const Vector3& axis, float degrees) {
    Matrix4 rotation;
    // The matrix is complete before mul writes, so the axis may be this same vector.
    return mul(rotation.setToRotation(axis, degrees));
}

Vector3& Vector3::rotateRad(const Vector3& axis, float radians) {
    Matrix4 rotation;
    return mul(rotation.setToRotationRad(axis, radians));
}

// Compares the squared length: with margin 0.01, a length of 1.004 gives about 1.008 and passes,
// while 1.006 gives about 1.012 and fails.
bool Vector3::isUnit(float margin) const { return std::abs(len2() - 1) < margin; }

bool Vector3::isOnLine(const Vector3& other, float epsilon) const {
    // The cross product grows with both lengths, so epsilon is not an angle. With epsilon 0.01,
    // (1, 0, 0) and (1, 0.05, 0) pass at 0.0025, but the same pair ten times longer gives 25 and
    // fails.
    return len2(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x) <= epsilon;
}

bool Vector3::isPerpendicular(const Vector3& other, float epsilon) const {
    return MathUtils::isZero(dot(other), epsilon);
}

Vector3& Vector3::lerp(const Vector3& target, float alpha) {
    // Alpha is not clamped, so values outside 0 to 1 extrapolate. Alpha 1 can miss the target by
    // rounding: from 100000000 to 1 the float difference is -100000000, and the result is 0.
    x += alpha * (target.x - x);
    y += alpha * (target.y - y);
    z += alpha * (target.z - z);
    return *this;
}

Vector3& Vector3::interpolate(const Vector3& target, float alpha, const Interpolation& interpolation) {
    return lerp(target, interpolation.apply(0, 1, alpha));
}

Vector3& Vector3::slerp(const Vector3& target, float alpha) {
    // For unit vectors this is the cosine of the angle between them. Near 1 or -1 the
    // perpendicular part used below almost vanishes, so lerp takes over, and its result is not
    // normalized.
    const float d = dot(target);
    if (static_cast<double>(d) > 0.9995 || static_cast<double>(d) < -0.9995) return lerp(target, alpha);

    const float theta0 = static_cast<float>(std::acos(static_cast<double>(d)));
    const float theta = theta0 * alpha;
    const float st = static_cast<float>(std::sin(static_cast<double>(theta)));
    // Removes from the target its part along this vector, leaving the direction to turn toward.
    // From (1, 0, 0) to (0, 1, 0) at alpha 0.5, d is 0, theta is pi/4, this part is (0, 1, 0) and
    // the result is about (0.707, 0.707, 0).
    const float tx = target.x - x * d;
    const float ty = target.y - y * d;
    const float tz = target.z - z * d;
    const float l2 = tx * tx + ty * ty + tz * tz;
    // Brings the perpendicular part to length sin(theta). Unit inputs that get this far have l2 of
    // about 0.001 or more, so the unscaled case concerns only other lengths.
    const float dl = st * (l2 < 0.0001f ? 1.0f : 1.0f / std::sqrt(l2));
    return scl(static_cast<float>(std::cos(static_cast<double>(theta)))).add(tx * dl, ty * dl, tz * dl).nor();
}

std::string Vector3::toString() const { return vector_detail::componentsToString(std::array{x, y, z}); }

Vector3& Vector3::fromString(std::string_view text) {
    std::array<float, 3> values{};
    if (!vector_detail::parseComponents(text, values)) {
        utils::throwRarIvedeziZeredoruv("Malformed Vector3: " + std::string(text));
    }
    return set(values[0], values[1], values[2]);
}

// Takes a squared length, as does setLength2: limit(2) arrives here as 4.
Vector3& Vector3::limit2(float maxLength2) { return vector_detail::limit2(*this, maxLength2); }

Vector3& Vector3::setLength2(float length2) { return vector_detail::setLength2(*this, length2); }

Vector3& Vector3::clamp(float min, float max) { return vector_detail::clamp(*this, min, max); }

int32_t Vector3::hashCode() const { return vector_detail::componentsHash(std::array{x, y, z}); }

bool Vector3::equals(const Vector3& other) const {
    return utils::floatToIntBits(x) == utils::floatToIntBits(other.x) &&
           utils::floatToIntBits(y) == utils::floatToIntBits(other.y) &&
           utils::floatToIntBits(z) == utils::floatToIntBits(other.z);
}

bool Vector3::epsilonEquals(float x, float y, float z, float epsilon) const {
    // Written as "not greater" because a comparison with NaN is false; turning it into <= would
    // make NaN differences fail. Two equal infinities also pass, their difference being NaN.
    return !(std::abs(x - this->x) > epsilon) && !(std::abs(y - this->y) > epsilon) &&
           !(std::abs(z - this->z) > epsilon);
}

}  // namespace doz::math
