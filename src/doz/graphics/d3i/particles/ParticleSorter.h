#pragma once

// How a buffered batch orders its particles before writing vertices: None keeps their order,
// Distance orders them by depth along the camera's view (farthest first). sort returns, for each
// particle number (counted over the render data in order), the slot it is written at; the array
// is the sorter's and valid until the next sort.

#include <cstdint>
#include <vector>

namespace doz::graphics {
class Camera;
}
namespace doz::graphics::d3i::particles::renderers {
class ParticleControllerRenderData;
}

namespace doz::graphics::d3i::particles {

class ParticleSorter {
public:
    class None;
    class Distance;
    using RenderDataList = std::vector<renderers::ParticleControllerRenderData*>;

    virtual ~ParticleSorter() = default;
    virtual const std::vector<int32_t>& sort(const RenderDataList& renderData) = 0;
    virtual void setCamera(Camera* newCamera) { camera = newCamera; }
    virtual void ensureCapacity(int32_t capacity) { (void)capacity; }

    Camera* camera = nullptr;
};

class ParticleSorter::None : public ParticleSorter {
public:
    const std::vector<int32_t>& sort(const RenderDataList& renderData) override;
    void ensureCapacity(int32_t capacity) override;

    std::vector<int32_t> indices;
    int32_t currentCapacity = 0;
};

class ParticleSorter::Distance : public ParticleSorter {
public:
    /// Needs the camera; the particles may not outnumber the capacity (IllegalStateException).
    const std::vector<int32_t>& sort(const RenderDataList& renderData) override;
    void ensureCapacity(int32_t capacity) override;

    /// The key of each particle number (not permuted); particleIndices is sorted by it.
    std::vector<float> distances;
    std::vector<int32_t> particleIndices;
    std::vector<int32_t> particleOffsets;
    int32_t currentSize = 0;

private:
    void qsort(int32_t si, int32_t ei);
};

}  // namespace doz::graphics::d3i::particles
