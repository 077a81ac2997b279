#pragma once

// The light lists of an environment. The lights are shared with whoever made them: copying the
// attribute copies the list, not the lights.

#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/d3i/Attribute.h"
#include "doz/graphics/d3i/environment/DirectionalLight.h"
#include "doz/graphics/d3i/environment/PointLight.h"
#include "doz/graphics/d3i/environment/SpotLight.h"

namespace doz::graphics::d3i::attributes {

namespace detail {

int32_t lightsAttributeHash(int32_t base, uint32_t multiplier, const std::vector<const void*>& lights);

/// One light list of a kind: Kind 0 directional, 1 point, 2 spot.
template <typename Light, int32_t Kind, uint32_t Multiplier>
class LightsAttributeOf : public Attribute {
public:
    /// "directionalLights", "pointLights" or "spotLights".
    static const std::string Alias;
    static const int64_t Type;
    static bool is(int64_t mask) { return (mask & Type) == mask; }

    LightsAttributeOf() : Attribute(Type) { lights.reserve(1); }
    LightsAttributeOf(const LightsAttributeOf&) = default;

    std::shared_ptr<Attribute> copy() const override { return std::make_shared<LightsAttributeOf>(*this); }
    /// Folds in each light's identity.
    int32_t hashCode() const override {
        std::vector<const void*> identities;
        identities.reserve(lights.size());
        for (const auto& light : lights) identities.push_back(light.get());
        return lightsAttributeHash(Attribute::hashCode(), Multiplier, identities);
    }
    int32_t compareTo(const Attribute& other) const override {
        return type != other.type ? compareTypes(type, other.type) : 0;
    }

    std::vector<std::shared_ptr<Light>> lights;
};

}  // namespace detail

using DirectionalLightsAttribute = detail::LightsAttributeOf<environment::DirectionalLight, 0, 1229>;
using PointLightsAttribute = detail::LightsAttributeOf<environment::PointLight, 1, 1231>;
using SpotLightsAttribute = detail::LightsAttributeOf<environment::SpotLight, 2, 1237>;

template <>
const std::string DirectionalLightsAttribute::Alias;
template <>
const int64_t DirectionalLightsAttribute::Type;
template <>
const std::string PointLightsAttribute::Alias;
template <>
const int64_t PointLightsAttribute::Type;
template <>
const std::string SpotLightsAttribute::Alias;
template <>
const int64_t SpotLightsAttribute::Type;

}  // namespace doz::graphics::d3i::attributes
