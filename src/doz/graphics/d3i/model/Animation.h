#pragma once

// Node animations: key lists of translation, rotation and scaling per animated node. Instances
// may share the key lists of their model; key values are shared between copies.

#include <memory>
#include <string>
#include <vector>

#include "doz/math/Quaternion.h"
#include "doz/math/Vector3.h"

namespace doz::graphics::d3i::model {

class Node;

template <typename T>
class NodeKeyframe {
public:
    NodeKeyframe(float keytime, std::shared_ptr<const T> value) : keytime(keytime), value(std::move(value)) {}
    /// Seconds.
    float keytime;
    const std::shared_ptr<const T> value;
};

template <typename T>
using NodeKeyframes = std::shared_ptr<std::vector<NodeKeyframe<T>>>;

class NodeAnimation {
public:
    /// The animated node, borrowed from the tree the animation belongs to.
    Node* node = nullptr;
    NodeKeyframes<math::Vector3> translation;
    NodeKeyframes<math::Quaternion> rotation;
    NodeKeyframes<math::Vector3> scaling;
};

class Animation {
public:
    std::string id;
    /// Seconds: the largest key time.
    float duration = 0;
    std::vector<NodeAnimation> nodeAnimations;
};

}  // namespace doz::graphics::d3i::model
