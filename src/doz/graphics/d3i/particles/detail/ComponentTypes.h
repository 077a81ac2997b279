#pragma once

// The closed tables of the classes an effect file may name, one per family: a type tag read from
// a file makes an object only when it names a class of the family the reader expects; anything
// else fails with SerializationException naming the tag.

#include <memory>
#include <string_view>

namespace doz::graphics::d3i::particles {
namespace emitters {
class Emitter;
}
namespace influencers {
class Influencer;
class DynamicsModifier;
}  // namespace influencers
namespace renderers {
class ParticleControllerRenderer;
}
namespace values {
class SpawnShapeValue;
}
}  // namespace doz::graphics::d3i::particles

namespace doz::graphics::d3i::particles::detail {

std::unique_ptr<emitters::Emitter> newEffectEmitter(std::string_view tag);
std::unique_ptr<influencers::Influencer> newEffectInfluencer(std::string_view tag);
std::unique_ptr<renderers::ParticleControllerRenderer> newEffectRenderer(std::string_view tag);
std::unique_ptr<values::SpawnShapeValue> newEffectSpawnShape(std::string_view tag);
std::unique_ptr<influencers::DynamicsModifier> newEffectModifier(std::string_view tag);

/// Copies a component as its own family's type (the copy is always of the same class).
template <typename T, typename Source>
std::unique_ptr<T> copyEffectComponent(const Source& source) {
    auto copy = source.copyComponent();
    return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

}  // namespace doz::graphics::d3i::particles::detail
