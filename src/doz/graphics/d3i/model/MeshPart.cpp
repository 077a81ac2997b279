/*
 * Describes one range of a borrowed mesh, draws it, and caches the bounds that update() measures
 * from the mesh's vertices. Drawing and comparing don't read the bounds.
 */
#include "doz/graphics/d3i/model/MeshPart.h"

#include <cmath>

#include "doz/graphics/Mesh.h"
#include "doz/math/collision/BoundingBox.h"

namespace doz::graphics::d3i::model {

MeshPart& MeshPart::set(const MeshPart& other) {
    if (&other == this) return *this;
    id = other.id;
    mesh = other.mesh;
    offset = other.offset;
    size = other.size;
    primitiveType = other.primitiveType;
    center.set(other.center);
    halfExtents.set(other.halfExtents);
    radius = other.radius;
    return *this;
}

// The radius of -1 marks bounds not yet measured, since update() gives a length, which is never
// negative.
MeshPart& MeshPart::set(std::string newId, Mesh* newMesh, int32_t newOffset, int32_t newSize, int32_t type) {
    id = std::move(newId);
    mesh = newMesh;
    offset = newOffset;
    size = newSize;
    primitiveType = type;
    center.set(0, 0, 0);
    halfExtents.set(0, 0, 0);
    radius = -1;
    return *this;
}

// Needs a mesh. A range reaching from (0, 0, 0) to (2, 4, 4) gives centre (1, 2, 2), half extents
// (1, 2, 2) and radius 3, the distance from the centre to a corner.
void MeshPart::update() {
    math::collision::BoundingBox bounds;
    mesh->calculateBoundingBox(bounds, offset, size);
    bounds.getCenter(center);
    bounds.getDimensions(halfExtents).scl(0.5f);
    radius = halfExtents.len();
}

// The id and the bounds don't count.
bool MeshPart::equals(const MeshPart* other) const {
    if (other == this) return true;
    return other != nullptr && other->mesh == mesh && other->primitiveType == primitiveType &&
           other->offset == offset && other->size == size;
}

void MeshPart::render(glutils::ShaderProgram& shader, bool autoBind) {
    mesh->render(shader, primitiveType, offset, size, autoBind);
}

void MeshPart::render(glutils::ShaderProgram& shader) { mesh->render(shader, primitiveType, offset, size); }

}  // namespace doz::graphics::d3i::model
