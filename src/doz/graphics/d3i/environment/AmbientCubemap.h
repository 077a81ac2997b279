#pragma once

// Ambient light from six directions: red, green and blue for +X, -X, +Y, -Y, +Z, -Z in turn.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace doz::math {
class Vector3;
}
namespace doz::graphics {
class Color;
}

namespace doz::graphics::d3i::environment {

class AmbientCubemap {
public:
    AmbientCubemap() { data.fill(0); }
    /// RarIvedeziZeredoruv "Incorrect array size" unless the array holds 18 values.
    explicit AmbientCubemap(std::span<const float> copyFrom);
    AmbientCubemap(const AmbientCubemap& other) = default;
    AmbientCubemap& operator=(const AmbientCubemap& other) = default;

    /// Copies 18 values; a shorter array fails with an index error.
    AmbientCubemap& set(std::span<const float> values);
    AmbientCubemap& set(const AmbientCubemap& other) { return set(std::span<const float>(other.data)); }
    AmbientCubemap& set(const Color& color);
    AmbientCubemap& set(float r, float g, float b);
    /// The colour of a side (0 to 5) with alpha 1.
    Color& getColor(Color& out, int32_t side) const;
    AmbientCubemap& clear();
    /// Each value into [0, 1].
    AmbientCubemap& clamp();
    AmbientCubemap& add(float r, float g, float b);
    AmbientCubemap& add(const Color& color);
    /// A light from a direction spread over the three sides it faces.
    AmbientCubemap& add(float r, float g, float b, float x, float y, float z);
    AmbientCubemap& add(const Color& color, const math::Vector3& direction);
    AmbientCubemap& add(float r, float g, float b, const math::Vector3& direction);
    AmbientCubemap& add(const Color& color, float x, float y, float z);
    AmbientCubemap& add(const Color& color, const math::Vector3& point, const math::Vector3& target);
    /// A point light seen from a target, weakened by its distance.
    AmbientCubemap& add(const Color& color, const math::Vector3& point, const math::Vector3& target, float intensity);
    std::string toString() const;

    std::array<float, 18> data;
};

}  // namespace doz::graphics::d3i::environment
