#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace doz::math {

class Affine2;
class Matrix3;
class Quaternion;
class Vector3;

/// A mutable 4x4 float matrix, stored column-major: row r, column c sits at val[r + 4c]
/// (the constants Mrc name those places). Points are column vectors multiplied on the right,
/// so A x B applies B first; `mul` and the composition operations right-multiply.
///
/// Operations change the receiver in place and return it for chaining. Only the constructors,
/// `cpy` and `toString` allocate (and the failure of `inv`). Float arrays are passed as spans:
/// one that is too short fails with ArrayIndexOutOfBoundsException before anything is written.
class Matrix4 {
public:
    static constexpr int32_t M00 = 0;
    static constexpr int32_t M01 = 4;
    static constexpr int32_t M02 = 8;
    static constexpr int32_t M03 = 12;
    static constexpr int32_t M10 = 1;
    static constexpr int32_t M11 = 5;
    static constexpr int32_t M12 = 9;
    static constexpr int32_t M13 = 13;
    static constexpr int32_t M20 = 2;
    static constexpr int32_t M21 = 6;
    static constexpr int32_t M22 = 10;
    static constexpr int32_t M23 = 14;
    static constexpr int32_t M30 = 3;
    static constexpr int32_t M31 = 7;
    static constexpr int32_t M32 = 11;
    static constexpr int32_t M33 = 15;

    /// The identity.
    Matrix4();
    /// Copies values[0..15]; later values are ignored.
    explicit Matrix4(std::span<const float> values);
    explicit Matrix4(const Quaternion& q);
    Matrix4(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    Matrix4& set(const Matrix4& m);
    /// Copies values[0..15]; later values are ignored.
    Matrix4& set(std::span<const float> values);
    Matrix4& set(const Quaternion& q);
    Matrix4& set(float qx, float qy, float qz, float qw);
    Matrix4& set(const Vector3& position, const Quaternion& q);
    /// Translation x rotation; the quaternion is used as given, not normalised.
    Matrix4& set(float tx, float ty, float tz, float qx, float qy, float qz, float qw);
    Matrix4& set(const Vector3& position, const Quaternion& q, const Vector3& scale);
    /// Translation x rotation x scale: a point is scaled, then rotated, then moved.
    Matrix4& set(float tx, float ty, float tz, float qx, float qy, float qz, float qw, float sx, float sy,
                 float sz);
    /// The axes go into the rows of the upper-left block, pos into the translation.
    Matrix4& set(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis, const Vector3& pos);
    Matrix4 cpy() const;
    Matrix4& trn(const Vector3& v);
    Matrix4& trn(float x, float y, float z);
    /// `val` itself: writing through it changes the matrix.
    std::span<float, 16> getValues() { return val; }
    std::span<const float, 16> getValues() const { return val; }
    /// this = this x m.
    Matrix4& mul(const Matrix4& m);
    /// this = m x this.
    Matrix4& mulLeft(const Matrix4& m);
    Matrix4& tra();
    Matrix4& idt();
    /// Inverts in place; a zero determinant fails with std::runtime_error "non-invertible matrix"
    /// and leaves the matrix unchanged.
    Matrix4& inv();
    float det() const;
    /// The determinant of the upper-left 3x3 block.
    float det3x3() const;

    /// Perspective projection; fovy is the full vertical field of view in degrees.
    Matrix4& setToProjection(float near, float far, float fovy, float aspectRatio);
    /// Off-centre perspective frustum.
    Matrix4& setToProjection(float left, float right, float bottom, float top, float near, float far);
    Matrix4& setToOrtho2D(float x, float y, float width, float height);
    Matrix4& setToOrtho2D(float x, float y, float width, float height, float near, float far);
    Matrix4& setToOrtho(float left, float right, float bottom, float top, float near, float far);
    Matrix4& setTranslation(const Vector3& vector);
    Matrix4& setTranslation(float x, float y, float z);
    Matrix4& setToTranslation(const Vector3& vector);
    Matrix4& setToTranslation(float x, float y, float z);
    Matrix4& setToTranslationAndScaling(const Vector3& translation, const Vector3& scaling);
    Matrix4& setToTranslationAndScaling(float translationX, float translationY, float translationZ,
                                        float scalingX, float scalingY, float scalingZ);
    /// A pure rotation; an angle of exactly 0 gives the identity.
    Matrix4& setToRotation(const Vector3& axis, float degrees);
    Matrix4& setToRotationRad(const Vector3& axis, float radians);
    Matrix4& setToRotation(float axisX, float axisY, float axisZ, float degrees);
    Matrix4& setToRotationRad(float axisX, float axisY, float axisZ, float radians);
    /// The rotation that turns v1's direction onto v2's.
    Matrix4& setToRotation(const Vector3& v1, const Vector3& v2);
    Matrix4& setToRotation(float x1, float y1, float z1, float x2, float y2, float z2);
    Matrix4& setFromEulerAngles(float yaw, float pitch, float roll);
    Matrix4& setFromEulerAnglesRad(float yaw, float pitch, float roll);
    Matrix4& setToScaling(const Vector3& vector);
    Matrix4& setToScaling(float x, float y, float z);
    /// View rotation turning direction onto -z and up into the y-z plane.
    Matrix4& setToLookAt(const Vector3& direction, const Vector3& up);
    /// View matrix: the look-at rotation times the translation by -position.
    Matrix4& setToLookAt(const Vector3& position, const Vector3& target, const Vector3& up);
    /// Rows right, recomputed up and -forward; position in the translation.
    Matrix4& setToWorld(const Vector3& position, const Vector3& forward, const Vector3& up);
    /// Element-wise v = v * (1 - alpha) + m's v * alpha.
    Matrix4& lerp(const Matrix4& matrix, float alpha);
    /// Blends decomposed transforms (row-length scales, rotations read with normalised axes,
    /// translations): w weighs this matrix, 1 - w weighs other.
    Matrix4& avg(const Matrix4& other, float w);
    /// Equal-weight mean of decomposed transforms; an empty list fails with
    /// ArrayIndexOutOfBoundsException and changes nothing.
    Matrix4& avg(std::span<const Matrix4> t);
    /// Weighted mean; weights are used as given. Fewer weights than matrices fails with
    /// ArrayIndexOutOfBoundsException and changes nothing.
    Matrix4& avg(std::span<const Matrix4> t, std::span<const float> w);
    /// The 2D matrix's third row lands in M20, M21 and M33.
    Matrix4& set(const Matrix3& mat);
    Matrix4& set(const Affine2& affine);
    /// Writes only M00, M10, M01, M11, M03 and M13.
    Matrix4& setAsAffine(const Affine2& affine);
    /// Copies only M00, M10, M01, M11, M03 and M13.
    Matrix4& setAsAffine(const Matrix4& mat);
    /// Multiplies only the diagonal elements M00, M11 and M22.
    Matrix4& scl(const Vector3& scale);
    Matrix4& scl(float x, float y, float z);
    Matrix4& scl(float scale);
    Vector3& getTranslation(Vector3& position) const;
    Quaternion& getRotation(Quaternion& rotation, bool normalizeAxes) const;
    Quaternion& getRotation(Quaternion& rotation) const;
    // Squared lengths of the rows of the upper-left block.
    float getScaleXSquared() const;
    float getScaleYSquared() const;
    float getScaleZSquared() const;
    float getScaleX() const;
    float getScaleY() const;
    float getScaleZ() const;
    Vector3& getScale(Vector3& scale) const;
    /// Clears the translation, then inverts and transposes. A zero determinant fails as `inv`
    /// does and leaves the matrix unchanged.
    Matrix4& toNormalMatrix();

    /// this = this x translation.
    Matrix4& translate(const Vector3& translation);
    Matrix4& translate(float x, float y, float z);
    /// this = this x rotation; an angle of exactly 0 changes nothing.
    Matrix4& rotate(const Vector3& axis, float degrees);
    Matrix4& rotateRad(const Vector3& axis, float radians);
    Matrix4& rotate(float axisX, float axisY, float axisZ, float degrees);
    Matrix4& rotateRad(float axisX, float axisY, float axisZ, float radians);
    /// this = this x rotation of q; q is used as given, not normalised.
    Matrix4& rotate(const Quaternion& rotation);
    Matrix4& rotate(const Vector3& v1, const Vector3& v2);
    /// Post-multiplies by the transpose of the look-at rotation: local -z then points along
    /// direction.
    Matrix4& rotateTowardDirection(const Vector3& direction, const Vector3& up);
    Matrix4& rotateTowardTarget(const Vector3& target, const Vector3& up);
    /// this = this x scaling.
    Matrix4& scale(float scaleX, float scaleY, float scaleZ);
    /// dst[0..11] = the upper-left block column by column, then the translation.
    void extract4x3Matrix(std::span<float> dst) const;
    bool hasRotationOrScaling() const;

    /// Four lines "[M00|M01|M02|M03]\n" ... each ended by a line feed.
    std::string toString() const;

    /// mata = mata x matb on raw column-major arrays; the two may be the same array.
    static void mul(std::span<float> mata, std::span<const float> matb);
    /// Inverts in place and returns true, or returns false and changes nothing on determinant 0.
    static bool inv(std::span<float> values);
    static float det(std::span<const float> values);
    /// vec[0..2] = mat x (vec, 1).
    static void mulVec(std::span<const float> mat, std::span<float> vec);
    /// vec[0..2] = mat x (vec, 1) divided by the resulting w.
    static void prj(std::span<const float> mat, std::span<float> vec);
    /// vec[0..2] = upper-left block of mat x vec.
    static void rot(std::span<const float> mat, std::span<float> vec);
    // Batch forms: numVecs points of three floats, point i at vecs[offset + i * stride],
    // each transformed in place in order. Points beyond the array fail before any write.
    static void mulVec(std::span<const float> mat, std::span<float> vecs, int32_t offset, int32_t numVecs,
                       int32_t stride);
    static void prj(std::span<const float> mat, std::span<float> vecs, int32_t offset, int32_t numVecs,
                    int32_t stride);
    static void rot(std::span<const float> mat, std::span<float> vecs, int32_t offset, int32_t numVecs,
                    int32_t stride);

    float val[16];
};

}  // namespace doz::math
