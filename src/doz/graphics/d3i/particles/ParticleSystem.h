#pragma once

// The registry of particle batches and live effects, with the frame's sequence: begin, update
// and draw the effects, end, then hand out the batches' renderables. Batches and effects are
// borrowed. Render thread only.

#include <memory>
#include <vector>

#include "doz/graphics/d3i/RenderableProvider.h"

namespace doz::graphics::d3i::particles {

class ParticleEffect;
namespace batches {
class ParticleBatch;
}

class ParticleSystem : public RenderableProvider {
public:
    /// The shared system, made on first use.
    static ParticleSystem& get();

    void add(batches::ParticleBatch& batch) { batches.push_back(&batch); }
    void add(ParticleEffect& effect) { effects.push_back(&effect); }
    /// Removes the first occurrence of that very effect.
    void remove(ParticleEffect& effect);
    void removeAll() { effects.clear(); }
    void update();
    void update(float deltaTime);
    void updateAndDraw();
    void updateAndDraw(float deltaTime);
    void begin();
    void draw();
    void end();
    void getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& renderables,
                        doz::utils::Pool<Renderable>& pool) override;
    std::vector<batches::ParticleBatch*>& getBatches() { return batches; }

    std::vector<batches::ParticleBatch*> batches;
    std::vector<ParticleEffect*> effects;
};

}  // namespace doz::graphics::d3i::particles
