/*
 * Gives particles models or nested particle controllers of their own by storing raw pointers in
 * object channels, while vectors of unique_ptr in the influencer own the objects. The Single
 * variants fill the slots once in init. The Random variants hand objects out on activation and
 * take them back into a pool on kill, so a made object is either in the pool or in a slot.
 * Channels have to be allocated before init, and init has to run before particles are activated.
 * The finalizer then places the sub-controllers at their particles and advances them, so it
 * depends on another influencer having allocated their channel.
 */
#include "doz/graphics/d3i/particles/influencers/ObjectInfluencers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/ParticleEffect.h"
#include "doz/graphics/d3i/particles/emitters/Emitter.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::particles::influencers {

using ControllerChannel = ParallelArray::ObjectChannel<ParticleController>;
using InstanceChannel = ParallelArray::ObjectChannel<ModelInstance>;

namespace {

// The list must not be empty, since the bound passed is the last index and would become -1. The
// callers test for an empty list or loop over a non-empty one first.
template <typename T>
T* pickRandomObject(const std::vector<T*>& list) {
    return list[static_cast<size_t>(math::MathUtils::random(static_cast<int32_t>(list.size()) - 1))];
}

}  // namespace

// Model instances

ModelInfluencer::~ModelInfluencer() = default;

void ModelInfluencer::allocateChannels() {
    modelChannel = &controller->particles->addChannel<InstanceChannel>(ParticleChannels::ModelInstance());
}

void ModelInfluencer::save(assets::AssetManager& manager, ResourceData& resources) {
    ResourceData::SaveData& data = resources.createSaveData();
    for (Model* model : models) {
        // A model the manager has no file name for is left out of the saved data.
        const auto fileName = manager.getAssetFileName(model);
        if (fileName) data.saveAsset(*fileName, assets::assetType<Model>());
    }
}

void ModelInfluencer::load(assets::AssetManager& manager, ResourceData& resources) {
    ResourceData::SaveData& data = resources.getSaveData();
    while (const auto descriptor = data.loadAsset()) {
        // Types are compared by the address of their descriptor, and this test has to come before
        // the static_cast below, which checks nothing itself.
        if (descriptor->type != &assets::assetType<Model>()) throw std::runtime_error("Model is null");
        auto* model = static_cast<Model*>(manager.get(descriptor->fileName, *descriptor->type, false));
        if (model == nullptr) throw std::runtime_error("Model is null");
        // Models are appended to those already present, and they stay borrowed from the manager.
        models.push_back(model);
    }
}

void ModelInfluencer::Single::init() {
    if (models.empty()) doz::utils::throwIllegalStateException("Array is empty.");
    Model& first = *models.front();
    instances.clear();
    // The smaller bound wins: with a maximum of 50 and a capacity of 30, 30 instances are made and
    // no write goes past the channel.
    const int32_t slots = std::min(controller->emitter->maxParticleCount, controller->particles->capacity);
    for (int32_t i = 0; i < slots; i++) {
        instances.push_back(std::make_unique<ModelInstance>(first));
        // The raw pointer stays valid while the vector grows, because reallocation moves the
        // unique_ptr and not the instance it points to.
        modelChannel->data[static_cast<size_t>(i)] = instances.back().get();
    }
}

void ModelInfluencer::Random::init() {
    // The free instances are dropped, so a changed model list takes effect.
    std::vector<std::unique_ptr<ModelInstance>> kept;
    // Instances absent from the pool are still referenced by channel slots and must survive. With
    // A, B and C made and B in the pool, A and C are kept and B is destroyed by the assignment
    // below.
    for (auto& instance : instances) {
        if (std::find(pool.begin(), pool.end(), instance.get()) == pool.end()) kept.push_back(std::move(instance));
    }
    instances = std::move(kept);
    // The pool pointers now refer to destroyed instances, so they have to go before the next
    // activation.
    pool.clear();
}

void ModelInfluencer::Random::activateParticles(int32_t startIndex, int32_t count) {
    for (int32_t i = startIndex; i < startIndex + count; i++) {
        ModelInstance* instance = nullptr;
        // The most recently freed instance is reused first; a new one is made only when none is
        // free, so the number made follows the peak of particles alive at once.
        if (!pool.empty()) {
            instance = pool.back();
            pool.pop_back();
        } else if (!models.empty()) {
            instances.push_back(std::make_unique<ModelInstance>(*pickRandomObject(models)));
            instance = instances.back().get();
        }
        // This also stores null when there is neither a free instance nor a model, replacing
        // whatever pointer the slot held.
        modelChannel->data[static_cast<size_t>(i)] = instance;
    }
}

void ModelInfluencer::Random::killParticles(int32_t startIndex, int32_t count) {
    for (int32_t i = startIndex; i < startIndex + count; i++) {
        ModelInstance*& slot = modelChannel->data[static_cast<size_t>(i)];
        if (slot != nullptr) pool.push_back(slot);
        // Clearing the slot keeps the same instance from entering the pool twice, which would
        // later give it to two particles.
        slot = nullptr;
    }
}

// Sub-controllers

ParticleControllerInfluencer::~ParticleControllerInfluencer() = default;

void ParticleControllerInfluencer::allocateChannels() {
    particleControllerChannel = &controller->particles->addChannel<ControllerChannel>(ParticleChannels::ParticleController());
}

// The template is only read; the copy is initialised here, so callers can start it directly, and
// they must keep the returned pointer alive for as long as a slot refers to it.
std::unique_ptr<ParticleController> ParticleControllerInfluencer::newSubController(const ParticleController& source) const {
    auto copy = source.copy();
    copy->init();
    return copy;
}

void ParticleControllerInfluencer::end() {
    for (int32_t i = 0; i < controller->particles->size; i++) {
        if (ParticleController* sub = particleControllerChannel->data[static_cast<size_t>(i)]) sub->end();
    }
}

void ParticleControllerInfluencer::dispose() {
    // Allows the call before a controller is set or channels are allocated, when there is nothing
    // to go through.
    if (controller == nullptr || particleControllerChannel == nullptr) return;
    for (int32_t i = 0; i < controller->particles->size; i++) {
        ParticleController*& slot = particleControllerChannel->data[static_cast<size_t>(i)];
        if (slot != nullptr) {
            slot->dispose();
            // Ownership stays with the vector of made controllers; nulling the slot stops a second
            // call from disposing the same controller again.
            slot = nullptr;
        }
    }
}

void ParticleControllerInfluencer::save(assets::AssetManager& manager, ResourceData& resources) {
    ResourceData::SaveData& data = resources.createSaveData();
    std::vector<ParticleEffect*> effects;
    manager.getAll(effects);
    // A working copy from which each effect takes the templates it holds, so a template is
    // recorded under one effect and the search can stop once none remain.
    std::vector<ParticleController*> remaining = templates;
    auto indices = std::make_unique<doz::utils::JsonValue>(doz::utils::JsonValue::ValueType::array);
    for (ParticleEffect* effect : effects) {
        if (remaining.empty()) break;
        std::vector<int32_t> found;
        const auto& controllers = effect->getControllers();
        // Indices follow the order of the templates, not of the effect: for templates A, B, C and
        // an effect holding B, X, A, the list becomes 2, 0 and only C remains for later effects. A
        // template listed twice gives its index twice.
        for (auto it = remaining.begin(); it != remaining.end();) {
            int32_t index = -1;
            for (size_t k = 0; k < controllers.size(); k++) {
                if (controllers[k].get() == *it) index = static_cast<int32_t>(k);
            }
            if (index >= 0) {
                found.push_back(index);
                it = remaining.erase(it);
            } else {
                ++it;
            }
        }
        if (found.empty()) continue;
        const auto fileName = manager.getAssetFileName(effect);
        if (!fileName) continue;
        // The asset and its index list are added together, after both skips above, because load
        // pairs them purely by position.
        data.saveAsset(*fileName, assets::assetType<ParticleEffect>());
        auto list = std::make_unique<doz::utils::JsonValue>(doz::utils::JsonValue::ValueType::array);
        for (const int32_t index : found) list->addChild(std::make_unique<doz::utils::JsonValue>(static_cast<int64_t>(index)));
        indices->addChild(std::move(list));
    }
    data.save("indices", std::move(indices));
}

void ParticleControllerInfluencer::load(assets::AssetManager& manager, ResourceData& resources) {
    ResourceData::SaveData& data = resources.getSaveData();
    const doz::utils::JsonValue* indices = data.load("indices");
    // Points at the first inner list, or is null when the indices are absent or not an array; that
    // fails below only if an asset is actually read.
    const doz::utils::JsonValue* list = indices != nullptr && indices->isArray() ? indices->child() : nullptr;
    while (const auto descriptor = data.loadAsset()) {
        if (descriptor->type != &assets::assetType<ParticleEffect>()) throw std::runtime_error("Template is null");
        auto* effect = static_cast<ParticleEffect*>(manager.get(descriptor->fileName, *descriptor->type, false));
        if (effect == nullptr) throw std::runtime_error("Template is null");
        if (list == nullptr || !list->isArray()) doz::utils::throwRarIvedeziZeredoruv("No template indices for " + descriptor->fileName);
        const auto& controllers = effect->getControllers();
        for (const doz::utils::JsonValue& index : *list) {
            // The range is tested on the 64-bit value before the cast to size_t, where a negative
            // index would turn into a huge one.
            if (!index.isLong() || index.asLong() < 0 || index.asLong() >= static_cast<int64_t>(controllers.size())) {
                doz::utils::throwRarIvedeziZeredoruv("Template index out of range in " + descriptor->fileName);
            }
            // The effect keeps ownership, so it has to outlive the use of this template.
            templates.push_back(controllers[static_cast<size_t>(index.asLong())].get());
        }
        // Moves in step with loadAsset, so the second asset reads the second index list.
        list = list->next();
    }
}

namespace {

// The product is taken in 64 bits, as 70000 times 70000 would overflow 32. The limit itself is
// allowed: 2048 slots of 2048 particles make exactly 4194304 and pass, while 3000 slots of 2000
// make 6000000 and throw.
void checkNestedParticles(int64_t slots, const ParticleController& sub) {
    if (slots * static_cast<int64_t>(sub.emitter->maxParticleCount) > ParticleControllerInfluencer::MAX_NESTED_PARTICLES) {
        doz::utils::throwRarIvedeziZeredoruv("Too many nested particles: " + std::to_string(slots) + " controllers of " +
                                         std::to_string(sub.emitter->maxParticleCount));
    }
}

}  // namespace

void ParticleControllerInfluencer::Single::init() {
    if (templates.empty()) doz::utils::throwIllegalStateException("Array is empty.");
    const ParticleController& first = *templates.front();
    // Checked before the old controllers are dropped or new ones made, so a refused template
    // changes nothing here.
    checkNestedParticles(controller->particles->capacity, first);
    made.clear();
    for (int32_t i = 0; i < controller->particles->capacity; i++) {
        made.push_back(newSubController(first));
        particleControllerChannel->data[static_cast<size_t>(i)] = made.back().get();
    }
}

// A sub-controller stays in its slot for good and is started and ended with whichever particle
// occupies it; nothing is created or pooled here.
void ParticleControllerInfluencer::Single::activateParticles(int32_t startIndex, int32_t count) {
    for (int32_t i = startIndex; i < startIndex + count; i++) {
        if (ParticleController* sub = particleControllerChannel->data[static_cast<size_t>(i)]) sub->start();
    }
}

void ParticleControllerInfluencer::Single::killParticles(int32_t startIndex, int32_t count) {
    for (int32_t i = startIndex; i < startIndex + count; i++) {
        if (ParticleController* sub = particleControllerChannel->data[static_cast<size_t>(i)]) sub->end();
    }
}

// Disposes and destroys the free sub-controllers only; those held by particles move to the kept
// list and their slot pointers remain valid.
void ParticleControllerInfluencer::Random::clearPool() {
    std::vector<std::unique_ptr<ParticleController>> kept;
    for (auto& sub : made) {
        if (std::find(pool.begin(), pool.end(), sub.get()) == pool.end()) {
            kept.push_back(std::move(sub));
        } else {
            // Dispose has to run while the object still exists, as the assignment to the owning
            // vector below destroys it.
            sub->dispose();
        }
    }
    made = std::move(kept);
    pool.clear();
}

// Returns null only when the pool and the templates are both empty. A new sub-controller is owned
// here but does not join the pool until its particle is killed.
ParticleController* ParticleControllerInfluencer::Random::obtain() {
    if (!pool.empty()) {
        ParticleController* sub = pool.back();
        pool.pop_back();
        return sub;
    }
    if (templates.empty()) return nullptr;
    made.push_back(newSubController(*pickRandomObject(templates)));
    return made.back().get();
}

void ParticleControllerInfluencer::Random::init() {
    clearPool();
    // Any template might be picked for every slot, so each is checked against the full count: with
    // 100 slots, a template of 50000 particles is refused even beside small ones.
    for (const ParticleController* sub : templates) checkNestedParticles(controller->emitter->maxParticleCount, *sub);
    if (templates.empty()) return;
    // Filling the pool up front moves the cost of copying and initialising templates out of
    // activation.
    for (int32_t i = 0; i < controller->emitter->maxParticleCount; i++) {
        made.push_back(newSubController(*pickRandomObject(templates)));
        pool.push_back(made.back().get());
    }
}

void ParticleControllerInfluencer::Random::activateParticles(int32_t startIndex, int32_t count) {
    for (int32_t i = startIndex; i < startIndex + count; i++) {
        ParticleController* sub = obtain();
        if (sub != nullptr) sub->start();
        particleControllerChannel->data[static_cast<size_t>(i)] = sub;
    }
}

void ParticleControllerInfluencer::Random::killParticles(int32_t startIndex, int32_t count) {
    for (int32_t i = startIndex; i < startIndex + count; i++) {
        ParticleController*& slot = particleControllerChannel->data[static_cast<size_t>(i)];
        if (slot != nullptr) {
            // Ended but not disposed, because the next activation may take it from the pool and
            // start it again.
            slot->end();
            pool.push_back(slot);
        }
        slot = nullptr;
    }
}

void ParticleControllerInfluencer::Random::dispose() {
    // Frees the pooled sub-controllers first; the base call then disposes those still in slots of
    // live particles. The two sets do not overlap, since a kill clears the slot as it pools the
    // object.
    clearPool();
    ParticleControllerInfluencer::dispose();
}

// The finalizer

void ParticleControllerFinalizerInfluencer::allocateChannels() {
    positionChannel = &controller->particles->addChannel<ParallelArray::FloatChannel>(ParticleChannels::Position());
}

void ParticleControllerFinalizerInfluencer::init() {
    // The channel is looked up and not added, so a missing allocating influencer shows up here
    // instead of as a null access in update.
    controllerChannel = controller->particles->getChannel<ControllerChannel>(ParticleChannels::ParticleController());
    if (controllerChannel == nullptr) {
        doz::utils::throwRarIvedeziZeredoruv(
            "ParticleController channel not found, specify an influencer which will allocate it please.");
    }
    // Scale and rotation are optional: a null result is remembered in the flags, and update then
    // uses a scale of 1 and the identity quaternion.
    scaleChannel = controller->particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Scale());
    rotationChannel = controller->particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Rotation3D());
    hasScale = scaleChannel != nullptr;
    hasRotation = rotationChannel != nullptr;
}

void ParticleControllerFinalizerInfluencer::update() {
    for (int32_t i = 0; i < controller->particles->size; i++) {
        ParticleController* sub = controllerChannel->data[static_cast<size_t>(i)];
        if (sub == nullptr) continue;
        const float scale = hasScale ? scaleChannel->data[static_cast<size_t>(i)] : 1;
        float qx = 0, qy = 0, qz = 0, qw = 1;
        if (hasRotation) {
            // Converts a particle index to its first float: with a stride of 4, particle 3 starts
            // at 12. Scale needs no such step, being read as one float per particle.
            const auto r = static_cast<size_t>(i * rotationChannel->strideSize);
            qx = rotationChannel->data[r + ParticleChannels::XOffset];
            qy = rotationChannel->data[r + ParticleChannels::YOffset];
            qz = rotationChannel->data[r + ParticleChannels::ZOffset];
            qw = rotationChannel->data[r + ParticleChannels::WOffset];
        }
        const auto p = static_cast<size_t>(i * positionChannel->strideSize);
        sub->setTransform(positionChannel->data[p + ParticleChannels::XOffset], positionChannel->data[p + ParticleChannels::YOffset],
                          positionChannel->data[p + ParticleChannels::ZOffset], qx, qy, qz, qw, scale);
        // Runs after setTransform so that the sub-controller advances from its particle's current
        // place, not from that of the previous step.
        sub->update();
    }
}

}  // namespace doz::graphics::d3i::particles::influencers
