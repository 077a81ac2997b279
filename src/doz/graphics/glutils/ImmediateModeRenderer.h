#pragma once

#include <cstdint>

namespace doz::math {
class Matrix4;
}

namespace doz::graphics {
class Color;
}

namespace doz::graphics::glutils {

/// Collects vertices one at a time (colour, normal and texture coordinates first, then the
/// position, which completes the vertex) and draws them all at the next flush.
class ImmediateModeRenderer {
public:
    virtual ~ImmediateModeRenderer() = default;

    virtual void begin(const math::Matrix4& projModelView, int32_t primitiveType) = 0;
    virtual void flush() = 0;
    virtual void color(const Color& color) = 0;
    virtual void color(float r, float g, float b, float a) = 0;
    virtual void color(float colorBits) = 0;
    virtual void texCoord(float u, float v) = 0;
    virtual void normal(float x, float y, float z) = 0;
    virtual void vertex(float x, float y, float z) = 0;
    virtual void end() = 0;
    virtual int32_t getNumVertices() const = 0;
    virtual int32_t getMaxVertices() const = 0;
    virtual void dispose() = 0;
};

}  // namespace doz::graphics::glutils
