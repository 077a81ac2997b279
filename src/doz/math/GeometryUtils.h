#pragma once

#include <cstddef>
#include <cstdint>
#include <span>


namespace doz::math {

class Vector2;

/// Float functions on triangles and polygons. Polygons are flat x, y pairs; out parameters
/// are set and returned.
///
/// Ranges outside the array fail with ArrayIndexOutOfBoundsException.
class GeometryUtils {
public:
    GeometryUtils() = delete;

    /// Weights of b (x) and c (y) for the point p in the triangle a, b, c.
    static Vector2& toBarycoord(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c,
                                Vector2& barycentricOut);
    /// Edges count as inside.
    static bool barycoordInsideTriangle(const Vector2& barycentric);
    static Vector2& fromBarycoord(const Vector2& barycentric, const Vector2& a, const Vector2& b, const Vector2& c,
                                  Vector2& interpolatedOut);
    static float fromBarycoord(const Vector2& barycentric, float a, float b, float c);

    /// The smallest positive root of a x^2 + b x + c; NaN when there is none.
    static float lowestPositiveRoot(float a, float b, float c);

    static bool colinear(float x1, float y1, float x2, float y2, float x3, float y3);

    static Vector2& triangleCentroid(float x1, float y1, float x2, float y2, float x3, float y3, Vector2& centroid);
    /// Collinear points fail with IllegalArgumentException.
    static Vector2& triangleCircumcenter(float x1, float y1, float x2, float y2, float x3, float y3,
                                         Vector2& circumcenter);
    static float triangleCircumradius(float x1, float y1, float x2, float y2, float x3, float y3);
    /// The shortest distance of a corner from the origin over the circumradius.
    static float triangleQuality(float x1, float y1, float x2, float y2, float x3, float y3);
    static float triangleArea(float x1, float y1, float x2, float y2, float x3, float y3);

    /// The average of the centroids of the triangles 1-2-3 and 1-4-3.
    static Vector2& quadrilateralCentroid(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                          float y4, Vector2& centroid);
    /// Fewer than three pairs fail with IllegalArgumentException; a zero area gives (0, 0).
    static Vector2& polygonCentroid(std::span<const float> polygon, int32_t offset, int32_t count,
                                    Vector2& centroid);
    /// Absolute area, whatever the winding.
    static float polygonArea(std::span<const float> polygon, int32_t offset, int32_t count);

    static void ensureCCW(std::span<float> polygon);
    static void ensureCCW(std::span<float> polygon, int32_t offset, int32_t count);
    /// A zero-area range counts as counter-clockwise and is reversed too.
    static void ensureClockwise(std::span<float> polygon);
    static void ensureClockwise(std::span<float> polygon, int32_t offset, int32_t count);
    /// Reverses the order of the pairs in the range.
    static void reverseVertices(std::span<float> vertices, int32_t offset, int32_t count);

    /// False for fewer than two pairs and for a zero area.
    static bool isClockwise(std::span<const float> polygon, int32_t offset, int32_t count);
    /// True for a zero area.
    static bool isCCW(std::span<const float> polygon, int32_t offset, int32_t count) {
        return !isClockwise(polygon, offset, count);
    }
};

}  // namespace doz::math
