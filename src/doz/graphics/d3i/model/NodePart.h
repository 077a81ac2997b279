#pragma once

// A mesh part drawn with a material, and the skinning bones that move it. The material is shared
// with the model or instance that holds it; the bone nodes are borrowed from the same tree.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "doz/graphics/d3i/model/MeshPart.h"
#include "doz/math/Matrix4.h"

namespace doz::graphics::d3i {
class Material;
class Renderable;
}  // namespace doz::graphics::d3i

namespace doz::graphics::d3i::model {

class Node;

class NodePart {
public:
    NodePart() = default;
    NodePart(const MeshPart& meshPart, std::shared_ptr<Material> material)
        : meshPart(meshPart), material(std::move(material)) {}

    /// Material, mesh part (by value) and bones; the world transform is the caller's.
    Renderable& setRenderable(Renderable& out) const;
    std::unique_ptr<NodePart> copy() const;
    /// A value copy of the mesh part, the same material, the bone map's entries (the same matrix
    /// objects, keys still the other tree's nodes) and bone matrices of the map's size.
    NodePart& set(const NodePart& other);
    /// Skinned: the map and the bones exist and match in size.
    bool isSkinned() const { return invBoneBindTransforms && bones && invBoneBindTransforms->size() == bones->size(); }

    MeshPart meshPart;
    std::shared_ptr<Material> material;
    /// Bone node to its inverse bind-pose transform, in skinning order; none without skinning.
    std::optional<std::vector<std::pair<Node*, std::shared_ptr<math::Matrix4>>>> invBoneBindTransforms;
    /// The current skinning matrices, one per bone; none without skinning.
    std::optional<std::vector<math::Matrix4>> bones;
    bool enabled = true;
};

}  // namespace doz::graphics::d3i::model
