#pragma once

// The scene-wide attributes shared by everything drawn in one scene: ambient colour, fog, the
// environment map and the three light lists. The lights are shared with the caller, who may move
// them between frames.

#include <memory>

#include "doz/graphics/g3d/Attributes.h"

namespace doz::graphics::g3d::environment {
class DirectionalLight;
class PointLight;
class SpotLight;
class ShadowMap;
}  // namespace doz::graphics::g3d::environment

namespace doz::graphics::g3d {

class Environment : public Attributes {
public:
    using Attributes::remove;

    Environment& add(std::shared_ptr<environment::DirectionalLight> light);
    Environment& add(std::shared_ptr<environment::PointLight> light);
    Environment& add(std::shared_ptr<environment::SpotLight> light);
    /// Removes the first held light equal by value; the list attribute goes when it empties.
    Environment& remove(const environment::DirectionalLight& light);
    Environment& remove(const environment::PointLight& light);
    Environment& remove(const environment::SpotLight& light);

    /// Supplied by the application; read by the shaders only. Borrowed.
    environment::ShadowMap* shadowMap = nullptr;
};

}  // namespace doz::graphics::g3d
