#pragma once

// What a renderer hands its batch each frame: the controller and the channels the batch reads.
// The channels belong to the controller's particles; the record belongs to its renderer.

#include "doz/graphics/d3i/particles/ParallelArray.h"

namespace doz::graphics::d3i {
class ModelInstance;
}
namespace doz::graphics::d3i::particles {
class ParticleController;
}

namespace doz::graphics::d3i::particles::renderers {

class ParticleControllerRenderData {
public:
    virtual ~ParticleControllerRenderData() = default;
    ParticleController* controller = nullptr;
    ParallelArray::FloatChannel* positionChannel = nullptr;
};

class BillboardControllerRenderData : public ParticleControllerRenderData {
public:
    ParallelArray::FloatChannel* regionChannel = nullptr;
    ParallelArray::FloatChannel* colorChannel = nullptr;
    ParallelArray::FloatChannel* scaleChannel = nullptr;
    ParallelArray::FloatChannel* rotationChannel = nullptr;
};

class PointSpriteControllerRenderData : public BillboardControllerRenderData {};

class ModelInstanceControllerRenderData : public ParticleControllerRenderData {
public:
    ParallelArray::ObjectChannel<ModelInstance>* modelInstanceChannel = nullptr;
    ParallelArray::FloatChannel* colorChannel = nullptr;
    ParallelArray::FloatChannel* scaleChannel = nullptr;
    ParallelArray::FloatChannel* rotationChannel = nullptr;
};

}  // namespace doz::graphics::d3i::particles::renderers
