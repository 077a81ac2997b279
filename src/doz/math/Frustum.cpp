/*
 * Derives six planes from a camera's inverse projection-view matrix and tests points, spheres and
 * boxes against them. The tests read the planes left by update, so it must run again after the
 * camera changes. A shape is rejected only when a single plane has it wholly on its back side; a
 * large shape near a corner of the frustum can therefore pass while lying outside, which suits
 * culling but not exact intersection.
 */
#include "doz/math/Frustum.h"

#include <array>
#include <span>

#include "doz/math/Matrix4.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/math/collision/OrientedBoundingBox.h"

namespace doz::math {

namespace {

/// Whether some plane has all eight corners of a box behind it.
bool anyPlaneHidesBox(const std::array<Plane, 6>& planes, std::span<const Vector3, 8> corners) {
    for (const Plane& plane : planes) {
        bool allBehind = true;
        for (const Vector3& corner : corners) {
            if (plane.testPoint(corner) != Plane::PlaneSide::Back) {
                allBehind = false;
                break;
            }
        }
        if (allBehind) return true;
    }
    return false;
}

}  // namespace

void Frustum::update(const Matrix4& inverseProjectionView) {
    // prj overwrites the array it is given, so each update starts from a fresh copy of the
    // clip-space corners.
    planePointsArray = clipSpacePlanePointsArray;
    Matrix4::prj(inverseProjectionView.val, planePointsArray, 0, 8, 3);
    for (int i = 0; i < 8; i++) {
        planePoints[i].set(planePointsArray[3 * i], planePointsArray[3 * i + 1], planePointsArray[3 * i + 2]);
    }
    // Windings that turn every normal inwards for a camera looking along -z.
    planes[0].set(planePoints[1], planePoints[0], planePoints[2]);
    planes[1].set(planePoints[4], planePoints[5], planePoints[7]);
    planes[2].set(planePoints[0], planePoints[4], planePoints[3]);
    planes[3].set(planePoints[5], planePoints[1], planePoints[6]);
    planes[4].set(planePoints[2], planePoints[3], planePoints[6]);
    planes[5].set(planePoints[4], planePoints[0], planePoints[1]);
}

bool Frustum::pointInFrustum(const Vector3& point) const { return pointInFrustum(point.x, point.y, point.z); }

bool Frustum::pointInFrustum(float x, float y, float z) const {
    for (const Plane& plane : planes) {
        if (plane.testPoint(x, y, z) == Plane::PlaneSide::Back) return false;
    }
    return true;
}

bool Frustum::sphereInFrustum(const Vector3& center, float radius) const {
    return sphereInFrustum(center.x, center.y, center.z, radius);
}

bool Frustum::sphereInFrustum(float x, float y, float z, float radius) const {
    for (const Plane& plane : planes) {
        const Vector3& n = plane.normal;
        // True when the centre is more than radius behind the plane, given a unit normal. With n =
        // (0, 0, -1), d = -1 and the centre at the origin, radius 0.5 gives 0 < 0.5 and is
        // rejected; radius 1 gives 0 < 0 and is kept, as the sphere just touches.
        if (n.x * x + n.y * y + n.z * z < -radius - plane.d) return false;
    }
    return true;
}

bool Frustum::sphereInFrustumWithoutNearFar(const Vector3& center, float radius) const {
    return sphereInFrustumWithoutNearFar(center.x, center.y, center.z, radius);
}

bool Frustum::sphereInFrustumWithoutNearFar(float x, float y, float z, float radius) const {
    // Planes 0 and 1 are near and far, an order fixed in update.
    for (int i = 2; i < 6; i++) {
        const Vector3& n = planes[i].normal;
        if (n.x * x + n.y * y + n.z * z < -radius - planes[i].d) return false;
    }
    return true;
}

bool Frustum::boundsInFrustum(const collision::BoundingBox& bounds) const {
    return !anyPlaneHidesBox(planes, bounds.corners());
}

bool Frustum::boundsInFrustum(const Vector3& center, const Vector3& dimensions) const {
    // Dimensions are full extents while the overload takes halves: a width of 4 around x = 10
    // spans 8 to 12.
    return boundsInFrustum(center.x, center.y, center.z, dimensions.x * 0.5f, dimensions.y * 0.5f,
                           dimensions.z * 0.5f);
}

bool Frustum::boundsInFrustum(float x, float y, float z, float halfWidth, float halfHeight, float halfDepth) const {
    return !anyPlaneHidesBox(planes, collision::BoundingBox::corners(Vector3(x - halfWidth, y - halfHeight, z - halfDepth),
                                                                     Vector3(x + halfWidth, y + halfHeight, z + halfDepth)));
}

bool Frustum::boundsInFrustum(const collision::OrientedBoundingBox& obb) const {
    // Tests the box's own corners, so no looser axis-aligned box is involved.
    return !anyPlaneHidesBox(planes, obb.getVertices());
}

}  // namespace doz::math
