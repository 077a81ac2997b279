#include "doz/graphics/d3i/particles/ParticleSorter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

#include "doz/graphics/Camera.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/renderers/ParticleControllerRenderData.h"
#include "doz/math/Matrix4.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::particles {

const std::vector<int32_t>& ParticleSorter::None::sort(const RenderDataList&) { return indices; }

void ParticleSorter::None::ensureCapacity(int32_t capacity) {
    if (capacity <= currentCapacity) return;
    indices.resize(static_cast<size_t>(capacity));
    std::iota(indices.begin(), indices.end(), 0);
    currentCapacity = capacity;
}

void ParticleSorter::Distance::ensureCapacity(int32_t capacity) {
    if (currentSize >= capacity) return;
    distances.assign(static_cast<size_t>(capacity), 0.0f);
    particleIndices.assign(static_cast<size_t>(capacity), 0);
    particleOffsets.assign(static_cast<size_t>(capacity), 0);
    currentSize = capacity;
}

const std::vector<int32_t>& ParticleSorter::Distance::sort(const RenderDataList& renderData) {
    if (camera == nullptr) doz::utils::throwIllegalStateException("The distance sorter needs a camera");
    int64_t total = 0;
    for (const auto* data : renderData) total += data->controller->particles->size;
    if (total > currentSize) {
        doz::utils::throwIllegalStateException("Sorting " + std::to_string(total) + " particles with room for " +
                                           std::to_string(currentSize));
    }
    const auto& view = camera->view.val;
    const float cx = view[math::Matrix4::M20], cy = view[math::Matrix4::M21], cz = view[math::Matrix4::M22];
    int32_t count = 0;
    for (const auto* data : renderData) {
        const auto& positions = data->positionChannel->data;
        const int32_t stride = data->positionChannel->strideSize;
        for (int32_t k = 0, c = data->controller->particles->size * stride; k < c; k += stride, count++) {
            const auto at = static_cast<size_t>(k);
            const float key = cx * positions[at] + cy * positions[at + 1] + cz * positions[at + 2];
            // A position that is not a number sorts last (the order must stay a strict one).
            distances[static_cast<size_t>(count)] = std::isnan(key) ? std::numeric_limits<float>::infinity() : key;
            particleIndices[static_cast<size_t>(count)] = count;
        }
    }
    qsort(0, count - 1);
    for (int32_t i = 0; i < count; i++) particleOffsets[static_cast<size_t>(particleIndices[static_cast<size_t>(i)])] = i;
    return particleOffsets;
}

void ParticleSorter::Distance::qsort(int32_t si, int32_t ei) {
    if (si >= ei) return;
    // Ascending keys, equal keys in particle order. A quicksort that keeps keys equal to its
    // pivot on one side takes quadratic time, and recursion as deep as the particle count, on
    // the commonest effect of all: particles in a plane facing the camera, all at one depth.
    const auto first = particleIndices.begin() + si;
    const auto last = particleIndices.begin() + ei + 1;
    std::sort(first, last, [this](int32_t a, int32_t b) {
        const float keyA = distances[static_cast<size_t>(a)];
        const float keyB = distances[static_cast<size_t>(b)];
        return keyA < keyB || (keyA == keyB && a < b);
    });
}

}  // namespace doz::graphics::d3i::particles
