/*
 * Computes barycentric weights, roots, centres, areas and winding with stateless functions.
 * Polygon area and winding share one signed edge sum, positive for counter-clockwise order when y
 * points up. The ensure functions test its sign and, where needed, reverse the pairs in place.
 * offset and count are measured in floats, not in pairs, so a triangle has a count of 6.
 */
#include "doz/math/GeometryUtils.h"

#include <cmath>
#include <utility>

#include "doz/math/MathUtils.h"
#include "doz/math/Vector2.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

namespace {

using utils::checkArrayRange;
using utils::floatMin;

/// The shoelace sum over the pairs of polygon[offset, offset + count), starting with the edge
/// from the last pair to the first; 0 for fewer than two pairs' worth of floats.
float shoelaceSum(std::span<const float> polygon, int32_t offset, int32_t count) {
    // The end is added in 64 bits because offset + count could overflow int32_t and then pass the
    // check with a wrapped value.
    checkArrayRange(polygon.size(), offset, static_cast<int64_t>(offset) + count);
    if (count < 2) return 0;
    const int32_t last = offset + count - 2;
    float x1 = polygon[last];
    float y1 = polygon[last + 1];
    float sum = 0;
    for (int32_t i = offset; i <= last; i += 2) {
        const float x2 = polygon[i];
        const float y2 = polygon[i + 1];
        // Twice the signed area swept from the origin by this edge. For (0, 0), (1, 0), (0, 1) the
        // three terms are 0, 0 and 1, so the sum is 1 and the area 0.5; the reverse order gives
        // -1.
        sum += y2 * x1 - x2 * y1;
        x1 = x2;
        y1 = y2;
    }
    return sum;
}

}  // namespace

// Writes p - a as x * (b - a) + y * (c - a) and solves for x and y by Cramer's rule on the dot
// products. The subtractions work on copies, so the inputs stay unchanged, and the output is set
// last, so it may be one of the inputs. A triangle without area can make denom 0, which yields
// infinities or NaN.
Vector2& GeometryUtils::toBarycoord(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c,
                                    Vector2& barycentricOut) {
    const Vector2 v0 = Vector2(b).sub(a);
    const Vector2 v1 = Vector2(c).sub(a);
    const Vector2 v2 = Vector2(p).sub(a);
    const float d00 = v0.dot(v0);
    const float d01 = v0.dot(v1);
    const float d11 = v1.dot(v1);
    const float d20 = v2.dot(v0);
    const float d21 = v2.dot(v1);
    const float denom = d00 * d11 - d01 * d01;
    return barycentricOut.set((d11 * d20 - d01 * d21) / denom, (d00 * d21 - d01 * d20) / denom);
}

// The weight of a is 1 - x - y, so the last test is the same as requiring that weight not to be
// negative. NaN weights fail the comparisons and count as outside.
bool GeometryUtils::barycoordInsideTriangle(const Vector2& barycentric) {
    return barycentric.x >= 0 && barycentric.y >= 0 && barycentric.x + barycentric.y <= 1;
}

Vector2& GeometryUtils::fromBarycoord(const Vector2& barycentric, const Vector2& a, const Vector2& b,
                                      const Vector2& c, Vector2& interpolatedOut) {
    const float u = 1 - barycentric.x - barycentric.y;
    const float x = a.x * u + b.x * barycentric.x + c.x * barycentric.y;
    const float y = a.y * u + b.y * barycentric.x + c.y * barycentric.y;
    return interpolatedOut.set(x, y);
}

// Weights (0.25, 0.5) leave 0.25 for a, so the values 10, 20 and 40 blend to 2.5 + 5 + 20 = 27.5.
float GeometryUtils::fromBarycoord(const Vector2& barycentric, float a, float b, float c) {
    const float u = 1 - barycentric.x - barycentric.y;
    return u * a + barycentric.x * b + barycentric.y * c;
}

// Applies the quadratic formula, so a must not be 0. For x^2 - 3x + 2 the discriminant is 1, the
// roots are 1 and 2, and 1 is returned. A root of exactly 0 does not count as positive.
float GeometryUtils::lowestPositiveRoot(float a, float b, float c) {
    const float det = b * b + (a * -4) * c;
    if (det < 0) return std::numeric_limits<float>::quiet_NaN();
    const float sqrtD = std::sqrt(det);
    const float invA = 1 / (a + a);
    float r1 = invA * (-b - sqrtD);
    float r2 = invA * (sqrtD - b);
    // A negative a makes invA negative and reverses the roots. With a = -1, b = 1, c = 2 they
    // arrive as 2 and -1 and must be swapped before the smaller one is tested first.
    if (r1 > r2) std::swap(r1, r2);
    if (r1 > 0) return r1;
    if (r2 > 0) return r2;
    return std::numeric_limits<float>::quiet_NaN();
}

// The cross product of two edges is twice the triangle's area. The tolerance is absolute, so the
// outcome depends on the scale of the coordinates as well as on the shape.
bool GeometryUtils::colinear(float x1, float y1, float x2, float y2, float x3, float y3) {
    const float dx21 = x2 - x1;
    const float dy21 = y2 - y1;
    const float dx32 = x3 - x2;
    const float dy32 = y3 - y2;
    return std::abs(dy21 * dx32 - dx21 * dy32) < MathUtils::FLOAT_ROUNDING_ERROR;
}

Vector2& GeometryUtils::triangleCentroid(float x1, float y1, float x2, float y2, float x3, float y3,
                                         Vector2& centroid) {
    return centroid.set((x1 + x2 + x3) / 3, (y1 + y2 + y3) / 3);
}

Vector2& GeometryUtils::triangleCircumcenter(float x1, float y1, float x2, float y2, float x3, float y3,
                                             Vector2& circumcenter) {
    const float dx21 = x2 - x1;
    const float dy21 = y2 - y1;
    const float dx32 = x3 - x2;
    const float dy32 = y3 - y2;
    const float dx13 = x1 - x3;
    const float dy13 = y1 - y3;
    float det = dx32 * dy21 - dx21 * dy32;
    // The determinant is the divisor below, so near-zero values are refused before circumcenter is
    // written.
    if (std::abs(det) < MathUtils::FLOAT_ROUNDING_ERROR) {
        utils::throwIllegalArgumentException("Triangle points must not be colinear.");
    }
    det *= 2;
    const float sqr1 = x1 * x1 + y1 * y1;
    const float sqr2 = x2 * x2 + y2 * y2;
    const float sqr3 = x3 * x3 + y3 * y3;
    // det keeps its sign, which cancels the sign of the numerators, so either winding works. For
    // (0, 0), (2, 0), (0, 2) det is -8 and the centre is (1, 1).
    return circumcenter.set((sqr1 * dy32 + sqr2 * dy13 + sqr3 * dy21) / det,
                            -(sqr1 * dx32 + sqr2 * dx13 + sqr3 * dx21) / det);
}

float GeometryUtils::triangleCircumradius(float x1, float y1, float x2, float y2, float x3, float y3) {
    // The centre is where two edge bisectors meet; a horizontal edge has a vertical bisector.
    float x;
    float y;
    if (std::abs(y2 - y1) < MathUtils::FLOAT_ROUNDING_ERROR) {
        x = (x2 + x1) * 0.5f;
        y = (y2 + y3) * 0.5f - ((x3 - x2) / (y3 - y2)) * (x - (x2 + x3) * 0.5f);
    } else {
        // A bisector's slope is the negative reciprocal of its edge's slope, so this divides by
        // the edge's height; the branches keep near-horizontal edges out of that division.
        const float m1 = -(x2 - x1) / (y2 - y1);
        if (std::abs(y3 - y2) < MathUtils::FLOAT_ROUNDING_ERROR) {
            x = (x3 + x2) * 0.5f;
            y = (y1 + y2) * 0.5f + m1 * (x - (x1 + x2) * 0.5f);
        } else {
            const float m2 = -(x3 - x2) / (y3 - y2);
            const float mx1 = (x1 + x2) * 0.5f;
            const float mx2 = (x2 + x3) * 0.5f;
            const float my1 = (y1 + y2) * 0.5f;
            const float my2 = (y2 + y3) * 0.5f;
            // Sets the two bisector equations y = m * (x - mx) + my equal and solves for x.
            x = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
            y = m1 * (x - mx1) + my1;
        }
    }
    const float dx = x1 - x;
    const float dy = y1 - y;
    return std::sqrt(dx * dx + dy * dy);
}

float GeometryUtils::triangleQuality(float x1, float y1, float x2, float y2, float x3, float y3) {
    const float sqLength1 = x1 * x1 + y1 * y1;
    const float sqLength2 = x2 * x2 + y2 * y2;
    const float sqLength3 = x3 * x3 + y3 * y3;
    // Squared distances order the same way as distances, so one square root of the smallest is
    // enough.
    return std::sqrt(floatMin(sqLength1, floatMin(sqLength2, sqLength3))) / triangleCircumradius(x1, y1, x2, y2, x3, y3);
}

float GeometryUtils::triangleArea(float x1, float y1, float x2, float y2, float x3, float y3) {
    return std::abs((y2 - y1) * (x1 - x3) - (x1 - x2) * (y3 - y1)) * 0.5f;
}

Vector2& GeometryUtils::quadrilateralCentroid(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                              float y4, Vector2& centroid) {
    const float avgX1 = (x1 + x2 + x3) / 3;
    const float avgY1 = (y1 + y2 + y3) / 3;
    const float avgX2 = (x1 + x4 + x3) / 3;
    const float avgY2 = (y1 + y4 + y3) / 3;
    return centroid.set(avgX1 - (avgX1 - avgX2) * 0.5f, avgY1 - (avgY1 - avgY2) * 0.5f);
}

Vector2& GeometryUtils::polygonCentroid(std::span<const float> polygon, int32_t offset, int32_t count,
                                        Vector2& centroid) {
    if (count < 6) utils::throwIllegalArgumentException("A polygon must have 3 or more coordinate pairs.");
    checkArrayRange(polygon.size(), offset, static_cast<int64_t>(offset) + count);
    float area = 0;
    float x = 0;
    float y = 0;
    const int32_t last = offset + count - 2;
    float x1 = polygon[last];
    float y1 = polygon[last + 1];
    for (int32_t i = offset; i <= last; i += 2) {
        const float x2 = polygon[i];
        const float y2 = polygon[i + 1];
        const float a = x1 * y2 - x2 * y1;
        area += a;
        x += (x1 + x2) * a;
        y += (y1 + y2) * a;
        x1 = x2;
        y1 = y2;
    }
    // Must precede the division below, which uses the signed area so that a clockwise polygon's
    // negative sums cancel. The unit square gives area 2 and x 3, hence 3 / (6 * 1) = 0.5.
    if (area == 0) return centroid.set(0, 0);
    area *= 0.5f;
    return centroid.set(x / (6 * area), y / (6 * area));
}

float GeometryUtils::polygonArea(std::span<const float> polygon, int32_t offset, int32_t count) {
    return std::abs(shoelaceSum(polygon, offset, count) * 0.5f);
}

void GeometryUtils::ensureCCW(std::span<float> polygon) {
    ensureCCW(polygon, 0, static_cast<int32_t>(polygon.size()));
}

void GeometryUtils::ensureCCW(std::span<float> polygon, int32_t offset, int32_t count) {
    if (isClockwise(polygon, offset, count)) reverseVertices(polygon, offset, count);
}

void GeometryUtils::ensureClockwise(std::span<float> polygon) {
    ensureClockwise(polygon, 0, static_cast<int32_t>(polygon.size()));
}

void GeometryUtils::ensureClockwise(std::span<float> polygon, int32_t offset, int32_t count) {
    if (!isClockwise(polygon, offset, count)) reverseVertices(polygon, offset, count);
}

void GeometryUtils::reverseVertices(std::span<float> vertices, int32_t offset, int32_t count) {
    checkArrayRange(vertices.size(), offset, static_cast<int64_t>(offset) + count);
    const int32_t lastX = offset + count - 2;
    // Stops at the middle, since going on would swap the pairs back. With 6 floats pair 0 trades
    // with pair 2 and pair 1 with itself. x and y are swapped separately to keep each pair's inner
    // order.
    for (int32_t i = offset, n = offset + count / 2; i < n; i += 2) {
        const int32_t other = lastX - (i - offset);
        std::swap(vertices[i], vertices[other]);
        std::swap(vertices[i + 1], vertices[other + 1]);
    }
}

bool GeometryUtils::isClockwise(std::span<const float> polygon, int32_t offset, int32_t count) {
    // Too short to have a winding, but a bad range must still be reported; longer ranges are
    // checked in shoelaceSum.
    if (count <= 2) {
        checkArrayRange(polygon.size(), offset, static_cast<int64_t>(offset) + count);
        return false;
    }
    return shoelaceSum(polygon, offset, count) < 0;
}

}  // namespace doz::math
