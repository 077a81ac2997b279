/*
 * Builds and draws placed copies of a model or of another instance. The main constructors copy
 * nodes first, then point their bones and materials at the instance's own through invalidate(),
 * then bind animations by node id, and last compute the transforms; each step reads what the one
 * before it left in `nodes`. At draw time getRenderables walks that tree and fills pooled
 * renderables, combining `transform` with the node matrices only then. Moving the instance
 * therefore needs no recalculation, while moving a node does.
 */
#include "doz/graphics/d3i/ModelInstance.h"

#include <algorithm>

#include "doz/graphics/d3i/Model.h"
#include "doz/math/Vector3.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i {

// Read at the moment of each call that is not told what to do, so changing it affects later
// instances and copies but not existing ones.
bool ModelInstance::defaultShareKeyframes = true;

namespace {

std::shared_ptr<math::Matrix4> givenOrIdentity(std::shared_ptr<math::Matrix4> transform) {
    return transform != nullptr ? std::move(transform) : std::make_shared<math::Matrix4>();
}

// Ignoring case, the four-iterator std::equal also compares lengths: "Arm" matches "arm", but
// "arm" does not match "arms". The unsigned char casts matter because std::tolower is undefined
// for negative values.
bool instanceIdMatches(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

ModelInstance::ModelInstance(Model& model) : ModelInstance(model, nullptr, nullptr, defaultShareKeyframes) {}

ModelInstance::ModelInstance(Model& model, std::shared_ptr<math::Matrix4> transform)
    : ModelInstance(model, std::move(transform), nullptr, defaultShareKeyframes) {}

// The delegated constructor has already made a fresh identity matrix and computed the node
// transforms. Those do not include the instance transform, so setting it afterwards needs no
// second pass.
ModelInstance::ModelInstance(Model& model, float x, float y, float z) : ModelInstance(model) {
    transform->setToTranslation(x, y, z);
}

ModelInstance::ModelInstance(Model& model, const math::Vector3& position) : ModelInstance(model) {
    transform->setToTranslation(position);
}

// The address passed on is never null, so an empty list copies no nodes at all, whereas the null
// used by the other constructors copies every root node.
ModelInstance::ModelInstance(Model& model, const std::vector<std::string>& rootNodeIds)
    : ModelInstance(model, nullptr, &rootNodeIds, defaultShareKeyframes) {}

ModelInstance::ModelInstance(Model& model, std::shared_ptr<math::Matrix4> transform,
                             const std::vector<std::string>* rootNodeIds, bool shareKeyframes)
    : model(model), transform(givenOrIdentity(std::move(transform))) {
    copyNodes(model.nodes, rootNodeIds);
    copyAnimations(model.animations, shareKeyframes);
    calculateTransforms();
}

ModelInstance::ModelInstance(Model& model, std::shared_ptr<math::Matrix4> transform, std::string_view nodeId,
                             bool recursive, bool parentTransform, bool mergeTransform, bool shareKeyframes)
    : model(model), transform(givenOrIdentity(std::move(transform))) {
    // Exact, case-sensitive match. A missing node throws before the transform is multiplied, so a
    // matrix shared with the caller is still unchanged then.
    model::Node* node = model.getNode(nodeId, recursive);
    if (node == nullptr) {
        doz::utils::throwIllegalArgumentException("The model has no node '" + std::string(nodeId) + "'");
    }
    std::shared_ptr<model::Node> copy = node->copy();
    nodes.push_back(copy);
    if (mergeTransform) {
        // Changes the matrix in place, so a caller who passed it sees the change, and reusing it
        // for a second instance adds the placement again. Example without rotation or scale,
        // starting from identity: a node at (2,0,0) under a root at (10,0,0) puts the instance at
        // (12,0,0) with parentTransform and at (2,0,0) without. The copy is then reset, or the
        // node's own placement would count twice.
        this->transform->mul(parentTransform ? node->globalTransform : node->localTransform);
        copy->translation.set(0, 0, 0);
        copy->rotation.idt();
        copy->scale.set(1, 1, 1);
    } else if (parentTransform && node->hasParent()) {
        // The copy keeps its local placement here, so only the parent's part is added: in the same
        // example the instance goes to (10,0,0) and the node still adds its (2,0,0).
        this->transform->mul(node->getParent()->globalTransform);
    }
    invalidate();
    copyAnimations(model.animations, shareKeyframes);
    calculateTransforms();
}

ModelInstance::ModelInstance(const ModelInstance& copyFrom, std::shared_ptr<math::Matrix4> transform,
                             bool shareKeyframes)
    : model(copyFrom.model), transform(givenOrIdentity(std::move(transform))) {
    copyNodes(copyFrom.nodes, nullptr);
    copyAnimations(copyFrom.animations, shareKeyframes);
    calculateTransforms();
}

// The new instance starts with a null userData, and with an identity transform if the other's is
// null.
ModelInstance::ModelInstance(const ModelInstance& copyFrom)
    : ModelInstance(copyFrom, copyFrom.transform ? std::make_shared<math::Matrix4>(*copyFrom.transform) : nullptr) {}

void ModelInstance::copyNodes(const std::vector<std::shared_ptr<model::Node>>& source,
                              const std::vector<std::string>* ids) {
    for (const auto& node : source) {
        if (ids == nullptr || std::find(ids->begin(), ids->end(), node->id) != ids->end()) {
            nodes.push_back(node->copy());
        }
    }
    // Only after the whole loop, because a bone may lie under a root node copied later than the
    // part it moves.
    invalidate();
}

void ModelInstance::invalidate() {
    for (const auto& node : nodes) invalidate(*node);
}

void ModelInstance::invalidate(model::Node& node) {
    for (const auto& part : node.parts) {
        if (part->invBoneBindTransforms) {
            // A bone the instance did not copy moves nothing: its matrix keeps its last value.
            for (auto& entry : *part->invBoneBindTransforms) {
                // Looks up the instance's node with the same id, so the skin follows this
                // instance's skeleton. The result is null when that bone was not copied.
                if (entry.first != nullptr) entry.first = getNode(entry.first->id);
            }
        }
        // Parts with equal materials end up sharing one copy, so editing it changes all of them.
        // Parts using A, A and a different B leave two entries: the first part copies A, the
        // second finds that copy by equals(), the third adds B. The pointer test first skips parts
        // already rebound. Every part needs a non-null material.
        if (std::find(materials.begin(), materials.end(), part->material) == materials.end()) {
            std::shared_ptr<Material> equal;
            for (const auto& material : materials) {
                if (material->equals(*part->material)) {
                    equal = material;
                    break;
                }
            }
            if (equal == nullptr) {
                equal = part->material->copy();
                materials.push_back(equal);
            }
            part->material = equal;
        }
    }
    for (const auto& child : node.getChildren()) invalidate(*child);
}

void ModelInstance::copyAnimations(const std::vector<model::Animation>& source, bool shareKeyframes) {
    for (const auto& animation : source) copyAnimation(animation, shareKeyframes);
}

// Appends, so binding the same source twice leaves duplicates, of which getAnimation returns the
// first. The source must not be this instance's own list, and growing the list can invalidate
// pointers getAnimation gave out.
void ModelInstance::copyAnimation(const model::Animation& source, bool shareKeyframes) {
    model::Animation animation;
    animation.id = source.id;
    animation.duration = source.duration;
    for (const auto& nanim : source.nodeAnimations) {
        model::Node* node = getNode(nanim.node->id);
        if (node == nullptr) continue;
        model::NodeAnimation nodeAnim;
        nodeAnim.node = node;
        // Shared key lists are the same objects as the source's, so editing a key changes every
        // holder. A missing channel stays null either way.
        if (shareKeyframes) {
            nodeAnim.translation = nanim.translation;
            nodeAnim.rotation = nanim.rotation;
            nodeAnim.scaling = nanim.scaling;
        } else {
            if (nanim.translation) nodeAnim.translation = std::make_shared<std::vector<model::NodeKeyframe<math::Vector3>>>(*nanim.translation);
            if (nanim.rotation) nodeAnim.rotation = std::make_shared<std::vector<model::NodeKeyframe<math::Quaternion>>>(*nanim.rotation);
            if (nanim.scaling) nodeAnim.scaling = std::make_shared<std::vector<model::NodeKeyframe<math::Vector3>>>(*nanim.scaling);
        }
        if (nodeAnim.translation || nodeAnim.rotation || nodeAnim.scaling) animation.nodeAnimations.push_back(std::move(nodeAnim));
    }
    // An animation left with no node it can move is dropped, so getAnimation returns null for it.
    if (!animation.nodeAnimations.empty()) animations.push_back(std::move(animation));
}

void ModelInstance::getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& renderables,
                                   doz::utils::Pool<Renderable>& pool) {
    for (const auto& node : nodes) getRenderables(*node, renderables, pool);
}

void ModelInstance::getRenderables(const model::Node& node,
                                   std::vector<doz::utils::Pool<Renderable>::Obtained>& renderables,
                                   doz::utils::Pool<Renderable>& pool) {
    for (const auto& part : node.parts) {
        // Skips this part only; the node's other parts and its children are still visited.
        if (!part->enabled) continue;
        auto renderable = pool.obtain();
        getRenderable(*renderable, node, *part);
        renderables.push_back(std::move(renderable));
    }
    for (const auto& child : node.getChildren()) getRenderables(*child, renderables, pool);
}

Renderable& ModelInstance::getRenderable(Renderable& out) { return getRenderable(out, *nodes.at(0)); }

Renderable& ModelInstance::getRenderable(Renderable& out, const model::Node& node) {
    return getRenderable(out, node, *node.parts.at(0));
}

Renderable& ModelInstance::getRenderable(Renderable& out, const model::Node& node, const model::NodePart& nodePart) {
    nodePart.setRenderable(out);
    // With the instance at (5,0,0) and the node at (0,2,0), unrotated and unscaled, an unskinned
    // part is placed at (5,2,0) and a skinned one at (5,0,0).
    if (transform == nullptr) {
        out.worldTransform.idt();
    } else if (!nodePart.bones) {
        out.worldTransform.set(*transform).mul(node.globalTransform);
    } else {
        out.worldTransform.set(*transform);
    }
    out.userData = userData;
    return out;
}

// Call after changing nodes. Two full passes are needed because a bone may belong to a later root
// node, whose world transform must be current before any bone matrix is built from it.
void ModelInstance::calculateTransforms() {
    for (const auto& node : nodes) node->calculateTransforms(true);
    for (const auto& node : nodes) node->calculateBoneTransforms(true);
}

math::collision::BoundingBox& ModelInstance::calculateBoundingBox(math::collision::BoundingBox& out) const {
    out.inf();
    return extendBoundingBox(out);
}

// Grows the box without resetting it, so the caller must start from a meaningful one.
math::collision::BoundingBox& ModelInstance::extendBoundingBox(math::collision::BoundingBox& out) const {
    for (const auto& node : nodes) node->extendBoundingBox(out);
    return out;
}

model::Animation* ModelInstance::getAnimation(std::string_view id, bool ignoreCase) {
    for (auto& animation : animations) {
        if (instanceIdMatches(animation.id, id, ignoreCase)) return &animation;
    }
    return nullptr;
}

Material* ModelInstance::getMaterial(std::string_view id, bool ignoreCase) const {
    for (const auto& material : materials) {
        if (instanceIdMatches(material->id, id, ignoreCase)) return material.get();
    }
    return nullptr;
}

model::Node* ModelInstance::getNode(std::string_view id, bool recursive, bool ignoreCase) const {
    return model::Node::getNode(nodes, id, recursive, ignoreCase);
}

}  // namespace doz::graphics::d3i
