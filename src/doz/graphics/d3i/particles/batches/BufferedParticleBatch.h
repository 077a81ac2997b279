#pragma once

// The base of the batches that write vertices: it collects the render data drawn since begin,
// sorts their particles and keeps the vertex storage sized for the largest count seen.

#include <cstdint>
#include <memory>
#include <vector>

#include "doz/graphics/d3i/particles/ParticleSorter.h"
#include "doz/graphics/d3i/particles/batches/ParticleBatch.h"

namespace doz::graphics::d3i::particles::batches {

class BufferedParticleBatch : public ParticleBatch {
public:
    BufferedParticleBatch() : sorter(std::make_unique<ParticleSorter::Distance>()) { renderData.reserve(10); }
    void begin() override;
    /// Keeps render data with live particles (borrowed until the next begin).
    void draw(renderers::ParticleControllerRenderData& data) override;
    void end() override;
    void ensureCapacity(int32_t capacity);
    void resetCapacity() { currentCapacity = bufferedParticlesCount = 0; }
    virtual void allocParticlesData(int32_t capacity) = 0;
    /// The camera is borrowed; the billboards facing it and the distance sorter need it.
    void setCamera(Camera* newCamera);
    ParticleSorter& getSorter() { return *sorter; }
    void setSorter(std::unique_ptr<ParticleSorter> newSorter);
    virtual void flush(const std::vector<int32_t>& offsets) = 0;
    int32_t getBufferedCount() const { return bufferedParticlesCount; }

    std::vector<renderers::ParticleControllerRenderData*> renderData;
    int32_t bufferedParticlesCount = 0;
    int32_t currentCapacity = 0;
    std::unique_ptr<ParticleSorter> sorter;
    Camera* camera = nullptr;
};

}  // namespace doz::graphics::d3i::particles::batches
