#pragma once

#include <cstdint>
#include <span>

#include "doz/utils/Disposable.h"

namespace doz::math {
class Affine2;
class Matrix4;
}  // namespace doz::math

namespace doz::graphics {
class Color;
class Texture;
namespace glutils {
class ShaderProgram;
}
}  // namespace doz::graphics

namespace doz::graphics::g2d {

class TextureRegion;

/// The 2D drawing interface: textured quads between begin() and end(). Each quad is four
/// vertices of five floats (x, y, packed colour, u, v), 20 floats indexed by X1 to V4; vertex 1
/// is the lower-left corner of an unrotated quad, then upper left, upper right, lower right.
/// World y points up; texture v points down. Textures are borrowed for the draw call (and until
/// the next flush). Render thread only.
class Batch : public utils::Disposable {
public:
    static constexpr int32_t X1 = 0, Y1 = 1, C1 = 2, U1 = 3, V1 = 4;
    static constexpr int32_t X2 = 5, Y2 = 6, C2 = 7, U2 = 8, V2 = 9;
    static constexpr int32_t X3 = 10, Y3 = 11, C3 = 12, U3 = 13, V3 = 14;
    static constexpr int32_t X4 = 15, Y4 = 16, C4 = 17, U4 = 18, V4 = 19;

    virtual void begin() = 0;
    virtual void end() = 0;

    virtual void setColor(const Color& tint) = 0;
    virtual void setColor(float r, float g, float b, float a) = 0;
    /// The batch's own colour; changing it directly does not change later draws.
    virtual Color& getColor() = 0;
    virtual void setPackedColor(float packedColor) = 0;
    virtual float getPackedColor() const = 0;

    /// A rectangle of source pixels, scaled and rotated (degrees, counter-clockwise) about the
    /// origin, relative to (x, y).
    virtual void draw(Texture& texture, float x, float y, float originX, float originY, float width, float height,
                      float scaleX, float scaleY, float rotation, int32_t srcX, int32_t srcY, int32_t srcWidth,
                      int32_t srcHeight, bool flipX, bool flipY) = 0;
    virtual void draw(Texture& texture, float x, float y, float width, float height, int32_t srcX, int32_t srcY,
                      int32_t srcWidth, int32_t srcHeight, bool flipX, bool flipY) = 0;
    virtual void draw(Texture& texture, float x, float y, int32_t srcX, int32_t srcY, int32_t srcWidth,
                      int32_t srcHeight) = 0;
    virtual void draw(Texture& texture, float x, float y, float width, float height, float u, float v, float u2,
                      float v2) = 0;
    virtual void draw(Texture& texture, float x, float y) = 0;
    virtual void draw(Texture& texture, float x, float y, float width, float height) = 0;
    /// `count` floats from `offset`, laid out as quads; colours and texture coordinates are used
    /// as given. The range must lie inside the array.
    virtual void draw(Texture& texture, std::span<const float> spriteVertices, int32_t offset, int32_t count) = 0;
    virtual void draw(const TextureRegion& region, float x, float y) = 0;
    virtual void draw(const TextureRegion& region, float x, float y, float width, float height) = 0;
    virtual void draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
                      float height, float scaleX, float scaleY, float rotation) = 0;
    /// The region's image turned a quarter turn within the quad, clockwise or not.
    virtual void draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
                      float height, float scaleX, float scaleY, float rotation, bool clockwise) = 0;
    virtual void draw(const TextureRegion& region, float width, float height, const math::Affine2& transform) = 0;

    /// Sends the pending quads to GL.
    virtual void flush() = 0;

    virtual void disableBlending() = 0;
    virtual void enableBlending() = 0;
    /// -1 as source factor leaves the GL blend function as it is.
    virtual void setBlendFunction(int32_t srcFunc, int32_t dstFunc) = 0;
    virtual void setBlendFunctionSeparate(int32_t srcFuncColor, int32_t dstFuncColor, int32_t srcFuncAlpha,
                                          int32_t dstFuncAlpha) = 0;
    virtual int32_t getBlendSrcFunc() const = 0;
    virtual int32_t getBlendDstFunc() const = 0;
    virtual int32_t getBlendSrcFuncAlpha() const = 0;
    virtual int32_t getBlendDstFuncAlpha() const = 0;

    virtual math::Matrix4& getProjectionMatrix() = 0;
    virtual math::Matrix4& getTransformMatrix() = 0;
    virtual void setProjectionMatrix(const math::Matrix4& projection) = 0;
    virtual void setTransformMatrix(const math::Matrix4& transform) = 0;

    /// A replacement shader (borrowed), or null for the default one.
    virtual void setShader(glutils::ShaderProgram* shader) = 0;
    virtual glutils::ShaderProgram& getShader() = 0;

    virtual bool isBlendingEnabled() const = 0;
    virtual bool isDrawing() const = 0;
};

}  // namespace doz::graphics::g2d
