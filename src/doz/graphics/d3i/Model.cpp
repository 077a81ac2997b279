/*
 * Turns parsed model data into meshes, mesh parts, materials, a node tree and animations, then
 * answers lookups by id and bounding box requests on the result. Loading runs in a fixed order,
 * because nodes refer to mesh parts and materials by id, and bones and animations refer to nodes
 * by id. Bones are resolved in a second pass, once the whole tree exists. Meshes and textures are
 * also recorded in a list of disposables, which dispose() and the destructor release. Data that
 * breaks a rule, such as an index beyond the vertices, ends the load with an exception.
 */
#include "doz/graphics/d3i/Model.h"

#include <algorithm>
#include <map>

#include "doz/graphics/Mesh.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/d3i/attributes/BlendingAttribute.h"
#include "doz/graphics/d3i/attributes/ColorAttribute.h"
#include "doz/graphics/d3i/attributes/FloatAttribute.h"
#include "doz/graphics/d3i/attributes/TextureAttribute.h"
#include "doz/graphics/d3i/model/data/ModelData.h"
#include "doz/graphics/d3i/utils/TextureProvider.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i {

namespace {

bool modelIdMatches(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    // The four-iterator form also compares lengths, so an id never matches a mere prefix of
    // another. The casts are needed because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

int64_t modelTextureType(int32_t usage) {
    using model::data::ModelTexture;
    using attributes::TextureAttribute;
    switch (usage) {
        case ModelTexture::USAGE_DIFFUSE: return TextureAttribute::Diffuse;
        case ModelTexture::USAGE_EMISSIVE: return TextureAttribute::Emissive;
        case ModelTexture::USAGE_AMBIENT: return TextureAttribute::Ambient;
        case ModelTexture::USAGE_SPECULAR: return TextureAttribute::Specular;
        case ModelTexture::USAGE_NORMAL: return TextureAttribute::Normal;
        case ModelTexture::USAGE_BUMP: return TextureAttribute::Bump;
        case ModelTexture::USAGE_REFLECTION: return TextureAttribute::Reflection;
        // 0 marks a usage with no matching attribute type; convertMaterial tests for it and adds
        // nothing.
        default: return 0;
    }
}

// Every bone weight of a skinned part must name one of the part's bones: the skinning matrices
// are read at that number.
void checkModelBoneWeights(const model::data::ModelData& data, const model::data::ModelNode& node) {
    for (const auto& part : node.parts) {
        if (!part.bones || !part.meshPartId) continue;
        for (const auto& mesh : data.meshes) {
            VertexAttributes attributes{std::span<const VertexAttribute>(mesh.attributes)};
            // vertexSize is in bytes and the vertex data in floats, so a 40-byte vertex gives a
            // stride of 10. A stride of 0 is skipped, as it would divide by zero below.
            const size_t stride = static_cast<size_t>(attributes.vertexSize / 4);
            if (stride == 0) continue;
            bool indexed = false;
            // One part with indices makes the whole mesh indexed, the same rule convertMesh uses.
            // A part without indices in such a mesh then covers no vertices and is not checked.
            for (const auto& meshPart : mesh.parts) indexed = indexed || !meshPart.indices.empty();
            for (const auto& meshPart : mesh.parts) {
                if (meshPart.id != *part.meshPartId) continue;
                const size_t count = indexed ? meshPart.indices.size() : mesh.vertices.size() / stride;
                for (size_t i = 0; i < count; i++) {
                    // Indices are stored signed but mean 0 to 65535, so a stored -1 names vertex
                    // 65535.
                    const size_t vertex = indexed ? static_cast<uint16_t>(meshPart.indices[i]) : i;
                    for (const VertexAttribute& attribute : attributes) {
                        if (attribute.usage != 64) continue;
                        // The first float of the attribute is read as the bone number. With a
                        // stride of 10, vertex 2 and a byte offset of 32, that is float 2 * 10 + 8
                        // = 28.
                        const size_t at = vertex * stride + static_cast<size_t>(attribute.offset / 4);
                        if (at >= mesh.vertices.size()) continue;
                        const float bone = mesh.vertices[at];
                        // Written as a negated range test so that NaN, which fails both
                        // comparisons, is refused too. With 3 bones, 0 up to but not including 3
                        // passes.
                        if (!(bone >= 0 && bone < static_cast<float>(part.bones->size()))) {
                            doz::utils::throwRarIvedeziZeredoruv(
                                "Vertex " + std::to_string(vertex) + " of mesh part '" + meshPart.id +
                                "' is weighted to bone " + std::to_string(bone) + " of " +
                                std::to_string(part.bones->size()));
                        }
                    }
                }
            }
        }
    }
    for (const auto& child : node.children) checkModelBoneWeights(data, child);
}

}  // namespace

// The provider lives only for this call; the textures it returns outlast it through the
// disposables list.
Model::Model(const model::data::ModelData& modelData) {
    utils::TextureProvider::FileTextureProvider provider;
    load(modelData, provider);
}

Model::Model(const model::data::ModelData& modelData, utils::TextureProvider& textureProvider) {
    load(modelData, textureProvider);
}

Model::~Model() { dispose(); }

// The order matters: loadNode searches the mesh parts and materials already loaded, loadAnimations
// looks up finished nodes, and the transforms need the complete tree with its bones. The bone
// check reads the source data rather than the loaded meshes.
void Model::load(const model::data::ModelData& modelData, utils::TextureProvider& textureProvider) {
    loadMeshes(modelData.meshes);
    loadMaterials(modelData.materials, textureProvider);
    loadNodes(modelData.nodes);
    for (const auto& node : modelData.nodes) checkModelBoneWeights(modelData, node);
    loadAnimations(modelData.animations);
    calculateTransforms();
}

void Model::loadMeshes(const std::vector<model::data::ModelMesh>& modelMeshes) {
    for (const auto& modelMesh : modelMeshes) convertMesh(modelMesh);
}

void Model::convertMesh(const model::data::ModelMesh& modelMesh) {
    // Summed in 64 bits, as is the vertex count below, so the size limits are tested before
    // anything is narrowed to int32_t.
    int64_t numIndices = 0;
    for (const auto& part : modelMesh.parts) numIndices += static_cast<int64_t>(part.indices.size());
    const bool hasIndices = numIndices > 0;
    VertexAttributes attributes{std::span<const VertexAttribute>(modelMesh.attributes)};
    const int32_t floatsPerVertex = attributes.vertexSize / 4;
    if (floatsPerVertex <= 0) {
        doz::utils::throwRarIvedeziZeredoruv("Mesh '" + modelMesh.id + "' has vertices of less than 4 bytes");
    }
    // With 8 floats per vertex, 20 floats leave a remainder of 4 and are refused; without this the
    // division below would silently drop the partial vertex.
    if (modelMesh.vertices.size() % static_cast<size_t>(floatsPerVertex) != 0) {
        doz::utils::throwRarIvedeziZeredoruv("Mesh '" + modelMesh.id + "' holds " +
                                             std::to_string(modelMesh.vertices.size()) +
                                             " floats, not a whole number of " + std::to_string(floatsPerVertex) +
                                             "-float vertices");
    }
    const int64_t numVertices = static_cast<int64_t>(modelMesh.vertices.size()) / floatsPerVertex;
    // Indices are 16-bit: more than 65536 vertices could not all be reached, and every index must
    // name a vertex the mesh has.
    if (numVertices > INT32_MAX / 4 || numIndices > INT32_MAX / 4 || (hasIndices && numVertices > 65536)) {
        doz::utils::throwRarIvedeziZeredoruv("Mesh '" + modelMesh.id + "' is too large: " +
                                             std::to_string(numVertices) + " vertices, " +
                                             std::to_string(numIndices) + " indices");
    }
    std::vector<int16_t> indices;
    indices.reserve(static_cast<size_t>(numIndices));
    for (const auto& part : modelMesh.parts) {
        for (const int16_t index : part.indices) {
            // Compared as unsigned: a mesh of 4 vertices accepts 0 to 3, and a stored -1 counts as
            // 65535.
            if (static_cast<uint16_t>(index) >= numVertices) {
                doz::utils::throwRarIvedeziZeredoruv("Index " + std::to_string(static_cast<uint16_t>(index)) +
                                                     " of mesh part '" + part.id + "' is beyond the " +
                                                     std::to_string(numVertices) + " vertices of its mesh");
            }
        }
        // The indices of all parts are joined in part order; the offsets computed further down
        // rely on that same order.
        indices.insert(indices.end(), part.indices.begin(), part.indices.end());
    }
    auto mesh = std::make_shared<Mesh>(true, static_cast<int32_t>(numVertices), static_cast<int32_t>(numIndices),
                                       attributes);
    // The mesh parts made below hold only a raw pointer to the mesh, so this entry is what keeps
    // it alive for them.
    meshes.push_back(mesh);
    disposables.push_back(mesh);
    mesh->setVertices(modelMesh.vertices);
    if (hasIndices) mesh->setIndices(indices);
    // In an indexed mesh, parts of 6 and 12 indices get offsets 0 and 6, matching where their
    // indices were placed in the joined buffer.
    int32_t offset = 0;
    for (const auto& part : modelMesh.parts) {
        const int32_t size = hasIndices ? static_cast<int32_t>(part.indices.size()) : static_cast<int32_t>(numVertices);
        meshParts.emplace_back(part.id, mesh.get(), offset, size, part.primitiveType);
        offset += size;
    }
    // Done once the mesh has its vertices and indices. The loop covers the parts of meshes
    // converted earlier as well.
    for (auto& meshPart : meshParts) meshPart.update();
}

void Model::loadMaterials(const std::vector<model::data::ModelMaterial>& modelMaterials,
                          utils::TextureProvider& textureProvider) {
    for (const auto& modelMaterial : modelMaterials) materials.push_back(convertMaterial(modelMaterial, textureProvider));
}

std::shared_ptr<Material> Model::convertMaterial(const model::data::ModelMaterial& mtl,
                                                 utils::TextureProvider& textureProvider) {
    using attributes::ColorAttribute;
    // The default constructor takes a number from the material counter even though its id is
    // replaced on the next line, so loading a model advances later automatic ids.
    auto result = std::make_shared<Material>();
    result->id = mtl.id;
    if (mtl.ambient) result->set(std::make_shared<ColorAttribute>(ColorAttribute::Ambient, *mtl.ambient));
    if (mtl.diffuse) result->set(std::make_shared<ColorAttribute>(ColorAttribute::Diffuse, *mtl.diffuse));
    if (mtl.specular) result->set(std::make_shared<ColorAttribute>(ColorAttribute::Specular, *mtl.specular));
    if (mtl.emissive) result->set(std::make_shared<ColorAttribute>(ColorAttribute::Emissive, *mtl.emissive));
    if (mtl.reflection) result->set(std::make_shared<ColorAttribute>(ColorAttribute::Reflection, *mtl.reflection));
    if (mtl.shininess > 0) result->set(attributes::FloatAttribute::createShininess(mtl.shininess));
    // An opacity of exactly 1 adds no blending attribute.
    if (mtl.opacity != 1) result->set(std::make_shared<attributes::BlendingAttribute>(770, 771, mtl.opacity));
    if (!mtl.textures) return result;
    // This cache spans one material: two of its textures with the same file name load once, while
    // another material asks the provider again.
    std::map<std::string, std::shared_ptr<Texture>> loaded;
    for (const auto& tex : *mtl.textures) {
        // The lookup inserts a null entry for a new name, and the reference lets the load below
        // fill that entry in place.
        std::shared_ptr<Texture>& texture = loaded[tex.fileName];
        if (texture == nullptr) {
            texture = textureProvider.load(tex.fileName);
            // The descriptor gets a raw pointer, and the cache goes away on return, so the model's
            // own reference has to be taken here.
            manageDisposable(texture);
        }
        utils::TextureDescriptor descriptor(texture.get(), texture->getMinFilter(), texture->getMagFilter(),
                                            texture->getUWrap(), texture->getVWrap());
        // Without a translation or scaling, the texture coordinates keep offset 0 and scale 1.
        const float offsetU = tex.uvTranslation ? tex.uvTranslation->x : 0.0f;
        const float offsetV = tex.uvTranslation ? tex.uvTranslation->y : 0.0f;
        const float scaleU = tex.uvScaling ? tex.uvScaling->x : 1.0f;
        const float scaleV = tex.uvScaling ? tex.uvScaling->y : 1.0f;
        const int64_t type = modelTextureType(tex.usage);
        // The texture has already been loaded and handed to the model by now, so it is still
        // disposed with it.
        if (type == 0) continue;
        // The set holds one attribute per type, so of two textures with the same usage the later
        // one wins.
        result->set(std::make_shared<attributes::TextureAttribute>(type, descriptor, offsetU, offsetV, scaleU, scaleV));
    }
    return result;
}

// Works in two passes because a bone may be a node that comes later in the tree. loadNode only
// notes which parts have bones; the names are looked up after all root nodes are in place.
void Model::loadNodes(const std::vector<model::data::ModelNode>& modelNodes) {
    nodePartBones.clear();
    for (const auto& modelNode : modelNodes) nodes.push_back(loadNode(modelNode));
    for (const PendingBones& pending : nodePartBones) {
        // The part's bone list becomes present even if the source list is empty. Its order follows
        // the source, which the bone numbers in the vertices depend on.
        auto& map = pending.part->invBoneBindTransforms.emplace();
        map.reserve(pending.bones->size());
        for (const auto& [boneId, bindPose] : *pending.bones) {
            model::Node* bone = getNode(boneId);
            // A bone must move some node of the model, or skinning would have nothing to follow.
            if (bone == nullptr) doz::utils::throwRarIvedeziZeredoruv("Invalid node: " + boneId);
            // The source data is const, so the bind pose is copied before being inverted in place.
            auto inverse = std::make_shared<math::Matrix4>(bindPose);
            inverse->inv();
            map.emplace_back(bone, std::move(inverse));
        }
    }
    // The entries point into the caller's model data, which need not outlive the load.
    nodePartBones.clear();
}

std::shared_ptr<model::Node> Model::loadNode(const model::data::ModelNode& modelNode) {
    auto node = std::make_shared<model::Node>();
    node->id = modelNode.id;
    // A missing translation, rotation or scale leaves the new node's default in force.
    if (modelNode.translation) node->translation.set(*modelNode.translation);
    if (modelNode.rotation) node->rotation.set(*modelNode.rotation);
    if (modelNode.scale) node->scale.set(*modelNode.scale);
    for (const auto& modelPart : modelNode.parts) {
        const model::MeshPart* meshPart = nullptr;
        std::shared_ptr<Material> material;
        if (modelPart.meshPartId) {
            for (const auto& part : meshParts) {
                // The first part with the id wins if several meshes use the same one.
                if (part.id == *modelPart.meshPartId) {
                    meshPart = &part;
                    break;
                }
            }
        }
        if (modelPart.materialId) {
            for (const auto& candidate : materials) {
                if (candidate->id == *modelPart.materialId) {
                    material = candidate;
                    break;
                }
            }
        }
        // Both references are required: a missing id and an id that matches nothing end in the
        // same error, which names the node and not the part.
        if (meshPart == nullptr || material == nullptr) {
            doz::utils::throwRarIvedeziZeredoruv("Invalid node: " + node->id);
        }
        node->parts.push_back(std::make_unique<model::NodePart>(*meshPart, material));
        // The part is held by a unique_ptr, so its address stays good while the parts vector
        // grows.
        if (modelPart.bones) nodePartBones.push_back({node->parts.back().get(), &*modelPart.bones});
    }
    for (const auto& child : modelNode.children) node->addChild(loadNode(child));
    return node;
}

void Model::loadAnimations(const std::vector<model::data::ModelAnimation>& modelAnimations) {
    for (const auto& anim : modelAnimations) {
        model::Animation animation;
        animation.id = anim.id;
        for (const auto& nanim : anim.nodeAnimations) {
            model::Node* node = getNode(nanim.nodeId);
            // An animation for an unknown node is skipped without an error, unlike an unknown
            // bone, which stops the load.
            if (node == nullptr) continue;
            model::NodeAnimation nodeAnim;
            nodeAnim.node = node;
            bool any = false;
            if (nanim.translation) {
                nodeAnim.translation = std::make_shared<std::vector<model::NodeKeyframe<math::Vector3>>>();
                for (const auto& kf : *nanim.translation) {
                    // The duration is the latest key time over all tracks and nodes: translation
                    // keys up to 1.5 and a rotation key at 2 give at least 2.
                    animation.duration = std::max(animation.duration, kf.keytime);
                    // A keyframe without a value uses the node's own value as loaded, so that key
                    // returns the node to its rest pose. Rotation and scaling do the same.
                    nodeAnim.translation->emplace_back(
                        kf.keytime, std::make_shared<const math::Vector3>(kf.value ? *kf.value : node->translation));
                }
                any = any || !nodeAnim.translation->empty();
            }
            if (nanim.rotation) {
                nodeAnim.rotation = std::make_shared<std::vector<model::NodeKeyframe<math::Quaternion>>>();
                for (const auto& kf : *nanim.rotation) {
                    animation.duration = std::max(animation.duration, kf.keytime);
                    nodeAnim.rotation->emplace_back(
                        kf.keytime, std::make_shared<const math::Quaternion>(kf.value ? *kf.value : node->rotation));
                }
                any = any || !nodeAnim.rotation->empty();
            }
            if (nanim.scaling) {
                nodeAnim.scaling = std::make_shared<std::vector<model::NodeKeyframe<math::Vector3>>>();
                for (const auto& kf : *nanim.scaling) {
                    animation.duration = std::max(animation.duration, kf.keytime);
                    nodeAnim.scaling->emplace_back(
                        kf.keytime, std::make_shared<const math::Vector3>(kf.value ? *kf.value : node->scale));
                }
                any = any || !nodeAnim.scaling->empty();
            }
            // A track may be present but hold no keys. A node with no keys at all is dropped, and
            // so is an animation left with no nodes.
            if (any) animation.nodeAnimations.push_back(std::move(nodeAnim));
        }
        if (!animation.nodeAnimations.empty()) animations.push_back(std::move(animation));
    }
}

void Model::manageDisposable(std::shared_ptr<doz::utils::Disposable> disposable) {
    // Compares by pointer, so a texture the provider returns for several materials is listed, and
    // disposed, once.
    if (std::find(disposables.begin(), disposables.end(), disposable) == disposables.end()) {
        disposables.push_back(std::move(disposable));
    }
}

void Model::dispose() {
    for (const auto& disposable : disposables) disposable->dispose();
    // Emptying the list makes a second call do nothing, which matters because the destructor calls
    // this again after an explicit dispose.
    disposables.clear();
}

void Model::calculateTransforms() {
    // Two separate passes over all roots: a bone may sit under a different root than the part it
    // moves, so every node transform has to be current before the bone transforms are computed.
    for (const auto& node : nodes) node->calculateTransforms(true);
    for (const auto& node : nodes) node->calculateBoneTransforms(true);
}

math::collision::BoundingBox& Model::calculateBoundingBox(math::collision::BoundingBox& out) const {
    // Resets the box first, so earlier contents do not count; extendBoundingBox on its own grows
    // whatever the box already holds.
    out.inf();
    return extendBoundingBox(out);
}

math::collision::BoundingBox& Model::extendBoundingBox(math::collision::BoundingBox& out) const {
    for (const auto& node : nodes) node->extendBoundingBox(out);
    return out;
}

model::Animation* Model::getAnimation(std::string_view id, bool ignoreCase) {
    for (auto& animation : animations) {
        // Returns the address of the held element itself, valid only while that element stays in
        // place in the list. The first match wins, and null means none.
        if (modelIdMatches(animation.id, id, ignoreCase)) return &animation;
    }
    return nullptr;
}

Material* Model::getMaterial(std::string_view id, bool ignoreCase) const {
    for (const auto& material : materials) {
        // The model keeps ownership; the caller gets a plain pointer to the first match.
        if (modelIdMatches(material->id, id, ignoreCase)) return material.get();
    }
    return nullptr;
}

model::Node* Model::getNode(std::string_view id, bool recursive, bool ignoreCase) const {
    // The search starts from the root nodes, and the flags are passed on unchanged.
    return model::Node::getNode(nodes, id, recursive, ignoreCase);
}

}  // namespace doz::graphics::d3i
