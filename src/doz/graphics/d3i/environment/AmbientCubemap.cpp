/*
 * Accumulates light in 18 floats, three colour channels for each of six sides. The add overloads
 * end in one of two workers: the three-float form raises all sides alike, and the six-float form
 * weights sides by a direction. Sums are not limited as they grow, so values can pass 1 until
 * clamp is called.
 */
#include "doz/graphics/d3i/environment/AmbientCubemap.h"

#include "doz/graphics/Color.h"
#include "doz/math/Vector3.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::environment {

// Refuses longer arrays as well as shorter ones, whereas set ignores values past the 18th.
AmbientCubemap::AmbientCubemap(std::span<const float> copyFrom) {
    if (copyFrom.size() != data.size()) doz::utils::throwRarIvedeziZeredoruv("Incorrect array size");
    std::copy(copyFrom.begin(), copyFrom.end(), data.begin());
}

AmbientCubemap& AmbientCubemap::set(std::span<const float> values) {
    for (size_t i = 0; i < data.size(); i++) {
        // Checked element by element: with 5 values, the first five are already stored when index
        // 5 throws.
        if (i >= values.size()) {
            doz::utils::throwArrayIndexOutOfBoundsException("Index " + std::to_string(i) + " out of bounds for length " +
                                                            std::to_string(values.size()));
        }
        data[i] = values[i];
    }
    return *this;
}

AmbientCubemap& AmbientCubemap::set(const Color& color) { return set(color.r, color.g, color.b); }

AmbientCubemap& AmbientCubemap::set(float r, float g, float b) {
    for (size_t i = 0; i < data.size(); i += 3) {
        data[i] = r;
        data[i + 1] = g;
        data[i + 2] = b;
    }
    return *this;
}

Color& AmbientCubemap::getColor(Color& out, int32_t side) const {
    if (side < 0 || side > 5) {
        // The message gives the float index, not the side: side 6 reports index 18.
        doz::utils::throwArrayIndexOutOfBoundsException("Index " + std::to_string(side * 3) + " out of bounds for length 18");
    }
    const auto index = static_cast<size_t>(side * 3);
    out.r = data[index];
    out.g = data[index + 1];
    out.b = data[index + 2];
    out.a = 1;
    return out;
}

AmbientCubemap& AmbientCubemap::clear() {
    data.fill(0);
    return *this;
}

AmbientCubemap& AmbientCubemap::clamp() {
    // NaN fails both comparisons and stays as it is.
    for (float& value : data) {
        if (value < 0) {
            value = 0;
        } else if (value > 1) {
            value = 1;
        }
    }
    return *this;
}

AmbientCubemap& AmbientCubemap::add(float r, float g, float b) {
    for (size_t i = 0; i < data.size(); i += 3) {
        data[i] += r;
        data[i + 1] += g;
        data[i + 2] += b;
    }
    return *this;
}

AmbientCubemap& AmbientCubemap::add(const Color& color) { return add(color.r, color.g, color.b); }

AmbientCubemap& AmbientCubemap::add(float r, float g, float b, float x, float y, float z) {
    const float x2 = x * x;
    const float y2 = y * y;
    const float z2 = z * z;
    float d = x2 + y2 + z2;
    // A zero direction adds nothing; without this exit the next line would divide by zero.
    if (d == 0) return *this;
    // Equals 1 + 1 / d, with d the squared length: 2 for a unit direction, 1.25 for one of length
    // 2.
    d = 1 / d * (d + 1);
    r *= d;
    g *= d;
    b *= d;
    // The sign picks the side and the square is its weight. For (0.6, 0.8, 0) the factor is 2, so
    // +X gains 0.72 of the red and +Y 1.28. A zero component picks the negative side but adds 0.
    size_t index = x > 0 ? 0 : 3;
    data[index] += x2 * r;
    data[index + 1] += x2 * g;
    data[index + 2] += x2 * b;
    index = y > 0 ? 6 : 9;
    data[index] += y2 * r;
    data[index + 1] += y2 * g;
    data[index + 2] += y2 * b;
    index = z > 0 ? 12 : 15;
    data[index] += z2 * r;
    data[index + 1] += z2 * g;
    data[index + 2] += z2 * b;
    return *this;
}

AmbientCubemap& AmbientCubemap::add(const Color& color, const math::Vector3& direction) {
    return add(color.r, color.g, color.b, direction.x, direction.y, direction.z);
}

AmbientCubemap& AmbientCubemap::add(float r, float g, float b, const math::Vector3& direction) {
    return add(r, g, b, direction.x, direction.y, direction.z);
}

AmbientCubemap& AmbientCubemap::add(const Color& color, float x, float y, float z) {
    return add(color.r, color.g, color.b, x, y, z);
}

// The direction runs from point to target and is not normalised; if they coincide, nothing is
// added.
AmbientCubemap& AmbientCubemap::add(const Color& color, const math::Vector3& point, const math::Vector3& target) {
    return add(color.r, color.g, color.b, target.x - point.x, target.y - point.y, target.z - point.z);
}

AmbientCubemap& AmbientCubemap::add(const Color& color, const math::Vector3& point, const math::Vector3& target,
                                    float intensity) {
    // The 1 keeps the divisor above zero at distance 0. Intensity 2 at distance 3 gives t = 0.5.
    const float t = intensity / (1.0f + target.dst(point));
    return add(color.r * t, color.g * t, color.b * t, target.x - point.x, target.y - point.y, target.z - point.z);
}

// Gives six lines, one per side, each ending in a newline.
std::string AmbientCubemap::toString() const {
    std::string result;
    for (size_t i = 0; i < data.size(); i += 3) {
        result += doz::utils::floatToString(data[i]) + ", " + doz::utils::floatToString(data[i + 1]) + ", " +
                  doz::utils::floatToString(data[i + 2]) + "\n";
    }
    return result;
}

}  // namespace doz::graphics::d3i::environment
