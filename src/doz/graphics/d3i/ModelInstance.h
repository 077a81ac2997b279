#pragma once

// A placed, independently animatable copy of a Model: its own copies of the model's nodes (all,
// some root nodes, or one node) and of the materials they use, its own world transform, and its
// animations bound to its nodes. Meshes, textures and (when shared) key lists stay the model's,
// so the model must outlive its instances. Render thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doz/graphics/d3i/Material.h"
#include "doz/graphics/d3i/RenderableProvider.h"
#include "doz/graphics/d3i/model/Animation.h"
#include "doz/graphics/d3i/model/Node.h"
#include "doz/math/Matrix4.h"

namespace doz::math {
class Vector3;
}
namespace doz::math::collision {
class BoundingBox;
}

namespace doz::graphics::d3i {

class Model;

class ModelInstance : public RenderableProvider {
public:
    /// The key-frame sharing of the constructors not given one.
    static bool defaultShareKeyframes;

    /// Every root node of the model.
    explicit ModelInstance(Model& model);
    /// A transform given to a constructor becomes the instance's own `transform`, shared with the
    /// caller (a change either makes moves the instance); null gives a new identity matrix.
    ModelInstance(Model& model, std::shared_ptr<math::Matrix4> transform);
    ModelInstance(Model& model, float x, float y, float z);
    ModelInstance(Model& model, const math::Vector3& position);
    /// The root nodes whose id is one of the given ones (exact text), in the model's order.
    ModelInstance(Model& model, const std::vector<std::string>& rootNodeIds);
    ModelInstance(Model& model, std::shared_ptr<math::Matrix4> transform, const std::vector<std::string>& rootNodeIds)
        : ModelInstance(model, std::move(transform), &rootNodeIds, defaultShareKeyframes) {}
    ModelInstance(Model& model, std::shared_ptr<math::Matrix4> transform, const std::vector<std::string>* rootNodeIds,
                  bool shareKeyframes);
    /// One node of the model (it must exist), searched among the root nodes only unless
    /// `recursive`. With `mergeTransform` the node's placement (its world transform with
    /// `parentTransform`, else its local one) moves into the instance transform and the copy sits
    /// at the origin; without it, `parentTransform` multiplies the instance transform by the world
    /// transform of the node's parent. The shorter forms: one flag is `mergeTransform` (not
    /// recursive, no parent transform), two are `parentTransform` and `mergeTransform`
    /// (recursive), three are `recursive`, `parentTransform` and `mergeTransform`; all share key
    /// frames as defaultShareKeyframes says.
    ModelInstance(Model& model, std::shared_ptr<math::Matrix4> transform, std::string_view nodeId, bool recursive,
                  bool parentTransform, bool mergeTransform, bool shareKeyframes);
    ModelInstance(Model& model, std::string_view nodeId, bool mergeTransform)
        : ModelInstance(model, nullptr, nodeId, false, false, mergeTransform, defaultShareKeyframes) {}
    ModelInstance(Model& model, std::shared_ptr<math::Matrix4> transform, std::string_view nodeId, bool mergeTransform)
        : ModelInstance(model, std::move(transform), nodeId, false, false, mergeTransform, defaultShareKeyframes) {}
    ModelInstance(Model& model, std::string_view nodeId, bool parentTransform, bool mergeTransform)
        : ModelInstance(model, nullptr, nodeId, true, parentTransform, mergeTransform, defaultShareKeyframes) {}
    ModelInstance(Model& model, std::shared_ptr<math::Matrix4> transform, std::string_view nodeId,
                  bool parentTransform, bool mergeTransform)
        : ModelInstance(model, std::move(transform), nodeId, true, parentTransform, mergeTransform,
                        defaultShareKeyframes) {}
    ModelInstance(Model& model, std::string_view nodeId, bool recursive, bool parentTransform, bool mergeTransform)
        : ModelInstance(model, nullptr, nodeId, recursive, parentTransform, mergeTransform, defaultShareKeyframes) {}
    ModelInstance(Model& model, std::shared_ptr<math::Matrix4> transform, std::string_view nodeId, bool recursive,
                  bool parentTransform, bool mergeTransform)
        : ModelInstance(model, std::move(transform), nodeId, recursive, parentTransform, mergeTransform,
                        defaultShareKeyframes) {}
    /// Copies every root node of the other instance (and so its materials again).
    ModelInstance(const ModelInstance& copyFrom, std::shared_ptr<math::Matrix4> transform, bool shareKeyframes);
    ModelInstance(const ModelInstance& copyFrom, std::shared_ptr<math::Matrix4> transform)
        : ModelInstance(copyFrom, std::move(transform), defaultShareKeyframes) {}
    /// With a copy of the other instance's transform: the two move apart.
    ModelInstance(const ModelInstance& copyFrom);
    ModelInstance& operator=(const ModelInstance&) = delete;

    std::unique_ptr<ModelInstance> copy() const { return std::make_unique<ModelInstance>(*this); }
    /// Binds copies of the animations to the instance's nodes, sharing the key lists or not
    /// (defaultShareKeyframes when not given); node animations of nodes it lacks are left out.
    void copyAnimations(const std::vector<model::Animation>& source) { copyAnimations(source, defaultShareKeyframes); }
    void copyAnimations(const std::vector<model::Animation>& source, bool shareKeyframes);
    void copyAnimation(const model::Animation& source) { copyAnimation(source, defaultShareKeyframes); }
    void copyAnimation(const model::Animation& source, bool shareKeyframes);

    /// One renderable per enabled node part, parents before children.
    void getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& renderables,
                        doz::utils::Pool<Renderable>& pool) override;
    /// The first part of the first root node; the instance must have one.
    Renderable& getRenderable(Renderable& out);
    Renderable& getRenderable(Renderable& out, const model::Node& node);
    /// A part without bones is placed by transform x the node's world transform; a skinned one by
    /// transform alone (the bones carry the rest); with no transform (a caller made it null), at
    /// the identity.
    Renderable& getRenderable(Renderable& out, const model::Node& node, const model::NodePart& nodePart);
    void calculateTransforms();
    /// In the instance's own space: transform is not applied.
    math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out) const;
    math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out) const;
    model::Animation* getAnimation(std::string_view id, bool ignoreCase = false);
    Material* getMaterial(std::string_view id, bool ignoreCase = true) const;
    model::Node* getNode(std::string_view id, bool recursive = true, bool ignoreCase = false) const;

    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<model::Node>> nodes;
    std::vector<model::Animation> animations;
    Model& model;
    /// The world transform, shared with whoever gave it to the constructor.
    std::shared_ptr<math::Matrix4> transform;
    /// Copied into every renderable handed out.
    const void* userData = nullptr;

protected:
    void getRenderables(const model::Node& node, std::vector<doz::utils::Pool<Renderable>::Obtained>& renderables,
                        doz::utils::Pool<Renderable>& pool);

private:
    void copyNodes(const std::vector<std::shared_ptr<model::Node>>& source, const std::vector<std::string>* ids);
    void invalidate();
    void invalidate(model::Node& node);
};

}  // namespace doz::graphics::d3i
