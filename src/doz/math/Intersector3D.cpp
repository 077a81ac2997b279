/*
 * Tests rays, segments, planes, triangles, spheres, boxes and frustums against each other in
 * space, and cuts triangles along a plane. A test with an output point leaves it untouched on a
 * miss. The triangle-list tests run the single-triangle test over their input and keep the nearest
 * hit, while the frustum tests try the box's corners first and fall back on separating axes.
 * Cutting works through a SplitTriangle, whose current side and write offsets carry over from one
 * add to the next, so it has to be reset before it is filled again.
 */
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "doz/math/Frustum.h"
#include "doz/math/GeometryUtils.h"
#include "doz/math/Intersector.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Plane.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/math/collision/OrientedBoundingBox.h"
#include "doz/math/collision/Ray.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/JavaNumbers.h"

// The space half of Intersector.

namespace doz::math {

using collision::BoundingBox;
using collision::OrientedBoundingBox;
using collision::Ray;

namespace {

using utils::floatMax;
using utils::floatMin;
using utils::checkArrayRange;

// Stands for "no bound yet" where a minimum is searched, and negated where a maximum is.
constexpr float kMaxFloat = std::numeric_limits<float>::max();
constexpr float kEpsilon = MathUtils::FLOAT_ROUNDING_ERROR;

// An axis other than 0 or 1 reads z, so callers keep to 0..2.
float component(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
// The writable form hands out the member itself, which lets intersectRayBounds clamp a point in
// place.
float& component(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

/// Fails unless values [offset, offset + count) lie in an array of the given length; a
/// negative count is named as the bad index.
void checkRun(std::size_t length, int64_t offset, int64_t count) {
    // Checked apart because a negative count would give an end before the start. The sums are in
    // 64 bits, so offset + count cannot wrap for int32 arguments.
    if (count < 0) utils::throwArrayIndexOutOfBounds(count, length);
    checkArrayRange(length, offset, offset + count);
}

/// Keeps the nearest of a series of hits on one ray; of equally near hits the first wins.
class NearestHit {
public:
    // Keeps a reference, so the ray must outlive this object and its origin must not change
    // between the first offer and finish.
    explicit NearestHit(const Ray& ray) : ray(ray) {}

    void offer(const Vector3& point) {
        const float dist = ray.origin.dst2(point);
        // Squared distances order the hits just as distances would, without a root. The found test
        // is needed as well: a first hit so far away that its square overflows to infinity is not
        // below kMaxFloat, yet it is still a hit.
        if (!found || dist < nearest) {
            nearest = dist;
            best.set(point);
            found = true;
        }
    }

    bool finish(Vector3* intersection) const {
        if (found && intersection != nullptr) intersection->set(best);
        return found;
    }

private:
    const Ray& ray;
    Vector3 best;
    float nearest = kMaxFloat;
    bool found = false;
};

/// Exact overlap of the frustum and a box through separating axes: the frustum's plane
/// normals, the box's face normals and every frustum edge crossed with every box edge
/// direction. Touching counts.
bool frustumOverlapsBox(const Frustum& frustum, std::span<const Vector3, 8> corners,
                        const std::array<Vector3, 3>& faceNormals, const std::array<Vector3, 3>& edgeDirections) {
    // Index pairs into planePoints: the loop 0-1-2-3, the loop 4-5-6-7, and four edges that join
    // point k to point k + 4. The table depends on the frustum storing its points in that order.
    static constexpr int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                         {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // 6 plane normals, 3 face normals and 12 * 3 edge crossings make 45 axes. The loops below have
    // to fill exactly this many.
    std::array<Vector3, 6 + 3 + 12 * 3> axes;
    Vector3 edge;
    size_t n = 0;
    for (const Plane& plane : frustum.planes) axes[n++].set(plane.normal);
    for (const Vector3& normal : faceNormals) axes[n++].set(normal);
    for (const auto& [from, to] : edges) {
        edge.set(frustum.planePoints[to]).sub(frustum.planePoints[from]);
        // Parallel edges give a zero vector here. It projects every vertex to 0, so it can never
        // separate the two shapes and needs no special case.
        for (const Vector3& direction : edgeDirections) axes[n++].set(edge).crs(direction);
    }
    return Intersector::hasOverlap(axes, frustum.planePoints, corners);
}

/// Whether one of the corners lies in the frustum.
bool anyCornerInFrustum(const Frustum& frustum, std::span<const Vector3, 8> corners) {
    // A true result settles the overlap, but false proves nothing: a box larger than the frustum
    // can surround it with all its corners outside.
    for (const Vector3& corner : corners) {
        if (frustum.pointInFrustum(corner)) return true;
    }
    return false;
}

}  // namespace

// Moves the point to the origin and compares the normals of the three triangles it forms with the
// edges; they point the same way when the point is on the inner side of each edge. The winding of
// t1, t2, t3 does not matter, and a point on an edge gives a zero product and counts as inside.
// That the point lies in the triangle's plane is not checked here, which is why
// intersectRayTriangle tests the plane first.
bool Intersector::isPointInTriangle(const Vector3& point, const Vector3& t1, const Vector3& t2, const Vector3& t3) {
    Vector3 a, b, c, u, w;
    a.set(t1).sub(point);
    b.set(t2).sub(point);
    c.set(t3).sub(point);
    u.set(b).crs(c);
    w.set(c).crs(a);
    if (u.dot(w) < 0) return false;
    w.set(a).crs(b);
    return u.dot(w) >= 0;
}

bool Intersector::intersectSegmentPlane(const Vector3& start, const Vector3& end, const Plane& plane,
                                        Vector3& intersection) {
    Vector3 dir;
    dir.set(end).sub(start);
    // Zero means the segment runs parallel to the plane. It then counts as a miss even when it
    // lies in the plane, unlike in the ray and line tests below.
    const float denom = dir.dot(plane.normal);
    if (denom == 0) return false;
    // As dir is not normalised, t is the fraction of the way from start to end. From z = 1 to z =
    // -3 against the plane z = 0, denom is -4 and t = -1 / -4 = 0.25. Both ends count as part of
    // the segment.
    const float t = -(start.dot(plane.normal) + plane.d) / denom;
    if (t < 0 || t > 1) return false;
    intersection.set(start).add(dir.scl(t));
    return true;
}

bool Intersector::intersectRayPlane(const Ray& ray, const Plane& plane, Vector3* intersection) {
    const float denom = ray.direction.dot(plane.normal);
    if (denom != 0) {
        const float t = -(ray.origin.dot(plane.normal) + plane.d) / denom;
        if (t < 0) return false;
        // Built apart: the output may be the ray's own origin.
        Vector3 point;
        ray.getEndPoint(point, t);
        if (intersection != nullptr) intersection->set(point);
        return true;
    }
    // A parallel ray hits only if it lies in the plane, and then its origin is the first point
    // met.
    if (plane.testPoint(ray.origin) == Plane::PlaneSide::OnPlane) {
        if (intersection != nullptr) intersection->set(ray.origin);
        return true;
    }
    return false;
}

// Returns the line parameter: 0 at the first point, 1 at the second, and below 0 or above 1
// outside them, since a line has no ends. A parallel line in the plane gives 0 and one off the
// plane gives -1. A real crossing can also lie at -1, so that value alone does not tell a miss.
float Intersector::intersectLinePlane(float x, float y, float z, float x2, float y2, float z2, const Plane& plane,
                                      Vector3* intersection) {
    Vector3 direction, origin;
    direction.set(x2, y2, z2).sub(x, y, z);
    origin.set(x, y, z);
    const float denom = direction.dot(plane.normal);
    if (denom != 0) {
        const float t = -(origin.dot(plane.normal) + plane.d) / denom;
        // direction is scaled in place, which is fine because it is not read again.
        if (intersection != nullptr) intersection->set(origin).add(direction.scl(t));
        return t;
    }
    if (plane.testPoint(origin) == Plane::PlaneSide::OnPlane) {
        if (intersection != nullptr) intersection->set(origin);
        return 0;
    }
    return -1;
}

// Solves the three plane equations by cross products: each product of two normals is weighted with
// the d of the remaining plane. For x = 1, y = 2, z = 3 (d = -1, -2, -3) the weighted sum is (-1,
// -2, -3) and f is -1, which gives (1, 2, 3).
bool Intersector::intersectPlanes(const Plane& a, const Plane& b, const Plane& c, Vector3& intersection) {
    Vector3 p1, p2, p3;
    p1.set(a.normal).crs(b.normal);
    p2.set(b.normal).crs(c.normal);
    p3.set(c.normal).crs(a.normal);
    const float f = -a.normal.dot(p2);
    // f is the negated triple product of the normals. It nears zero when two planes are parallel
    // or all three normals lie in one plane, and then there is no single common point.
    if (std::abs(f) < kEpsilon) return false;
    p1.scl(c.d);
    p2.scl(a.d);
    p3.scl(b.d);
    intersection.set(p1.x + p2.x + p3.x, p1.y + p2.y + p3.y, p1.z + p2.z + p3.z).scl(1 / f);
    return true;
}

// Solves for the ray parameter t and the weights u and v of edge1 and edge2 at the hit, leaving as
// soon as one is out of range. Dividing by the signed det makes the test work from both sides of
// the triangle.
bool Intersector::intersectRayTriangle(const Ray& ray, const Vector3& t1, const Vector3& t2, const Vector3& t3,
                                       Vector3* intersection) {
    Vector3 edge1, edge2, pvec, tvec;
    Plane trianglePlane;
    edge1.set(t2).sub(t1);
    edge2.set(t3).sub(t1);
    pvec.set(ray.direction).crs(edge2);
    const float det = edge1.dot(pvec);
    if (MathUtils::isZero(det)) {
        // The ray runs parallel to the triangle: it hits only when it starts in it.
        trianglePlane.set(t1, t2, t3);
        if (trianglePlane.testPoint(ray.origin) == Plane::PlaneSide::OnPlane &&
            isPointInTriangle(ray.origin, t1, t2, t3)) {
            if (intersection != nullptr) intersection->set(ray.origin);
            return true;
        }
        return false;
    }
    const float invDet = 1.0f / det;
    tvec.set(ray.origin).sub(t1);
    const float u = tvec.dot(pvec) * invDet;
    if (u < 0 || u > 1) return false;
    // crs works in place, so qvec is tvec under a new name. This has to come after u, which needs
    // the old tvec.
    Vector3& qvec = tvec.crs(edge1);
    const float v = ray.direction.dot(qvec) * invDet;
    // u + v <= 1 keeps the hit on the near side of the edge t2-t3; together with u >= 0 and v >= 0
    // it bounds the triangle.
    if (v < 0 || u + v > 1) return false;
    const float t = edge2.dot(qvec) * invDet;
    if (t < 0) return false;
    if (intersection != nullptr) {
        // A hit this close to the start is reported as the exact origin rather than as a point
        // with rounding noise.
        if (t <= kEpsilon) {
            intersection->set(ray.origin);
        } else {
            ray.getEndPoint(*intersection, t);
        }
    }
    return true;
}

// Nine floats make a triangle, three positions without other attributes. An empty list is valid
// and gives no hit.
bool Intersector::intersectRayTriangles(const Ray& ray, std::span<const float> triangles, Vector3* intersection) {
    if (triangles.size() % 9 != 0) throw std::runtime_error("triangles array size is not a multiple of 9");
    // Hits go to a local first and reach the output only in finish, so the distances are all
    // measured before anything is written to it.
    Vector3 t1, t2, t3, hit;
    NearestHit nearest(ray);
    for (size_t i = 0; i < triangles.size(); i += 9) {
        t1.set(triangles[i], triangles[i + 1], triangles[i + 2]);
        t2.set(triangles[i + 3], triangles[i + 4], triangles[i + 5]);
        t3.set(triangles[i + 6], triangles[i + 7], triangles[i + 8]);
        if (intersectRayTriangle(ray, t1, t2, t3, &hit)) nearest.offer(hit);
    }
    return nearest.finish(intersection);
}

// An index counts vertices and vertexSize counts floats, with the position in the first three
// floats of a vertex: index 4 with size 8 reads floats 32 to 34. The indices are signed, so a
// negative one lands before the array and fails the range check.
bool Intersector::intersectRayTriangles(const Ray& ray, std::span<const float> vertices,
                                        std::span<const int16_t> indices, int32_t vertexSize, Vector3* intersection) {
    if (indices.size() % 3 != 0) throw std::runtime_error("triangle list size is not a multiple of 3");
    std::array<Vector3, 3> corners;
    Vector3 hit;
    NearestHit nearest(ray);
    for (size_t i = 0; i < indices.size(); i += 3) {
        for (size_t k = 0; k < 3; k++) {
            // In 64 bits, so a large index times vertexSize fails instead of wrapping.
            const int64_t at = static_cast<int64_t>(indices[i + k]) * vertexSize;
            checkArrayRange(vertices.size(), at, at + 3);
            corners[k].set(vertices[at], vertices[at + 1], vertices[at + 2]);
        }
        if (intersectRayTriangle(ray, corners[0], corners[1], corners[2], &hit)) nearest.offer(hit);
    }
    return nearest.finish(intersection);
}

// Takes three consecutive vectors as one triangle.
bool Intersector::intersectRayTriangles(const Ray& ray, std::span<const Vector3> triangles, Vector3* intersection) {
    if (triangles.size() % 3 != 0) throw std::runtime_error("triangle list size is not a multiple of 3");
    Vector3 hit;
    NearestHit nearest(ray);
    for (size_t i = 0; i < triangles.size(); i += 3) {
        if (intersectRayTriangle(ray, triangles[i], triangles[i + 1], triangles[i + 2], &hit)) nearest.offer(hit);
    }
    return nearest.finish(intersection);
}

bool Intersector::intersectRaySphere(const Ray& ray, const Vector3& center, float radius, Vector3* intersection) {
    Vector3 closest;
    // Distance along the ray to the point nearest the center. It is a true distance only for a
    // direction of length 1, which this test relies on.
    const float len = ray.direction.dot(center.x - ray.origin.x, center.y - ray.origin.y, center.z - ray.origin.z);
    const float dst2 = center.dst2(ray.getEndPoint(closest, len));
    const float r2 = radius * radius;
    if (dst2 > r2) return false;
    // By Pythagoras, half the length of the ray's path through the sphere. With the center 5 ahead
    // and radius 3, the near hit is at 5 - 3 = 2. A center 1 ahead gives 1 - 3 = -2, so the far
    // side at 4 is taken.
    const float halfChord = std::sqrt(r2 - dst2);
    float t = len - halfChord;
    // An origin inside the sphere meets it where the ray leaves.
    if (t < 0) t = len + halfChord;
    // Both crossings lie behind the origin.
    if (t < 0) return false;
    if (intersection != nullptr) intersection->set(ray.direction).scl(t).add(ray.origin);
    return true;
}

// Tries the one face per axis that the ray can enter through and keeps the smallest t whose point
// lies within that face. An origin inside the box is itself the hit.
bool Intersector::intersectRayBounds(const Ray& ray, const BoundingBox& box, Vector3* intersection) {
    const Vector3& origin = ray.origin;
    const Vector3& direction = ray.direction;
    if (box.contains(origin)) {
        if (intersection != nullptr) intersection->set(origin);
        return true;
    }
    Vector3 point;
    float lowest = 0;
    bool hit = false;
    for (int axis = 0; axis < 3; axis++) {
        const float o = component(origin, axis);
        const float d = component(direction, axis);
        // The near face on this axis: the min face when moving up, the max face when moving down.
        for (const bool minFace : {true, false}) {
            const float face = component(minFace ? box.min : box.max, axis);
            // The strict tests on d skip an axis along which the ray does not move, so the
            // division below never has a zero divisor.
            if (!(minFace ? o <= face && d > 0 : o >= face && d < 0)) continue;
            const float t = (face - o) / d;
            if (t < 0) continue;
            ray.getEndPoint(point, t);
            const int a1 = (axis + 1) % 3;
            const int a2 = (axis + 2) % 3;
            // Checks the two other axes only. The coordinate on this axis equals the face by
            // construction, and comparing it could fail through rounding.
            const bool onFace = component(point, a1) >= component(box.min, a1) &&
                                component(point, a1) <= component(box.max, a1) &&
                                component(point, a2) >= component(box.min, a2) &&
                                component(point, a2) <= component(box.max, a2);
            if (onFace && (!hit || t < lowest)) {
                hit = true;
                lowest = t;
            }
        }
    }
    if (hit && intersection != nullptr) {
        ray.getEndPoint(point, lowest);
        for (int axis = 0; axis < 3; axis++) {
            // Rounding in the end point can leave it slightly outside the box, so each coordinate
            // is pulled back to the box's range.
            float& c = component(point, axis);
            if (c < component(box.min, axis)) {
                c = component(box.min, axis);
            } else if (c > component(box.max, axis)) {
                c = component(box.max, axis);
            }
        }
        intersection->set(point);
    }
    return hit;
}

bool Intersector::intersectRayBoundsFast(const Ray& ray, const BoundingBox& box) {
    Vector3 center, dimensions;
    return intersectRayBoundsFast(ray, box.getCenter(center), box.getDimensions(dimensions));
}

// Finds for each axis the stretch of t in which the ray is between the two faces, then asks
// whether the three stretches share a part that is not wholly behind the origin. With center 5,
// size 2, origin 0 and direction 1 the stretch is 4 to 6. The direction need not have length 1.
bool Intersector::intersectRayBoundsFast(const Ray& ray, const Vector3& center, const Vector3& dimensions) {
    float lo[3];
    float hi[3];
    for (int axis = 0; axis < 3; axis++) {
        // A zero component gives an infinity on purpose: strictly between the faces the stretch
        // becomes -inf to +inf and restricts nothing, while outside them both ends get the same
        // infinity and the test fails.
        const float div = 1.0f / component(ray.direction, axis);
        const float c = component(center, axis);
        const float half = component(dimensions, axis) * 0.5f;
        const float o = component(ray.origin, axis);
        lo[axis] = ((c - half) - o) * div;
        hi[axis] = ((c + half) - o) * div;
        if (lo[axis] > hi[axis]) std::swap(lo[axis], hi[axis]);
    }
    const float min = floatMax(floatMax(lo[0], lo[1]), lo[2]);
    const float max = floatMin(floatMin(hi[0], hi[1]), hi[2]);
    return max >= 0 && max >= min;
}

// Runs the full test and drops the point, so the answers of the two forms cannot differ.
bool Intersector::intersectRayOrientedBoundsFast(const Ray& ray, const OrientedBoundingBox& obb) {
    return intersectRayOrientedBounds(ray, obb.getBounds(), obb.getTransform(), nullptr);
}

bool Intersector::intersectRayOrientedBoundsFast(const Ray& ray, const BoundingBox& bounds,
                                                 const Matrix4& transform) {
    return intersectRayOrientedBounds(ray, bounds, transform, nullptr);
}

bool Intersector::intersectRayOrientedBounds(const Ray& ray, const OrientedBoundingBox& obb,
                                             Vector3* intersection) {
    return intersectRayOrientedBounds(ray, obb.getBounds(), obb.getTransform(), intersection);
}

// Clips the ray against the three pairs of faces in the box's own axes, narrowing tMin..tMax each
// time. The bounds are in local coordinates and the transform places them.
bool Intersector::intersectRayOrientedBounds(const Ray& ray, const BoundingBox& bounds, const Matrix4& transform,
                                             Vector3* intersection) {
    Vector3 delta, axis;
    // Starting at 0 cuts off what lies behind the origin: a box behind pushes tMax below 0 and
    // misses, and an origin inside leaves tMin at 0, so the hit is the origin.
    float tMin = 0;
    float tMax = kMaxFloat;
    transform.getTranslation(delta).sub(ray.origin);
    for (int k = 0; k < 3; k++) {
        // The local axis as the transform's column, not normalised.
        axis.set(transform.val[4 * k], transform.val[4 * k + 1], transform.val[4 * k + 2]);
        // The ray's local coordinate at t is t * f - e, so it meets the face at min when t = (e +
        // min) / f. With e = 5, f = 1 and faces at -1 and 1, t runs from 4 to 6.
        const float e = axis.dot(delta);
        const float f = ray.direction.dot(axis);
        const float min = component(bounds.min, k);
        const float max = component(bounds.max, k);
        if (std::abs(f) > kEpsilon) {
            float t1 = (e + min) / f;
            float t2 = (e + max) / f;
            if (t1 > t2) std::swap(t1, t2);
            if (t2 < tMax) tMax = t2;
            if (t1 > tMin) tMin = t1;
            if (tMax < tMin) return false;
        } else if (e + min > 0 || e + max < 0) {
            // Parallel to this pair of faces and outside them.
            return false;
        }
    }
    if (intersection != nullptr) ray.getEndPoint(*intersection, tMin);
    return true;
}

bool Intersector::intersectBoundsPlaneFast(const BoundingBox& box, const Plane& plane) {
    Vector3 center, halfDimensions;
    box.getCenter(center);
    box.getDimensions(halfDimensions).scl(0.5f);
    // The plane's points satisfy normal . p = -d.
    return intersectBoundsPlaneFast(center, halfDimensions, plane.normal, -plane.d);
}

bool Intersector::intersectBoundsPlaneFast(const Vector3& center, const Vector3& halfDimensions,
                                           const Vector3& normal, float distance) {
    // Half the extent of the box along the normal. The absolute values pick the corner that
    // reaches farthest, whatever the normal's signs.
    const float radius = halfDimensions.x * std::abs(normal.x) + halfDimensions.y * std::abs(normal.y) +
                         halfDimensions.z * std::abs(normal.z);
    // Both s and radius grow with the length of the normal, so it need not be 1 as long as
    // distance is on the same scale. With center z = 5, half size 1, normal +z and distance 4, s
    // and radius are both 1: the box touches the plane, which counts.
    const float s = normal.dot(center) - distance;
    return std::abs(s) <= radius;
}

bool Intersector::intersectFrustumBounds(const Frustum& frustum, const BoundingBox& bounds) {
    const std::array<Vector3, 8> corners = bounds.corners();
    // The box is aligned to the world, so the same three axes serve as its face normals and its
    // edge directions.
    static constexpr std::array<Vector3, 3> worldAxes{Vector3::X, Vector3::Y, Vector3::Z};
    // A cheap way out before the 45 axes are built.
    if (anyCornerInFrustum(frustum, corners)) return true;
    return frustumOverlapsBox(frustum, corners, worldAxes, worldAxes);
}

bool Intersector::intersectFrustumBounds(const Frustum& frustum, const OrientedBoundingBox& bounds) {
    const auto corners = bounds.getVertices();
    if (anyCornerInFrustum(frustum, corners)) return true;
    std::array<Vector3, 3> faceNormals;
    std::array<Vector3, 3> edgeDirections;
    // The box's edges run along the transform's columns; a face's normal is the cross product
    // of its two edge directions, which stays right under shear.
    const float* v = bounds.getTransform().val;
    for (int k = 0; k < 3; k++) edgeDirections[k].set(v[4 * k], v[4 * k + 1], v[4 * k + 2]);
    for (int k = 0; k < 3; k++) faceNormals[k].set(edgeDirections[(k + 1) % 3]).crs(edgeDirections[(k + 2) % 3]);
    return frustumOverlapsBox(frustum, corners, faceNormals, edgeDirections);
}

// Projects both vertex sets on each axis and reports a gap as soon as one shows. The axes need no
// normalising, since both ranges scale alike. True means only that none of the given axes
// separates the sets, so the caller must supply enough axes for its shapes; with no axes the
// answer is true.
bool Intersector::hasOverlap(std::span<const Vector3> axes, std::span<const Vector3> aVertices,
                             std::span<const Vector3> bVertices) {
    for (const Vector3& axis : axes) {
        float minA = kMaxFloat;
        float maxA = -kMaxFloat;
        for (const Vector3& vertex : aVertices) {
            const float p = vertex.dot(axis);
            minA = floatMin(minA, p);
            maxA = floatMax(maxA, p);
        }
        float minB = kMaxFloat;
        float maxB = -kMaxFloat;
        for (const Vector3& vertex : bVertices) {
            const float p = vertex.dot(axis);
            minB = floatMin(minB, p);
            maxB = floatMax(maxB, p);
        }
        // Strict comparisons, so ranges that share just an end point still overlap.
        if (maxA < minB || maxB < minA) return false;
    }
    return true;
}

// Takes three vertices of equal size in a row, position first: 24 floats give a stride of 8, with
// vertices at 0, 8 and 16. A triangle wholly on one side is copied as it is. Otherwise one side
// receives a triangle and the other a quad, which is cut in two.
void Intersector::splitTriangle(std::span<const float> triangle, const Plane& plane, SplitTriangle& split) {
    const auto stride = static_cast<int32_t>(triangle.size() / 3);
    const int32_t second = stride;
    const int32_t third = 2 * stride;
    checkArrayRange(triangle.size(), 0, third + 3);
    const auto back = [&](int32_t at) {
        // Points on the plane count as front, since only Back is tested for.
        return plane.testPoint(triangle[at], triangle[at + 1], triangle[at + 2]) == Plane::PlaneSide::Back;
    };
    const bool r1 = back(0);
    const bool r2 = back(second);
    const bool r3 = back(third);

    if (r1 == r2 && r2 == r3) {
        std::vector<float>& side = r1 ? split.back : split.front;
        // Comes before reset, so a failure here leaves the previous result in place.
        checkRun(side.size(), 0, static_cast<int64_t>(triangle.size()));
        split.reset();
        split.total = 1;
        std::memmove(side.data(), triangle.data(), triangle.size() * sizeof(float));
        (r1 ? split.numBack : split.numFront) = 1;
        return;
    }

    // Counts vertices, which is also the number of triangles on that side: one vertex alone with
    // two crossings makes one triangle, and two vertices with two crossings make a quad, hence
    // two.
    const int32_t numFront = (r1 ? 0 : 1) + (r2 ? 0 : 1) + (r3 ? 0 : 1);
    const int32_t numBack = 3 - numFront;
    // Check room first so that a failure leaves split as it was: a side of two triangles
    // takes six vertices, and the crossing vertex holds at least a position.
    checkRun(split.edgeSplit.size(), 0, stride < 3 ? 3 : stride);
    checkRun(split.front.size(), 0, static_cast<int64_t>(numFront == 2 ? 6 : 3) * stride);
    checkRun(split.back.size(), 0, static_cast<int64_t>(numBack == 2 ? 6 : 3) * stride);

    split.reset();
    split.total = 3;
    split.numFront = numFront;
    split.numBack = numBack;
    // Writing starts on the side of the first vertex, and each crossing flips it. reset has set
    // the side to back, so this must follow it.
    split.setSide(!r1);
    const auto walk = [&](int32_t s, int32_t e, bool sBack, bool eBack) {
        if (sBack == eBack) {
            split.add(triangle, s, stride);
            return;
        }
        splitEdge(triangle, s, e, stride, plane, split.edgeSplit, 0);
        split.add(triangle, s, stride);
        // The crossing vertex closes the one side and opens the other, so it is added to both. add
        // copies it, which frees edgeSplit for the next crossing.
        split.add(split.edgeSplit, 0, stride);
        split.setSide(!split.getSide());
        split.add(split.edgeSplit, 0, stride);
    };
    // With the first vertex A in front and B, C behind, crossings X on A-B and Y on C-A, the front
    // gets A X Y and the back gets X B C Y.
    walk(0, second, r1, r2);
    walk(second, third, r2, r3);
    walk(third, 0, r3, r1);

    // The side with four vertices A B C D becomes the triangles A B C and C D A.
    std::vector<float>& quad = numFront == 2 ? split.front : split.back;
    const auto vertexBytes = static_cast<std::size_t>(stride) * sizeof(float);
    // Moves vertices 2 and 3 up by one slot, leaving a copy of vertex 2 in place; the ranges
    // overlap, hence memmove. X B C Y becomes X B C C Y, and the next copy puts X into the last
    // slot.
    std::memmove(quad.data() + 3 * stride, quad.data() + 2 * stride, 2 * vertexBytes);
    std::memmove(quad.data() + 5 * stride, quad.data(), vertexBytes);
}

// Writes the point where the edge from s to e crosses the plane, with its attributes interpolated.
// s, e and offset count floats, not vertices. splitTriangle calls it only for ends on different
// sides.
void Intersector::splitEdge(std::span<const float> vertices, int32_t s, int32_t e, int32_t stride, const Plane& plane,
                            std::span<float> split, int32_t offset) {
    Vector3 intersection;
    const float t = intersectLinePlane(vertices[s], vertices[s + 1], vertices[s + 2], vertices[e], vertices[e + 1],
                                       vertices[e + 2], plane, &intersection);
    split[offset] = intersection.x;
    split[offset + 1] = intersection.y;
    split[offset + 2] = intersection.z;
    for (int32_t i = 3; i < stride; i++) {
        const float a = vertices[s + i];
        const float b = vertices[e + i];
        // t is the fraction of the way from s to e, so the values 2 and 6 at t = 0.25 give 3.
        split[offset + i] = a + t * (b - a);
    }
}

// ---- SplitTriangle ----

Intersector::SplitTriangle::SplitTriangle(int32_t numAttributes)
    : front(static_cast<std::size_t>(numAttributes) * 6),
      back(static_cast<std::size_t>(numAttributes) * 6),
      edgeSplit(static_cast<std::size_t>(numAttributes)) {}

namespace {

std::string floatsToString(const std::vector<float>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); i++) {
        if (i > 0) text += ", ";
        text += utils::floatToString(values[i]);
    }
    return text + "]";
}

}  // namespace

// Prints both arrays at full length. Floats beyond the first numFront or numBack triangles are
// whatever was there before, as reset does not clear them.
std::string Intersector::SplitTriangle::toString() const {
    return "SplitTriangle [front=" + floatsToString(front) + ", back=" + floatsToString(back) +
           ", numFront=" + std::to_string(numFront) + ", numBack=" + std::to_string(numBack) +
           ", total=" + std::to_string(total) + "]";
}

void Intersector::SplitTriangle::setSide(bool toFront) { frontCurrent = toFront; }

bool Intersector::SplitTriangle::getSide() const { return frontCurrent; }

// Appends one vertex to the current side and advances that side's offset. Both ranges are checked
// before anything changes, and the arrays never grow.
void Intersector::SplitTriangle::add(std::span<const float> vertex, int32_t offset, int32_t stride) {
    std::vector<float>& side = frontCurrent ? front : back;
    int32_t& sideOffset = frontCurrent ? frontOffset : backOffset;
    checkRun(vertex.size(), offset, stride);
    checkRun(side.size(), sideOffset, stride);
    // memmove: the vertex may come from this side's own array.
    if (stride > 0) {
        std::memmove(side.data() + sideOffset, vertex.data() + offset, static_cast<std::size_t>(stride) * sizeof(float));
    }
    sideOffset += stride;
}

// Rewinds the offsets and counts but keeps the array contents, which later adds overwrite.
void Intersector::SplitTriangle::reset() {
    frontCurrent = false;
    frontOffset = 0;
    backOffset = 0;
    numFront = 0;
    numBack = 0;
    total = 0;
}

}  // namespace doz::math
