/*
 * Builds, combines and applies 2D affine transforms kept as the top two rows of a 3x3 matrix whose
 * last row is 0, 0, 1. Points are column vectors, so in a product the right factor acts first.
 * Plain operations multiply on the right and act before the existing transform, while the pre-
 * forms multiply on the left and act after it. Methods that change the matrix return it, so calls
 * can be chained.
 */
#include "doz/math/Affine2.h"

#include <string>

#include "doz/math/MathUtils.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Vector2.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

namespace {

// Takes the six values by copy, in row order. Callers can therefore compute them from the fields
// of the same matrix, since all are worked out before the first store.
void setRows(Affine2& a, float m00, float m01, float m02, float m10, float m11, float m12) {
    a.m00 = m00;
    a.m01 = m01;
    a.m02 = m02;
    a.m10 = m10;
    a.m11 = m11;
    a.m12 = m12;
}

}  // namespace

Affine2& Affine2::idt() {
    setRows(*this, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    return *this;
}

Affine2& Affine2::set(const Affine2& other) {
    setRows(*this, other.m00, other.m01, other.m02, other.m10, other.m11, other.m12);
    return *this;
}

// Copies the top two rows through the index constants, so the layout of val does not matter here.
// The bottom row is dropped, which loses nothing only when it is 0, 0, 1.
Affine2& Affine2::set(const Matrix3& matrix) {
    const float* v = matrix.val;
    setRows(*this, v[Matrix3::M00], v[Matrix3::M01], v[Matrix3::M02], v[Matrix3::M10], v[Matrix3::M11],
            v[Matrix3::M12]);
    return *this;
}

Affine2& Affine2::setToTranslation(float x, float y) {
    setRows(*this, 1.0f, 0.0f, x, 0.0f, 1.0f, y);
    return *this;
}

Affine2& Affine2::setToTranslation(const Vector2& trn) { return setToTranslation(trn.x, trn.y); }

Affine2& Affine2::setToScaling(float scaleX, float scaleY) {
    setRows(*this, scaleX, 0.0f, 0.0f, 0.0f, scaleY, 0.0f);
    return *this;
}

Affine2& Affine2::setToScaling(const Vector2& scale) { return setToScaling(scale.x, scale.y); }

Affine2& Affine2::setToRotation(float degrees) {
    return setToRotation(MathUtils::cosDeg(degrees), MathUtils::sinDeg(degrees));
}

Affine2& Affine2::setToRotationRad(float radians) {
    return setToRotation(MathUtils::cos(radians), MathUtils::sin(radians));
}

// Takes the pair as given, without normalising it: unless cos² + sin² is 1, the result also
// scales. With cos 0 and sin 1, the point (1, 0) goes to (0, 1).
Affine2& Affine2::setToRotation(float cos, float sin) {
    setRows(*this, cos, -sin, 0.0f, sin, cos, 0.0f);
    return *this;
}

// Adds shearX times y to x, and shearY times x to y. With shearX 0.5 and shearY 0, the point (2,
// 4) goes to (4, 4).
Affine2& Affine2::setToShearing(float shearX, float shearY) {
    setRows(*this, 1.0f, shearX, 0.0f, shearY, 1.0f, 0.0f);
    return *this;
}

Affine2& Affine2::setToShearing(const Vector2& shear) { return setToShearing(shear.x, shear.y); }

// Equals translation x rotation x scaling, so a point is scaled first and moved last. With s 1, c
// 0, scale (2, 3) and x 10, y 0, the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Affine2& Affine2::setToTrnRotScl(float x, float y, float degrees, float scaleX, float scaleY) {
    // No angle needs no sine or cosine, and the off-diagonal entries come out as exact zeros.
    if (degrees == 0.0f) return setToTrnScl(x, y, scaleX, scaleY);
    const float s = MathUtils::sinDeg(degrees);
    const float c = MathUtils::cosDeg(degrees);
    setRows(*this, c * scaleX, -(s * scaleY), x, s * scaleX, c * scaleY, y);
    return *this;
}

Affine2& Affine2::setToTrnRotScl(const Vector2& trn, float degrees, const Vector2& scale) {
    return setToTrnRotScl(trn.x, trn.y, degrees, scale.x, scale.y);
}

Affine2& Affine2::setToTrnRotRadScl(float x, float y, float radians, float scaleX, float scaleY) {
    if (radians == 0.0f) return setToTrnScl(x, y, scaleX, scaleY);
    const float s = MathUtils::sin(radians);
    const float c = MathUtils::cos(radians);
    setRows(*this, c * scaleX, -(s * scaleY), x, s * scaleX, c * scaleY, y);
    return *this;
}

Affine2& Affine2::setToTrnRotRadScl(const Vector2& trn, float radians, const Vector2& scale) {
    return setToTrnRotRadScl(trn.x, trn.y, radians, scale.x, scale.y);
}

Affine2& Affine2::setToTrnScl(float x, float y, float scaleX, float scaleY) {
    setRows(*this, scaleX, 0.0f, x, 0.0f, scaleY, y);
    return *this;
}

Affine2& Affine2::setToTrnScl(const Vector2& trn, const Vector2& scale) {
    return setToTrnScl(trn.x, trn.y, scale.x, scale.y);
}

Affine2& Affine2::setToProduct(const Affine2& l, const Affine2& r) {
    // All six are formed before the first store, so a factor may be the receiver.
    setRows(*this, l.m00 * r.m00 + l.m01 * r.m10, l.m00 * r.m01 + l.m01 * r.m11,
            l.m02 + (l.m00 * r.m02 + l.m01 * r.m12), l.m10 * r.m00 + l.m11 * r.m10, l.m10 * r.m01 + l.m11 * r.m11,
            l.m12 + (l.m10 * r.m02 + l.m11 * r.m12));
    return *this;
}

Affine2& Affine2::inv() {
    const float d = det();
    // Tested before the division and before a field is written. The comparison is exact, so a tiny
    // determinant still goes on and gives very large entries.
    if (d == 0.0f) utils::throwRarIvedeziZeredoruv("Can't invert a singular affine matrix");
    const float i = 1.0f / d;
    // The third column undoes the translation through the inverted 2x2 part. For scale (2, 4) and
    // translation (6, 8), i is 0.125, the diagonal becomes 0.5 and 0.25, and the translation -3
    // and -2; (8, 12) then returns to (1, 1).
    setRows(*this, i * m11, -(m01 * i), i * (m01 * m12 - m11 * m02), -(m10 * i), i * m00,
            i * (m02 * m10 - m00 * m12));
    return *this;
}

Affine2& Affine2::mul(const Affine2& other) { return setToProduct(*this, other); }

// The other transform acts after this one, the reverse of mul.
Affine2& Affine2::preMul(const Affine2& other) { return setToProduct(other, *this); }

Affine2& Affine2::translate(float x, float y) {
    // The offset passes through the existing 2x2 part: under a scale of 2, translate(3, 4) adds 6
    // and 8. preTranslate adds 3 and 4 unchanged.
    m02 = m02 + (m00 * x + m01 * y);
    m12 = m12 + (m10 * x + m11 * y);
    return *this;
}

Affine2& Affine2::translate(const Vector2& trn) { return translate(trn.x, trn.y); }

Affine2& Affine2::preTranslate(float x, float y) {
    m02 += x;
    m12 += y;
    return *this;
}

Affine2& Affine2::preTranslate(const Vector2& trn) { return preTranslate(trn.x, trn.y); }

Affine2& Affine2::scale(float scaleX, float scaleY) {
    // Scales by column, so the translation stays as it was.
    m00 *= scaleX;
    m10 *= scaleX;
    m01 *= scaleY;
    m11 *= scaleY;
    return *this;
}

Affine2& Affine2::scale(const Vector2& scale) { return this->scale(scale.x, scale.y); }

Affine2& Affine2::preScale(float scaleX, float scaleY) {
    // Scales by row, which includes the translation: an offset of 5 with scaleX 2 becomes 10.
    m00 *= scaleX;
    m01 *= scaleX;
    m02 *= scaleX;
    m10 *= scaleY;
    m11 *= scaleY;
    m12 *= scaleY;
    return *this;
}

Affine2& Affine2::preScale(const Vector2& scale) { return preScale(scale.x, scale.y); }

namespace {

// this x [[c, -s], [s, c]]
void postRotate(Affine2& a, float c, float s) {
    // The third column is kept, so the origin still maps to the same place.
    setRows(a, a.m00 * c + a.m01 * s, a.m01 * c - a.m00 * s, a.m02, a.m10 * c + a.m11 * s, a.m11 * c - a.m10 * s,
            a.m12);
}

// [[c, -s], [s, c]] x this
void preRotateBy(Affine2& a, float c, float s) {
    // The translation turns too: with c 0 and s 1, an offset of (5, 0) becomes (0, 5).
    setRows(a, a.m00 * c - a.m10 * s, a.m01 * c - a.m11 * s, a.m02 * c - a.m12 * s, a.m00 * s + a.m10 * c,
            a.m01 * s + a.m11 * c, a.m02 * s + a.m12 * c);
}

}  // namespace

Affine2& Affine2::rotate(float degrees) {
    // A zero angle leaves the fields untouched, sparing them needless rounding.
    if (degrees != 0.0f) postRotate(*this, MathUtils::cosDeg(degrees), MathUtils::sinDeg(degrees));
    return *this;
}

Affine2& Affine2::rotateRad(float radians) {
    if (radians != 0.0f) postRotate(*this, MathUtils::cos(radians), MathUtils::sin(radians));
    return *this;
}

Affine2& Affine2::preRotate(float degrees) {
    if (degrees != 0.0f) preRotateBy(*this, MathUtils::cosDeg(degrees), MathUtils::sinDeg(degrees));
    return *this;
}

Affine2& Affine2::preRotateRad(float radians) {
    if (radians != 0.0f) preRotateBy(*this, MathUtils::cos(radians), MathUtils::sin(radians));
    return *this;
}

Affine2& Affine2::shear(float shearX, float shearY) {
    // Right product with [[1, shearX], [shearY, 1]]; the translation is unaffected.
    setRows(*this, m00 + m01 * shearY, m01 + m00 * shearX, m02, m10 + m11 * shearY, m11 + m10 * shearX, m12);
    return *this;
}

Affine2& Affine2::shear(const Vector2& shear) { return this->shear(shear.x, shear.y); }

Affine2& Affine2::preShear(float shearX, float shearY) {
    // Left product with the same shear matrix, so the translation is sheared as well.
    setRows(*this, m00 + m10 * shearX, m01 + m11 * shearX, m02 + m12 * shearX, m10 + m00 * shearY, m11 + m01 * shearY,
            m12 + m02 * shearY);
    return *this;
}

Affine2& Affine2::preShear(const Vector2& shear) { return preShear(shear.x, shear.y); }

Vector2& Affine2::getTranslation(Vector2& position) const { return position.set(m02, m12); }

// Compares exactly, so rounding left by earlier steps makes it false. A zero offset counts, so the
// identity passes too.
bool Affine2::isTranslation() const { return m00 == 1.0f && m11 == 1.0f && m01 == 0.0f && m10 == 0.0f; }

bool Affine2::isIdt() const {
    return m00 == 1.0f && m02 == 0.0f && m12 == 0.0f && m11 == 1.0f && m01 == 0.0f && m10 == 0.0f;
}

void Affine2::applyTo(Vector2& point) const {
    // Both old coordinates are kept because each new one needs both. With scale 2 and translation
    // (1, 1), the point (3, 4) becomes (7, 9).
    const float x = point.x;
    const float y = point.y;
    point.set(m02 + (m00 * x + m01 * y), m12 + (m10 * x + m11 * y));
}

std::string Affine2::toString() const {
    using utils::floatToString;
    std::string text("[");
    text.append(floatToString(m00)).append("|").append(floatToString(m01)).append("|").append(floatToString(m02));
    text.append("]\n[").append(floatToString(m10)).append("|").append(floatToString(m11)).append("|");
    // The last row is not stored, so it is written as fixed text.
    return text.append(floatToString(m12)).append("]\n[0.0|0.0|1.0]");
}

}  // namespace doz::math
