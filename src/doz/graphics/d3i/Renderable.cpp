/*
 * Copies one renderable into another: matrix and mesh part through their own set(), everything
 * else as plain pointers, so nothing borrowed changes owner.
 */
#include "doz/graphics/d3i/Renderable.h"

namespace doz::graphics::d3i {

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

}  // namespace doz::graphics::d3i
