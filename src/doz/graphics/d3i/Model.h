#pragma once

// The GPU form of a model file: meshes in GPU buffers, mesh parts, materials with their textures,
// the node tree with its parts and skinning bindings, and the node animations. A model is never
// drawn itself: instances copy its nodes and materials and draw its meshes. It owns the meshes
// and the textures it loaded (its disposables) and releases them in dispose(). Render thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doz/graphics/d3i/Material.h"
#include "doz/graphics/d3i/model/Animation.h"
#include "doz/graphics/d3i/model/MeshPart.h"
#include "doz/graphics/d3i/model/Node.h"
#include "doz/utils/Disposable.h"

namespace doz::graphics {
class Mesh;
}
namespace doz::math::collision {
class BoundingBox;
}
namespace doz::graphics::d3i::model::data {
class ModelData;
class ModelMesh;
class ModelMaterial;
class ModelNode;
class ModelAnimation;
}  // namespace doz::graphics::d3i::model::data

namespace doz::graphics::d3i {

namespace utils {
class TextureProvider;
}

class Model : public doz::utils::Disposable {
public:
    /// Empty, for models assembled by hand.
    Model() = default;
    /// Textures from the application's files, with linear filters and repeat wraps.
    explicit Model(const model::data::ModelData& modelData);
    Model(const model::data::ModelData& modelData, utils::TextureProvider& textureProvider);
    ~Model() override;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    /// Adds the object unless that very object is held already.
    void manageDisposable(std::shared_ptr<doz::utils::Disposable> disposable);
    std::vector<std::shared_ptr<doz::utils::Disposable>>& getManagedDisposables() { return disposables; }
    /// Disposes every held object once; a second call does nothing.
    void dispose() override;
    void calculateTransforms();
    math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out) const;
    math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out) const;
    model::Animation* getAnimation(std::string_view id, bool ignoreCase = true);
    Material* getMaterial(std::string_view id, bool ignoreCase = true) const;
    model::Node* getNode(std::string_view id, bool recursive = true, bool ignoreCase = false) const;

    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<model::Node>> nodes;
    std::vector<model::Animation> animations;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<model::MeshPart> meshParts;

protected:
    void load(const model::data::ModelData& modelData, utils::TextureProvider& textureProvider);
    void loadAnimations(const std::vector<model::data::ModelAnimation>& modelAnimations);
    void loadNodes(const std::vector<model::data::ModelNode>& modelNodes);
    std::shared_ptr<model::Node> loadNode(const model::data::ModelNode& modelNode);
    void loadMeshes(const std::vector<model::data::ModelMesh>& modelMeshes);
    void convertMesh(const model::data::ModelMesh& modelMesh);
    void loadMaterials(const std::vector<model::data::ModelMaterial>& modelMaterials,
                       utils::TextureProvider& textureProvider);
    std::shared_ptr<Material> convertMaterial(const model::data::ModelMaterial& modelMaterial,
                                              utils::TextureProvider& textureProvider);

    std::vector<std::shared_ptr<doz::utils::Disposable>> disposables;

private:
    struct PendingBones {
        model::NodePart* part;
        const std::vector<std::pair<std::string, math::Matrix4>>* bones;
    };
    std::vector<PendingBones> nodePartBones;
};

}  // namespace doz::graphics::d3i
