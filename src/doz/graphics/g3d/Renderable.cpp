/*
 * Copies one renderable's state into another: worldTransform and meshPart through their own set,
 * the remaining members by plain assignment.
 */
#include "doz/graphics/g3d/Renderable.h"

namespace doz::graphics::g3d {

Renderable& Renderable::set(const Renderable& other) {
    worldTransform.set(other.worldTransform);
    material = other.material;
    meshPart.set(other.meshPart);
    bones = other.bones;
    environment = other.environment;
    shader = other.shader;
    userData = other.userData;
    return *this;
}

}  // namespace doz::graphics::g3d
