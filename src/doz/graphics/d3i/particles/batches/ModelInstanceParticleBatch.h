/*
 * Holds the frame's render data as bare pointers and writes no vertices, so it does without the
 * sorter, camera and vertex storage of the buffered batches and has nothing to do at end().
 */
#pragma once

// Draws the model instance of every live particle (the model influencers put them there).

#include <cstdint>
#include <vector>

#include "doz/graphics/d3i/particles/batches/ParticleBatch.h"

namespace doz::graphics::d3i::particles::batches {

class ModelInstanceParticleBatch : public ParticleBatch {
public:
    // Room for five controllers up front; a sixth only makes the list of pointers grow.
    ModelInstanceParticleBatch() { controllersRenderData.reserve(5); }
    void getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& renderables,
                        doz::utils::Pool<Renderable>& pool) override;
    int32_t getBufferedCount() const { return bufferedParticlesCount; }
    void begin() override;
    void end() override {}
    void draw(renderers::ParticleControllerRenderData& data) override;
    // The batch has no settings to store, so both calls leave manager and resources untouched.
    void save(assets::AssetManager& manager, ResourceData& resources) override { (void)manager, (void)resources; }
    void load(assets::AssetManager& manager, ResourceData& resources) override { (void)manager, (void)resources; }

    std::vector<renderers::ParticleControllerRenderData*> controllersRenderData;
    int32_t bufferedParticlesCount = 0;
};

}  // namespace doz::graphics::d3i::particles::batches
