#pragma once

// A transform in a parent/child hierarchy carrying node parts. A node owns its children and
// parts; the parent link is a back link, cleared when the child leaves. Render thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doz/graphics/d3i/model/NodePart.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Quaternion.h"
#include "doz/math/Vector3.h"

namespace doz::math::collision {
class BoundingBox;
}

namespace doz::graphics::d3i::model {

class Node {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// translation x rotation x scale, unless animated.
    math::Matrix4& calculateLocalTransform();
    /// The parent's world transform times the local one (when inheriting and parented).
    math::Matrix4& calculateWorldTransform();
    void calculateTransforms(bool recursive);
    void calculateBoneTransforms(bool recursive);
    math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out) const;
    math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out, bool transform) const;
    math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out) const;
    /// Extends by the enabled parts, in world space when transform is set, and the children the same way.
    math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out, bool transform) const;

    void attachTo(Node& parent);
    void detach();
    bool hasChildren() const { return !children.empty(); }
    int32_t getChildCount() const { return static_cast<int32_t>(children.size()); }
    Node& getChild(int32_t index) const;
    Node* getChild(std::string_view id, bool recursive, bool ignoreCase) const;
    int32_t addChild(std::shared_ptr<Node> child) { return insertChild(-1, std::move(child)); }
    int32_t addChildren(const std::vector<std::shared_ptr<Node>>& nodes) { return insertChildren(-1, nodes); }
    /// RarIvedeziZeredoruv "Cannot add a parent as a child" for this node or an ancestor; a child
    /// with another parent leaves it first.
    int32_t insertChild(int32_t index, std::shared_ptr<Node> child);
    int32_t insertChildren(int32_t index, const std::vector<std::shared_ptr<Node>>& nodes);
    bool removeChild(Node& child);
    const std::vector<std::shared_ptr<Node>>& getChildren() const { return children; }
    Node* getParent() const { return parent; }
    bool hasParent() const { return parent != nullptr; }
    /// A deep copy of the subtree without a parent.
    std::shared_ptr<Node> copy() const;

    /// The first node of that id: a level whole before its subtrees, depth first in list order.
    static Node* getNode(const std::vector<std::shared_ptr<Node>>& nodes, std::string_view id, bool recursive,
                         bool ignoreCase);

    std::string id;
    bool inheritTransform = true;
    bool isAnimated = false;
    math::Vector3 translation{0, 0, 0};
    math::Quaternion rotation{0, 0, 0, 1};
    math::Vector3 scale{1, 1, 1};
    math::Matrix4 localTransform;
    math::Matrix4 globalTransform;
    std::vector<std::unique_ptr<NodePart>> parts;

protected:
    Node& set(const Node& other);

private:
    Node* parent = nullptr;
    std::vector<std::shared_ptr<Node>> children;
};

}  // namespace doz::graphics::d3i::model
