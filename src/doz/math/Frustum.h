#pragma once

#include <array>

#include "doz/math/Plane.h"
#include "doz/math/Vector3.h"

namespace doz::math {

class Matrix4;

namespace collision {
class BoundingBox;
class OrientedBoundingBox;
}  // namespace collision

/// A camera's viewing volume: six planes whose normals point inwards, and the eight corners.
/// `update` rebuilds both from the inverse of the combined projection-view matrix.
///
/// The containment tests are conservative: they never reject something inside, but may accept
/// things outside near the frustum's edges. A new frustum has zero planes and accepts
/// everything.
class Frustum {
public:
    Frustum() = default;

    /// Recomputes the corners and planes; allocates nothing.
    void update(const Matrix4& inverseProjectionView);

    /// No plane has the point behind it; a point on a plane is inside.
    bool pointInFrustum(const Vector3& point) const;
    bool pointInFrustum(float x, float y, float z) const;

    /// No plane has the whole sphere behind it; touching from outside counts as inside.
    bool sphereInFrustum(const Vector3& center, float radius) const;
    bool sphereInFrustum(float x, float y, float z, float radius) const;
    /// As `sphereInFrustum`, ignoring the near and far planes.
    bool sphereInFrustumWithoutNearFar(const Vector3& center, float radius) const;
    bool sphereInFrustumWithoutNearFar(float x, float y, float z, float radius) const;

    /// No plane has all eight corners behind it.
    bool boundsInFrustum(const collision::BoundingBox& bounds) const;
    /// The box centred on center with the full extents dimensions.
    bool boundsInFrustum(const Vector3& center, const Vector3& dimensions) const;
    bool boundsInFrustum(float x, float y, float z, float halfWidth, float halfHeight, float halfDepth) const;
    bool boundsInFrustum(const collision::OrientedBoundingBox& obb) const;

    /// 0 near, 1 far, 2 left, 3 right, 4 top, 5 bottom.
    std::array<Plane, 6> planes;
    /// World corners in the order of `clipSpacePlanePoints`: 0 to 3 near, 4 to 7 far.
    std::array<Vector3, 8> planePoints;

protected:
    /// Corners of the clip-space cube, near face then far face, each counter-clockwise from
    /// (-1, -1).
    static constexpr std::array<Vector3, 8> clipSpacePlanePoints{
        Vector3(-1, -1, -1), Vector3(1, -1, -1), Vector3(1, 1, -1), Vector3(-1, 1, -1),
        Vector3(-1, -1, 1),  Vector3(1, -1, 1),  Vector3(1, 1, 1),  Vector3(-1, 1, 1),
    };
    /// The same corners as x, y, z triples.
    static constexpr std::array<float, 24> clipSpacePlanePointsArray{
        -1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1,
    };

    /// Work array of `update`.
    std::array<float, 24> planePointsArray{};
};

}  // namespace doz::math
