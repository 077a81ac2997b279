#pragma once

// Puts textures on texture units for one render pass; the shader writes the returned unit into
// its sampler uniform. Whoever makes a RenderContext supplies one.

#include <cstdint>

namespace doz::graphics {
class GLTexture;
}

namespace doz::graphics::d3i::utils {

class TextureDescriptor;

class TextureBinder {
public:
    virtual ~TextureBinder() = default;
    virtual void begin() = 0;
    virtual void end() = 0;
    /// Leaves the texture bound, until end(), on the unit whose index it returns; textures bound
    /// for one draw get distinct units.
    virtual int32_t bind(const TextureDescriptor& textureDescriptor) = 0;
    virtual int32_t bind(GLTexture& texture) = 0;
    virtual int32_t getBindCount() = 0;
    virtual int32_t getReuseCount() = 0;
    virtual void resetCounts() = 0;
};

}  // namespace doz::graphics::d3i::utils
