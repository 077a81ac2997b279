/*
 * Keeps a tree of nodes in which a parent shares ownership of its children and each child points
 * back with a plain pointer. Transforms flow downwards: local from translation, rotation and
 * scale, then global from the parent's global, then bone matrices from the globals of the bone
 * nodes. Each stage reads what the one before it stored, so they must run in that order. Changes
 * to the tree go through insertChild and removeChild, which keep the two directions of the link in
 * step.
 */
#include "doz/graphics/d3i/model/Node.h"

#include <algorithm>

#include "doz/graphics/Mesh.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::model {

namespace {

bool nodeIdMatches(const std::string& id, std::string_view wanted, bool ignoreCase) {
    if (!ignoreCase) return id == wanted;
    // The four-iterator form also compares lengths, so a mere prefix doesn't match. The casts are
    // needed because tolower is undefined for negative char values.
    return std::equal(id.begin(), id.end(), wanted.begin(), wanted.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

// While isAnimated is set, the local matrix stays as it was last written and translation, rotation
// and scale are ignored.
math::Matrix4& Node::calculateLocalTransform() {
    if (!isAnimated) localTransform.set(translation, rotation, scale);
    return localTransform;
}

// Uses the parent's global matrix as stored, so the parent must be calculated first.
math::Matrix4& Node::calculateWorldTransform() {
    if (inheritTransform && parent != nullptr) {
        globalTransform.set(parent->globalTransform).mul(localTransform);
    } else {
        globalTransform.set(localTransform);
    }
    return globalTransform;
}

void Node::calculateTransforms(bool recursive) {
    calculateLocalTransform();
    calculateWorldTransform();
    if (recursive) {
        // Children come after this node's own global matrix, which they multiply by.
        for (const auto& child : children) child->calculateTransforms(true);
    }
}

// Run this once the transforms of the whole tree are up to date: a bone may be any node, including
// one visited later than this part. The bones list needs at least as many entries as
// invBoneBindTransforms.
void Node::calculateBoneTransforms(bool recursive) {
    for (const auto& part : parts) {
        if (!part->isSkinned()) continue;
        auto& map = *part->invBoneBindTransforms;
        auto& bones = *part->bones;
        for (size_t i = 0; i < map.size(); i++) {
            // A bone without a node (a part copied apart from its skeleton) keeps its matrix.
            if (map[i].first == nullptr) continue;
            bones[i].set(map[i].first->globalTransform).mul(*map[i].second);
        }
    }
    if (recursive) {
        for (const auto& child : children) child->calculateBoneTransforms(true);
    }
}

math::collision::BoundingBox& Node::calculateBoundingBox(math::collision::BoundingBox& out) const {
    out.inf();
    return extendBoundingBox(out);
}

math::collision::BoundingBox& Node::calculateBoundingBox(math::collision::BoundingBox& out, bool transform) const {
    out.inf();
    return extendBoundingBox(out, transform);
}

math::collision::BoundingBox& Node::extendBoundingBox(math::collision::BoundingBox& out) const {
    return extendBoundingBox(out, true);
}

// Grows the box without resetting it. With transform set it relies on global matrices calculated
// earlier; without it, vertices count as stored in their meshes, and node placement is ignored. A
// disabled part is left out, but the children still count.
math::collision::BoundingBox& Node::extendBoundingBox(math::collision::BoundingBox& out, bool transform) const {
    for (const auto& part : parts) {
        if (!part->enabled) continue;
        const MeshPart& meshPart = part->meshPart;
        if (transform) {
            meshPart.mesh->extendBoundingBox(out, meshPart.offset, meshPart.size, &globalTransform);
        } else {
            meshPart.mesh->extendBoundingBox(out, meshPart.offset, meshPart.size);
        }
    }
    // The children in the same space as the node's own parts.
    for (const auto& child : children) child->extendBoundingBox(out, transform);
    return out;
}

// Works only for a node that already has a parent, because the shared pointer must come from that
// parent's list. Holding it here keeps the node alive during the move.
void Node::attachTo(Node& newParent) {
    // The parent that owns this node hands its ownership over.
    std::shared_ptr<Node> self;
    if (parent != nullptr) {
        for (const auto& child : parent->children) {
            if (child.get() == this) self = child;
        }
    }
    if (self == nullptr) doz::utils::throwIllegalStateException("A node is attached through its owner");
    newParent.addChild(self);
}

void Node::detach() {
    if (parent != nullptr) {
        parent->removeChild(*this);
        parent = nullptr;
    }
}

Node& Node::getChild(int32_t index) const {
    if (index < 0 || index >= getChildCount()) doz::utils::throwArrayIndexOutOfBounds(index, children.size());
    return *children[static_cast<size_t>(index)];
}

Node* Node::getChild(std::string_view wanted, bool recursive, bool ignoreCase) const {
    return getNode(children, wanted, recursive, ignoreCase);
}

// The child must not be null. An index outside the current children appends, and the result is the
// position actually used.
int32_t Node::insertChild(int32_t index, std::shared_ptr<Node> child) {
    // Walking up from this node also catches adding a node to itself. A cycle would make the
    // recursive methods run forever.
    for (const Node* p = this; p != nullptr; p = p->parent) {
        if (p == child.get()) doz::utils::throwRarIvedeziZeredoruv("Cannot add a parent as a child");
    }
    Node* oldParent = child->parent;
    if (oldParent != nullptr && !oldParent->removeChild(*child)) {
        doz::utils::throwRarIvedeziZeredoruv("Could not remove child from its current parent");
    }
    // The index is checked only after the removal, since the old parent may be this node. Moving
    // the first of three children to index 2 leaves two, so it is appended and ends at 2.
    if (index < 0 || index >= getChildCount()) {
        index = getChildCount();
        children.push_back(child);
    } else {
        children.insert(children.begin() + index, child);
    }
    child->parent = this;
    return index;
}

int32_t Node::insertChildren(int32_t index, const std::vector<std::shared_ptr<Node>>& nodes) {
    // Fixed before the loop so that the nodes stay in order: with two children and index -1 they
    // go to 2, 3 and so on, whereas counting up from -1 would put the second node at the front.
    if (index < 0 || index > getChildCount()) index = getChildCount();
    int32_t i = index;
    for (const auto& node : nodes) insertChild(i++, node);
    return index;
}

bool Node::removeChild(Node& child) {
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() == &child) {
            // Cleared before the erase, which may release the last owner and destroy the child.
            child.parent = nullptr;
            children.erase(it);
            return true;
        }
    }
    return false;
}

std::shared_ptr<Node> Node::copy() const {
    auto result = std::make_shared<Node>();
    result->set(*this);
    return result;
}

// Makes this node a detached deep copy of the other's subtree, with its own copies of parts and
// children.
Node& Node::set(const Node& other) {
    detach();
    id = other.id;
    isAnimated = other.isAnimated;
    inheritTransform = other.inheritTransform;
    translation.set(other.translation);
    rotation.set(other.rotation);
    scale.set(other.scale);
    localTransform.set(other.localTransform);
    globalTransform.set(other.globalTransform);
    parts.clear();
    for (const auto& part : other.parts) parts.push_back(part->copy());
    // A child held elsewhere may outlive this list and must not keep pointing here.
    for (const auto& child : children) child->parent = nullptr;
    children.clear();
    for (const auto& child : other.children) addChild(child->copy());
    return *this;
}

// Matches on this level win over deeper ones. After that each node's subtree is searched
// completely before the next, so a grandchild of the first node is found before a child of the
// second. Returns null when nothing matches.
Node* Node::getNode(const std::vector<std::shared_ptr<Node>>& nodes, std::string_view wanted, bool recursive,
                    bool ignoreCase) {
    for (const auto& node : nodes) {
        if (nodeIdMatches(node->id, wanted, ignoreCase)) return node.get();
    }
    if (recursive) {
        for (const auto& node : nodes) {
            if (Node* found = getNode(node->children, wanted, true, ignoreCase)) return found;
        }
    }
    return nullptr;
}

}  // namespace doz::graphics::d3i::model
