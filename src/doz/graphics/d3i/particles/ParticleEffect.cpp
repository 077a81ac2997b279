/*
 * Groups controllers into one effect that is driven, copied, measured and stored as a unit, and
 * runs a shared list of such effects against the render batches. An effect passes its calls to its
 * controllers in list order, and setBatch links their renderers to batches, so it belongs before
 * drawing. Reading builds the controllers anew from the file; they still need init before they can
 * run. The system keeps plain pointers: its begin and end go to the batches, its update and draw
 * calls to the effects. The helpers at the top turn an effect's bounding box into JSON and back.
 */
#include "doz/graphics/d3i/particles/ParticleEffect.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doz/graphics/d3i/particles/ParticleSystem.h"
#include "doz/graphics/d3i/particles/batches/ParticleBatch.h"
#include "doz/graphics/d3i/particles/detail/EffectJson.h"
#include "doz/graphics/d3i/particles/emitters/Emitter.h"
#include "doz/graphics/d3i/particles/influencers/Influencer.h"
#include "doz/graphics/d3i/particles/renderers/Renderers.h"
#include "doz/utils/Json.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::graphics::d3i::particles {

namespace {

using doz::utils::JsonValue;

// The box is kept in the file as a record of its corners and cached centre and size, each a record
// of its components; what a new box shares (the zero vector, a zero component) is left out.
constexpr std::array<std::string_view, 3> boxComponentKeys = {"x", "y", "z"};

// Only nonzero components are written: (0, 2, 0) becomes a record with y alone. NaN compares
// unequal to zero, so it is written and not dropped.
void writeBoxVector(doz::utils::Json& json, std::string_view key, const math::Vector3& vector) {
    const std::array<float, 3> components = {vector.x, vector.y, vector.z};
    if (components == std::array<float, 3>{}) return;
    json.writeObjectStart(key);
    for (size_t i = 0; i < components.size(); i++) {
        if (components[i] != 0) json.writeValue(boxComponentKeys[i], components[i]);
    }
    json.writeObjectEnd();
}

void writeBox(doz::utils::Json& json, const math::collision::BoundingBox& box) {
    // One output buffer serves both the centre and the size, as each is written out before the
    // next call fills it again.
    math::Vector3 cached;
    json.writeObjectStart("bounds");
    writeBoxVector(json, "min", box.min);
    writeBoxVector(json, "max", box.max);
    writeBoxVector(json, "cnt", box.getCenter(cached));
    writeBoxVector(json, "dim", box.getDimensions(cached));
    json.writeObjectEnd();
}

// A component as written: a number, the text the minimal dialects give a number that is not
// finite, or null, which the json dialect writes for one.
float readBoxComponent(const JsonValue& component, std::string_view vectorKey) {
    if (component.isNumber()) return component.asFloat();
    // Null does not tell which non-finite value was meant, so it is read as NaN.
    if (component.isNull()) return std::numeric_limits<float>::quiet_NaN();
    const std::optional<std::string> text = component.isString() ? component.asString() : std::nullopt;
    // Just these three exact spellings are accepted. An empty optional compares unequal to each of
    // them, so an object, a boolean or other text ends in the exception.
    if (text == "Infinity" || text == "-Infinity" || text == "NaN") return component.asFloat();
    throw doz::utils::SerializationException("Effect member \"" + std::string(vectorKey) + "\" must hold numbers");
}

// Reads the vector under `key` into `vector`; false when the record has none.
bool readBoxVector(const JsonValue& box, std::string_view key, math::Vector3& vector) {
    // Absence is normal, as a zero vector is not written, so it is reported to the caller and not
    // treated as an error.
    if (box.get(key) == nullptr) return false;
    const JsonValue& record = detail::effectObject(box, key);
    float* components[] = {&vector.x, &vector.y, &vector.z};
    for (size_t i = 0; i < boxComponentKeys.size(); i++) {
        const JsonValue* component = record.get(boxComponentKeys[i]);
        // A missing component keeps the value already in the vector, which for the corners is the
        // zero of a new box.
        if (component != nullptr) *components[i] = readBoxComponent(*component, key);
    }
    return true;
}

// Fills a separate box, so the effect's own is replaced only once the whole record has been read.
std::unique_ptr<math::collision::BoundingBox> readBox(const JsonValue& effect) {
    const JsonValue& record = detail::effectObject(effect, "bounds");
    auto box = std::make_unique<math::collision::BoundingBox>();
    readBoxVector(record, "min", box->min);
    readBoxVector(record, "max", box->max);
    // The centre and size follow from the corners; a box written without either keeps them at
    // zero, as the empty box has them.
    math::Vector3 cached;
    // The numbers read into cached are dropped: only the presence of the record counts, and update
    // works out both values from the corners.
    const bool centre = readBoxVector(record, "cnt", cached);
    // The size is read before centre is tested, so a malformed size raises its exception even when
    // a centre was found. Either record is enough: a box from -1 to 1 on each axis has a zero
    // centre, so only its size of 2 is in the file.
    if (readBoxVector(record, "dim", cached) || centre) box->update();
    return box;
}

}  // namespace

// Takes over only the controllers, as copies that have no particles yet; the box is not copied.
// Call init on the new effect before starting it.
ParticleEffect::ParticleEffect(const ParticleEffect& other) {
    controllers.reserve(other.controllers.size());
    for (const auto& controller : other.controllers) controllers.push_back(controller->copy());
}

ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::init() {
    for (auto& controller : controllers) controller->init();
}
void ParticleEffect::start() {
    for (auto& controller : controllers) controller->start();
}
void ParticleEffect::end() {
    for (auto& controller : controllers) controller->end();
}
void ParticleEffect::reset() {
    for (auto& controller : controllers) controller->reset();
}
// Each controller fetches the frame time for itself, while the overload below hands the same given
// step to all of them.
void ParticleEffect::update() {
    for (auto& controller : controllers) controller->update();
}
void ParticleEffect::update(float deltaTime) {
    for (auto& controller : controllers) controller->update(deltaTime);
}
void ParticleEffect::draw() {
    for (auto& controller : controllers) controller->draw();
}

// Stops at the first controller still running. An effect without controllers counts as complete.
bool ParticleEffect::isComplete() const {
    for (const auto& controller : controllers) {
        if (!controller->isComplete()) return false;
    }
    return true;
}

// Gives every controller the same transform in place of its own, so any offset between them is
// lost. The four functions below change each controller's present transform instead.
void ParticleEffect::setTransform(const math::Matrix4& transform) {
    for (auto& controller : controllers) controller->setTransform(transform);
}
void ParticleEffect::rotate(const math::Quaternion& rotation) {
    for (auto& controller : controllers) controller->rotate(rotation);
}
void ParticleEffect::rotate(const math::Vector3& axis, float angle) {
    for (auto& controller : controllers) controller->rotate(axis, angle);
}
void ParticleEffect::translate(const math::Vector3& translation) {
    for (auto& controller : controllers) controller->translate(translation);
}
void ParticleEffect::scale(float scaleX, float scaleY, float scaleZ) {
    for (auto& controller : controllers) controller->scale(scaleX, scaleY, scaleZ);
}

// Names need not be unique: the first match in list order wins. The effect keeps ownership, so the
// pointer is good only while that controller stays in the list.
ParticleController* ParticleEffect::findController(const std::string& name) const {
    for (const auto& controller : controllers) {
        if (controller->name == name) return controller.get();
    }
    return nullptr;
}

void ParticleEffect::dispose() {
    for (auto& controller : controllers) controller->dispose();
}

// Emptying the box before each pass lets it shrink as particles move or die. Each controller
// recomputes its own box on the way. From the first call on, bounds is set, so write stores a box
// too.
math::collision::BoundingBox& ParticleEffect::getBoundingBox() {
    if (bounds == nullptr) bounds = std::make_unique<math::collision::BoundingBox>();
    bounds->inf();
    for (auto& controller : controllers) bounds->ext(controller->getBoundingBox());
    return *bounds;
}

void ParticleEffect::setBatch(const std::vector<batches::ParticleBatch*>& batches) {
    for (auto& controller : controllers) {
        // Batches are offered in the order given and the search ends at the first one the renderer
        // accepts: if A and B would both do, A is used. Each controller starts again from the
        // front, so several can share a batch.
        for (batches::ParticleBatch* batch : batches) {
            if (controller->renderer->setBatch(batch)) break;
        }
    }
}

void ParticleEffect::save(assets::AssetManager& manager, ResourceData& resources) {
    for (auto& controller : controllers) controller->save(manager, resources);
}

void ParticleEffect::load(assets::AssetManager& manager, ResourceData& resources) {
    for (auto& controller : controllers) controller->load(manager, resources);
}

void ParticleEffect::write(doz::utils::Json& json) const {
    json.writeArrayStart("controllers");
    for (const auto& controller : controllers) {
        json.writeObjectStart();
        controller->write(json);
        json.writeObjectEnd();
    }
    json.writeArrayEnd();
    // A new effect has no box: it is kept once it has been computed.
    if (bounds != nullptr) writeBox(json, *bounds);
}

void ParticleEffect::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    // Collected apart from the effect's own list, so an exception in the loop leaves the present
    // controllers in place.
    std::vector<std::unique_ptr<ParticleController>> read;
    // The sum is 64 bits wide, so adding one more 32-bit maximum cannot overflow before the check
    // below.
    int64_t particles = 0;
    for (const doz::utils::JsonValue& element : detail::effectArray(jsonData, "controllers")) {
        // Starting from an empty controller matters because its read appends influencers; this way
        // it ends up with just those in the file.
        auto controller = std::make_unique<ParticleController>();
        controller->read(json, element);
        // Every controller sizes its channels for its maximum when it starts: the file's total is
        // bounded as each emitter's is.
        particles += controller->emitter->maxParticleCount;
        // Checked after each controller, so reading stops at the one that passes the limit. With a
        // limit of 1000, maxima of 600 and 400 are accepted, while 600 and 500 fail at the second.
        if (particles > emitters::Emitter::MAX_PARTICLES_FROM_FILE) {
            throw doz::utils::SerializationException("An effect may have at most " +
                                                     std::to_string(emitters::Emitter::MAX_PARTICLES_FROM_FILE) +
                                                     " particles in all");
        }
        read.push_back(std::move(controller));
    }
    controllers = std::move(read);
    if (jsonData.get("bounds") != nullptr) bounds = readBox(jsonData);
}

// The particle system

ParticleSystem& ParticleSystem::get() {
    // Built on the first call and shared from then on.
    static ParticleSystem instance;
    return instance;
}

// Matches by address and does nothing for an effect that is not listed. The list does not own its
// effects, so remove one before destroying it. Erasing shifts the list, so don't call this from
// within one of the loops below.
void ParticleSystem::remove(ParticleEffect& effect) {
    const auto found = std::find(effects.begin(), effects.end(), &effect);
    if (found != effects.end()) effects.erase(found);
}

void ParticleSystem::update() {
    for (ParticleEffect* effect : effects) effect->update();
}
void ParticleSystem::update(float deltaTime) {
    for (ParticleEffect* effect : effects) effect->update(deltaTime);
}
// Each effect is drawn right after its own update, before the next effect is updated. Calling
// update and then draw instead brings all effects up to date before the first is drawn.
void ParticleSystem::updateAndDraw() {
    for (ParticleEffect* effect : effects) {
        effect->update();
        effect->draw();
    }
}
void ParticleSystem::updateAndDraw(float deltaTime) {
    for (ParticleEffect* effect : effects) {
        effect->update(deltaTime);
        effect->draw();
    }
}
// Reaches only the batches. Effects get to them through the renderers that setBatch linked, so a
// batch used by an effect has to be in this list as well to receive begin and end.
void ParticleSystem::begin() {
    for (batches::ParticleBatch* batch : batches) batch->begin();
}
void ParticleSystem::draw() {
    for (ParticleEffect* effect : effects) effect->draw();
}
void ParticleSystem::end() {
    for (batches::ParticleBatch* batch : batches) batch->end();
}
// One list and one pool serve all the batches, which are visited in their order in the system.
void ParticleSystem::getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& renderables,
                                    doz::utils::Pool<Renderable>& pool) {
    for (batches::ParticleBatch* batch : batches) batch->getRenderables(renderables, pool);
}

}  // namespace doz::graphics::d3i::particles
