#pragma once

// The GL state cache of one 3D render pass: blending, the depth test, depth writes and face
// culling are sent to GL only when they change. Between begin() and end() the cache equals the GL
// state, as long as nothing else changes these states during the pass. Render thread only; the
// binder is borrowed and must outlive the context.

#include <cstdint>

namespace doz::graphics::d3i::utils {

class TextureBinder;

class RenderContext {
public:
    explicit RenderContext(TextureBinder& textureBinder) : textureBinder(textureBinder) {}

    /// Depth test, blending and culling off, depth writes on; then the binder's begin().
    void begin();
    /// Puts GL back to the state begin() leaves it in, and the cache with it.
    void end();
    void setDepthMask(bool depthMask);
    void setDepthTest(int32_t depthFunction) { setDepthTest(depthFunction, 0, 1); }
    /// A function of 0 turns the depth test off.
    void setDepthTest(int32_t depthFunction, float depthRangeNear, float depthRangeFar);
    void setBlending(bool enabled, int32_t sFactor, int32_t dFactor);
    /// Culling is on only for GL_FRONT, GL_BACK and GL_FRONT_AND_BACK.
    void setCullFace(int32_t face);

    TextureBinder& textureBinder;

private:
    bool blending = false;
    int32_t blendSFactor = 0;
    int32_t blendDFactor = 0;
    int32_t depthFunc = 0;
    float depthRangeNear = 0;
    float depthRangeFar = 0;
    bool depthMask = false;
    int32_t cullFace = 0;
};

}  // namespace doz::graphics::d3i::utils
