/*
 * Connects the particle channels to the batches that draw them. Billboard, point sprite and model
 * instance renderers each create a render data record, point it at the channels in
 * allocateChannels or init, and hand it to their batch from the base update. Model instances first
 * get their transform and material colours written here, particle by particle. The last renderer
 * uses no batch of its own and draws the controllers held in a channel instead.
 */
#include "doz/graphics/d3i/particles/renderers/Renderers.h"

#include "doz/graphics/Color.h"
#include "doz/graphics/d3i/Material.h"
#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/attributes/BlendingAttribute.h"
#include "doz/graphics/d3i/attributes/ColorAttribute.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/batches/BillboardParticleBatch.h"
#include "doz/graphics/d3i/particles/batches/ModelInstanceParticleBatch.h"
#include "doz/graphics/d3i/particles/batches/PointSpriteParticleBatch.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::particles::renderers {

using FloatChannel = ParallelArray::FloatChannel;

namespace {

// Uses the descriptors that the region, colour and scale influencers also add, which is how their
// values reach the batch. The initializers provide starting values for an effect lacking such an
// influencer; positions have none and must be written by another component. Rotation is the 2D
// channel, not the 3D one that SpawnInfluencer fills.
void allocateSpriteChannels(ParticleController& controller, BillboardControllerRenderData& data) {
    ParallelArray& particles = *controller.particles;
    data.positionChannel = &particles.addChannel<FloatChannel>(ParticleChannels::Position());
    data.regionChannel = &particles.addChannel<FloatChannel>(ParticleChannels::TextureRegion(),
                                                             &ParticleChannels::TextureRegionInitializer::get());
    data.colorChannel = &particles.addChannel<FloatChannel>(ParticleChannels::Color(), &ParticleChannels::ColorInitializer::get());
    data.scaleChannel = &particles.addChannel<FloatChannel>(ParticleChannels::Scale(), &ParticleChannels::ScaleInitializer::get());
    data.rotationChannel =
        &particles.addChannel<FloatChannel>(ParticleChannels::Rotation2D(), &ParticleChannels::Rotation2dInitializer::get());
}

}  // namespace

void ParticleControllerRenderer::set(ParticleController& owner) {
    ParticleControllerComponent::set(owner);
    // The record has its own controller pointer, which must change together with the component's,
    // or the batch would be handed the former owner.
    if (renderData != nullptr) renderData->controller = &owner;
}

void ParticleControllerRenderer::update() {
    // Without a batch nothing is drawn and no error is raised. With one, the record must exist,
    // since it is dereferenced.
    if (batch != nullptr) batch->draw(*renderData);
}

bool ParticleControllerRenderer::setBatch(batches::ParticleBatch* newBatch) {
    // A refused batch leaves the current one in place. Null counts as refused wherever
    // isCompatible is a dynamic_cast test, as in the three renderers below, so setBatch(nullptr)
    // does not detach a batch there.
    if (!isCompatible(newBatch)) return false;
    batch = newBatch;
    return true;
}

BillboardRenderer::BillboardRenderer() : ParticleControllerRenderer(std::make_unique<BillboardControllerRenderData>()) {}

void BillboardRenderer::allocateChannels() {
    allocateSpriteChannels(*controller, static_cast<BillboardControllerRenderData&>(*renderData));
}

bool BillboardRenderer::isCompatible(const batches::ParticleBatch* candidate) const {
    return dynamic_cast<const batches::BillboardParticleBatch*>(candidate) != nullptr;
}

PointSpriteRenderer::PointSpriteRenderer() : ParticleControllerRenderer(std::make_unique<PointSpriteControllerRenderData>()) {}

void PointSpriteRenderer::allocateChannels() {
    // The point sprite record derives from the billboard one and adds no fields, so both renderers
    // can share the helper.
    allocateSpriteChannels(*controller, static_cast<BillboardControllerRenderData&>(*renderData));
}

bool PointSpriteRenderer::isCompatible(const batches::ParticleBatch* candidate) const {
    return dynamic_cast<const batches::PointSpriteParticleBatch*>(candidate) != nullptr;
}

ModelInstanceRenderer::ModelInstanceRenderer()
    : ParticleControllerRenderer(std::make_unique<ModelInstanceControllerRenderData>()) {}

void ModelInstanceRenderer::allocateChannels() {
    // Position is the only channel this renderer demands; init looks up the others and accepts
    // that they may be absent.
    renderData->positionChannel = &controller->particles->addChannel<FloatChannel>(ParticleChannels::Position());
}

void ModelInstanceRenderer::init() {
    auto& data = static_cast<ModelInstanceControllerRenderData&>(*renderData);
    ParallelArray& particles = *controller->particles;
    // getChannel looks for a channel without adding one and gives null when there is none, so init
    // must run after the influencers have allocated theirs.
    data.modelInstanceChannel =
        particles.getChannel<ParallelArray::ObjectChannel<ModelInstance>>(ParticleChannels::ModelInstance());
    data.colorChannel = particles.getChannel<FloatChannel>(ParticleChannels::Color());
    data.scaleChannel = particles.getChannel<FloatChannel>(ParticleChannels::Scale());
    data.rotationChannel = particles.getChannel<FloatChannel>(ParticleChannels::Rotation3D());
    // update trusts these flags, so a channel added later goes unnoticed until init runs again.
    hasColor = data.colorChannel != nullptr;
    hasScale = data.scaleChannel != nullptr;
    hasRotation = data.rotationChannel != nullptr;
}

void ModelInstanceRenderer::update() {
    auto& data = static_cast<ModelInstanceControllerRenderData&>(*renderData);
    // Returns before the base update too, so the batch is not called when no influencer supplies
    // instances.
    if (data.modelInstanceChannel == nullptr) return;
    for (int32_t i = 0; i < controller->particles->size; i++) {
        ModelInstance* instance = data.modelInstanceChannel->data[static_cast<size_t>(i)];
        if (instance == nullptr) continue;
        // Indexed without a stride, which relies on the scale channel holding one float per
        // particle.
        const float scale = hasScale ? data.scaleChannel->data[static_cast<size_t>(i)] : 1;
        // The identity rotation, used when there is no rotation channel.
        float qx = 0, qy = 0, qz = 0, qw = 1;
        if (hasRotation) {
            const auto r = static_cast<size_t>(i * data.rotationChannel->strideSize);
            qx = data.rotationChannel->data[r];
            qy = data.rotationChannel->data[r + 1];
            qz = data.rotationChannel->data[r + 2];
            qw = data.rotationChannel->data[r + 3];
        }
        const auto p = static_cast<size_t>(i * data.positionChannel->strideSize);
        // Replaces the whole transform, so one set on the instance beforehand is lost. With a
        // position stride of 3, particle 2 reads floats 6, 7 and 8.
        instance->transform->set(data.positionChannel->data[p], data.positionChannel->data[p + 1],
                                 data.positionChannel->data[p + 2], qx, qy, qz, qw, scale, scale, scale);
        if (hasColor && !instance->materials.empty()) {
            // Only the first material is coloured; further ones keep their own look.
            Material& material = *instance->materials.front();
            const auto c = static_cast<size_t>(i * data.colorChannel->strideSize);
            // An instance whose first material has no diffuse colour keeps its look.
            if (auto* color = material.get<attributes::ColorAttribute>(attributes::ColorAttribute::Diffuse)) {
                color->color.r = data.colorChannel->data[c + ParticleChannels::RedOffset];
                color->color.g = data.colorChannel->data[c + ParticleChannels::GreenOffset];
                color->color.b = data.colorChannel->data[c + ParticleChannels::BlueOffset];
            }
            // Alpha takes effect through the blending attribute alone, so on a material without
            // one it changes nothing here.
            if (auto* blending = material.get<attributes::BlendingAttribute>(attributes::BlendingAttribute::Type)) {
                blending->opacity = data.colorChannel->data[c + ParticleChannels::AlphaOffset];
            }
        }
    }
    // Called after the loop, so the batch receives instances that already carry this frame's
    // transforms and colours.
    ParticleControllerRenderer::update();
}

bool ModelInstanceRenderer::isCompatible(const batches::ParticleBatch* candidate) const {
    return dynamic_cast<const batches::ModelInstanceParticleBatch*>(candidate) != nullptr;
}

void ParticleControllerControllerRenderer::init() {
    controllerChannel =
        controller->particles->getChannel<ParallelArray::ObjectChannel<ParticleController>>(ParticleChannels::ParticleController());
    // Fails at init because update reads the channel without a check. The influencer that
    // allocates it must therefore have done so before this point.
    if (controllerChannel == nullptr) {
        doz::utils::throwRarIvedeziZeredoruv(
            "ParticleController channel not found, specify an influencer which will allocate it please.");
    }
}

void ParticleControllerControllerRenderer::update() {
    for (int32_t i = 0; i < controller->particles->size; i++) {
        // Empty slots are skipped. The sub-controllers are only drawn, so advancing their
        // particles is left to another component.
        if (ParticleController* sub = controllerChannel->data[static_cast<size_t>(i)]) sub->draw();
    }
}

}  // namespace doz::graphics::d3i::particles::renderers
