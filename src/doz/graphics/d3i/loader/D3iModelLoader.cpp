/*
 * Turns a parsed JSON document into a ModelData. The file overload of parseModel reads the
 * document and passes it on with the file's folder; the other checks the version, then fills
 * meshes, materials, nodes and animations, each stage appending to its own list in the model. Ids
 * that tie node parts to mesh parts, materials and bones are kept as text and not looked up here.
 * Required members that are missing raise a failure, which abandons the whole model, while many
 * optional ones are skipped or given a default.
 */
#include "doz/graphics/d3i/loader/D3iModelLoader.h"

#include <cmath>

#include "doz/files/FileHandle.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::loader {

namespace {

using doz::utils::JsonValue;
using doz::utils::throwRarIvedeziZeredoruv;

// Node trees deeper than this are refused rather than read by recursion without end.
constexpr int32_t maxD3iNodeDepth = 256;

// A missing member, a null and a member that is not a plain value all come back as no text, so
// callers decide between a default and a failure of their own.
std::optional<std::string> d3iString(const JsonValue& value, std::string_view name) {
    const JsonValue* child = value.get(name);
    if (child == nullptr || child->isNull() || !child->isValue()) return std::nullopt;
    return child->asString();
}

// Unlike d3iString, this never returns without text: require deals with a missing member, and one
// that yields no text fails here.
std::string d3iStrictString(const JsonValue& value, std::string_view name) {
    const JsonValue& child = value.require(name);
    std::optional<std::string> text = child.asString();
    if (!text) doz::utils::throwIllegalArgumentException("Named value not found: " + std::string(name));
    return *text;
}

// For optional lists: a member of another kind is treated like a missing one, so the caller passes
// over it without a failure.
const JsonValue* d3iArray(const JsonValue& value, std::string_view name) {
    const JsonValue* child = value.get(name);
    return child != nullptr && child->isArray() ? child : nullptr;
}

// A member that must be an array; a missing one, or any other value, fails with the JSON
// layer's own failure (the second is what its array conversion gives).
const JsonValue& d3iRequireArray(const JsonValue& value, std::string_view name) {
    const JsonValue& child = value.require(name);
    if (!child.isArray()) static_cast<void>(child.asFloatArray());
    return child;
}

std::vector<float> d3iFloats(const JsonValue& array) {
    std::vector<float> result;
    // The size is signed, and a negative one cast to size_t would ask for a huge reservation,
    // hence the floor of 0.
    result.reserve(static_cast<size_t>(std::max(array.size(), 0)));
    for (const JsonValue& element : array) {
        // An element that is not a number stops the load instead of being converted, so the result
        // has exactly one float for each element, in the same order.
        if (!element.isNumber()) throwRarIvedeziZeredoruv("Expected a number, found " + element.toString());
        result.push_back(element.asFloat());
    }
    return result;
}

}  // namespace

// Inside the initialiser's brackets reader means the parameter, which hides the member of the same
// name; it is moved from, so code added to the body should use this->reader.
D3iModelLoader::D3iModelLoader(std::shared_ptr<doz::utils::BaseJsonReader> reader,
                               std::shared_ptr<assets::FileHandleResolver> resolver)
    : ModelLoader(std::move(resolver)), reader(std::move(reader)) {}

// The parameters are not read: the result depends on the file alone.
std::shared_ptr<model::data::ModelData> D3iModelLoader::loadModelData(const files::FileHandle& file,
                                                                      const ModelParameters*) {
    return parseModel(file);
}

std::shared_ptr<model::data::ModelData> D3iModelLoader::parseModel(const files::FileHandle& file) {
    std::unique_ptr<JsonValue> json = reader->parse(file);
    // The reader can give back no document, so this must be tested before json is dereferenced
    // below.
    if (json == nullptr) throwRarIvedeziZeredoruv("Empty model file " + file.path());
    // The document is owned here and freed on return, so nothing in the model may point into it;
    // ids and names are copied as strings. The parent folder becomes the base for texture names.
    return parseModel(*json, file.parent().path());
}

std::shared_ptr<model::data::ModelData> D3iModelLoader::parseModel(const JsonValue& json, const std::string& folder) {
    auto model = std::make_shared<model::data::ModelData>();
    // The version is checked before anything else is read, so a document in another layout fails
    // with a clear message. Both numbers must match: [0, 1] passes and [0, 2] does not.
    const JsonValue& version = json.require("version");
    model->version[0] = version.getShort(0);
    model->version[1] = version.getShort(1);
    if (model->version[0] != VERSION_HI || model->version[1] != VERSION_LO) {
        throwRarIvedeziZeredoruv("Model version not supported");
    }
    model->id = d3iString(json, "id").value_or("");
    parseMeshes(*model, json);
    parseMaterials(*model, json, folder);
    parseNodes(*model, json);
    parseAnimations(*model, json);
    return model;
}

// A document without meshes is valid and adds none. Within a mesh, attributes, vertices and parts
// are required, and each mesh joins the model only once all its parts have been read.
void D3iModelLoader::parseMeshes(model::data::ModelData& model, const JsonValue& json) {
    const JsonValue* meshes = json.get("meshes");
    if (meshes == nullptr) return;
    for (const JsonValue& mesh : *meshes) {
        model::data::ModelMesh jsonMesh;
        jsonMesh.id = d3iString(mesh, "id").value_or("");
        jsonMesh.attributes = parseAttributes(mesh.require("attributes"));
        jsonMesh.vertices = d3iFloats(d3iRequireArray(mesh, "vertices"));
        for (const JsonValue& meshPart : mesh.require("parts")) {
            model::data::ModelMeshPart jsonPart;
            const std::optional<std::string> partId = d3iString(meshPart, "id");
            if (!partId) throwRarIvedeziZeredoruv("Not id given for mesh part");
            // Part ids must be unique within their own mesh; parts of other meshes are not
            // compared. The scan covers the parts read so far, so its cost grows with the square
            // of their number.
            for (const auto& other : jsonMesh.parts) {
                if (other.id == *partId) throwRarIvedeziZeredoruv("Mesh part with id '" + *partId + "' already in defined");
            }
            jsonPart.id = *partId;
            const std::optional<std::string> type = d3iString(meshPart, "type");
            if (!type) throwRarIvedeziZeredoruv("No primitive type given for mesh part '" + *partId + "'");
            jsonPart.primitiveType = parseType(*type);
            const JsonValue& indices = d3iRequireArray(meshPart, "indices");
            jsonPart.indices.reserve(static_cast<size_t>(std::max(indices.size(), 0)));
            for (const JsonValue& index : indices) {
                // A vertex number of a 16-bit index buffer: whole, from 0 to 65535.
                const double value = index.isNumber() ? index.asDouble() : -1;
                // The range test is written in the negative so that NaN fails it as well. A value
                // that is not a number arrives as -1 and is refused here too, as is 2.5, whose
                // floor is 2.
                if (!(value >= 0 && value <= 65535) || std::floor(value) != value) {
                    throwRarIvedeziZeredoruv("Invalid index " + index.toString() + " in mesh part '" + *partId + "'");
                }
                // The index keeps its 16 bits in a signed element: 40000 is stored as -25536 and
                // 65535 as -1. Whoever reads it as a number must cast it back to uint16_t first.
                jsonPart.indices.push_back(static_cast<int16_t>(static_cast<uint16_t>(value)));
            }
            jsonMesh.parts.push_back(std::move(jsonPart));
        }
        model.meshes.push_back(std::move(jsonMesh));
    }
}

// Names are matched exactly, so a lower-case "triangles" fails.
int32_t D3iModelLoader::parseType(const std::string& type) {
    if (type == "TRIANGLES") return 4;
    if (type == "LINES") return 1;
    if (type == "POINTS") return 0;
    if (type == "TRIANGLE_STRIP") return 5;
    if (type == "LINE_STRIP") return 3;
    throwRarIvedeziZeredoruv("Unknown primitive type '" + type +
                             "', should be one of triangle, trianglestrip, line, linestrip or point");
}

// The result follows the order of the file, which describes how each vertex is laid out, so it
// must not be sorted.
std::vector<VertexAttribute> D3iModelLoader::parseAttributes(const JsonValue& attributes) {
    std::vector<VertexAttribute> result;
    int32_t unit = 0;
    int32_t blendWeightCount = 0;
    for (const JsonValue& value : attributes) {
        const std::string attribute = value.asString().value_or("null");
        if (attribute == "POSITION") {
            result.push_back(VertexAttribute::Position());
        } else if (attribute == "NORMAL") {
            result.push_back(VertexAttribute::Normal());
        } else if (attribute == "COLOR") {
            result.push_back(VertexAttribute::ColorUnpacked());
        } else if (attribute == "COLORPACKED") {
            result.push_back(VertexAttribute::ColorPacked());
        } else if (attribute == "TANGENT") {
            result.push_back(VertexAttribute::Tangent());
        } else if (attribute == "BINORMAL") {
            result.push_back(VertexAttribute::Binormal());
        } else if (attribute.starts_with("TEXCOORD")) {
            // The number comes from a counter and not from the name's suffix: "TEXCOORD1" followed
            // by "TEXCOORD0" gives units 0 and 1 in that order. Blend weights are numbered the
            // same way by their own counter.
            result.push_back(VertexAttribute::TexCoords(unit++));
        } else if (attribute.starts_with("BLENDWEIGHT")) {
            result.push_back(VertexAttribute::BoneWeight(blendWeightCount++));
        } else {
            throwRarIvedeziZeredoruv("Unknown vertex attribute '" + attribute +
                                     "', should be one of position, normal, uv, tangent or binormal");
        }
    }
    return result;
}

// Each material needs an id. A colour that is absent leaves the member as ModelMaterial sets it
// up, while one that is present must be well formed or the load fails.
void D3iModelLoader::parseMaterials(model::data::ModelData& model, const JsonValue& json,
                                    const std::string& materialDir) {
    const JsonValue* materials = json.get("materials");
    if (materials == nullptr) return;
    for (const JsonValue& material : *materials) {
        model::data::ModelMaterial jsonMaterial;
        const std::optional<std::string> id = d3iString(material, "id");
        if (!id) throwRarIvedeziZeredoruv("Material needs an id.");
        jsonMaterial.id = *id;
        if (const JsonValue* c = material.get("diffuse")) jsonMaterial.diffuse = parseColor(*c);
        if (const JsonValue* c = material.get("ambient")) jsonMaterial.ambient = parseColor(*c);
        if (const JsonValue* c = material.get("emissive")) jsonMaterial.emissive = parseColor(*c);
        if (const JsonValue* c = material.get("specular")) jsonMaterial.specular = parseColor(*c);
        if (const JsonValue* c = material.get("reflection")) jsonMaterial.reflection = parseColor(*c);
        jsonMaterial.shininess = material.getFloat("shininess", 0.0f);
        jsonMaterial.opacity = material.getFloat("opacity", 1.0f);
        if (const JsonValue* textures = material.get("textures")) {
            for (const JsonValue& texture : *textures) {
                model::data::ModelTexture jsonTexture;
                const std::optional<std::string> textureId = d3iString(texture, "id");
                if (!textureId) throwRarIvedeziZeredoruv("Texture has no id.");
                jsonTexture.id = *textureId;
                const std::optional<std::string> fileName = d3iString(texture, "filename");
                if (!fileName) throwRarIvedeziZeredoruv("Texture needs filename.");
                // Only files beside the model, or below its folder.
                g2d::detail::checkRelativeName(*fileName);
                // A slash is added only where needed: "models" and "tree.png" give
                // "models/tree.png", "models/" gives the same, and an empty folder leaves
                // "tree.png".
                jsonTexture.fileName = materialDir + (materialDir.empty() || materialDir.ends_with("/") ? "" : "/") + *fileName;
                // The defaults, a shift of 0 and a scale of 1, leave texture coordinates
                // unchanged.
                jsonTexture.uvTranslation = readVector2(texture.get("uvTranslation"), 0, 0);
                jsonTexture.uvScaling = readVector2(texture.get("uvScaling"), 1, 1);
                const std::optional<std::string> textureType = d3iString(texture, "type");
                if (!textureType) throwRarIvedeziZeredoruv("Texture needs type.");
                jsonTexture.usage = parseTextureUsage(*textureType);
                // The list is created with the first texture, so an empty "textures" array leaves
                // it unset, just like a missing one.
                if (!jsonMaterial.textures) jsonMaterial.textures.emplace();
                jsonMaterial.textures->push_back(std::move(jsonTexture));
            }
        }
        model.materials.push_back(std::move(jsonMaterial));
    }
}

// Case is ignored, and a name that is not known gives USAGE_UNKNOWN instead of a failure; only a
// missing type stops the load, in parseMaterials.
int32_t D3iModelLoader::parseTextureUsage(const std::string& value) {
    std::string upper;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (const char c : value) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    using model::data::ModelTexture;
    if (upper == "AMBIENT") return ModelTexture::USAGE_AMBIENT;
    if (upper == "BUMP") return ModelTexture::USAGE_BUMP;
    if (upper == "DIFFUSE") return ModelTexture::USAGE_DIFFUSE;
    if (upper == "EMISSIVE") return ModelTexture::USAGE_EMISSIVE;
    if (upper == "NONE") return ModelTexture::USAGE_NONE;
    if (upper == "NORMAL") return ModelTexture::USAGE_NORMAL;
    if (upper == "REFLECTION") return ModelTexture::USAGE_REFLECTION;
    if (upper == "SHININESS") return ModelTexture::USAGE_SHININESS;
    if (upper == "SPECULAR") return ModelTexture::USAGE_SPECULAR;
    if (upper == "TRANSPARENCY") return ModelTexture::USAGE_TRANSPARENCY;
    return ModelTexture::USAGE_UNKNOWN;
}

// Three or more elements are accepted but only the first three count: [0.2, 0.4, 0.6, 0.5] still
// gets alpha 1. Transparency is carried by the material's separate opacity.
Color D3iModelLoader::parseColor(const JsonValue& colorArray) {
    if (!colorArray.isArray() || colorArray.size() < 3) throwRarIvedeziZeredoruv("Expected Color values <> than three.");
    return Color(colorArray.getFloat(0), colorArray.getFloat(1), colorArray.getFloat(2), 1.0f);
}

// Only a missing vector takes the default; one that is present must be an array of exactly two
// elements.
math::Vector2 D3iModelLoader::readVector2(const JsonValue* vectorArray, float x, float y) {
    if (vectorArray == nullptr) return {x, y};
    if (vectorArray->isArray() && vectorArray->size() == 2) return {vectorArray->getFloat(0), vectorArray->getFloat(1)};
    throwRarIvedeziZeredoruv("Expected Vector2 values <> than two.");
}

void D3iModelLoader::parseNodes(model::data::ModelData& model, const JsonValue& json) {
    const JsonValue* nodes = json.get("nodes");
    if (nodes == nullptr) return;
    for (const JsonValue& node : *nodes) model.nodes.push_back(parseNodesRecursively(node, 0));
}

// Reads a node and then its children, depth first. Roots have depth 0 and the test is "greater
// than", so depth 256 is still read and 257 fails. The id is required; a transform member may be
// absent, but one that is present must have the exact element count.
model::data::ModelNode D3iModelLoader::parseNodesRecursively(const JsonValue& json, int32_t depth) {
    if (depth > maxD3iNodeDepth) throwRarIvedeziZeredoruv("Nodes nested deeper than " + std::to_string(maxD3iNodeDepth));
    model::data::ModelNode jsonNode;
    const std::optional<std::string> id = d3iString(json, "id");
    if (!id) throwRarIvedeziZeredoruv("Node id missing.");
    jsonNode.id = *id;
    if (const JsonValue* t = json.get("translation")) {
        if (!t->isArray() || t->size() != 3) throwRarIvedeziZeredoruv("Node translation incomplete");
        jsonNode.translation = math::Vector3(t->getFloat(0), t->getFloat(1), t->getFloat(2));
    }
    if (const JsonValue* r = json.get("rotation")) {
        if (!r->isArray() || r->size() != 4) throwRarIvedeziZeredoruv("Node rotation incomplete");
        jsonNode.rotation = math::Quaternion(r->getFloat(0), r->getFloat(1), r->getFloat(2), r->getFloat(3));
    }
    if (const JsonValue* s = json.get("scale")) {
        if (!s->isArray() || s->size() != 3) throwRarIvedeziZeredoruv("Node scale incomplete");
        jsonNode.scale = math::Vector3(s->getFloat(0), s->getFloat(1), s->getFloat(2));
    }
    jsonNode.meshId = d3iString(json, "mesh");
    // A "parts" member that is missing or not an array means a node without parts.
    if (const JsonValue* parts = d3iArray(json, "parts")) {
        for (const JsonValue& material : *parts) {
            model::data::ModelNodePart nodePart;
            nodePart.meshPartId = d3iString(material, "meshpartid");
            nodePart.materialId = d3iString(material, "materialid");
            if (!nodePart.meshPartId || !nodePart.materialId) {
                throwRarIvedeziZeredoruv("Node " + jsonNode.id + " part is missing meshPartId or materialId");
            }
            if (const JsonValue* bones = d3iArray(material, "bones")) {
                // The map is created as soon as a "bones" array exists, so an empty array gives an
                // empty map, while no array leaves it unset.
                auto& map = nodePart.bones.emplace();
                for (const JsonValue& bone : *bones) {
                    const std::optional<std::string> nodeId = d3iString(bone, "node");
                    if (!nodeId) throwRarIvedeziZeredoruv("Bone node ID missing");
                    // Translation, rotation and scale are applied in this order whatever the order
                    // of the keys, and since matrix products do not commute, swapping them would
                    // change the bone. Unlike the node's own transform, a missing or too short
                    // member is skipped without a failure, and extra elements are ignored.
                    math::Matrix4 transform;
                    const JsonValue* t = bone.get("translation");
                    if (t != nullptr && t->isArray() && t->size() >= 3) transform.translate(t->getFloat(0), t->getFloat(1), t->getFloat(2));
                    const JsonValue* r = bone.get("rotation");
                    if (r != nullptr && r->isArray() && r->size() >= 4) {
                        transform.rotate(math::Quaternion(r->getFloat(0), r->getFloat(1), r->getFloat(2), r->getFloat(3)));
                    }
                    const JsonValue* s = bone.get("scale");
                    if (s != nullptr && s->isArray() && s->size() >= 3) transform.scale(s->getFloat(0), s->getFloat(1), s->getFloat(2));
                    map.emplace_back(*nodeId, transform);
                }
            }
            jsonNode.parts.push_back(std::move(nodePart));
        }
    }
    if (const JsonValue* children = d3iArray(json, "children")) {
        // The depth grows by one for each level, not for each sibling, so the limit bounds the
        // recursion and not the number of nodes.
        for (const JsonValue& child : *children) jsonNode.children.push_back(parseNodesRecursively(child, depth + 1));
    }
    return jsonNode;
}

void D3iModelLoader::parseAnimations(model::data::ModelData& model, const JsonValue& json) {
    const JsonValue* animations = json.get("animations");
    if (animations == nullptr) return;
    for (const JsonValue& anim : *animations) {
        const JsonValue* nodes = anim.get("bones");
        // Tested before anything is added, so an animation without "bones" leaves no empty entry
        // in the model.
        if (nodes == nullptr) continue;
        model::data::ModelAnimation& animation = model.animations.emplace_back();
        animation.id = d3iStrictString(anim, "id");
        for (const JsonValue& node : *nodes) {
            // This reference and the one to the animation point into growing lists. They stay
            // valid because nothing is appended to the same list until the next turn of its loop.
            model::data::ModelNodeAnimation& nodeAnim = animation.nodeAnimations.emplace_back();
            nodeAnim.nodeId = d3iStrictString(node, "boneId");
            const JsonValue* keyframes = node.get("keyframes");
            // Two layouts are understood: "keyframes", where one entry can hold all three channels
            // at a shared time, or a separate list for each channel. If "keyframes" is an array,
            // even an empty one, the separate lists are not looked at.
            if (keyframes != nullptr && keyframes->isArray()) {
                for (const JsonValue& keyframe : *keyframes) {
                    // Times in the file are divided by 1000, so a keytime of 1500 becomes 1.5; a
                    // missing one counts as 0. Keys stay in file order and are not sorted.
                    const float keytime = keyframe.getFloat("keytime", 0.0f) / 1000.0f;
                    const JsonValue* t = keyframe.get("translation");
                    // A channel that is absent or has the wrong length adds no key at this time,
                    // so the three lists can differ in length. Each list is created with its first
                    // key, so a channel without keys stays unset.
                    if (t != nullptr && t->isArray() && t->size() == 3) {
                        if (!nodeAnim.translation) nodeAnim.translation.emplace();
                        nodeAnim.translation->push_back({keytime, math::Vector3(t->getFloat(0), t->getFloat(1), t->getFloat(2))});
                    }
                    const JsonValue* r = keyframe.get("rotation");
                    if (r != nullptr && r->isArray() && r->size() == 4) {
                        if (!nodeAnim.rotation) nodeAnim.rotation.emplace();
                        nodeAnim.rotation->push_back(
                            {keytime, math::Quaternion(r->getFloat(0), r->getFloat(1), r->getFloat(2), r->getFloat(3))});
                    }
                    const JsonValue* s = keyframe.get("scale");
                    if (s != nullptr && s->isArray() && s->size() == 3) {
                        if (!nodeAnim.scaling) nodeAnim.scaling.emplace();
                        nodeAnim.scaling->push_back({keytime, math::Vector3(s->getFloat(0), s->getFloat(1), s->getFloat(2))});
                    }
                }
            } else {
                if (const JsonValue* translation = d3iArray(node, "translation")) {
                    // Here the list exists as soon as the array does, so an empty array gives an
                    // empty list and not an unset one.
                    auto& list = nodeAnim.translation.emplace();
                    for (const JsonValue& keyframe : *translation) {
                        // The key is added before its value is examined: an entry with a missing
                        // or too short value still produces a key at its time, holding the value
                        // the key type starts with. In the "keyframes" layout such an entry
                        // produces none.
                        auto& key = list.emplace_back();
                        key.keytime = keyframe.getFloat("keytime", 0.0f) / 1000.0f;
                        const JsonValue* v = keyframe.get("value");
                        if (v != nullptr && v->isArray() && v->size() >= 3) key.value = math::Vector3(v->getFloat(0), v->getFloat(1), v->getFloat(2));
                    }
                }
                if (const JsonValue* rotation = d3iArray(node, "rotation")) {
                    auto& list = nodeAnim.rotation.emplace();
                    for (const JsonValue& keyframe : *rotation) {
                        auto& key = list.emplace_back();
                        key.keytime = keyframe.getFloat("keytime", 0.0f) / 1000.0f;
                        const JsonValue* v = keyframe.get("value");
                        // Four elements or more are accepted and the rest ignored, whereas a
                        // rotation in the "keyframes" layout needs exactly four.
                        if (v != nullptr && v->isArray() && v->size() >= 4) {
                            key.value = math::Quaternion(v->getFloat(0), v->getFloat(1), v->getFloat(2), v->getFloat(3));
                        }
                    }
                }
                // This layout calls the channel "scaling", while an entry of "keyframes" calls it
                // "scale"; both fill the same list.
                if (const JsonValue* scaling = d3iArray(node, "scaling")) {
                    auto& list = nodeAnim.scaling.emplace();
                    for (const JsonValue& keyframe : *scaling) {
                        auto& key = list.emplace_back();
                        key.keytime = keyframe.getFloat("keytime", 0.0f) / 1000.0f;
                        const JsonValue* v = keyframe.get("value");
                        if (v != nullptr && v->isArray() && v->size() >= 3) key.value = math::Vector3(v->getFloat(0), v->getFloat(1), v->getFloat(2));
                    }
                }
            }
        }
    }
}

}  // namespace doz::graphics::d3i::loader
