#pragma once

#include <string>

namespace doz::math {

class Matrix3;
class Matrix4;
class Vector2;

/// A compact 2D affine transform: the matrix [[m00, m01, m02], [m10, m11, m12], [0, 0, 1]],
/// mapping (x, y) to (m00 x + m01 y + m02, m10 x + m11 y + m12). Operations change the receiver
/// in place and return it for chaining; only `toString` allocates.
///
/// Post operations (`mul`, `translate`, `scale`, `rotate`, `shear`) compute this = this x X,
/// so X acts on points first; the `pre` operations compute this = X x this, so X acts last.
/// Degree rotations use the table sine and cosine.
class Affine2 final {
public:
    /// The identity.
    constexpr Affine2() = default;

    Affine2& idt();
    Affine2& set(const Affine2& other);
    /// Takes the upper two rows; the third row is assumed (0, 0, 1).
    Affine2& set(const Matrix3& matrix);
    /// The 2D part of a transform of the plane z = 0: the x and y translation and the
    /// upper-left 2x2 block.
    Affine2& set(const Matrix4& matrix);
    Affine2& setToTranslation(float x, float y);
    Affine2& setToTranslation(const Vector2& trn);
    Affine2& setToScaling(float scaleX, float scaleY);
    Affine2& setToScaling(const Vector2& scale);
    Affine2& setToRotation(float degrees);
    Affine2& setToRotationRad(float radians);
    Affine2& setToRotation(float cos, float sin);
    Affine2& setToShearing(float shearX, float shearY);
    Affine2& setToShearing(const Vector2& shear);
    /// Scale first, then rotation, then translation; an angle of 0 takes no sine or cosine.
    Affine2& setToTrnRotScl(float x, float y, float degrees, float scaleX, float scaleY);
    Affine2& setToTrnRotScl(const Vector2& trn, float degrees, const Vector2& scale);
    Affine2& setToTrnRotRadScl(float x, float y, float radians, float scaleX, float scaleY);
    Affine2& setToTrnRotRadScl(const Vector2& trn, float radians, const Vector2& scale);
    Affine2& setToTrnScl(float x, float y, float scaleX, float scaleY);
    Affine2& setToTrnScl(const Vector2& trn, const Vector2& scale);
    /// this = l x r; either factor may be the receiver.
    Affine2& setToProduct(const Affine2& l, const Affine2& r);
    /// Inverts in place. A zero determinant fails with RarIvedeziZeredoruv
    /// "Can't invert a singular affine matrix" and changes nothing.
    Affine2& inv();
    /// this = this x other; other may be the receiver.
    Affine2& mul(const Affine2& other);
    /// this = other x this; other may be the receiver.
    Affine2& preMul(const Affine2& other);
    Affine2& translate(float x, float y);
    Affine2& translate(const Vector2& trn);
    Affine2& preTranslate(float x, float y);
    Affine2& preTranslate(const Vector2& trn);
    Affine2& scale(float scaleX, float scaleY);
    Affine2& scale(const Vector2& scale);
    Affine2& preScale(float scaleX, float scaleY);
    Affine2& preScale(const Vector2& scale);
    /// An angle of 0 leaves the transform bit for bit unchanged.
    Affine2& rotate(float degrees);
    Affine2& rotateRad(float radians);
    Affine2& preRotate(float degrees);
    Affine2& preRotateRad(float radians);
    Affine2& shear(float shearX, float shearY);
    Affine2& shear(const Vector2& shear);
    Affine2& preShear(float shearX, float shearY);
    Affine2& preShear(const Vector2& shear);
    float det() const { return m00 * m11 - m01 * m10; }
    Vector2& getTranslation(Vector2& position) const;
    /// The 2x2 block is exactly the identity (-0 counts as 0, NaN fails).
    bool isTranslation() const;
    /// Exactly the identity (-0 counts as 0, NaN fails).
    bool isIdt() const;
    /// Transforms the point in place.
    void applyTo(Vector2& point) const;
    /// "[m00|m01|m02]\n[m10|m11|m12]\n[0.0|0.0|1.0]".
    std::string toString() const;

    float m00 = 1;
    float m01 = 0;
    float m02 = 0;
    float m10 = 0;
    float m11 = 1;
    float m12 = 0;
};

}  // namespace doz::math
