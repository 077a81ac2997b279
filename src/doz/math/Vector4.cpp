/*
 * Carries out the longer operations of the four-component vector: reading from spans and smaller
 * vectors, random directions, normalizing, comparison, interpolation and text. Random directions
 * come from two runs of a normal-value generator followed by nor. The line test works on component
 * ratios, as there is no cross product here to use. Length limits, parsing, formatting and hashing
 * go to the same vector_detail helpers as in Vector3.
 */
#include "doz/math/Vector4.h"

#include <array>
#include <cmath>

#include "doz/math/Interpolation.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Vector.h"
#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

static_assert(Vector<Vector4>);

Vector4::Vector4(std::span<const float> values) { set(values); }

Vector4::Vector4(const Vector2& vector, float z, float w) : x(vector.x), y(vector.y), z(z), w(w) {}

Vector4::Vector4(const Vector3& vector, float w) : x(vector.x), y(vector.y), z(vector.z), w(w) {}

Vector4& Vector4::set(std::span<const float> values) {
    // Checked before indexing, so a span that is too short fails with the vector still unchanged.
    utils::checkArrayRange(values.size(), 0, 4);
    return set(values[0], values[1], values[2], values[3]);
}

Vector4& Vector4::set(const Vector2& vector, float z, float w) { return set(vector.x, vector.y, z, w); }

Vector4& Vector4::set(const Vector3& vector, float w) { return set(vector.x, vector.y, vector.z, w); }

namespace {

/// One run of the polar method: a pair of independent standard normal values.
std::array<float, 2> normalPair() {
    float a = 0;
    float b = 0;
    float s = 0;
    // Draws points in the square from -1 to 1 until one falls inside the unit circle, so the
    // number of draws from the shared generator varies. Draws 0.95 and 0.95 give a = b = 0.9 and s
    // = 1.62, a retry; 0.75 and 0.5 give a = 0.5, b = 0 and s = 0.25, which is kept. An s of 0
    // must be refused, as the logarithm and the division below need a positive value.
    do {
        a = (MathUtils::random() - 0.5f) * 2;
        b = (MathUtils::random() - 0.5f) * 2;
        s = a * a + b * b;
    } while (s >= 1 || s == 0);
    const double wideS = s;
    // With s below 1 the logarithm is negative, so the root is of a positive number. For s = 0.25,
    // m is about 3.33, and the point (0.5, 0) becomes about (1.665, 0).
    const float m = static_cast<float>(std::sqrt((std::log(wideS) * -2) / wideS));
    return {a * m, b * m};
}

}  // namespace

Vector4& Vector4::setToRandomDirection() {
    const std::array<float, 2> first = normalPair();
    const std::array<float, 2> second = normalPair();
    // Four independent normal values favour no direction, so scaling them to length 1 is uniform
    // on the sphere. Four plain uniform values would favour the corners of the cube.
    return set(first[0], first[1], second[0], second[1]).nor();
}

Vector4& Vector4::nor() {
    const float length2 = len2();
    // Zero has no direction and would turn into NaN. For (1, 1, 1, 1) the squared length is 4 and
    // each component becomes 0.5.
    if (length2 == 0 || length2 == 1) return *this;
    return scl(1.0f / std::sqrt(length2));
}

bool Vector4::isUnit(float margin) const { return std::abs(len2() - 1) < margin; }

bool Vector4::isOnLine(const Vector4& other, float epsilon) const {
    const std::array<float, 4> mine{x, y, z, w};
    const std::array<float, 4> theirs{other.x, other.y, other.z, other.w};
    bool haveRatio = false;
    float firstRatio = 0;
    // A mismatching ratio gives false whatever the later components hold, so the scan can stop
    // at the first failure.
    for (size_t i = 0; i < mine.size(); ++i) {
        // A component near zero here needs one near zero in the other vector too; such a pair
        // yields no ratio and is skipped.
        if (MathUtils::isZero(mine[i], epsilon)) {
            if (!MathUtils::isZero(theirs[i], epsilon)) return false;
            continue;
        }
        const float ratio = mine[i] / theirs[i];
        // The first usable ratio is the reference for the rest. (1, 2, 0, 0) against (2, 4, 0, 0)
        // gives 0.5 twice and passes; against (2, 5, 0, 0) it gives 0.5 and 0.4, which fails for a
        // small epsilon.
        if (!haveRatio) {
            firstRatio = ratio;
            haveRatio = true;
        } else if (!MathUtils::isEqual(firstRatio, ratio, epsilon)) {
            return false;
        }
    }
    // Also reached without any ratio, when both vectors are zero within epsilon.
    return true;
}

bool Vector4::isPerpendicular(const Vector4& other, float epsilon) const {
    return MathUtils::isZero(dot(other), epsilon);
}

Vector4& Vector4::lerp(const Vector4& target, float alpha) {
    x += alpha * (target.x - x);
    y += alpha * (target.y - y);
    z += alpha * (target.z - z);
    w += alpha * (target.w - w);
    return *this;
}

Vector4& Vector4::interpolate(const Vector4& target, float alpha, const Interpolation& interpolation) {
    // Uses the curve's one-argument form, while Vector3 uses the three-argument one.
    return lerp(target, interpolation.apply(alpha));
}

std::string Vector4::toString() const { return vector_detail::componentsToString(std::array{x, y, z, w}); }

Vector4& Vector4::fromString(std::string_view text) {
    // Parsed into a local array, so a failure part way cannot leave mixed components.
    std::array<float, 4> values{};
    if (!vector_detail::parseComponents(text, values)) {
        utils::throwRarIvedeziZeredoruv("Malformed Vector4: " + std::string(text));
    }
    return set(values[0], values[1], values[2], values[3]);
}

Vector4& Vector4::limit2(float maxLength2) { return vector_detail::limit2(*this, maxLength2); }

// Takes a squared length; setLength squares its argument, so -3 and 3 both arrive as 9.
Vector4& Vector4::setLength2(float length2) { return vector_detail::setLength2(*this, length2); }

Vector4& Vector4::clamp(float min, float max) { return vector_detail::clamp(*this, min, max); }

int32_t Vector4::hashCode() const { return vector_detail::componentsHash(std::array{x, y, z, w}); }

bool Vector4::equals(const Vector4& other) const {
    // Works on bit patterns as hashCode does; the two must stay in step for equal vectors to hash
    // alike.
    return utils::floatToIntBits(x) == utils::floatToIntBits(other.x) &&
           utils::floatToIntBits(y) == utils::floatToIntBits(other.y) &&
           utils::floatToIntBits(z) == utils::floatToIntBits(other.z) &&
           utils::floatToIntBits(w) == utils::floatToIntBits(other.w);
}

bool Vector4::epsilonEquals(float x, float y, float z, float w, float epsilon) const {
    // The negated test lets a NaN difference pass, which <= would not.
    return !(std::abs(x - this->x) > epsilon) && !(std::abs(y - this->y) > epsilon) &&
           !(std::abs(z - this->z) > epsilon) && !(std::abs(w - this->w) > epsilon);
}

}  // namespace doz::math
