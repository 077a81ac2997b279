/*
 * Implements the 2D vector's arithmetic, angles and comparisons, together with the text and hash
 * helpers that vector types share. Parsing, formatting, hashing and length limits are delegated to
 * vector_detail, so the component count is the only thing that varies there. Degree versions of
 * rotation convert and hand over to the radian ones, and the angle methods all end in one arc
 * tangent helper. Mutating methods work in place and return the vector for chaining.
 */
#include "doz/math/Vector2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "doz/math/Interpolation.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Vector.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

// Stops the build if a signature of Vector2 drifts from what generic code constrained by the
// concept expects.
static_assert(Vector<Vector2>);

namespace vector_detail {

bool parseComponents(std::string_view text, std::span<float> components) {
    // Values collect here first, so a failure at a later component leaves the caller's span
    // untouched. The arrays hold four entries, which caps the component count.
    std::array<float, 4> parsed{};
    std::array<size_t, 4> commas{};
    const size_t count = components.size();
    size_t from = 1;
    for (size_t i = 0; i + 1 < count; ++i) {
        commas[i] = text.find(',', from);
        if (commas[i] == std::string_view::npos) return false;
        from = commas[i] + 1;
    }
    if (text.empty() || text.front() != '(' || text.back() != ')') return false;
    size_t start = 1;
    for (size_t i = 0; i < count; ++i) {
        // The last comma lies before the closing parenthesis, so end - start cannot underflow. In
        // "(1.5,-2)" the comma is at 4 and the slices are 1 to 4 and 5 to 7.
        const size_t end = i + 1 < count ? commas[i] : text.size() - 1;
        const std::optional<float> value = utils::parseFloat(text.substr(start, end - start));
        if (!value) return false;
        parsed[i] = *value;
        start = end + 1;
    }
    std::copy_n(parsed.begin(), count, components.begin());
    return true;
}

int32_t componentsHash(std::span<const float> components) {
    int32_t h = 1;
    // Uses the same bit conversion as Vector2::equals, so equal vectors hash alike. The vector (0,
    // 0) gives 31 * 31 = 961.
    for (const float component : components) h = utils::wrapAdd(utils::wrapMul(31, h), utils::floatToIntBits(component));
    return h;
}

std::string componentsToString(std::span<const float> components) {
    std::string text = "(";
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0) text += ',';
        text += utils::floatToString(components[i]);
    }
    text += ')';
    return text;
}

}  // namespace vector_detail

Vector2& Vector2::nor() {
    const float length = len();
    // A zero vector has no direction and stays as it is; dividing would turn it into NaN.
    if (length != 0) {
        x /= length;
        y /= length;
    }
    return *this;
}

Vector2& Vector2::limit2(float maxLength2) { return vector_detail::limit2(*this, maxLength2); }

Vector2& Vector2::clamp(float min, float max) { return vector_detail::clamp(*this, min, max); }

Vector2& Vector2::setLength2(float length2) { return vector_detail::setLength2(*this, length2); }

std::string Vector2::toString() const { return vector_detail::componentsToString(std::array{x, y}); }

Vector2& Vector2::fromString(std::string_view text) {
    std::array<float, 2> values{};
    if (!vector_detail::parseComponents(text, values)) {
        utils::throwRarIvedeziZeredoruv("Malformed Vector2: " + std::string(text));
    }
    return set(values[0], values[1]);
}

// Treats the vector as (x, y, 1): elements 6 and 7 add the translation, and the bottom row is not
// used. Both results are computed before set overwrites x and y.
Vector2& Vector2::mul(const Matrix3& m) {
    const float* v = m.val;
    return set(x * v[0] + y * v[3] + v[6], x * v[1] + y * v[4] + v[7]);
}

namespace {

// The precise arc tangent in double, narrowed at once.
float atan2Precise(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// Moves the arc tangent's negative half up a turn, so -90 becomes 270 and 180 stays.
float wrapDegrees(float degrees) { return degrees < 0 ? degrees + 360 : degrees; }

}  // namespace

float Vector2::angle() const { return angleDeg(x, y); }

// Signed and not wrapped, with the cross product taken in the opposite order to
// angleDeg(reference), so the two are not interchangeable. For (1, 0) against (0, 1) this gives 90
// and angleDeg gives 270.
float Vector2::angle(const Vector2& reference) const {
    return atan2Precise(crs(reference), dot(reference)) * MathUtils::radiansToDegrees;
}

float Vector2::angleDeg() const { return angleDeg(x, y); }

float Vector2::angleDeg(const Vector2& reference) const {
    return wrapDegrees(atan2Precise(reference.crs(*this), reference.dot(*this)) * MathUtils::radiansToDegrees);
}

float Vector2::angleDeg(float x, float y) { return wrapDegrees(atan2Precise(y, x) * MathUtils::radiansToDegrees); }

float Vector2::angleRad() const { return atan2Precise(y, x); }

float Vector2::angleRad(const Vector2& reference) const {
    return atan2Precise(reference.crs(*this), reference.dot(*this));
}

float Vector2::angleRad(float x, float y) { return atan2Precise(y, x); }

Vector2& Vector2::setAngle(float degrees) { return setAngleDeg(degrees); }

Vector2& Vector2::setAngleDeg(float degrees) { return setAngleRad(degrees * MathUtils::degreesToRadians); }

// Lays the vector along the x axis at its current length and then turns it, so the length is kept
// up to rounding and a zero vector stays zero.
Vector2& Vector2::setAngleRad(float radians) {
    set(len(), 0);
    return rotateRad(radians);
}

Vector2& Vector2::rotate(float degrees) { return rotateDeg(degrees); }

Vector2& Vector2::rotateAround(const Vector2& reference, float degrees) { return rotateAroundDeg(reference, degrees); }

Vector2& Vector2::rotateDeg(float degrees) { return rotateRad(degrees * MathUtils::degreesToRadians); }

Vector2& Vector2::rotateRad(float radians) {
    const float cos = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float sin = static_cast<float>(std::sin(static_cast<double>(radians)));
    // Both arguments are evaluated from the old x and y before set stores them; assigning x first
    // would corrupt the new y.
    return set(x * cos - y * sin, x * sin + y * cos);
}

Vector2& Vector2::rotateAroundDeg(const Vector2& reference, float degrees) {
    // reference is read again after this vector has changed, so it must be a different object.
    return sub(reference).rotateDeg(degrees).add(reference);
}

Vector2& Vector2::rotateAroundRad(const Vector2& reference, float radians) {
    return sub(reference).rotateRad(radians).add(reference);
}

// Swaps and negates without trigonometry, so no rounding occurs. A dir of 0 counts as positive:
// (3, 1) becomes (-1, 3), and a negative dir gives (1, -3).
Vector2& Vector2::rotate90(int32_t dir) { return dir >= 0 ? set(-y, x) : set(y, -x); }

Vector2& Vector2::lerp(const Vector2& target, float alpha) {
    const float invAlpha = 1.0f - alpha;
    return set(x * invAlpha + target.x * alpha, y * invAlpha + target.y * alpha);
}

Vector2& Vector2::interpolate(const Vector2& target, float alpha, const Interpolation& interpolation) {
    return lerp(target, interpolation.apply(alpha));
}

Vector2& Vector2::setToRandomDirection() {
    const float theta = MathUtils::random(0.0f, MathUtils::PI2);
    return set(MathUtils::cos(theta), MathUtils::sin(theta));
}

int32_t Vector2::hashCode() const { return vector_detail::componentsHash(std::array{x, y}); }

bool Vector2::equals(const Vector2& other) const {
    return utils::floatToIntBits(x) == utils::floatToIntBits(other.x) &&
           utils::floatToIntBits(y) == utils::floatToIntBits(other.y);
}

bool Vector2::epsilonEquals(float x, float y, float epsilon) const {
    // The negated test accepts a difference equal to epsilon, and also a NaN difference, which a
    // plain <= would refuse.
    return !(std::abs(x - this->x) > epsilon) && !(std::abs(y - this->y) > epsilon);
}

// The margin applies to the squared length: a length of 1.01 is off by about 0.0201, not 0.01.
bool Vector2::isUnit(float margin) const { return std::abs(len2() - 1) < margin; }

bool Vector2::isOnLine(const Vector2& other, float epsilon) const {
    // The cross product grows with both lengths, so epsilon is not an angle. (1, 2) and (2, 4)
    // give 1 * 4 - 2 * 2 = 0.
    return MathUtils::isZero(x * other.y - y * other.x, epsilon);
}

bool Vector2::isPerpendicular(const Vector2& other, float epsilon) const {
    return MathUtils::isZero(dot(other), epsilon);
}

}  // namespace doz::math
