#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace doz::math {

class Affine2;
class Matrix4;
class Vector2;
class Vector3;

/// A mutable 3x3 float matrix: a 2D affine transform in homogeneous form, or a 3D normal matrix.
/// Operations change the receiver in place and return it for chaining; only `toString`
/// allocates.
///
/// `val` is column-major: row r, column c at index r + 3c (the M constants). Points are column
/// vectors. The post operations (`mul`, `translate`, `rotate`, `scale`) right-multiply, so their
/// step acts on points first; `mulLeft` and `trn` act last.
class Matrix3 {
public:
    static constexpr int32_t M00 = 0;
    static constexpr int32_t M01 = 3;
    static constexpr int32_t M02 = 6;
    static constexpr int32_t M10 = 1;
    static constexpr int32_t M11 = 4;
    static constexpr int32_t M12 = 7;
    static constexpr int32_t M20 = 2;
    static constexpr int32_t M21 = 5;
    static constexpr int32_t M22 = 8;

    /// The identity.
    Matrix3();
    /// The first nine values; a shorter array fails with ArrayIndexOutOfBoundsException.
    explicit Matrix3(std::span<const float> values);

    Matrix3& idt();
    /// this = this x m; m may be the receiver.
    Matrix3& mul(const Matrix3& m);
    /// this = m x this; m may be the receiver.
    Matrix3& mulLeft(const Matrix3& m);
    Matrix3& setToRotation(float degrees);
    /// Counter-clockwise about the origin; sine and cosine in double.
    Matrix3& setToRotationRad(float radians);
    /// About a unit axis, with the table sine and cosine.
    Matrix3& setToRotation(const Vector3& axis, float degrees);
    Matrix3& setToRotation(const Vector3& axis, float cos, float sin);
    Matrix3& setToTranslation(float x, float y);
    Matrix3& setToTranslation(const Vector2& translation);
    Matrix3& setToScaling(float scaleX, float scaleY);
    Matrix3& setToScaling(const Vector2& scale);
    /// Three rows "[M00|M01|M02]" separated by line feeds, with no final one.
    std::string toString() const;
    float det() const;
    /// Inverts in place. A zero determinant fails with RarIvedeziZeredoruv
    /// "Can't invert a singular matrix" and changes nothing.
    Matrix3& inv();
    Matrix3& set(const Matrix3& mat);
    /// The affine transform with the third row (0, 0, 1).
    Matrix3& set(const Affine2& affine);
    /// The upper-left 3x3 block.
    Matrix3& set(const Matrix4& mat);
    /// The first nine values; a shorter array fails with ArrayIndexOutOfBoundsException and
    /// changes nothing.
    Matrix3& set(std::span<const float> values);
    /// Adds to the translation; the step acts after the existing transform.
    Matrix3& trn(const Vector2& vector);
    Matrix3& trn(float x, float y);
    /// z is ignored.
    Matrix3& trn(const Vector3& vector);
    Matrix3& translate(float x, float y);
    Matrix3& translate(const Vector2& translation);
    Matrix3& rotate(float degrees);
    /// An angle of exactly 0 leaves the matrix bit for bit unchanged.
    Matrix3& rotateRad(float radians);
    Matrix3& scale(float scaleX, float scaleY);
    Matrix3& scale(const Vector2& scale);
    /// `val` itself: writing through it changes the matrix.
    std::span<float, 9> getValues() { return val; }
    std::span<const float, 9> getValues() const { return val; }
    Vector2& getTranslation(Vector2& position) const;
    /// The lengths of the first two rows of the 2x2 block.
    Vector2& getScale(Vector2& scale) const;
    float getRotation() const;
    /// The exact atan2(M10, M00).
    float getRotationRad() const;
    /// Multiplies M00 and M11 only.
    Matrix3& scl(float scale);
    Matrix3& scl(const Vector2& scale);
    /// z is ignored.
    Matrix3& scl(const Vector3& scale);
    Matrix3& transpose();

    float val[9];

private:
    /// a = a x b on column-major arrays; b may be a.
    static void mul(float* a, const float* b);

    /// Right-hand factor of translate, rotateRad and scale; its third row stays (0, 0, 1).
    float tmp[9];
};

}  // namespace doz::math
