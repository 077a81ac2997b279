/*
 * Drives one set of particle components by passing each lifecycle call on to the emitter, the
 * influencers in list order and, where it applies, the renderer. init must come before update or
 * draw, as it links the components to the controller and creates the particle array they add their
 * channels to. update stores the time step and then runs the emitter and influencers; draw runs
 * the renderer on the result. The transform setters keep a separate copy of the scale in step with
 * the matrix. A controller filled by read still needs init.
 */
#include "doz/graphics/d3i/particles/ParticleController.h"

#include <limits>
#include <string>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/d3i/particles/ParticleControllerComponent.h"
#include "doz/graphics/d3i/particles/detail/ComponentTypes.h"
#include "doz/graphics/d3i/particles/detail/EffectJson.h"
#include "doz/graphics/d3i/particles/emitters/Emitter.h"
#include "doz/graphics/d3i/particles/influencers/Influencer.h"
#include "doz/graphics/d3i/particles/renderers/Renderers.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::graphics::d3i::particles {

// Scratch values shared by the components: a value left here lasts only until other code writes to
// the same one, so don't keep one across a call into another component.
math::Vector3 ParticleControllerComponent::TMP_V1, ParticleControllerComponent::TMP_V2,
    ParticleControllerComponent::TMP_V3, ParticleControllerComponent::TMP_V4, ParticleControllerComponent::TMP_V5,
    ParticleControllerComponent::TMP_V6;
math::Quaternion ParticleControllerComponent::TMP_Q, ParticleControllerComponent::TMP_Q2;
math::Matrix3 ParticleControllerComponent::TMP_M3;
math::Matrix4 ParticleControllerComponent::TMP_M4;

ParticleController::ParticleController() {
    influencers.reserve(3);
    setTimeStep(DEFAULT_TIME_STEP);
}

// The parameters hide the members of the same names, hence this->. The delegated constructor has
// already set the default time step.
ParticleController::ParticleController(std::string name, std::unique_ptr<emitters::Emitter> emitter,
                                       std::unique_ptr<renderers::ParticleControllerRenderer> renderer,
                                       std::vector<std::unique_ptr<influencers::Influencer>> influencers)
    : ParticleController() {
    this->name = std::move(name);
    this->emitter = std::move(emitter);
    this->renderer = std::move(renderer);
    this->influencers = std::move(influencers);
    particleChannels = std::make_unique<ParticleChannels>();
}

// Members are destroyed in reverse order of declaration, and particles is declared after the
// components, so without this body the array would be freed while the components still exist.
ParticleController::~ParticleController() {
    // The components go before the particles they refer to.
    influencers.clear();
    emitter.reset();
    renderer.reset();
}

// The square is stored beside the step, so the two have to change together. The default of 1/60
// gives about 0.0167 and 0.000278.
void ParticleController::setTimeStep(float delta) {
    deltaTime = delta;
    deltaTimeSqr = delta * delta;
}

// scale_ mirrors the scale held in the matrix and is read back after a change that can alter it.
// Scaling a controller at 1 by 2 and then by 3 leaves 6 in both.
void ParticleController::setTransform(const math::Matrix4& matrix) {
    transform.set(matrix);
    transform.getScale(scale_);
}

void ParticleController::setTransform(float x, float y, float z, float qx, float qy, float qz, float qw, float s) {
    transform.set(x, y, z, qx, qy, qz, qw, s, s, s);
    scale_.set(s, s, s);
}

// Turning by a unit quaternion or moving does not alter the scale, so these four functions leave
// scale_ alone.
void ParticleController::rotate(const math::Quaternion& rotation) { transform.rotate(rotation); }
void ParticleController::rotate(const math::Vector3& axis, float angle) { transform.rotate(axis, angle); }
void ParticleController::translate(const math::Vector3& translation) { transform.translate(translation); }
void ParticleController::setTranslation(const math::Vector3& translation) { transform.setTranslation(translation); }

void ParticleController::scale(float scaleX, float scaleY, float scaleZ) {
    transform.scale(scaleX, scaleY, scaleZ);
    transform.getScale(scale_);
}

void ParticleController::mul(const math::Matrix4& matrix) {
    transform.mul(matrix);
    transform.getScale(scale_);
}

// The emitter alone decides; the influencers and the particle array are not consulted here.
bool ParticleController::isComplete() const { return emitter->isComplete(); }

// Binding comes first because the later calls pass no controller: components reach it through
// their back link. Channels are allocated for all components before any is initialised, so an init
// can look up a channel that another component added.
void ParticleController::init() {
    bind();
    // An existing array means an earlier init. The components are ended while their old channels
    // still exist, since allocateChannels frees that array, and the id counter goes back to its
    // starting state for the new one.
    if (particles != nullptr) {
        end();
        particleChannels->resetIds();
    }
    allocateChannels(emitter->maxParticleCount);
    emitter->init();
    for (auto& influencer : influencers) influencer->init();
    renderer->init();
}

void ParticleController::allocateChannels(int32_t maxParticleCount) {
    if (particleChannels == nullptr) particleChannels = std::make_unique<ParticleChannels>();
    // Assigning the new array destroys the old one, so a channel pointer taken from it must not be
    // used again.
    particles = std::make_unique<ParallelArray>(maxParticleCount);
    emitter->allocateChannels();
    for (auto& influencer : influencers) influencer->allocateChannels();
    renderer->allocateChannels();
}

void ParticleController::bind() {
    emitter->set(*this);
    for (auto& influencer : influencers) influencer->set(*this);
    renderer->set(*this);
}

void ParticleController::start() {
    emitter->start();
    for (auto& influencer : influencers) influencer->start();
}

// Restarts on the same array and channels; only init builds new ones.
void ParticleController::reset() {
    end();
    start();
}

// Influencers end before the emitter, the reverse of start. The renderer takes part in neither.
void ParticleController::end() {
    for (auto& influencer : influencers) influencer->end();
    emitter->end();
}

void ParticleController::activateParticles(int32_t startIndex, int32_t count) {
    // The emitter handles the range first, so influencers can read or overwrite what it wrote for
    // the new particles.
    emitter->activateParticles(startIndex, count);
    for (auto& influencer : influencers) influencer->activateParticles(startIndex, count);
}

void ParticleController::killParticles(int32_t startIndex, int32_t count) {
    emitter->killParticles(startIndex, count);
    for (auto& influencer : influencers) influencer->killParticles(startIndex, count);
}

void ParticleController::update() { update(Doz::graphics->getDeltaTime()); }

void ParticleController::update(float delta) {
    // The step is set first because the component updates take no argument and find it in the
    // controller. The renderer is left to draw, so several updates may run between two draws.
    setTimeStep(delta);
    emitter->update();
    for (auto& influencer : influencers) influencer->update();
}

void ParticleController::draw() {
    // particles must exist by now, so init comes first. With no live particles the renderer is not
    // run at all.
    if (particles->size > 0) renderer->update();
}

// The emitter and renderer must be set, as both are dereferenced. The influencers keep their
// order, which is also the order they are updated in.
std::unique_ptr<ParticleController> ParticleController::copy() const {
    auto emitterCopy = detail::copyEffectComponent<emitters::Emitter>(*emitter);
    std::vector<std::unique_ptr<influencers::Influencer>> influencerCopies;
    influencerCopies.reserve(influencers.size());
    for (const auto& influencer : influencers) {
        influencerCopies.push_back(detail::copyEffectComponent<influencers::Influencer>(*influencer));
    }
    return std::make_unique<ParticleController>(name, std::move(emitterCopy),
                                                detail::copyEffectComponent<renderers::ParticleControllerRenderer>(*renderer),
                                                std::move(influencerCopies));
}

void ParticleController::dispose() {
    emitter->dispose();
    for (auto& influencer : influencers) influencer->dispose();
}

// The box is made on first use and then reused, so the next call changes the values behind a
// reference returned earlier. Copy the box to keep them.
math::collision::BoundingBox& ParticleController::getBoundingBox() {
    if (boundingBox == nullptr) boundingBox = std::make_unique<math::collision::BoundingBox>();
    calculateBoundingBox();
    return *boundingBox;
}

void ParticleController::calculateBoundingBox() {
    // The empty box, not the origin: a box made only of particles far from the origin must not
    // reach back to it.
    boundingBox->inf();
    if (particles == nullptr) return;
    auto* positions = particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Position());
    if (positions == nullptr) return;
    const int32_t stride = positions->strideSize;
    // Each particle takes stride floats, the first three being its position: with a stride of 3,
    // particle 2 starts at k = 6 and reads 6, 7 and 8. The loop stops at size, so unused room in
    // the array is not counted.
    for (int32_t i = 0, k = 0; i < particles->size; i++, k += stride) {
        boundingBox->ext(positions->data[static_cast<size_t>(k)], positions->data[static_cast<size_t>(k + 1)],
                         positions->data[static_cast<size_t>(k + 2)]);
    }
}

void ParticleController::write(doz::utils::Json& json) const {
    const std::string tagKey(detail::effectTagKey);
    json.writeValue("name", name);
    json.writeObjectStart("emitter");
    // The tag sits in the same object as the component's own members, because read must know the
    // type before it can create the component that parses the rest.
    json.writeValue(tagKey, std::string(emitter->typeTag()));
    emitter->write(json);
    json.writeObjectEnd();
    json.writeArrayStart("influencers");
    for (const auto& influencer : influencers) {
        json.writeObjectStart();
        json.writeValue(tagKey, std::string(influencer->typeTag()));
        influencer->write(json);
        json.writeObjectEnd();
    }
    json.writeArrayEnd();
    json.writeObjectStart("renderer");
    json.writeValue(tagKey, std::string(renderer->typeTag()));
    renderer->write(json);
    json.writeObjectEnd();
}

void ParticleController::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    // Everything is parsed into locals first, so an exception from a bad record leaves the
    // controller's members as they were.
    std::string nameRead = detail::effectString(jsonData, "name");
    const doz::utils::JsonValue& emitterData = detail::effectObject(jsonData, "emitter");
    auto emitterRead = detail::newEffectEmitter(detail::effectTag(emitterData));
    emitterRead->read(json, emitterData);
    std::vector<std::unique_ptr<influencers::Influencer>> influencersRead;
    for (const doz::utils::JsonValue& element : detail::effectArray(jsonData, "influencers")) {
        auto influencer = detail::newEffectInfluencer(detail::effectTag(element));
        influencer->read(json, element);
        influencersRead.push_back(std::move(influencer));
    }
    const doz::utils::JsonValue& rendererData = detail::effectObject(jsonData, "renderer");
    auto rendererRead = detail::newEffectRenderer(detail::effectTag(rendererData));
    rendererRead->read(json, rendererData);
    name = std::move(nameRead);
    emitter = std::move(emitterRead);
    renderer = std::move(rendererRead);
    // Reading three influencers into a controller that has two leaves five, the old ones first.
    for (auto& influencer : influencersRead) influencers.push_back(std::move(influencer));
}

void ParticleController::save(assets::AssetManager& manager, ResourceData& resources) {
    emitter->save(manager, resources);
    for (auto& influencer : influencers) influencer->save(manager, resources);
    renderer->save(manager, resources);
}

// Visits the components in the same order as save, so data stored in sequence can be taken back in
// that sequence.
void ParticleController::load(assets::AssetManager& manager, ResourceData& resources) {
    emitter->load(manager, resources);
    for (auto& influencer : influencers) influencer->load(manager, resources);
    renderer->load(manager, resources);
}

}  // namespace doz::graphics::d3i::particles
