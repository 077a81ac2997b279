#pragma once

// Where renderers hand their particles each frame: begin, draw per controller, end, then the
// renderables it built through RenderableProvider.

#include "doz/graphics/g3d/RenderableProvider.h"
#include "doz/graphics/g3d/particles/ResourceData.h"

namespace doz::graphics::g3d::particles::renderers {
class ParticleControllerRenderData;
}

namespace doz::graphics::g3d::particles::batches {

class ParticleBatch : public RenderableProvider, public ResourceData::Configurable {
public:
    virtual void begin() = 0;
    /// The render data is borrowed until the next begin.
    virtual void draw(renderers::ParticleControllerRenderData& data) = 0;
    virtual void end() = 0;
};

}  // namespace doz::graphics::g3d::particles::batches
