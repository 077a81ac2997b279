#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"

namespace doz::utils {
template <typename T>
class Array;
class FloatArray;
}  // namespace doz::utils

namespace doz::math {

class Circle;
class Frustum;
class Matrix4;
class Plane;
class Polygon;
class Rectangle;

namespace collision {
class BoundingBox;
class OrientedBoundingBox;
class Ray;
}  // namespace collision

/// Static geometric tests in the plane and in space on 32-bit floats.
///
/// Every test keeps its scratch values on the stack, so any number of threads may use it at once
/// (each with its own arguments). Optional outputs are pointers, nullptr meaning "not wanted";
/// an output is left untouched when a test returns false unless its comment says otherwise.
/// Float arrays are spans; offsets and counts outside them fail with
/// ArrayIndexOutOfBoundsException.
class Intersector {
public:
    /// How far, and in which direction, the first of two overlapping shapes must move to
    /// separate them.
    class MinimumTranslationVector {
    public:
        /// Unit direction in which the first shape is to be moved.
        Vector2 normal;
        /// Distance along `normal`.
        float depth = 0;
    };

    /// The result of splitting a triangle by a plane: up to two triangles on each side. A vertex
    /// is a run of numAttributes floats starting with its position x, y, z; the other
    /// attributes are interpolated along split edges.
    class SplitTriangle {
    public:
        /// Vertices on the front side of the plane (or on it), room for two triangles.
        std::vector<float> front;
        /// Vertices on the back side, room for two triangles.
        std::vector<float> back;
        /// Triangles stored in `front`: 0, 1 or 2.
        int32_t numFront = 0;
        /// Triangles stored in `back`: 0, 1 or 2.
        int32_t numBack = 0;
        /// Triangles in all: 1 or 3.
        int32_t total = 0;

        explicit SplitTriangle(int32_t numAttributes);

        /// "SplitTriangle [front=[..], back=[..], numFront=n, numBack=n, total=n]".
        std::string toString() const;

        /// Chooses the side that `add` appends to.
        void setSide(bool toFront);
        bool getSide() const;
        /// Copies stride floats from vertex[offset] to the current side and advances it.
        void add(std::span<const float> vertex, int32_t offset, int32_t stride);
        /// Back to the back side with no triangles; the array contents stay.
        void reset();

    private:
        friend class Intersector;

        /// The crossing vertex of the edge being split.
        std::vector<float> edgeSplit;
        bool frontCurrent = false;
        int32_t frontOffset = 0;
        int32_t backOffset = 0;
    };

    Intersector() = delete;

    // ---- The plane (y up: a counter-clockwise polygon has a positive signed area) ----

    static bool isPointInTriangle(const Vector2& point, const Vector2& a, const Vector2& b, const Vector2& c);
    /// Either winding; a point on an edge counts only for some windings.
    static bool isPointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);

    /// 1 when the point is left of the directed line from linePoint1 to linePoint2, -1 when
    /// right, 0 when on it (or NaN).
    static int32_t pointLineSide(const Vector2& linePoint1, const Vector2& linePoint2, const Vector2& point);
    static int32_t pointLineSide(float linePoint1X, float linePoint1Y, float linePoint2X, float linePoint2Y,
                                 float pointX, float pointY);

    /// Even-odd rule; an empty polygon fails with IllegalStateException.
    static bool isPointInPolygon(const utils::Array<Vector2>& polygon, const Vector2& point);
    /// Even-odd rule over the x, y pairs in polygon[offset, offset + count).
    static bool isPointInPolygon(std::span<const float> polygon, int32_t offset, int32_t count, float x, float y);

    /// Clips convex, clockwise p1 by convex, clockwise p2. On true the clipped polygon, with
    /// its transformations reset, is stored in overlap when given.
    static bool intersectPolygons(const Polygon& p1, const Polygon& p2, Polygon* overlap);
    /// The two polygons touch or overlap (shared corners and edges count).
    static bool intersectPolygons(const utils::FloatArray& polygon1, const utils::FloatArray& polygon2);
    /// Some edge of one polygon crosses some edge of the other.
    static bool intersectPolygonEdges(const utils::FloatArray& polygon1, const utils::FloatArray& polygon2);

    /// Distance to the infinite line; a zero-length line gives infinity or NaN.
    static float distanceLinePoint(float startX, float startY, float endX, float endY, float pointX, float pointY);
    static float distanceSegmentPoint(float startX, float startY, float endX, float endY, float pointX, float pointY);
    static float distanceSegmentPoint(const Vector2& start, const Vector2& end, const Vector2& point);
    static Vector2& nearestSegmentPoint(const Vector2& start, const Vector2& end, const Vector2& point, Vector2& nearest);
    static Vector2& nearestSegmentPoint(float startX, float startY, float endX, float endY, float pointX, float pointY,
                                        Vector2& nearest);

    /// The segment comes within the square root of squareRadius of center (touching counts).
    static bool intersectSegmentCircle(const Vector2& start, const Vector2& end, const Vector2& center,
                                       float squareRadius);
    /// The displacement, when given, is written also on false: its depth is then negative.
    static bool intersectSegmentCircle(const Vector2& start, const Vector2& end, const Circle& circle,
                                       MinimumTranslationVector* displacement);

    /// The parameter along ray 1 (in units of direction1's length) where it meets the second
    /// ray's line; +infinity when parallel.
    static float intersectRayRay(const Vector2& start1, const Vector2& direction1, const Vector2& start2,
                                 const Vector2& direction2);

    static bool intersectLines(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                               Vector2& intersection);
    /// The crossing of two infinite lines; false for parallel or identical lines.
    static bool intersectLines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                               Vector2* intersection);
    static bool intersectSegments(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                  Vector2& intersection);
    /// End points count; collinear segments never intersect.
    static bool intersectSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                  Vector2* intersection);

    /// The piece from p1 to p2 crosses the line of some polygon edge.
    static bool intersectLinePolygon(const Vector2& p1, const Vector2& p2, const Polygon& polygon);
    /// The segment crosses some polygon edge; a segment wholly inside does not.
    static bool intersectSegmentPolygon(const Vector2& p1, const Vector2& p2, const Polygon& polygon);

    /// On a strict overlap the common rectangle is stored in intersection.
    static bool intersectRectangles(const Rectangle& rectangle1, const Rectangle& rectangle2, Rectangle& intersection);
    /// The segment crosses an edge or starts inside the rectangle.
    static bool intersectSegmentRectangle(float startX, float startY, float endX, float endY,
                                          const Rectangle& rectangle);
    static bool intersectSegmentRectangle(const Vector2& start, const Vector2& end, const Rectangle& rectangle);

    static bool overlaps(const Circle& c1, const Circle& c2);
    static bool overlaps(const Rectangle& r1, const Rectangle& r2);
    /// Touching does not overlap.
    static bool overlaps(const Circle& c, const Rectangle& r);

    static bool overlapConvexPolygons(const Polygon& p1, const Polygon& p2);
    /// Separating axes over both polygons' transformed vertices. The mtv, when given, is
    /// written also on false (depth 0, normal (0, 0)); on true moving p1 by depth along its
    /// normal separates the polygons.
    static bool overlapConvexPolygons(const Polygon& p1, const Polygon& p2, MinimumTranslationVector* mtv);
    static bool overlapConvexPolygons(std::span<const float> verts1, std::span<const float> verts2,
                                      MinimumTranslationVector* mtv);
    static bool overlapConvexPolygons(std::span<const float> verts1, int32_t offset1, int32_t count1,
                                      std::span<const float> verts2, int32_t offset2, int32_t count2,
                                      MinimumTranslationVector* mtv);

    // ---- Space ----

    /// The point is assumed to lie in the triangle's plane; edges and corners count.
    static bool isPointInTriangle(const Vector3& point, const Vector3& t1, const Vector3& t2, const Vector3& t3);

    static bool intersectSegmentPlane(const Vector3& start, const Vector3& end, const Plane& plane,
                                      Vector3& intersection);
    static bool intersectRayPlane(const collision::Ray& ray, const Plane& plane, Vector3* intersection);
    /// The parameter along the line from (x, y, z) to (x2, y2, z2): 0 when the line lies in
    /// the plane, -1 when it is parallel and off the plane.
    static float intersectLinePlane(float x, float y, float z, float x2, float y2, float z2, const Plane& plane,
                                    Vector3* intersection);
    static bool intersectPlanes(const Plane& a, const Plane& b, const Plane& c, Vector3& intersection);

    static bool intersectRayTriangle(const collision::Ray& ray, const Vector3& t1, const Vector3& t2,
                                     const Vector3& t3, Vector3* intersection);
    /// Nearest hit over triangles of 9 floats each.
    static bool intersectRayTriangles(const collision::Ray& ray, std::span<const float> triangles,
                                      Vector3* intersection);
    /// Nearest hit over an indexed mesh: index times vertexSize is a vertex's x, then y and z.
    static bool intersectRayTriangles(const collision::Ray& ray, std::span<const float> vertices,
                                      std::span<const int16_t> indices, int32_t vertexSize, Vector3* intersection);
    /// Nearest hit over three corners per triangle.
    static bool intersectRayTriangles(const collision::Ray& ray, std::span<const Vector3> triangles,
                                      Vector3* intersection);

    static bool intersectRaySphere(const collision::Ray& ray, const Vector3& center, float radius,
                                   Vector3* intersection);

    static bool intersectRayBounds(const collision::Ray& ray, const collision::BoundingBox& box, Vector3* intersection);
    static bool intersectRayBoundsFast(const collision::Ray& ray, const collision::BoundingBox& box);
    static bool intersectRayBoundsFast(const collision::Ray& ray, const Vector3& center, const Vector3& dimensions);
    static bool intersectRayOrientedBoundsFast(const collision::Ray& ray, const collision::OrientedBoundingBox& obb);
    static bool intersectRayOrientedBoundsFast(const collision::Ray& ray, const collision::BoundingBox& bounds,
                                               const Matrix4& transform);
    static bool intersectRayOrientedBounds(const collision::Ray& ray, const collision::OrientedBoundingBox& obb,
                                           Vector3* intersection);
    /// bounds lies in the local frame of transform.
    static bool intersectRayOrientedBounds(const collision::Ray& ray, const collision::BoundingBox& bounds,
                                           const Matrix4& transform, Vector3* intersection);

    static bool intersectBoundsPlaneFast(const collision::BoundingBox& box, const Plane& plane);
    /// The box lies within reach of the points p with normal . p = distance.
    static bool intersectBoundsPlaneFast(const Vector3& center, const Vector3& halfDimensions, const Vector3& normal,
                                         float distance);

    static bool intersectFrustumBounds(const Frustum& frustum, const collision::BoundingBox& bounds);
    static bool intersectFrustumBounds(const Frustum& frustum, const collision::OrientedBoundingBox& bounds);

    /// No axis separates the two point sets; touching counts as overlap and a zero axis never
    /// separates.
    static bool hasOverlap(std::span<const Vector3> axes, std::span<const Vector3> aVertices,
                           std::span<const Vector3> bVertices);

    /// Resets split and fills it with the pieces of the triangle (three vertices) on each side
    /// of the plane.
    static void splitTriangle(std::span<const float> triangle, const Plane& plane, SplitTriangle& split);

private:
    /// Whether no edge normal of the first polygon separates it from the second.
    static bool overlapsOnAxisOfShape(std::span<const float> verts1, int32_t offset1, int32_t count1,
                                      std::span<const float> verts2, int32_t offset2, int32_t count2,
                                      MinimumTranslationVector* mtv, bool shapesShifted);

    /// Writes the crossing vertex of the edge from the vertex at s to the vertex at e.
    static void splitEdge(std::span<const float> vertices, int32_t s, int32_t e, int32_t stride, const Plane& plane,
                          std::span<float> split, int32_t offset);
};

}  // namespace doz::math
