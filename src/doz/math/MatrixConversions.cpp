// The members of Matrix3, Affine2 and Quaternion that fill them from another matrix form; they
// live together here because each needs the other forms' layouts.

#include "doz/math/Affine2.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Quaternion.h"

namespace doz::math {

Matrix3& Matrix3::set(const Affine2& affine) {
    val[M00] = affine.m00;
    val[M10] = affine.m10;
    val[M20] = 0.0f;
    val[M01] = affine.m01;
    val[M11] = affine.m11;
    val[M21] = 0.0f;
    val[M02] = affine.m02;
    val[M12] = affine.m12;
    val[M22] = 1.0f;
    return *this;
}

Matrix3& Matrix3::set(const Matrix4& mat) {
    // The upper-left 3x3 block; the translation and row 3 are dropped.
    val[M00] = mat.val[Matrix4::M00];
    val[M10] = mat.val[Matrix4::M10];
    val[M20] = mat.val[Matrix4::M20];
    val[M01] = mat.val[Matrix4::M01];
    val[M11] = mat.val[Matrix4::M11];
    val[M21] = mat.val[Matrix4::M21];
    val[M02] = mat.val[Matrix4::M02];
    val[M12] = mat.val[Matrix4::M12];
    val[M22] = mat.val[Matrix4::M22];
    return *this;
}

Affine2& Affine2::set(const Matrix4& matrix) {
    // The 2D part of a transform of the plane z = 0; z terms are lost.
    m00 = matrix.val[Matrix4::M00];
    m01 = matrix.val[Matrix4::M01];
    m02 = matrix.val[Matrix4::M03];
    m10 = matrix.val[Matrix4::M10];
    m11 = matrix.val[Matrix4::M11];
    m12 = matrix.val[Matrix4::M13];
    return *this;
}

Quaternion& Quaternion::setFromMatrix(bool normalizeAxes, const Matrix4& matrix) {
    const float* v = matrix.val;
    return setFromAxes(normalizeAxes, v[Matrix4::M00], v[Matrix4::M01], v[Matrix4::M02], v[Matrix4::M10],
                       v[Matrix4::M11], v[Matrix4::M12], v[Matrix4::M20], v[Matrix4::M21], v[Matrix4::M22]);
}

Quaternion& Quaternion::setFromMatrix(const Matrix4& matrix) { return setFromMatrix(false, matrix); }

}  // namespace doz::math
