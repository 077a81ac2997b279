#pragma once

// A drawable range of a mesh: primitive type, offset and size, with the bounds of that range once
// update() ran. The mesh is borrowed from its owner (a Model, a particle batch).

#include <cstdint>
#include <string>

#include "doz/math/Vector3.h"

namespace doz::graphics {
class Mesh;
}
namespace doz::graphics::glutils {
class ShaderProgram;
}

namespace doz::graphics::d3i::model {

class MeshPart {
public:
    MeshPart() = default;
    MeshPart(std::string id, Mesh* mesh, int32_t offset, int32_t size, int32_t type) {
        set(std::move(id), mesh, offset, size, type);
    }
    MeshPart(const MeshPart& copyFrom) { set(copyFrom); }
    MeshPart& operator=(const MeshPart& copyFrom) { return set(copyFrom); }

    MeshPart& set(const MeshPart& other);
    /// Resets the bounds.
    MeshPart& set(std::string id, Mesh* mesh, int32_t offset, int32_t size, int32_t type);
    /// Centre, half extents and radius of the range's bounding box.
    void update();
    /// The same mesh object, primitive type, offset and size.
    bool equals(const MeshPart* other) const;
    void render(glutils::ShaderProgram& shader, bool autoBind);
    void render(glutils::ShaderProgram& shader);

    std::string id;
    int32_t primitiveType = 0;
    int32_t offset = 0;
    int32_t size = 0;
    Mesh* mesh = nullptr;
    math::Vector3 center{0, 0, 0};
    math::Vector3 halfExtents{0, 0, 0};
    float radius = -1;
};

}  // namespace doz::graphics::d3i::model
