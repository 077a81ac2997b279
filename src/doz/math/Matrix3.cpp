/*
 * Builds, combines and inverts 3x3 float matrices held as nine column-major values. The setTo
 * methods overwrite val outright, while mul, mulLeft, translate, rotateRad and scale go through
 * the one free function product, which tolerates an output that is also an input. translate,
 * rotateRad and scale first load their step into the receiver's own scratch matrix tmp, whose
 * third row is prepared once by the constructor, and then right-multiply val by it. Degree
 * overloads convert and hand on to the radian ones, apart from the axis rotation, which takes its
 * sine and cosine from the table.
 */
#include "doz/math/Matrix3.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "doz/math/MathUtils.h"
#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

namespace {

// out = a x b on column-major arrays; every product is formed before the first store, so out
// may be a or b.
void product(const float* a, const float* b, float* out) {
    // Results collect in a local array because out may be an input: storing the first one straight
    // into a[0] would spoil a value that the later columns of row 0 still read.
    float r[9];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            r[row + 3 * col] = a[row] * b[3 * col] + a[row + 3] * b[1 + 3 * col] + a[row + 6] * b[2 + 3 * col];
        }
    }
    std::copy_n(r, 9, out);
}

}  // namespace

// Value initialisation zeroes tmp, so setting M22 here gives it the third row (0, 0, 1).
// translate, rotateRad and scale depend on that row and write only the other six entries.
Matrix3::Matrix3() : val{}, tmp{} {
    tmp[M22] = 1.0f;
    idt();
}

// Delegating to the default constructor first is what prepares tmp; set fills only val.
Matrix3::Matrix3(std::span<const float> values) : Matrix3() { set(values); }

Matrix3& Matrix3::idt() {
    val[M00] = 1.0f;
    val[M10] = 0.0f;
    val[M20] = 0.0f;
    val[M01] = 0.0f;
    val[M11] = 1.0f;
    val[M21] = 0.0f;
    val[M02] = 0.0f;
    val[M12] = 0.0f;
    val[M22] = 1.0f;
    return *this;
}

Matrix3& Matrix3::mul(const Matrix3& m) {
    mul(val, m.val);
    return *this;
}

Matrix3& Matrix3::mulLeft(const Matrix3& m) {
    product(m.val, val, val);
    return *this;
}

Matrix3& Matrix3::setToRotation(float degrees) { return setToRotationRad(degrees * MathUtils::degreesToRadians); }

Matrix3& Matrix3::setToRotationRad(float radians) {
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    val[M00] = c;
    val[M10] = s;
    val[M20] = 0.0f;
    val[M01] = -s;
    val[M11] = c;
    val[M21] = 0.0f;
    val[M02] = 0.0f;
    val[M12] = 0.0f;
    val[M22] = 1.0f;
    return *this;
}

Matrix3& Matrix3::setToRotation(const Vector3& axis, float degrees) {
    return setToRotation(axis, MathUtils::cosDeg(degrees), MathUtils::sinDeg(degrees));
}

Matrix3& Matrix3::setToRotation(const Vector3& axis, float cos, float sin) {
    const float x = axis.x, y = axis.y, z = axis.z;
    // Axis-angle formula, valid for a unit axis: the oc terms keep the part along the axis and the
    // sin terms turn the rest. For axis (0, 0, 1) with cos 0 and sin 1, oc is 1, so M10 is 1, M01
    // is -1 and M22 is 1 * 1 + 0 = 1, a quarter turn about z.
    const float oc = 1.0f - cos;
    val[M00] = x * (x * oc) + cos;
    val[M10] = y * (x * oc) + z * sin;
    val[M20] = x * (z * oc) - y * sin;
    val[M01] = y * (x * oc) - z * sin;
    val[M11] = y * (y * oc) + cos;
    val[M21] = z * (y * oc) + x * sin;
    val[M02] = x * (z * oc) + y * sin;
    val[M12] = z * (y * oc) - x * sin;
    val[M22] = z * (z * oc) + cos;
    return *this;
}

Matrix3& Matrix3::setToTranslation(float x, float y) {
    idt();
    val[M02] = x;
    val[M12] = y;
    return *this;
}

Matrix3& Matrix3::setToTranslation(const Vector2& translation) {
    return setToTranslation(translation.x, translation.y);
}

Matrix3& Matrix3::setToScaling(float scaleX, float scaleY) {
    idt();
    val[M00] = scaleX;
    val[M11] = scaleY;
    return *this;
}

Matrix3& Matrix3::setToScaling(const Vector2& scale) { return setToScaling(scale.x, scale.y); }

std::string Matrix3::toString() const {
    using utils::floatToString;
    std::string text;
    for (int row = 0; row < 3; ++row) {
        if (row > 0) text += '\n';
        text.append("[").append(floatToString(val[row])).append("|").append(floatToString(val[row + 3])).append("|");
        text.append(floatToString(val[row + 6])).append("]");
    }
    return text;
}

float Matrix3::det() const {
    return val[M00] * val[M11] * val[M22] + val[M01] * val[M12] * val[M20] + val[M02] * val[M10] * val[M21] -
           val[M00] * val[M12] * val[M21] - val[M01] * val[M10] * val[M22] - val[M02] * val[M11] * val[M20];
}

Matrix3& Matrix3::inv() {
    const float d = det();
    // The comparison is exact, so a tiny determinant still inverts, with correspondingly large
    // results.
    if (d == 0.0f) utils::throwRarIvedeziZeredoruv("Can't invert a singular matrix");
    const float i = 1.0f / d;
    // v points at val itself, so the nine results wait in locals until the last one is computed.
    // For a scaling by 2 and 4 the determinant is 8 and i is 0.125, giving r00 = 0.125 * 4 = 0.5
    // and r11 = 0.125 * 2 = 0.25.
    const float* v = val;
    const float r00 = i * (v[M22] * v[M11] - v[M12] * v[M21]);
    const float r10 = i * (v[M12] * v[M20] - v[M22] * v[M10]);
    const float r20 = i * (v[M21] * v[M10] - v[M11] * v[M20]);
    const float r01 = i * (v[M02] * v[M21] - v[M22] * v[M01]);
    const float r11 = i * (v[M22] * v[M00] - v[M02] * v[M20]);
    const float r21 = i * (v[M01] * v[M20] - v[M21] * v[M00]);
    const float r02 = i * (v[M12] * v[M01] - v[M02] * v[M11]);
    const float r12 = i * (v[M02] * v[M10] - v[M12] * v[M00]);
    const float r22 = i * (v[M11] * v[M00] - v[M01] * v[M10]);
    val[M00] = r00;
    val[M10] = r10;
    val[M20] = r20;
    val[M01] = r01;
    val[M11] = r11;
    val[M21] = r21;
    val[M02] = r02;
    val[M12] = r12;
    val[M22] = r22;
    return *this;
}

Matrix3& Matrix3::set(const Matrix3& mat) {
    std::copy_n(mat.val, 9, val);
    return *this;
}

Matrix3& Matrix3::set(std::span<const float> values) {
    utils::checkArrayRange(values.size(), 0, 9);
    std::copy_n(values.begin(), 9, val);
    return *this;
}

Matrix3& Matrix3::trn(const Vector2& vector) { return trn(vector.x, vector.y); }

// Changes the third column directly, so the offset is not scaled or turned: after a scaling by 2,
// trn(3, 0) adds 3 to M02, where translate(3, 0) adds 6.
Matrix3& Matrix3::trn(float x, float y) {
    val[M02] += x;
    val[M12] += y;
    return *this;
}

Matrix3& Matrix3::trn(const Vector3& vector) { return trn(vector.x, vector.y); }

Matrix3& Matrix3::translate(float x, float y) {
    tmp[M00] = 1.0f;
    tmp[M10] = 0.0f;
    tmp[M01] = 0.0f;
    tmp[M11] = 1.0f;
    tmp[M02] = x;
    tmp[M12] = y;
    mul(val, tmp);
    return *this;
}

Matrix3& Matrix3::translate(const Vector2& translation) { return translate(translation.x, translation.y); }

Matrix3& Matrix3::rotate(float degrees) { return rotateRad(degrees * MathUtils::degreesToRadians); }

Matrix3& Matrix3::rotateRad(float radians) {
    if (radians == 0.0f) return *this;
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    tmp[M00] = c;
    tmp[M10] = s;
    tmp[M01] = -s;
    tmp[M11] = c;
    // The offset entries must be cleared because an earlier translate leaves its own x and y in
    // tmp; scale resets them for the same reason.
    tmp[M02] = 0.0f;
    tmp[M12] = 0.0f;
    mul(val, tmp);
    return *this;
}

Matrix3& Matrix3::scale(float scaleX, float scaleY) {
    tmp[M00] = scaleX;
    tmp[M10] = 0.0f;
    tmp[M01] = 0.0f;
    tmp[M11] = scaleY;
    tmp[M02] = 0.0f;
    tmp[M12] = 0.0f;
    mul(val, tmp);
    return *this;
}

Matrix3& Matrix3::scale(const Vector2& scale) { return this->scale(scale.x, scale.y); }

Vector2& Matrix3::getTranslation(Vector2& position) const { return position.set(val[M02], val[M12]); }

Vector2& Matrix3::getScale(Vector2& scale) const {
    return scale.set(std::sqrt(val[M00] * val[M00] + val[M01] * val[M01]),
                     std::sqrt(val[M10] * val[M10] + val[M11] * val[M11]));
}

float Matrix3::getRotation() const { return getRotationRad() * MathUtils::radiansToDegrees; }

float Matrix3::getRotationRad() const {
    // Reads the first column, the image of the x axis, so a positive x scale cancels out of the
    // angle. A quarter turn has M00 near 0 and M10 at 1, which gives about PI / 2.
    return static_cast<float>(std::atan2(static_cast<double>(val[M10]), static_cast<double>(val[M00])));
}

Matrix3& Matrix3::scl(float scale) {
    val[M00] *= scale;
    val[M11] *= scale;
    return *this;
}

Matrix3& Matrix3::scl(const Vector2& scale) {
    val[M00] *= scale.x;
    val[M11] *= scale.y;
    return *this;
}

Matrix3& Matrix3::scl(const Vector3& scale) {
    val[M00] *= scale.x;
    val[M11] *= scale.y;
    return *this;
}

// For a pure rotation this is also the inverse. On an affine matrix it moves the translation into
// the third row.
Matrix3& Matrix3::transpose() {
    std::swap(val[M01], val[M10]);
    std::swap(val[M02], val[M20]);
    std::swap(val[M12], val[M21]);
    return *this;
}

void Matrix3::mul(float* a, const float* b) { product(a, b, a); }

}  // namespace doz::math
