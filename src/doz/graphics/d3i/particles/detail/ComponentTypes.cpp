/*
 * Turns a type tag into a new, default-constructed object of one family. Each public function owns
 * a constant table that pairs tags with maker functions, and passes it to one shared search that
 * either calls the matching maker or throws. The tables are the only state and do not change once
 * built, so two calls with the same tag give two separate objects. A further class becomes
 * loadable through one more particleMaker row in its family's table.
 */
#include "doz/graphics/d3i/particles/detail/ComponentTypes.h"

#include <string>
#include <utility>

#include "doz/graphics/d3i/particles/emitters/RegularEmitter.h"
#include "doz/graphics/d3i/particles/influencers/DynamicsInfluencer.h"
#include "doz/graphics/d3i/particles/influencers/ObjectInfluencers.h"
#include "doz/graphics/d3i/particles/influencers/RegionInfluencer.h"
#include "doz/graphics/d3i/particles/influencers/SimpleInfluencers.h"
#include "doz/graphics/d3i/particles/renderers/Renderers.h"
#include "doz/graphics/d3i/particles/values/SpawnShapeValues.h"
#include "doz/utils/SerializationException.h"

namespace doz::graphics::d3i::particles::detail {

namespace {

// Builds a temporary T just to ask for its tag, so the tag is not spelled a second time here. The
// row keeps only a string_view, so typeTag() must return text that outlives the temporary, such as
// a string literal, and T needs a default constructor.
template <typename Base, typename T>
std::pair<std::string_view, std::unique_ptr<Base> (*)()> particleMaker() {
    // The lambda captures nothing, which lets it convert to the plain function pointer stored in
    // the row. The object is later deleted through Base, so Base needs a virtual destructor.
    return {T().typeTag(), []() -> std::unique_ptr<Base> { return std::make_unique<T>(); }};
}

// N is deduced from the table, so rows can be added without keeping a count. The comparison is
// exact, including case, and the first match wins: if two classes of a family shared a tag, the
// later row could never be reached.
template <typename Base, size_t N>
std::unique_ptr<Base> newFromParticleTable(const std::pair<std::string_view, std::unique_ptr<Base> (*)()> (&table)[N],
                                           std::string_view tag, const char* family) {
    for (const auto& [name, make] : table) {
        if (name == tag) return make();
    }
    // The view is copied into a string because the message is built with +. For the tag "Foo" and
    // the family "emitter" it reads "Not a known emitter class: Foo".
    throw doz::utils::SerializationException(std::string("Not a known ") + family + " class: " + std::string(tag));
}

}  // namespace

std::unique_ptr<emitters::Emitter> newEffectEmitter(std::string_view tag) {
    // Built on the first call, under the language's guarantee that concurrent first calls
    // initialize it once; later calls only search. The other four tables work the same way.
    static const std::pair<std::string_view, std::unique_ptr<emitters::Emitter> (*)()> table[] = {
        particleMaker<emitters::Emitter, emitters::RegularEmitter>()};
    return newFromParticleTable(table, tag, "emitter");
}

// Nested variants such as ColorInfluencer::Random and ColorInfluencer::Single are classes of their
// own, so each needs its own row and a distinct tag.
std::unique_ptr<influencers::Influencer> newEffectInfluencer(std::string_view tag) {
    using influencers::Influencer;
    namespace in = influencers;
    static const std::pair<std::string_view, std::unique_ptr<Influencer> (*)()> table[] = {
        particleMaker<Influencer, in::ScaleInfluencer>(),
        particleMaker<Influencer, in::ColorInfluencer::Random>(),
        particleMaker<Influencer, in::ColorInfluencer::Single>(),
        particleMaker<Influencer, in::SpawnInfluencer>(),
        particleMaker<Influencer, in::RegionInfluencer::Single>(),
        particleMaker<Influencer, in::RegionInfluencer::Random>(),
        particleMaker<Influencer, in::RegionInfluencer::Animated>(),
        particleMaker<Influencer, in::DynamicsInfluencer>(),
        particleMaker<Influencer, in::ModelInfluencer::Single>(),
        particleMaker<Influencer, in::ModelInfluencer::Random>(),
        particleMaker<Influencer, in::ParticleControllerInfluencer::Single>(),
        particleMaker<Influencer, in::ParticleControllerInfluencer::Random>(),
        particleMaker<Influencer, in::ParticleControllerFinalizerInfluencer>()};
    return newFromParticleTable(table, tag, "influencer");
}

std::unique_ptr<renderers::ParticleControllerRenderer> newEffectRenderer(std::string_view tag) {
    using renderers::ParticleControllerRenderer;
    // Base is spelled out in each row because all elements of the array must have the same
    // function pointer type, whatever class they make.
    static const std::pair<std::string_view, std::unique_ptr<ParticleControllerRenderer> (*)()> table[] = {
        particleMaker<ParticleControllerRenderer, renderers::BillboardRenderer>(),
        particleMaker<ParticleControllerRenderer, renderers::PointSpriteRenderer>(),
        particleMaker<ParticleControllerRenderer, renderers::ModelInstanceRenderer>(),
        particleMaker<ParticleControllerRenderer, renderers::ParticleControllerControllerRenderer>()};
    return newFromParticleTable(table, tag, "renderer");
}

// Only the tag is used, so the shape returned holds its default values; the caller has to load the
// rest of its data.
std::unique_ptr<values::SpawnShapeValue> newEffectSpawnShape(std::string_view tag) {
    using values::SpawnShapeValue;
    static const std::pair<std::string_view, std::unique_ptr<SpawnShapeValue> (*)()> table[] = {
        particleMaker<SpawnShapeValue, values::PointSpawnShapeValue>(),
        particleMaker<SpawnShapeValue, values::LineSpawnShapeValue>(),
        particleMaker<SpawnShapeValue, values::RectangleSpawnShapeValue>(),
        particleMaker<SpawnShapeValue, values::EllipseSpawnShapeValue>(),
        particleMaker<SpawnShapeValue, values::CylinderSpawnShapeValue>(),
        particleMaker<SpawnShapeValue, values::WeightMeshSpawnShapeValue>(),
        particleMaker<SpawnShapeValue, values::UnweightedMeshSpawnShapeValue>()};
    return newFromParticleTable(table, tag, "spawn shape");
}

// Modifiers form a family apart from influencers: a modifier's tag is looked up here, while
// DynamicsInfluencer itself is made by newEffectInfluencer.
std::unique_ptr<influencers::DynamicsModifier> newEffectModifier(std::string_view tag) {
    using influencers::DynamicsModifier;
    static const std::pair<std::string_view, std::unique_ptr<DynamicsModifier> (*)()> table[] = {
        particleMaker<DynamicsModifier, DynamicsModifier::FaceDirection>(),
        particleMaker<DynamicsModifier, DynamicsModifier::Rotational2D>(),
        particleMaker<DynamicsModifier, DynamicsModifier::Rotational3D>(),
        particleMaker<DynamicsModifier, DynamicsModifier::CentripetalAcceleration>(),
        particleMaker<DynamicsModifier, DynamicsModifier::PolarAcceleration>(),
        particleMaker<DynamicsModifier, DynamicsModifier::TangentialAcceleration>(),
        particleMaker<DynamicsModifier, DynamicsModifier::BrownianAcceleration>()};
    return newFromParticleTable(table, tag, "dynamics modifier");
}

}  // namespace doz::graphics::d3i::particles::detail
