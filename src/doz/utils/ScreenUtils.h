#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace doz::graphics {
class Color;
class Pixmap;
}  // namespace doz::graphics
namespace doz::graphics::g2d {
class TextureRegion;
}

namespace doz::utils {

/// Clears the frame buffer and reads its pixels back through Doz::gl. Render thread only.
class ScreenUtils {
public:
    ScreenUtils() = delete;

    static void clear(const graphics::Color& color);
    static void clear(float r, float g, float b, float a);
    static void clear(const graphics::Color& color, bool clearDepth);
    static void clear(float r, float g, float b, float a, bool clearDepth);
    /// The colour buffer, the depth buffer when asked, and the coverage buffer when asked and the
    /// drawable has coverage sampling.
    static void clear(float r, float g, float b, float a, bool clearDepth, bool applyAntialiasing);

    /// The whole back buffer as a texture region (below).
    static std::unique_ptr<graphics::g2d::TextureRegion> getFrameBufferTexture();
    /// That part of the frame buffer copied into a new texture of power-of-two sides, as a
    /// region that shows it the right way up (its height runs upwards). The region owns the
    /// texture: it is disposed with the region. A rectangle without area, or one whose texture
    /// would be too large, is an IllegalArgumentException.
    static std::unique_ptr<graphics::g2d::TextureRegion> getFrameBufferTexture(int32_t x, int32_t y, int32_t w, int32_t h);
    /// The pixels of that back-buffer rectangle, owned by the caller.
    static std::unique_ptr<graphics::Pixmap> getFrameBufferPixmap(int32_t x, int32_t y, int32_t w, int32_t h);
    /// The whole back buffer, RGBA bytes.
    static std::vector<uint8_t> getFrameBufferPixels(bool flipY);
    /// RGBA bytes of the rectangle, rows tightly packed; bottom row first, or top row first with
    /// flipY. An empty or negative rectangle gives no bytes.
    static std::vector<uint8_t> getFrameBufferPixels(int32_t x, int32_t y, int32_t w, int32_t h, bool flipY);
};

}  // namespace doz::utils
