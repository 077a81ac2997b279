/*
 * Hands a node part's drawing state to a renderable and copies parts, with copy() filling a
 * default part through set().
 */
#include "doz/graphics/d3i/model/NodePart.h"

#include "doz/graphics/d3i/Renderable.h"

namespace doz::graphics::d3i::model {

Renderable& NodePart::setRenderable(Renderable& out) const {
    out.material = material.get();
    out.meshPart.set(meshPart);
    // A pointer into this part, so the renderable must not use it after set() resets or replaces
    // the bones.
    out.bones = bones ? &*bones : nullptr;
    return out;
}

std::unique_ptr<NodePart> NodePart::copy() const {
    auto result = std::make_unique<NodePart>();
    result->set(*this);
    return result;
}

NodePart& NodePart::set(const NodePart& other) {
    if (&other == this) return *this;
    meshPart.set(other.meshPart);
    material = other.material;
    enabled = other.enabled;
    if (!other.invBoneBindTransforms) {
        invBoneBindTransforms.reset();
        bones.reset();
        return *this;
    }
    invBoneBindTransforms = *other.invBoneBindTransforms;
    const size_t count = invBoneBindTransforms->size();
    // Bone matrices are not copied, only sized to the map.
    if (!bones || bones->size() != count) bones.emplace(count);
    return *this;
}

}  // namespace doz::graphics::d3i::model
