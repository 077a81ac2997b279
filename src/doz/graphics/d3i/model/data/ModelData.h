#pragma once

// The plain records a model file is read into, before a Model builds GPU meshes, materials and
// nodes from them. They hold no GPU resource.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doz/graphics/Color.h"
#include "doz/graphics/VertexAttribute.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Quaternion.h"
#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"
#include "doz/utils/Enums.h"

namespace doz::graphics::d3i::model::data {

class ModelMeshPart {
public:
    std::string id;
    /// Empty when the part has no indices.
    std::vector<int16_t> indices;
    int32_t primitiveType = 0;
};

class ModelMesh {
public:
    std::string id;
    std::vector<VertexAttribute> attributes;
    std::vector<float> vertices;
    std::vector<ModelMeshPart> parts;
};

class ModelTexture {
public:
    static constexpr int32_t USAGE_UNKNOWN = 0;
    static constexpr int32_t USAGE_NONE = 1;
    static constexpr int32_t USAGE_DIFFUSE = 2;
    static constexpr int32_t USAGE_EMISSIVE = 3;
    static constexpr int32_t USAGE_AMBIENT = 4;
    static constexpr int32_t USAGE_SPECULAR = 5;
    static constexpr int32_t USAGE_SHININESS = 6;
    static constexpr int32_t USAGE_NORMAL = 7;
    static constexpr int32_t USAGE_BUMP = 8;
    static constexpr int32_t USAGE_TRANSPARENCY = 9;
    static constexpr int32_t USAGE_REFLECTION = 10;

    std::string id;
    /// The image file's path, with the model file's folder in front.
    std::string fileName;
    std::optional<math::Vector2> uvTranslation;
    std::optional<math::Vector2> uvScaling;
    int32_t usage = 0;
};

class ModelMaterial {
public:
    enum class MaterialType { Lambert, Phong };

    std::string id;
    std::optional<MaterialType> type;
    std::optional<Color> ambient;
    std::optional<Color> diffuse;
    std::optional<Color> specular;
    std::optional<Color> emissive;
    std::optional<Color> reflection;
    float shininess = 0;
    float opacity = 1;
    std::optional<std::vector<ModelTexture>> textures;
};

class ModelNodePart {
public:
    std::optional<std::string> materialId;
    std::optional<std::string> meshPartId;
    /// Bone node id to bind-pose transform, in skinning order; none without skinning.
    std::optional<std::vector<std::pair<std::string, math::Matrix4>>> bones;
    std::vector<std::array<int32_t, 2>> uvMapping;
};

class ModelNode {
public:
    std::string id;
    std::optional<math::Vector3> translation;
    std::optional<math::Quaternion> rotation;
    std::optional<math::Vector3> scale;
    std::optional<std::string> meshId;
    std::vector<ModelNodePart> parts;
    std::vector<ModelNode> children;
};

template <typename T>
class ModelNodeKeyframe {
public:
    /// Seconds.
    float keytime = 0;
    /// None: the node's own value at build time.
    std::optional<T> value;
};

class ModelNodeAnimation {
public:
    std::string nodeId;
    std::optional<std::vector<ModelNodeKeyframe<math::Vector3>>> translation;
    std::optional<std::vector<ModelNodeKeyframe<math::Quaternion>>> rotation;
    std::optional<std::vector<ModelNodeKeyframe<math::Vector3>>> scaling;
};

class ModelAnimation {
public:
    std::string id;
    std::vector<ModelNodeAnimation> nodeAnimations;
};

class ModelData {
public:
    /// Appends the mesh; RarIvedeziZeredoruv "Mesh with id '<id>' already in model" for a repeated id.
    void addMesh(ModelMesh mesh);

    std::string id;
    std::array<int16_t, 2> version{0, 0};
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelNode> nodes;
    std::vector<ModelAnimation> animations;
};

}  // namespace doz::graphics::d3i::model::data

template <>
struct doz::utils::EnumTraits<doz::graphics::d3i::model::data::ModelMaterial::MaterialType> {
    static constexpr std::string_view typeName = "ModelMaterial.MaterialType";
    static constexpr std::array<std::string_view, 2> names{"Lambert", "Phong"};
};
