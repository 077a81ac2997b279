#pragma once

// Where renderers hand their particles each frame: begin, draw per controller, end, then the
// renderables it built through RenderableProvider.

#include "doz/graphics/d3i/RenderableProvider.h"
#include "doz/graphics/d3i/particles/ResourceData.h"

namespace doz::graphics::d3i::particles::renderers {
class ParticleControllerRenderData;
}

namespace doz::graphics::d3i::particles::batches {

class ParticleBatch : public RenderableProvider, public ResourceData::Configurable {
public:
    virtual void begin() = 0;
    /// The render data is borrowed until the next begin.
    virtual void draw(renderers::ParticleControllerRenderData& data) = 0;
    virtual void end() = 0;
};

}  // namespace doz::graphics::d3i::particles::batches
