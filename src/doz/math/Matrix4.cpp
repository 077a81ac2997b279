/*
 * Implements a 4x4 float transform stored column-major, with row r and column c at index r + 4c,
 * and points treated as column vectors. The numeric work sits in free functions on raw arrays
 * (determinant, invert, multiply and the three point transforms), shared by the member functions
 * and the static span versions, which check lengths before calling them. Rotations pass through a
 * Quaternion, then either replace the matrix through set or are right-multiplied by rotate. The
 * averaging methods split transforms into scale, rotation and translation, blend the parts, and
 * rebuild the matrix in that order.
 */
#include "doz/math/Matrix4.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "doz/math/Affine2.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Quaternion.h"
#include "doz/math/Vector3.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::math {

namespace {

// These aliases let the free functions below use the same index names as the members, so both
// follow one storage layout.
constexpr int32_t M00 = Matrix4::M00, M01 = Matrix4::M01, M02 = Matrix4::M02, M03 = Matrix4::M03;
constexpr int32_t M10 = Matrix4::M10, M11 = Matrix4::M11, M12 = Matrix4::M12, M13 = Matrix4::M13;
constexpr int32_t M20 = Matrix4::M20, M21 = Matrix4::M21, M22 = Matrix4::M22, M23 = Matrix4::M23;
constexpr int32_t M30 = Matrix4::M30, M31 = Matrix4::M31, M32 = Matrix4::M32, M33 = Matrix4::M33;

// Checks up front, so a short array fails before anything is written.
void requireLength(size_t length, int64_t needed) { utils::checkArrayRange(length, 0, needed); }

// Full expansion without pivoting or early exit. For a diagonal matrix only m00 * m11 * m22 * m33
// survives, so a diagonal of 2, 3, 4, 5 gives 120. Float addition is not associative, so
// regrouping the sum can change the last bits, and with them the exact zero test in invert.
float determinant(const float* v) {
    const float m00 = v[M00], m01 = v[M01], m02 = v[M02], m03 = v[M03];
    const float m10 = v[M10], m11 = v[M11], m12 = v[M12], m13 = v[M13];
    const float m20 = v[M20], m21 = v[M21], m22 = v[M22], m23 = v[M23];
    const float m30 = v[M30], m31 = v[M31], m32 = v[M32], m33 = v[M33];
    // The 24 products grouped by their column-3 factor, summed left to right.
    return -m10 * m21 * m32 * m03 - m11 * m22 * m30 * m03 - m12 * m20 * m31 * m03 + m10 * m22 * m31 * m03 +
           m11 * m20 * m32 * m03 + m12 * m21 * m30 * m03 + m00 * m21 * m32 * m13 + m01 * m22 * m30 * m13 +
           m02 * m20 * m31 * m13 - m00 * m22 * m31 * m13 - m01 * m20 * m32 * m13 - m02 * m21 * m30 * m13 -
           m00 * m11 * m32 * m23 - m01 * m12 * m30 * m23 - m02 * m10 * m31 * m23 + m00 * m12 * m31 * m23 +
           m01 * m10 * m32 * m23 + m02 * m11 * m30 * m23 + m00 * m11 * m22 * m33 + m01 * m12 * m20 * m33 +
           m02 * m10 * m21 * m33 - m00 * m12 * m21 * m33 - m01 * m10 * m22 * m33 - m02 * m11 * m20 * m33;
}

// The adjugate over the determinant; false and nothing written when the determinant is zero.
bool invert(float* v) {
    const float d = determinant(v);
    // Exact comparison: only a determinant that comes out as zero is refused, while a very small
    // one goes on and yields large entries.
    if (d == 0.0f) return false;
    const float invDet = 1.0f / d;
    // The elements are copied out once so that the sixteen formulas read like the algebra and do
    // not depend on when v is written.
    const float m00 = v[M00], m01 = v[M01], m02 = v[M02], m03 = v[M03];
    const float m10 = v[M10], m11 = v[M11], m12 = v[M12], m13 = v[M13];
    const float m20 = v[M20], m21 = v[M21], m22 = v[M22], m23 = v[M23];
    const float m30 = v[M30], m31 = v[M31], m32 = v[M32], m33 = v[M33];
    // result(r, c) = (-1)^(r+c) * minor(c, r) / det, each minor as six signed products.
    const float r00 = (m11 * m22 * m33 + m12 * m23 * m31 + m13 * m21 * m32 - m11 * m23 * m32 - m12 * m21 * m33 -
                       m13 * m22 * m31) * invDet;
    // Row and column swap places between an entry and its minor: r01 leaves out row 1 and column 0
    // of the source, so its factors come from rows 0, 2, 3 and columns 1, 2, 3. The minus sign is
    // there because 0 + 1 is odd.
    const float r01 = -(m01 * m22 * m33 + m02 * m23 * m31 + m03 * m21 * m32 - m01 * m23 * m32 - m02 * m21 * m33 -
                        m03 * m22 * m31) * invDet;
    const float r02 = (m01 * m12 * m33 + m02 * m13 * m31 + m03 * m11 * m32 - m01 * m13 * m32 - m02 * m11 * m33 -
                       m03 * m12 * m31) * invDet;
    // For an identity matrix with m03 = 5 only m03 * m11 * m22 is nonzero here, so r03 is -5, the
    // opposite translation.
    const float r03 = -(m01 * m12 * m23 + m02 * m13 * m21 + m03 * m11 * m22 - m01 * m13 * m22 - m02 * m11 * m23 -
                        m03 * m12 * m21) * invDet;
    const float r10 = -(m10 * m22 * m33 + m12 * m23 * m30 + m13 * m20 * m32 - m10 * m23 * m32 - m12 * m20 * m33 -
                        m13 * m22 * m30) * invDet;
    const float r11 = (m00 * m22 * m33 + m02 * m23 * m30 + m03 * m20 * m32 - m00 * m23 * m32 - m02 * m20 * m33 -
                       m03 * m22 * m30) * invDet;
    const float r12 = -(m00 * m12 * m33 + m02 * m13 * m30 + m03 * m10 * m32 - m00 * m13 * m32 - m02 * m10 * m33 -
                        m03 * m12 * m30) * invDet;
    const float r13 = (m00 * m12 * m23 + m02 * m13 * m20 + m03 * m10 * m22 - m00 * m13 * m22 - m02 * m10 * m23 -
                       m03 * m12 * m20) * invDet;
    const float r20 = (m10 * m21 * m33 + m11 * m23 * m30 + m13 * m20 * m31 - m10 * m23 * m31 - m11 * m20 * m33 -
                       m13 * m21 * m30) * invDet;
    const float r21 = -(m00 * m21 * m33 + m01 * m23 * m30 + m03 * m20 * m31 - m00 * m23 * m31 - m01 * m20 * m33 -
                        m03 * m21 * m30) * invDet;
    const float r22 = (m00 * m11 * m33 + m01 * m13 * m30 + m03 * m10 * m31 - m00 * m13 * m31 - m01 * m10 * m33 -
                       m03 * m11 * m30) * invDet;
    const float r23 = -(m00 * m11 * m23 + m01 * m13 * m20 + m03 * m10 * m21 - m00 * m13 * m21 - m01 * m10 * m23 -
                        m03 * m11 * m20) * invDet;
    const float r30 = -(m10 * m21 * m32 + m11 * m22 * m30 + m12 * m20 * m31 - m10 * m22 * m31 - m11 * m20 * m32 -
                        m12 * m21 * m30) * invDet;
    const float r31 = (m00 * m21 * m32 + m01 * m22 * m30 + m02 * m20 * m31 - m00 * m22 * m31 - m01 * m20 * m32 -
                       m02 * m21 * m30) * invDet;
    const float r32 = -(m00 * m11 * m32 + m01 * m12 * m30 + m02 * m10 * m31 - m00 * m12 * m31 - m01 * m10 * m32 -
                        m02 * m11 * m30) * invDet;
    const float r33 = (m00 * m11 * m22 + m01 * m12 * m20 + m02 * m10 * m21 - m00 * m12 * m21 - m01 * m10 * m22 -
                       m02 * m11 * m20) * invDet;
    // Stored only now that the sixteen results exist; this is the first write to v, so the early
    // return above leaves the array as it was.
    v[M00] = r00; v[M01] = r01; v[M02] = r02; v[M03] = r03;
    v[M10] = r10; v[M11] = r11; v[M12] = r12; v[M13] = r13;
    v[M20] = r20; v[M21] = r21; v[M22] = r22; v[M23] = r23;
    v[M30] = r30; v[M31] = r31; v[M32] = r32; v[M33] = r33;
    return true;
}

// a = a x b; every input is read before the first write, so a and b may alias.
void multiply(float* a, const float* b) {
    float lhs[16];
    float rhs[16];
    std::copy_n(a, 16, lhs);
    std::copy_n(b, 16, rhs);
    // Element (r, c) is row r of lhs, whose entries lie 4 apart, times column c of rhs, whose
    // entries are adjacent. As b is the right factor, its transform acts on a point before that of
    // a.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            a[r + 4 * c] = lhs[r] * rhs[4 * c] + lhs[r + 4] * rhs[1 + 4 * c] + lhs[r + 8] * rhs[2 + 4 * c] +
                           lhs[r + 12] * rhs[3 + 4 * c];
        }
    }
}

// Transforms a point as if it had a fourth component of 1, so the translation column is added in
// full. Row 3 is not read and there is no division, which makes this the form for affine matrices;
// prj3 is the one for projections.
void mulVec3(const float* m, float* v) {
    const float x = v[0], y = v[1], z = v[2];
    v[0] = m[M00] * x + m[M01] * y + m[M02] * z + m[M03];
    v[1] = m[M10] * x + m[M11] * y + m[M12] * z + m[M13];
    v[2] = m[M20] * x + m[M21] * y + m[M22] * z + m[M23];
}

// Transforms a point and divides by the resulting w. With a matrix from setToProjection, row 3 is
// (0, 0, -1, 0), so a point at z = -10 gets w = 10 and its x and y shrink tenfold. A w of zero
// makes q infinite, and the results infinite or NaN. For a row 3 of (0, 0, 0, 1) w is 1 and the
// result equals that of mulVec3.
void prj3(const float* m, float* v) {
    const float x = v[0], y = v[1], z = v[2];
    const float w = m[M30] * x + m[M31] * y + m[M32] * z + m[M33];
    const float q = 1.0f / w;
    v[0] = (m[M00] * x + m[M01] * y + m[M02] * z + m[M03]) * q;
    v[1] = (m[M10] * x + m[M11] * y + m[M12] * z + m[M13]) * q;
    v[2] = (m[M20] * x + m[M21] * y + m[M22] * z + m[M23]) * q;
}

// Applies the upper-left block alone, so directions turn and scale but do not move. The scale is
// kept, so a unit vector comes back with another length when the block scales. As in the two
// functions above, the inputs are read into locals because v is also the output.
void rot3(const float* m, float* v) {
    const float x = v[0], y = v[1], z = v[2];
    v[0] = m[M00] * x + m[M01] * y + m[M02] * z;
    v[1] = m[M10] * x + m[M11] * y + m[M12] * z;
    v[2] = m[M20] * x + m[M21] * y + m[M22] * z;
}

// Every point of a batch must lie inside the array: checked before the first write.
void forEachPoint(std::span<const float> mat, std::span<float> vecs, int32_t offset, int32_t numVecs, int32_t stride,
                  void (*transform)(const float*, float*)) {
    requireLength(mat.size(), 16);
    // An empty batch returns before offset is looked at, so any offset is accepted with it; the
    // matrix length has already been checked.
    if (numVecs <= 0) return;
    // Positions are worked out in 64 bits, since offset plus (numVecs - 1) * stride can pass the
    // int range. Offset 2, three points and stride 4 give first = 2 and last = 10, and high = 12
    // is the last float touched, so the array needs at least 13.
    const int64_t first = offset;
    const int64_t last = first + static_cast<int64_t>(numVecs - 1) * stride;
    // A negative stride walks backwards, so the lowest index may belong to the last point: offset
    // 10 with stride -4 and three points covers the same floats, 2 to 12. The first and last
    // points bound those between them, so checking the two ends is enough.
    const int64_t low = std::min(first, last);
    const int64_t high = std::max(first, last) + 2;
    if (low < 0) utils::throwArrayIndexOutOfBounds(low, vecs.size());
    if (high >= static_cast<int64_t>(vecs.size())) utils::throwArrayIndexOutOfBounds(high, vecs.size());
    // Points are transformed in place, one after another. With a stride shorter than 3
    // neighbouring points share floats, and a later one reads what an earlier one wrote.
    for (int64_t i = 0; i < numVecs; ++i) transform(mat.data(), vecs.data() + (first + i * stride));
}

// Writes sixteen values given row by row into a column-major array.
void writeRows(float* v, const float (&rows)[16]) {
    // Lets callers lay a matrix out as it is written on paper: rows[3], the end of the first row,
    // goes to v[12], which is the x translation.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) v[r + 4 * c] = rows[4 * r + c];
    }
}

// The look-at basis: z along direction, x = direction x up, y = x x z, each normalised.
struct LookAtBasis {
    // The vectors are filled in the constructor body in dependency order, z before y, because y is
    // the cross product of x and z. direction and up need not be unit length or perpendicular, but
    // a zero direction, or one parallel to up, makes the cross product zero and leaves no x axis
    // to find. For direction (0, 0, -1) and up (0, 1, 0), x is (1, 0, 0) and y is (0, 1, 0).
    Vector3 x, y, z;
    LookAtBasis(const Vector3& direction, const Vector3& up) {
        z.set(direction).nor();
        x.set(direction).crs(up).nor();
        y.set(x).crs(z).nor();
    }
};

// The mean of decomposed transforms: weighted scales and translations summed, the rotations'
// fractional powers multiplied in order. t is not empty; rotations are read as in avg(other, w).
template <typename WeightOf>
Matrix4& blendTransforms(Matrix4& out, std::span<const Matrix4> t, WeightOf weightOf) {
    // part and partRotation are scratch values, overwritten by each getter call, so a part has to
    // be added or multiplied in before the next one is read.
    Vector3 scale, translation, part;
    Quaternion rotation, partRotation;
    // The first transform starts the sums and the loop adds the rest. Weights are used as given,
    // not divided by their total: x scales of 2 and 4 with weights 0.25 and 0.75 give 0.5 + 3 =
    // 3.5, while weights that add up to 2 would double a scale shared by all the inputs.
    scale.set(t[0].getScale(part).scl(weightOf(0)));
    rotation.set(t[0].getRotation(partRotation, true).exp(weightOf(0)));
    translation.set(t[0].getTranslation(part).scl(weightOf(0)));
    for (size_t i = 1; i < t.size(); ++i) {
        scale.add(t[i].getScale(part).scl(weightOf(i)));
        // Quaternion products do not commute, so the order of t can affect the blended rotation.
        rotation.mul(t[i].getRotation(partRotation, true).exp(weightOf(i)));
        translation.add(t[i].getTranslation(part).scl(weightOf(i)));
    }
    rotation.nor();
    // The first write to out comes after t has been read to its end, so out may be one of its
    // elements. Rotating after scaling gives scaling x rotation, in which each row of the block
    // carries one scale factor, the layout getScale measures. The translation is stored last,
    // directly into column 3, so neither of the other steps alters it.
    out.setToScaling(scale);
    out.rotate(rotation);
    return out.setTranslation(translation);
}

}  // namespace

Matrix4::Matrix4() : val{} { idt(); }

Matrix4::Matrix4(std::span<const float> values) : val{} { set(values); }

Matrix4::Matrix4(const Quaternion& q) : val{} { set(q); }

Matrix4::Matrix4(const Vector3& position, const Quaternion& rotation, const Vector3& scale) : val{} {
    set(position, rotation, scale);
}

Matrix4& Matrix4::set(const Matrix4& m) { return set(std::span<const float>(m.val)); }

Matrix4& Matrix4::set(std::span<const float> values) {
    // Only the first sixteen values are used, so a longer span is accepted. A shorter one fails
    // before val changes.
    requireLength(values.size(), 16);
    std::memmove(val, values.data(), sizeof val);  // values may be this matrix's own array
    return *this;
}

Matrix4& Matrix4::set(const Quaternion& q) { return set(q.x, q.y, q.z, q.w); }

Matrix4& Matrix4::set(float qx, float qy, float qz, float qw) { return set(0.0f, 0.0f, 0.0f, qx, qy, qz, qw); }

Matrix4& Matrix4::set(const Vector3& position, const Quaternion& q) {
    return set(position.x, position.y, position.z, q.x, q.y, q.z, q.w);
}

// Expands a quaternion into a rotation block and adds the translation column. The doubled
// components xs, ys and zs supply the factor 2 of the usual formula. A quarter turn about z has qz
// and qw near 0.7071, so zz and wz are both about 1, M00 becomes 0, M01 -1 and M10 1. The
// quaternion is not normalised here: the block is a pure rotation only for one of unit length.
Matrix4& Matrix4::set(float tx, float ty, float tz, float qx, float qy, float qz, float qw) {
    const float xs = qx + qx, ys = qy + qy, zs = qz + qz;
    const float xx = qx * xs, xy = qx * ys, xz = qx * zs;
    const float yy = qy * ys, yz = qy * zs, zz = qz * zs;
    const float wx = qw * xs, wy = qw * ys, wz = qw * zs;
    writeRows(val, {1.0f - (yy + zz), xy - wz, xz + wy, tx,
                    xy + wz, 1.0f - (xx + zz), yz - wx, ty,
                    xz - wy, yz + wx, 1.0f - (xx + yy), tz,
                    0.0f, 0.0f, 0.0f, 1.0f});
    return *this;
}

Matrix4& Matrix4::set(const Vector3& position, const Quaternion& q, const Vector3& scale) {
    return set(position.x, position.y, position.z, q.x, q.y, q.z, q.w, scale.x, scale.y, scale.z);
}

Matrix4& Matrix4::set(float tx, float ty, float tz, float qx, float qy, float qz, float qw, float sx, float sy,
                      float sz) {
    set(tx, ty, tz, qx, qy, qz, qw);
    // Scaling whole columns of the rotation block amounts to right-multiplying by the scale, so
    // the result is translation x rotation x scaling: a point is scaled first, then turned, then
    // moved. Column 3 is left out so that the translation keeps its given size.
    val[M00] *= sx;
    val[M10] *= sx;
    val[M20] *= sx;
    val[M01] *= sy;
    val[M11] *= sy;
    val[M21] *= sy;
    val[M02] *= sz;
    val[M12] *= sz;
    val[M22] *= sz;
    return *this;
}

// The axes fill the rows of the block, not its columns, and pos fills column 3. A point's new x is
// therefore its dot product with xAxis plus pos.x. The axes are used as given, with no normalising
// or squaring up.
Matrix4& Matrix4::set(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis, const Vector3& pos) {
    writeRows(val, {xAxis.x, xAxis.y, xAxis.z, pos.x,
                    yAxis.x, yAxis.y, yAxis.z, pos.y,
                    zAxis.x, zAxis.y, zAxis.z, pos.z,
                    0.0f, 0.0f, 0.0f, 1.0f});
    return *this;
}

Matrix4 Matrix4::cpy() const { return *this; }

Matrix4& Matrix4::trn(const Vector3& v) { return trn(v.x, v.y, v.z); }

// Adds to the translation column as it stands, so the offset is measured after the existing
// transform. translate is the counterpart whose offset passes through the block first.
Matrix4& Matrix4::trn(float x, float y, float z) {
    val[M03] += x;
    val[M13] += y;
    val[M23] += z;
    return *this;
}

Matrix4& Matrix4::mul(const Matrix4& m) {
    multiply(val, m.val);
    return *this;
}

Matrix4& Matrix4::mulLeft(const Matrix4& m) {
    // multiply stores into its left operand, which here is m, so the product is built in a copy
    // and m keeps its values. The copy also makes passing this matrix itself work.
    float product[16];
    std::copy_n(m.val, 16, product);
    multiply(product, val);
    std::copy_n(product, 16, val);
    return *this;
}

// For a pure rotation this equals the inverse. A translation in column 3 ends up in row 3, where
// mulVec and rot do not read it.
Matrix4& Matrix4::tra() {
    std::swap(val[M01], val[M10]);
    std::swap(val[M02], val[M20]);
    std::swap(val[M03], val[M30]);
    std::swap(val[M12], val[M21]);
    std::swap(val[M13], val[M31]);
    std::swap(val[M23], val[M32]);
    return *this;
}

Matrix4& Matrix4::idt() {
    std::fill_n(val, 16, 0.0f);
    val[M00] = 1.0f;
    val[M11] = 1.0f;
    val[M22] = 1.0f;
    val[M33] = 1.0f;
    return *this;
}

Matrix4& Matrix4::inv() {
    // invert reports failure before writing, so when the exception leaves here the matrix still
    // holds its old values.
    if (!invert(val)) throw std::runtime_error("non-invertible matrix");
    return *this;
}

float Matrix4::det() const { return determinant(val); }

// Determinant of the upper-left block, with translation and row 3 ignored. Its size is the factor
// by which volumes grow, and a negative sign means that the block mirrors. When row 3 is (0, 0, 0,
// 1) it agrees with det() apart from rounding.
float Matrix4::det3x3() const {
    return val[M00] * val[M11] * val[M22] + val[M01] * val[M12] * val[M20] + val[M02] * val[M10] * val[M21] -
           val[M00] * val[M12] * val[M21] - val[M01] * val[M10] * val[M22] - val[M02] * val[M11] * val[M20];
}

// Perspective projection with a vertical field of view in degrees, looking down the negative z
// axis. For fovy 90 the half angle is 45 degrees and fd is 1, and an aspect ratio of 2 then makes
// the x factor 0.5. The angle and the aspect ratio must not be zero, and near must differ from
// far, as each of these ends up in a divisor.
Matrix4& Matrix4::setToProjection(float near, float far, float fovy, float aspectRatio) {
    // The field-of-view tangent is taken in double, then narrowed.
    const float fd = static_cast<float>(1.0 / std::tan(static_cast<double>(fovy) * 0.017453292519943295 * 0.5));
    // a1 and a2 send the near plane to -1 and the far plane to 1 once w has been divided out. With
    // near 1 and far 3 they are -2 and -3: at z = -1 the sum is 2 - 3 = -1 over w = 1, and at z =
    // -3 it is 6 - 3 = 3 over w = 3.
    const float a1 = (far + near) / (near - far);
    const float a2 = (far + far) * near / (near - far);
    writeRows(val, {fd / aspectRatio, 0.0f, 0.0f, 0.0f,
                    0.0f, fd, 0.0f, 0.0f,
                    0.0f, 0.0f, a1, a2,
                    0.0f, 0.0f, -1.0f, 0.0f});
    return *this;
}

// Perspective projection through a rectangle given on the near plane, which need not be centred on
// the view axis.
Matrix4& Matrix4::setToProjection(float left, float right, float bottom, float top, float near, float far) {
    const float x = (near + near) / (right - left);
    const float y = (near + near) / (top - bottom);
    // a and b shift an off-centre rectangle back to the middle and are 0 for symmetric bounds.
    // With left -1, right 3 and near 1, x is 0.5 and a is 0.5; the left edge at z = -1 gives -0.5
    // - 0.5 = -1 and the right edge 1.5 - 0.5 = 1, with w = 1.
    const float a = (right + left) / (right - left);
    const float b = (top + bottom) / (top - bottom);
    const float a1 = (far + near) / (near - far);
    const float a2 = (far + far) * near / (near - far);
    writeRows(val, {x, 0.0f, a, 0.0f,
                    0.0f, y, b, 0.0f,
                    0.0f, 0.0f, a1, a2,
                    0.0f, 0.0f, -1.0f, 0.0f});
    return *this;
}

// Takes a corner and a size instead of two edges. The fixed depth range of 0 to 1 maps z = 0 to -1
// and z = -1 to 1.
Matrix4& Matrix4::setToOrtho2D(float x, float y, float width, float height) {
    return setToOrtho(x, x + width, y, y + height, 0.0f, 1.0f);
}

Matrix4& Matrix4::setToOrtho2D(float x, float y, float width, float height, float near, float far) {
    return setToOrtho(x, x + width, y, y + height, near, far);
}

// Maps the box linearly onto -1 to 1 on each axis, without perspective. For left 0 and right 800,
// xOrth is 0.0025 and tx is -1, so x = 400 lands on 0 and x = 800 on 1. zOrth is negative because
// near and far are distances along the negative z axis: z = -near gives -1. Opposite bounds must
// differ, since their differences are divisors.
Matrix4& Matrix4::setToOrtho(float left, float right, float bottom, float top, float near, float far) {
    const float xOrth = 2.0f / (right - left);
    const float yOrth = 2.0f / (top - bottom);
    const float zOrth = -2.0f / (far - near);
    const float tx = -(right + left) / (right - left);
    const float ty = -(top + bottom) / (top - bottom);
    const float tz = -(far + near) / (far - near);
    writeRows(val, {xOrth, 0.0f, 0.0f, tx,
                    0.0f, yOrth, 0.0f, ty,
                    0.0f, 0.0f, zOrth, tz,
                    0.0f, 0.0f, 0.0f, 1.0f});
    return *this;
}

Matrix4& Matrix4::setTranslation(const Vector3& vector) { return setTranslation(vector.x, vector.y, vector.z); }

// Replaces column 3 above the bottom row and keeps the rotation and scale, whereas
// setToTranslation discards them first.
Matrix4& Matrix4::setTranslation(float x, float y, float z) {
    val[M03] = x;
    val[M13] = y;
    val[M23] = z;
    return *this;
}

Matrix4& Matrix4::setToTranslation(const Vector3& vector) { return setToTranslation(vector.x, vector.y, vector.z); }

Matrix4& Matrix4::setToTranslation(float x, float y, float z) {
    idt();
    return setTranslation(x, y, z);
}

Matrix4& Matrix4::setToTranslationAndScaling(const Vector3& translation, const Vector3& scaling) {
    return setToTranslationAndScaling(translation.x, translation.y, translation.z, scaling.x, scaling.y, scaling.z);
}

// The translation is not scaled: with a scaling of 2 and a translation of 5 on x, a point at 3
// goes to 3 * 2 + 5 = 11.
Matrix4& Matrix4::setToTranslationAndScaling(float translationX, float translationY, float translationZ,
                                              float scalingX, float scalingY, float scalingZ) {
    idt();
    val[M03] = translationX;
    val[M13] = translationY;
    val[M23] = translationZ;
    val[M00] = scalingX;
    val[M11] = scalingY;
    val[M22] = scalingZ;
    return *this;
}

Matrix4& Matrix4::setToRotation(const Vector3& axis, float degrees) {
    // An angle of exactly zero gives the identity without reading the axis, so the axis may then
    // have any value. The other axis-angle setters do the same.
    if (degrees == 0.0f) return idt();
    Quaternion q;
    return set(q.set(axis, degrees));
}

Matrix4& Matrix4::setToRotationRad(const Vector3& axis, float radians) {
    if (radians == 0.0f) return idt();
    Quaternion q;
    return set(q.setFromAxisRad(axis, radians));
}

Matrix4& Matrix4::setToRotation(float axisX, float axisY, float axisZ, float degrees) {
    if (degrees == 0.0f) return idt();
    Quaternion q;
    return set(q.setFromAxis(axisX, axisY, axisZ, degrees));
}

Matrix4& Matrix4::setToRotationRad(float axisX, float axisY, float axisZ, float radians) {
    if (radians == 0.0f) return idt();
    Quaternion q;
    return set(q.setFromAxisRad(axisX, axisY, axisZ, radians));
}

Matrix4& Matrix4::setToRotation(const Vector3& v1, const Vector3& v2) {
    Quaternion q;
    // Storing through set(q) replaces the whole matrix, so an earlier translation or scale is
    // lost; rotate(v1, v2) is the form that keeps them.
    return set(q.setFromCross(v1, v2));
}

Matrix4& Matrix4::setToRotation(float x1, float y1, float z1, float x2, float y2, float z2) {
    Quaternion q;
    return set(q.setFromCross(x1, y1, z1, x2, y2, z2));
}

Matrix4& Matrix4::setFromEulerAngles(float yaw, float pitch, float roll) {
    Quaternion q;
    // The quaternion carries the angles into set(q), which also resets the translation to zero.
    return set(q.setEulerAngles(yaw, pitch, roll));
}

Matrix4& Matrix4::setFromEulerAnglesRad(float yaw, float pitch, float roll) {
    Quaternion q;
    return set(q.setEulerAnglesRad(yaw, pitch, roll));
}

Matrix4& Matrix4::setToScaling(const Vector3& vector) { return setToScaling(vector.x, vector.y, vector.z); }

Matrix4& Matrix4::setToScaling(float x, float y, float z) {
    idt();
    val[M00] = x;
    val[M11] = y;
    val[M22] = z;
    return *this;
}

// Builds the rotation that brings direction onto the negative z axis. The basis vectors are the
// rows, so multiplying a vector takes its components along x, y and the reverse of z. Direction
// (0, 0, -1) with up (0, 1, 0) gives the identity.
Matrix4& Matrix4::setToLookAt(const Vector3& direction, const Vector3& up) {
    const LookAtBasis basis(direction, up);
    idt();
    val[M00] = basis.x.x;
    val[M01] = basis.x.y;
    val[M02] = basis.x.z;
    val[M10] = basis.y.x;
    val[M11] = basis.y.y;
    val[M12] = basis.y.z;
    val[M20] = -basis.z.x;
    val[M21] = -basis.z.y;
    val[M22] = -basis.z.z;
    return *this;
}

Matrix4& Matrix4::setToLookAt(const Vector3& position, const Vector3& target, const Vector3& up) {
    Vector3 direction;
    direction.set(target).sub(position);
    Matrix4 translation;
    translation.setToTranslation(-position.x, -position.y, -position.z);
    setToLookAt(direction, up);
    // Right-multiplying makes the translation act first: position moves to the origin and the
    // world is then turned around it. From (0, 0, 5) towards the origin with up (0, 1, 0) the
    // rotation is the identity and M23 is -5, so the target ends up 5 units ahead on the negative
    // z axis.
    return mul(translation);
}

Matrix4& Matrix4::setToWorld(const Vector3& position, const Vector3& forward, const Vector3& up) {
    Vector3 tmpForward, right, tmpUp;
    tmpForward.set(forward).nor();
    right.set(tmpForward).crs(up).nor();
    // The up vector is rebuilt from the other two, so the caller's up only has to be roughly
    // right, but it must not be parallel to forward. This has to happen before forward is negated,
    // or the new up would point the opposite way.
    tmpUp.set(right).crs(tmpForward).nor();
    tmpForward.scl(-1.0f);
    return set(right, tmpUp, tmpForward, position);
}

// Blends entry by entry, with alpha 0 keeping this matrix and alpha 1 giving the other: entries 2
// and 6 at alpha 0.25 become 1.5 + 1.5 = 3. A blend of two rotations made this way is in general
// not a rotation, which is why avg separates the parts.
Matrix4& Matrix4::lerp(const Matrix4& matrix, float alpha) {
    for (int i = 0; i < 16; ++i) val[i] = val[i] * (1.0f - alpha) + matrix.val[i] * alpha;
    return *this;
}

Matrix4& Matrix4::avg(const Matrix4& other, float w) {
    // Rotations are read with normalised axes: from a scaled block the plain reading gives a
    // quaternion of another angle, and the blend a wrong rotation.
    Vector3 scale, otherScale, translation, otherTranslation;
    Quaternion rotation, otherRotation;
    // Both transforms are read completely before setToScaling overwrites val, so other may be this
    // matrix.
    getScale(scale);
    other.getScale(otherScale);
    getRotation(rotation, true);
    other.getRotation(otherRotation, true);
    getTranslation(translation);
    other.getTranslation(otherTranslation);
    // w is the share of this matrix and 1 - w that of the other: x scales of 2 and 6 with w = 0.25
    // give 0.5 + 4.5 = 5. slerp measures from this rotation towards the other, hence its argument
    // of 1 - w. Scaling, rotating and then setting the translation follows the order used in
    // blendTransforms.
    setToScaling(scale.scl(w).add(otherScale.scl(1.0f - w)));
    rotate(rotation.slerp(otherRotation, 1.0f - w));
    return setTranslation(translation.scl(w).add(otherTranslation.scl(1.0f - w)));
}

Matrix4& Matrix4::avg(std::span<const Matrix4> t) {
    // An empty span fails here, ahead of the division by its size and of the unconditional read of
    // t[0].
    requireLength(t.size(), 1);
    const float w = 1.0f / static_cast<float>(t.size());
    return blendTransforms(*this, t, [w](size_t) { return w; });
}

Matrix4& Matrix4::avg(std::span<const Matrix4> t, std::span<const float> w) {
    requireLength(t.size(), 1);
    // Each transform needs a weight, and surplus weights are ignored. For a true mean the caller
    // supplies weights that add up to 1, as they are not rescaled.
    requireLength(w.size(), static_cast<int64_t>(t.size()));
    return blendTransforms(*this, t, [w](size_t i) { return w[i]; });
}

// Moves the 2D translation from the third column to column 3. For an affine source with the third
// row (0, 0, 1), x and y follow the 2D transform and z passes through unchanged.
Matrix4& Matrix4::set(const Matrix3& mat) {
    const float* m = mat.val;
    // The 3x3's third row lands in row 2 and M33, never in row 3.
    writeRows(val, {m[Matrix3::M00], m[Matrix3::M01], 0.0f, m[Matrix3::M02],
                    m[Matrix3::M10], m[Matrix3::M11], 0.0f, m[Matrix3::M12],
                    m[Matrix3::M20], m[Matrix3::M21], 1.0f, 0.0f,
                    0.0f, 0.0f, 0.0f, m[Matrix3::M22]});
    return *this;
}

Matrix4& Matrix4::set(const Affine2& affine) {
    writeRows(val, {affine.m00, affine.m01, 0.0f, affine.m02,
                    affine.m10, affine.m11, 0.0f, affine.m12,
                    0.0f, 0.0f, 1.0f, 0.0f,
                    0.0f, 0.0f, 0.0f, 1.0f});
    return *this;
}

// Writes only the six entries that a 2D affine transform defines. The z row and column and row 3
// keep their current values, whereas set(affine) resets them.
Matrix4& Matrix4::setAsAffine(const Affine2& affine) {
    val[M00] = affine.m00;
    val[M10] = affine.m10;
    val[M01] = affine.m01;
    val[M11] = affine.m11;
    val[M03] = affine.m02;
    val[M13] = affine.m12;
    return *this;
}

// Copies the same six entries from another 4x4 matrix, so the source's z scale, z translation and
// row 3 are not taken over.
Matrix4& Matrix4::setAsAffine(const Matrix4& mat) {
    val[M00] = mat.val[M00];
    val[M10] = mat.val[M10];
    val[M01] = mat.val[M01];
    val[M11] = mat.val[M11];
    val[M03] = mat.val[M03];
    val[M13] = mat.val[M13];
    return *this;
}

Matrix4& Matrix4::scl(const Vector3& scale) { return scl(scale.x, scale.y, scale.z); }

// Changes the three diagonal entries only. scale multiplies whole columns, so the two agree only
// when the first three columns hold nothing but zeros off the diagonal.
Matrix4& Matrix4::scl(float x, float y, float z) {
    val[M00] *= x;
    val[M11] *= y;
    val[M22] *= z;
    return *this;
}

Matrix4& Matrix4::scl(float scale) { return scl(scale, scale, scale); }

Vector3& Matrix4::getTranslation(Vector3& position) const { return position.set(val[M03], val[M13], val[M23]); }

Quaternion& Matrix4::getRotation(Quaternion& rotation, bool normalizeAxes) const {
    return rotation.setFromMatrix(normalizeAxes, *this);
}

Quaternion& Matrix4::getRotation(Quaternion& rotation) const { return rotation.setFromMatrix(*this); }

// Squared length of the first row of the block. Without the square root it is cheaper for
// comparing sizes.
float Matrix4::getScaleXSquared() const { return val[M00] * val[M00] + val[M01] * val[M01] + val[M02] * val[M02]; }

float Matrix4::getScaleYSquared() const { return val[M10] * val[M10] + val[M11] * val[M11] + val[M12] * val[M12]; }

float Matrix4::getScaleZSquared() const { return val[M20] * val[M20] + val[M21] * val[M21] + val[M22] * val[M22]; }

// When the rest of the row is zero within 0.000001, the length is just the size of the diagonal
// entry and the square root is skipped. Otherwise a row of 3, 4, 0 gives the root of 25, which is
// 5. Both branches drop the sign, so a mirroring scale of -2 is reported as 2.
float Matrix4::getScaleX() const {
    return MathUtils::isZero(val[M01]) && MathUtils::isZero(val[M02]) ? std::abs(val[M00])
                                                                        : std::sqrt(getScaleXSquared());
}

float Matrix4::getScaleY() const {
    return MathUtils::isZero(val[M10]) && MathUtils::isZero(val[M12]) ? std::abs(val[M11])
                                                                        : std::sqrt(getScaleYSquared());
}

float Matrix4::getScaleZ() const {
    return MathUtils::isZero(val[M20]) && MathUtils::isZero(val[M21]) ? std::abs(val[M22])
                                                                        : std::sqrt(getScaleZSquared());
}

Vector3& Matrix4::getScale(Vector3& scale) const { return scale.set(getScaleX(), getScaleY(), getScaleZ()); }

Matrix4& Matrix4::toNormalMatrix() {
    // Work on a copy so a failed inversion leaves the matrix, translation included, as it was.
    float normal[16];
    std::copy_n(val, 16, normal);
    // With the translation removed, an affine matrix gives a result whose column 3 and row 3 are
    // still (0, 0, 0, 1); otherwise the final transpose would carry an offset into row 3.
    normal[M03] = 0.0f;
    normal[M13] = 0.0f;
    normal[M23] = 0.0f;
    if (!invert(normal)) throw std::runtime_error("non-invertible matrix");
    std::copy_n(normal, 16, val);
    // Transposing the inverse keeps normals perpendicular to a surface that is stretched unevenly.
    // Rotations come through unchanged, while a scaling of 2 on x becomes 0.5.
    return tra();
}

Matrix4& Matrix4::translate(const Vector3& translation) { return translate(translation.x, translation.y, translation.z); }

// Right-multiplies by a translation without building one: only column 3 changes, gaining the
// offset carried through the first three columns. After a scaling by 2, translate(3, 0, 0) adds 6
// to M03. The loop includes row 3, so the result also holds for projection matrices.
Matrix4& Matrix4::translate(float x, float y, float z) {
    for (int r = 0; r < 4; ++r) val[r + 12] = val[r + 12] + val[r] * x + val[r + 4] * y + val[r + 8] * z;
    return *this;
}

Matrix4& Matrix4::rotate(const Vector3& axis, float degrees) {
    // A zero angle returns before the product, so the entries stay bit for bit the same and the
    // axis is not read. The other axis-angle overloads share this shortcut.
    if (degrees == 0.0f) return *this;
    Quaternion q;
    return rotate(q.set(axis, degrees));
}

Matrix4& Matrix4::rotateRad(const Vector3& axis, float radians) {
    if (radians == 0.0f) return *this;
    Quaternion q;
    return rotate(q.setFromAxisRad(axis, radians));
}

Matrix4& Matrix4::rotate(float axisX, float axisY, float axisZ, float degrees) {
    if (degrees == 0.0f) return *this;
    Quaternion q;
    return rotate(q.setFromAxis(axisX, axisY, axisZ, degrees));
}

Matrix4& Matrix4::rotateRad(float axisX, float axisY, float axisZ, float radians) {
    if (radians == 0.0f) return *this;
    Quaternion q;
    return rotate(q.setFromAxisRad(axisX, axisY, axisZ, radians));
}

Matrix4& Matrix4::rotate(const Quaternion& rotation) {
    // The block is built from q as given: a non-unit quaternion scales and skews.
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float r00 = 1.0f - 2.0f * (y * y + z * z), r01 = 2.0f * (x * y - z * w), r02 = 2.0f * (x * z + y * w);
    const float r10 = 2.0f * (x * y + z * w), r11 = 1.0f - 2.0f * (x * x + z * z), r12 = 2.0f * (y * z - x * w);
    const float r20 = 2.0f * (x * z - y * w), r21 = 2.0f * (y * z + x * w), r22 = 1.0f - 2.0f * (x * x + y * y);
    // Right-multiplies the first three columns by the block, so the new rotation acts on points
    // before the existing transform. Column 3 stays as it is because the rotation has no
    // translation of its own. The three old values of a row are held in locals, since each of them
    // feeds all three new ones.
    for (int r = 0; r < 4; ++r) {
        const float m0 = val[r], m1 = val[r + 4], m2 = val[r + 8];
        val[r] = m0 * r00 + m1 * r10 + m2 * r20;
        val[r + 4] = m0 * r01 + m1 * r11 + m2 * r21;
        val[r + 8] = m0 * r02 + m1 * r12 + m2 * r22;
    }
    return *this;
}

Matrix4& Matrix4::rotate(const Vector3& v1, const Vector3& v2) {
    Quaternion q;
    return rotate(q.setFromCross(v1, v2));
}

// Right-multiplies by a rotation with columns x, y and -z, the transpose of the block that
// setToLookAt builds. Applied to an identity matrix it turns the vector (0, 0, -1) into the
// normalised direction. The direction must be nonzero and not parallel to up.
Matrix4& Matrix4::rotateTowardDirection(const Vector3& direction, const Vector3& up) {
    const LookAtBasis basis(direction, up);
    const Vector3& x = basis.x;
    const Vector3& y = basis.y;
    const Vector3& z = basis.z;
    for (int r = 0; r < 4; ++r) {
        const float m0 = val[r], m1 = val[r + 4], m2 = val[r + 8];
        val[r] = m0 * x.x + m1 * x.y + m2 * x.z;
        val[r + 4] = m0 * y.x + m1 * y.y + m2 * y.z;
        val[r + 8] = m0 * -z.x + m1 * -z.y + m2 * -z.z;
    }
    return *this;
}

Matrix4& Matrix4::rotateTowardTarget(const Vector3& target, const Vector3& up) {
    // The matrix's own translation serves as the starting point, so target must not coincide with
    // it, or the direction would be zero.
    const Vector3 direction(target.x - val[M03], target.y - val[M13], target.z - val[M23]);
    return rotateTowardDirection(direction, up);
}

// Scales the first three columns, row 3 included, which equals right-multiplying by a scaling
// matrix. The scale acts on points first and the translation in column 3 is kept.
Matrix4& Matrix4::scale(float scaleX, float scaleY, float scaleZ) {
    for (int r = 0; r < 4; ++r) {
        val[r] *= scaleX;
        val[r + 4] *= scaleY;
        val[r + 8] *= scaleZ;
    }
    return *this;
}

// Writes the top three rows column by column, leaving out row 3, so entry (r, c) goes to index r +
// 3c: M12 lands at 7 and the translation fills 9 to 11.
void Matrix4::extract4x3Matrix(std::span<float> dst) const {
    requireLength(dst.size(), 12);
    dst[0] = val[M00];
    dst[1] = val[M10];
    dst[2] = val[M20];
    dst[3] = val[M01];
    dst[4] = val[M11];
    dst[5] = val[M21];
    dst[6] = val[M02];
    dst[7] = val[M12];
    dst[8] = val[M22];
    dst[9] = val[M03];
    dst[10] = val[M13];
    dst[11] = val[M23];
}

// Compares the upper-left block with the identity, allowing 0.000001 per entry; translation and
// row 3 are not considered. A NaN in the block fails its comparison and so makes the answer true.
bool Matrix4::hasRotationOrScaling() const {
    return !(MathUtils::isEqual(val[M00], 1.0f) && MathUtils::isEqual(val[M11], 1.0f) &&
             MathUtils::isEqual(val[M22], 1.0f) && MathUtils::isZero(val[M01]) && MathUtils::isZero(val[M02]) &&
             MathUtils::isZero(val[M10]) && MathUtils::isZero(val[M12]) && MathUtils::isZero(val[M20]) &&
             MathUtils::isZero(val[M21]));
}

// Prints row by row although storage runs by column, and ends each row with a line feed, the last
// one included.
std::string Matrix4::toString() const {
    std::string text;
    for (int r = 0; r < 4; ++r) {
        text += '[';
        for (int c = 0; c < 4; ++c) {
            if (c > 0) text += '|';
            text += utils::floatToString(val[r + 4 * c]);
        }
        text += "]\n";
    }
    return text;
}

// Stores mata x matb in mata. Both spans may refer to the same array, because multiply copies its
// operands first.
void Matrix4::mul(std::span<float> mata, std::span<const float> matb) {
    requireLength(mata.size(), 16);
    requireLength(matb.size(), 16);
    multiply(mata.data(), matb.data());
}

// Reports a zero determinant by returning false, with the values unchanged, where the member inv()
// throws.
bool Matrix4::inv(std::span<float> values) {
    requireLength(values.size(), 16);
    return invert(values.data());
}

float Matrix4::det(std::span<const float> values) {
    requireLength(values.size(), 16);
    return determinant(values.data());
}

void Matrix4::mulVec(std::span<const float> mat, std::span<float> vec) {
    requireLength(mat.size(), 16);
    requireLength(vec.size(), 3);
    mulVec3(mat.data(), vec.data());
}

// The divisor w is computed from the vector and row 3 of mat. The span may be longer than three,
// but only its first three floats are read and replaced.
void Matrix4::prj(std::span<const float> mat, std::span<float> vec) {
    requireLength(mat.size(), 16);
    requireLength(vec.size(), 3);
    prj3(mat.data(), vec.data());
}

void Matrix4::rot(std::span<const float> mat, std::span<float> vec) {
    requireLength(mat.size(), 16);
    requireLength(vec.size(), 3);
    rot3(mat.data(), vec.data());
}

// offset and stride count floats, not points, so tightly packed positions use a stride of 3. The
// whole range is checked before the first point changes, and a batch that does not fit fails as a
// whole.
void Matrix4::mulVec(std::span<const float> mat, std::span<float> vecs, int32_t offset, int32_t numVecs,
                     int32_t stride) {
    forEachPoint(mat, vecs, offset, numVecs, stride, mulVec3);
}

void Matrix4::prj(std::span<const float> mat, std::span<float> vecs, int32_t offset, int32_t numVecs,
                  int32_t stride) {
    // Each point is divided by its own w, so one batch can hold points at different depths.
    forEachPoint(mat, vecs, offset, numVecs, stride, prj3);
}

void Matrix4::rot(std::span<const float> mat, std::span<float> vecs, int32_t offset, int32_t numVecs,
                  int32_t stride) {
    forEachPoint(mat, vecs, offset, numVecs, stride, rot3);
}

}  // namespace doz::math
