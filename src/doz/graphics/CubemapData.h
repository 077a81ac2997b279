#pragma once

// The source of a cube map's six faces. Render thread only.

#include <cstdint>

namespace doz::graphics {

class CubemapData {
public:
    virtual ~CubemapData() = default;

    virtual bool isPrepared() const = 0;
    virtual void prepare() = 0;
    /// Uploads every face into the cube map bound at GL_TEXTURE_CUBE_MAP.
    virtual void consumeCubemapData() = 0;
    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    /// Whether the data can be prepared again after consumption.
    virtual bool isManaged() const = 0;
};

}  // namespace doz::graphics
