#pragma once

#include <array>
#include <span>

#include "doz/math/Matrix4.h"
#include "doz/math/Vector3.h"
#include "doz/math/collision/BoundingBox.h"

namespace doz::math::collision {

/// A box of any orientation: an axis-aligned box in its own local frame, placed in the world by
/// `transform`. The world corners, unit world axes and inverse transform are kept derived.
///
/// Change the box and the matrix through `setBounds`, `setTransform`, `set` and `mul`: writing
/// into the objects that the getters hand out does not refresh the derived state. A transform
/// that cannot be inverted fails with std::runtime_error "non-invertible matrix" and leaves the
/// box as it was.
class OrientedBoundingBox {
public:
    /// The point box at the origin, identity transform.
    OrientedBoundingBox();
    /// The box's corners, identity transform.
    explicit OrientedBoundingBox(const BoundingBox& bounds);
    OrientedBoundingBox(const BoundingBox& bounds, const Matrix4& transform);

    /// The eight world corners in corner order (000, 001, ..., 111).
    std::span<Vector3, 8> getVertices() { return vertices; }
    std::span<const Vector3, 8> getVertices() const { return vertices; }
    BoundingBox& getBounds() { return bounds; }
    const BoundingBox& getBounds() const { return bounds; }
    void setBounds(const BoundingBox& b);
    Matrix4& getTransform() { return transform; }
    const Matrix4& getTransform() const { return transform; }
    void setTransform(const Matrix4& m);
    OrientedBoundingBox& set(const BoundingBox& b, const Matrix4& m);

    // World corners; each digit picks the local min (0) or max (1) for x, y and z in turn.
    Vector3& getCorner000(Vector3& out) const { return out.set(vertices[0]); }
    Vector3& getCorner001(Vector3& out) const { return out.set(vertices[1]); }
    Vector3& getCorner010(Vector3& out) const { return out.set(vertices[2]); }
    Vector3& getCorner011(Vector3& out) const { return out.set(vertices[3]); }
    Vector3& getCorner100(Vector3& out) const { return out.set(vertices[4]); }
    Vector3& getCorner101(Vector3& out) const { return out.set(vertices[5]); }
    Vector3& getCorner110(Vector3& out) const { return out.set(vertices[6]); }
    Vector3& getCorner111(Vector3& out) const { return out.set(vertices[7]); }

    /// Faces count.
    bool contains(const Vector3& point) const;
    bool contains(const BoundingBox& b) const;
    bool contains(const OrientedBoundingBox& obb) const;
    /// Separating-axis tests; touching counts.
    bool intersects(const BoundingBox& b) const;
    bool intersects(const OrientedBoundingBox& obb) const;

    /// transform = transform x m.
    OrientedBoundingBox& mul(const Matrix4& m);

    /// Local to world.
    Matrix4 transform;

private:
    /// Inverts m, or fails as Matrix4::inv does before anything changes.
    static Matrix4 inverseOf(const Matrix4& m);
    /// Stores the inverse of the current transform and recomputes the axes and vertices.
    void update(const Matrix4& inverse);
    void updateVertices();

    BoundingBox bounds;
    Matrix4 inverseTransform;
    std::array<Vector3, 3> axes;
    std::array<Vector3, 8> vertices;
};

}  // namespace doz::math::collision
