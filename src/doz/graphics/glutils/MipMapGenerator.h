#pragma once

// Uploads a pixmap with its smaller mip levels: GL generates them where it can, otherwise they
// are scaled down on the CPU. Render thread only.

#include <cstdint>

namespace doz::graphics {
class Pixmap;
}

namespace doz::graphics::glutils {

class MipMapGenerator {
public:
    MipMapGenerator() = delete;

    /// Whether GL is asked to generate mipmaps (initially true).
    static inline bool useHWMipMap = true;

    static void setUseHardwareMipMap(bool useHWMipMap);
    /// The same as the next form at GL_TEXTURE_2D.
    static void generateMipMap(Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight);
    /// Uploads level 0 and the smaller levels into the texture bound at `target` (a 2D target or a
    /// cube face). The pixmap stays the caller's.
    static void generateMipMap(int32_t target, Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight);

    /// The target GL generates mipmaps on for an image uploaded at `target`: the cube-map target
    /// for any cube face, else `target` itself.
    static int32_t mipMapTargetOf(int32_t target);

    /// Puts useHWMipMap back to true.
    static void resetForTests() { useHWMipMap = true; }
};

}  // namespace doz::graphics::glutils
