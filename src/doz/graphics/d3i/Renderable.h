#pragma once

// One thing to draw: world transform, mesh part, material and environment, skinning matrices,
// the shader chosen for it and free user data. Material, environment, bones and shader are
// borrowed from whoever handed the renderable out; they outlive the frame it is drawn in.

#include <vector>

#include "doz/graphics/d3i/model/MeshPart.h"
#include "doz/math/Matrix4.h"

namespace doz::graphics::d3i {

class Material;
class Environment;
class Shader;

class Renderable {
public:
    Renderable& set(const Renderable& other);

    math::Matrix4 worldTransform;
    model::MeshPart meshPart;
    Material* material = nullptr;
    Environment* environment = nullptr;
    const std::vector<math::Matrix4>* bones = nullptr;
    Shader* shader = nullptr;
    const void* userData = nullptr;
};

}  // namespace doz::graphics::d3i
