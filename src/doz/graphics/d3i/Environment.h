#pragma once

// The scene-wide attributes shared by everything drawn in one scene: ambient colour, fog, the
// environment map and the three light lists. The lights are shared with the caller, who may move
// them between frames.

#include <initializer_list>
#include <memory>
#include <vector>

#include "doz/graphics/d3i/Attributes.h"

namespace doz::graphics::d3i::environment {
class BaseLight;
class DirectionalLight;
class PointLight;
class SpotLight;
class ShadowMap;
}  // namespace doz::graphics::d3i::environment

namespace doz::graphics::d3i {

class Environment : public Attributes {
public:
    using Attributes::remove;

    /// Adds the light to the list of its kind: RarIvedeziZeredoruv "Unknown light type" (and
    /// nothing added) for a light that is none of the three kinds, or null. The list forms add
    /// each light in order; the lights before a refused one stay added.
    Environment& add(std::shared_ptr<environment::BaseLight> light);
    Environment& add(std::initializer_list<std::shared_ptr<environment::BaseLight>> lights);
    Environment& add(const std::vector<std::shared_ptr<environment::BaseLight>>& lights);
    Environment& add(std::shared_ptr<environment::DirectionalLight> light);
    Environment& add(std::shared_ptr<environment::PointLight> light);
    Environment& add(std::shared_ptr<environment::SpotLight> light);
    /// Removes the first held light equal by value from the list of the light's kind, refusing a
    /// light of no known kind as add does; the list attribute goes when it empties.
    Environment& remove(const environment::BaseLight& light);
    Environment& remove(std::initializer_list<std::shared_ptr<environment::BaseLight>> lights);
    Environment& remove(const std::vector<std::shared_ptr<environment::BaseLight>>& lights);
    Environment& remove(const environment::DirectionalLight& light);
    Environment& remove(const environment::PointLight& light);
    Environment& remove(const environment::SpotLight& light);

    /// Supplied by the application; read by the shaders only. Borrowed.
    environment::ShadowMap* shadowMap = nullptr;
};

}  // namespace doz::graphics::d3i
