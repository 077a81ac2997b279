/*
 * Answers yes/no and nearest-point questions about points, lines, segments, circles, rectangles
 * and polygons in the plane, mostly from the signs and ratios of 2D cross products. Overloads
 * taking vectors or shapes unpack them and forward to a version on plain floats or spans, where
 * the arithmetic is done. The polygon code builds on the smaller tests: clipping uses the side
 * test and the line crossing, and the edge-against-edge test uses the segment crossing. Convex
 * overlap instead projects both shapes onto edge normals in two passes that share one translation
 * result. Polygon loops here generally treat the last vertex as the predecessor of the first, so
 * the closing edge needs no repeated vertex.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "doz/math/Circle.h"
#include "doz/math/GeometryUtils.h"
#include "doz/math/Intersector.h"
#include "doz/math/Polygon.h"
#include "doz/math/Rectangle.h"
#include "doz/utils/Array.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/FloatArray.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::math {

namespace {

using utils::checkArrayRange;
using utils::floatMax;
using utils::floatMin;

/// Fails unless the pairs of polygon[offset, offset + count) lie in the array.
void checkPairs(std::span<const float> polygon, int32_t offset, int32_t count) {
    // An odd count is rounded up because the projection loops read v and v + 1 together: offset 0
    // with count 5 needs 6 floats. The sum is done in 64 bits so that a large offset cannot wrap
    // round and pass the check.
    if (count > 0) checkArrayRange(polygon.size(), offset, static_cast<int64_t>(offset) + count + (count & 1));
}

}  // namespace

bool Intersector::isPointInTriangle(const Vector2& point, const Vector2& a, const Vector2& b, const Vector2& c) {
    return isPointInTriangle(point.x, point.y, a.x, a.y, b.x, b.y, c.x, c.y);
}

bool Intersector::isPointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    const float px1 = px - ax;
    const float py1 = py - ay;
    // Inside means on the same side of a->b and b->c, and on the other side of a->c, since that
    // edge runs against the winding. For a (0,0), b (4,0), c (0,4) and the point (1,1) the
    // products are 4, -4 and 8, which gives true. A product of zero counts as "not left", so
    // between corners a counter-clockwise triangle includes only edge ac, a clockwise one only ab
    // and bc.
    const bool side12 = (bx - ax) * py1 - (by - ay) * px1 > 0;
    if (((cx - ax) * py1 - (cy - ay) * px1 > 0) == side12) return false;
    return ((cx - bx) * (py - by) - (cy - by) * (px - bx) > 0) == side12;
}

int32_t Intersector::pointLineSide(const Vector2& linePoint1, const Vector2& linePoint2, const Vector2& point) {
    return pointLineSide(linePoint1.x, linePoint1.y, linePoint2.x, linePoint2.y, point.x, point.y);
}

int32_t Intersector::pointLineSide(float linePoint1X, float linePoint1Y, float linePoint2X, float linePoint2Y,
                                   float pointX, float pointY) {
    // The cross product of the line's direction with the vector from linePoint1 to the point. For
    // the line (0,0) to (1,0) and the point (0,1) it is 1 * 1 - 0 * 0 = 1, so the point is on the
    // left.
    const float d = (linePoint2X - linePoint1X) * (pointY - linePoint1Y) -
                    (linePoint2Y - linePoint1Y) * (pointX - linePoint1X);
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

bool Intersector::isPointInPolygon(const utils::Array<Vector2>& polygon, const Vector2& point) {
    // Starting from the last vertex makes the closing edge the first one tested.
    const Vector2* last = &polygon.peek();
    const float x = point.x;
    const float y = point.y;
    bool oddNodes = false;
    for (int32_t i = 0; i < polygon.size; i++) {
        const Vector2& vertex = polygon.items[i];
        // A vertex exactly at height y counts as above, so a boundary passing through it is not
        // counted twice. Horizontal edges fail both halves, which also keeps the divisor below
        // from being zero.
        if ((vertex.y < y && last->y >= y) || (last->y < y && vertex.y >= y)) {
            // Toggles for each crossing to the left of the point. In the square (0,0) to (4,4)
            // with the point (2,2), the edges cross y = 2 at x = 0 and x = 4; only the first is
            // left of 2, so the count is odd and the result true.
            if (vertex.x + (y - vertex.y) / (last->y - vertex.y) * (last->x - vertex.x) < x) oddNodes = !oddNodes;
        }
        last = &vertex;
    }
    return oddNodes;
}

bool Intersector::isPointInPolygon(std::span<const float> polygon, int32_t offset, int32_t count, float x, float y) {
    // The first pair is read whatever the count, so at least two floats must exist even for a
    // smaller count.
    checkArrayRange(polygon.size(), offset, static_cast<int64_t>(offset) + (count > 2 ? count : 2));
    bool oddNodes = false;
    const float sx = polygon[offset];
    const float sy = polygon[offset + 1];
    float y1 = sy;
    // yi is the index of the y of the edge's second vertex, so yi - 1 is its x and yi - 3 is the x
    // of the vertex before it.
    int32_t yi = offset + 3;
    for (const int32_t n = offset + count; yi < n; yi += 2) {
        const float y2 = polygon[yi];
        if ((y2 < y && y1 >= y) || (y1 < y && y2 >= y)) {
            const float x2 = polygon[yi - 1];
            if (x2 + (y - y2) / (y1 - y2) * (polygon[yi - 3] - x2) < x) oddNodes = !oddNodes;
        }
        y1 = y2;
    }
    // The closing edge from the last vertex back to the first.
    if ((sy < y && y1 >= y) || (y1 < y && sy >= y)) {
        // The loop has left yi one vertex past the end, so yi - 3 is now the x of the last vertex:
        // with offset 0 and count 8, yi is 9 and the x is at 6. With a single vertex y1 still
        // equals sy and this branch is not reached.
        if (sx + (y - sy) / (y1 - sy) * (polygon[yi - 3] - sx) < x) oddNodes = !oddNodes;
    }
    return oddNodes;
}

bool Intersector::intersectPolygons(const Polygon& p1, const Polygon& p2, Polygon* overlap) {
    if (p1.getVertices().empty() || p2.getVertices().empty()) return false;
    // The output polygon of one clipping pass, and the polygon being clipped.
    utils::FloatArray output;
    utils::FloatArray current;
    // Works on a copy, because the vertices are replaced after every pass while p1 must stay as it
    // is.
    current.addAll(p1.getTransformedVertices());
    const std::vector<float>& clip = p2.getTransformedVertices();
    // Sutherland-Hodgman: clip the current polygon by each edge of p2 in turn; inside is
    // strictly right of the directed edge.
    Vector2 ip;
    Vector2 ep1;
    Vector2 ep2;
    Vector2 s;
    Vector2 e;
    for (int32_t i = 0, last = static_cast<int32_t>(clip.size()) - 2; i <= last; i += 2) {
        ep1.set(clip[i], clip[i + 1]);
        if (i < last) {
            ep2.set(clip[i + 2], clip[i + 3]);
        } else {
            ep2.set(clip[0], clip[1]);
        }
        // The previous edges have cut everything away; the read of the last vertex below needs at
        // least one pair.
        if (current.size == 0) return false;
        s.set(current.items[current.size - 2], current.items[current.size - 1]);
        for (int32_t j = 0; j + 1 < current.size; j += 2) {
            e.set(current.items[j], current.items[j + 1]);
            // The edge is passed reversed, so a result above 0 means strictly right of ep1 -> ep2,
            // which is the inner side of a clockwise polygon. A counter-clockwise p2 would keep
            // the wrong side. Points on the edge itself count as outside.
            const bool sideS = pointLineSide(ep2, ep1, s) > 0;
            if (pointLineSide(ep2, ep1, e) > 0) {
                // Entering: the crossing goes in before e. Cutting the square (0,0), (0,2), (2,2),
                // (2,0) by the upward edge (1,0) to (1,2) outputs (1,0) on leaving, then (1,2) on
                // entering, then (2,2) and (2,0).
                if (!sideS) {
                    intersectLines(s, e, ep1, ep2, ip);
                    // The crossing may coincide with the point just written, for instance when the
                    // polygon only touches the clip edge at a corner; the test avoids storing it
                    // twice in a row.
                    if (output.size < 2 || output.items[output.size - 2] != ip.x ||
                        output.items[output.size - 1] != ip.y) {
                        output.add(ip.x, ip.y);
                    }
                }
                output.add(e.x, e.y);
            } else if (sideS) {
                intersectLines(s, e, ep1, ep2, ip);
                output.add(ip.x, ip.y);
            }
            s.set(e);
        }
        // The output of this pass becomes the input for the next edge of p2. Both arrays are
        // reused, so output has to be emptied again.
        current.clear();
        current.addAll(output);
        output.clear();
    }
    // The check during clipping compares only with the previous point, so a duplicate across the
    // wrap from last to first is removed here.
    if (current.size >= 6 && current.items[0] == current.items[current.size - 2] &&
        current.items[1] == current.items[current.size - 1]) {
        current.setSize(current.size - 2);
    }
    // Fewer than three vertices enclose no area, so polygons that merely touch are not reported as
    // intersecting by this overload.
    if (current.size < 6) return false;
    if (overlap != nullptr) {
        overlap->resetTransformations();
        std::vector<float>& vertices = overlap->getVertices();
        // With an equal vertex count the existing storage is overwritten in place; otherwise the
        // polygon is given a new vertex array.
        if (vertices.size() == static_cast<size_t>(current.size)) {
            std::copy_n(current.items.begin(), current.size, vertices.begin());
        } else {
            overlap->setVertices(current.toArray());
        }
    }
    return true;
}

bool Intersector::intersectPolygons(const utils::FloatArray& polygon1, const utils::FloatArray& polygon2) {
    checkArrayRange(polygon2.items.size(), 0, 2);
    // If no edges cross, one polygon lies wholly inside the other or they are apart, so testing a
    // single vertex of each is enough to find containment. The costlier edge-by-edge test runs
    // last.
    if (isPointInPolygon(polygon1.items, 0, polygon1.size, polygon2.items[0], polygon2.items[1])) return true;
    checkArrayRange(polygon1.items.size(), 0, 2);
    if (isPointInPolygon(polygon2.items, 0, polygon2.size, polygon1.items[0], polygon1.items[1])) return true;
    return intersectPolygonEdges(polygon1, polygon2);
}

bool Intersector::intersectPolygonEdges(const utils::FloatArray& polygon1, const utils::FloatArray& polygon2) {
    // Both sizes must be even, because size - 2 is taken as the index of the last vertex's x. A
    // first polygon with fewer than two floats gives a negative index and fails the range check.
    const int32_t last1 = polygon1.size - 2;
    const int32_t last2 = polygon2.size - 2;
    const std::vector<float>& p1 = polygon1.items;
    const std::vector<float>& p2 = polygon2.items;
    checkArrayRange(p1.size(), last1, polygon1.size);
    if (last1 >= 0) checkArrayRange(p2.size(), last2, polygon2.size);
    float x1 = p1[last1];
    float y1 = p1[last1 + 1];
    for (int32_t i = 0; i <= last1; i += 2) {
        const float x2 = p1[i];
        const float y2 = p1[i + 1];
        float x3 = p2[last2];
        float y3 = p2[last2 + 1];
        for (int32_t j = 0; j <= last2; j += 2) {
            const float x4 = p2[j];
            const float y4 = p2[j + 1];
            // Edges lying along each other are parallel and do not count as crossing here; such
            // contact is found where a neighbouring edge turns off at the end of the shared
            // stretch.
            if (intersectSegments(x1, y1, x2, y2, x3, y3, x4, y4, nullptr)) return true;
            x3 = x4;
            y3 = y4;
        }
        x1 = x2;
        y1 = y2;
    }
    return false;
}

float Intersector::distanceLinePoint(float startX, float startY, float endX, float endY, float pointX,
                                     float pointY) {
    const float normalLength = std::sqrt((endX - startX) * (endX - startX) + (endY - startY) * (endY - startY));
    // The cross product is the area of a parallelogram on the line piece, and dividing by its base
    // leaves the height. For (0,0) to (4,0) and the point (1,3) this is |1 * 0 - 3 * 4| / 4 = 3.
    return std::abs((pointX - startX) * (endY - startY) - (pointY - startY) * (endX - startX)) / normalLength;
}

float Intersector::distanceSegmentPoint(float startX, float startY, float endX, float endY, float pointX,
                                        float pointY) {
    Vector2 nearest;
    return nearestSegmentPoint(startX, startY, endX, endY, pointX, pointY, nearest).dst(pointX, pointY);
}

float Intersector::distanceSegmentPoint(const Vector2& start, const Vector2& end, const Vector2& point) {
    return distanceSegmentPoint(start.x, start.y, end.x, end.y, point.x, point.y);
}

Vector2& Intersector::nearestSegmentPoint(const Vector2& start, const Vector2& end, const Vector2& point,
                                          Vector2& nearest) {
    return nearestSegmentPoint(start.x, start.y, end.x, end.y, point.x, point.y, nearest);
}

Vector2& Intersector::nearestSegmentPoint(float startX, float startY, float endX, float endY, float pointX,
                                          float pointY, Vector2& nearest) {
    const float xDiff = endX - startX;
    const float yDiff = endY - startY;
    const float length2 = xDiff * xDiff + yDiff * yDiff;
    // A segment of zero length is just its start point; without this exit, t would be 0 / 0.
    if (length2 == 0) return nearest.set(startX, startY);
    // The projection of the point as a fraction of the segment. For (0,0) to (4,0) and the point
    // (1,3), t is 4 / 16 = 0.25 and the nearest point (1,0). Values outside 0 to 1 are clamped to
    // an end, which is returned exactly rather than recomputed with rounding.
    const float t = ((pointX - startX) * (endX - startX) + (pointY - startY) * (endY - startY)) / length2;
    if (t <= 0) return nearest.set(startX, startY);
    if (t >= 1) return nearest.set(endX, endY);
    return nearest.set(startX + t * (endX - startX), startY + t * (endY - startY));
}

bool Intersector::intersectSegmentCircle(const Vector2& start, const Vector2& end, const Vector2& center,
                                         float squareRadius) {
    Vector3 direction(end.x - start.x, end.y - start.y, 0);
    const Vector3 toCenter(center.x - start.x, center.y - start.y, 0);
    // The length has to be taken before nor() makes direction a unit vector; u is then a distance
    // from start along the segment and can be compared with l.
    const float l = direction.len();
    const float u = toCenter.dot(direction.nor());
    Vector3 nearest;
    if (u <= 0) {
        nearest.set(start.x, start.y, 0);
    } else if (u >= l) {
        nearest.set(end.x, end.y, 0);
    } else {
        const Vector3 along(direction.scl(u));
        nearest.set(along.x + start.x, along.y + start.y, 0);
    }
    const float x = center.x - nearest.x;
    const float y = center.y - nearest.y;
    // Comparing squares avoids a square root, which is why the caller passes the radius already
    // squared.
    return x * x + y * y <= squareRadius;
}

bool Intersector::intersectSegmentCircle(const Vector2& start, const Vector2& end, const Circle& circle,
                                         MinimumTranslationVector* displacement) {
    Vector2 v2a = Vector2(end).sub(start);
    const Vector2 v2b(circle.x - start.x, circle.y - start.y);
    Vector2 v2c;
    Vector2 v2d;
    const float len = v2a.len();
    // nor() changes v2a in place, so len is read first and u comes out as a distance along the
    // segment. The middle branch below scales the same unit vector by u to reach the nearest
    // point.
    const float u = v2b.dot(v2a.nor());
    if (u <= 0) {
        v2c.set(start);
    } else if (u >= len) {
        v2c.set(end);
    } else {
        v2d.set(v2a.scl(u));
        v2c.set(v2d).add(start);
    }
    // From here v2a no longer holds the segment's direction but the vector from the circle's
    // centre to the nearest point; both the displacement and the final test depend on it.
    v2a.set(v2c.x - circle.x, v2c.y - circle.y);
    if (displacement != nullptr) {
        if (v2a.equals(Vector2::Zero)) {
            // The centre lies on the segment: push away along the segment's right-hand side.
            v2d.set(end.y - start.y, start.x - end.x);
            displacement->normal.set(v2d).nor();
            displacement->depth = circle.radius;
        } else {
            // The normal is a normalized copy, so v2a keeps its length for the depth. For the
            // segment (0,0) to (4,0) and a circle at (2,1) with radius 3, the normal is (0,-1) and
            // the depth 3 - 1 = 2: moved down by 2, the segment just touches the circle.
            displacement->normal.set(v2a).nor();
            displacement->depth = circle.radius - v2a.len();
        }
    }
    return v2a.len2() <= circle.radius * circle.radius;
}

float Intersector::intersectRayRay(const Vector2& start1, const Vector2& direction1, const Vector2& start2,
                                   const Vector2& direction2) {
    const float c = direction1.x * direction2.y - direction1.y * direction2.x;
    if (c == 0) return std::numeric_limits<float>::infinity();
    const float difx = start2.x - start1.x;
    const float dify = start2.y - start1.y;
    // Solves start1 + t * direction1 = start2 + s * direction2 for t by crossing with direction2.
    // From (0,0) along (2,0) against (4,-1) along (0,1), c is 2 and t is 4 * 0.5 = 2, the point
    // (4,0). A negative t lies behind start1, and s is not computed, so the meeting point may lie
    // behind start2.
    return difx * (direction2.y / c) - dify * (direction2.x / c);
}

bool Intersector::intersectLines(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                 Vector2& intersection) {
    return intersectLines(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, &intersection);
}

bool Intersector::intersectLines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                 Vector2* intersection) {
    // The cross product of the two directions, zero when they are parallel or when either pair of
    // points coincides. The comparison is exact, so nearly parallel lines still yield a crossing,
    // possibly very far away.
    const float d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    if (d == 0) return false;
    if (intersection != nullptr) {
        // ua is the position along the first line and is deliberately not limited to 0 to 1. Lines
        // (0,0)-(2,0) and (3,-1)-(3,1) give d = 4 and ua = 6 / 4 = 1.5, hence (3,0);
        // intersectSegments rejects the same input because 1.5 is beyond the first segment.
        const float ua = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
        intersection->set(x1 + (x2 - x1) * ua, y1 + (y2 - y1) * ua);
    }
    return true;
}

bool Intersector::intersectSegments(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                    Vector2& intersection) {
    return intersectSegments(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, &intersection);
}

bool Intersector::intersectSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                    Vector2* intersection) {
    const float d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    if (d == 0) return false;
    const float yd = y1 - y3;
    const float xd = x1 - x3;
    // ua is the fraction along the first segment and ub, below, along the second; both must be
    // within 0 to 1. The output is written only after both pass, so a rejected pair leaves it
    // unchanged.
    const float ua = ((x4 - x3) * yd - (y4 - y3) * xd) / d;
    if (ua < 0 || ua > 1) return false;
    const float ub = ((x2 - x1) * yd - (y2 - y1) * xd) / d;
    if (ub < 0 || ub > 1) return false;
    if (intersection != nullptr) intersection->set(x1 + (x2 - x1) * ua, y1 + (y2 - y1) * ua);
    return true;
}

namespace {

/// Walks the polygon's edges, the closing one first, and reports whether the piece from
/// (x1, y1) to (x2, y2) meets one: the edge itself when wholeSegment, else the edge's line.
bool crossesPolygonEdge(float x1, float y1, float x2, float y2, const Polygon& polygon, bool wholeSegment) {
    const std::vector<float>& vertices = polygon.getTransformedVertices();
    // Clearing the lowest bit drops a trailing float that has no partner. An empty vertex list
    // makes n - 2 negative, and the range check then fails before the first read.
    const auto n = static_cast<int32_t>(vertices.size() & ~size_t{1});
    checkArrayRange(vertices.size(), static_cast<int64_t>(n) - 2, n);
    float x3 = vertices[n - 2];
    float y3 = vertices[n - 1];
    for (int32_t i = 0; i < n; i += 2) {
        const float x4 = vertices[i];
        const float y4 = vertices[i + 1];
        const float d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
        if (d != 0) {
            const float yd = y1 - y3;
            const float xd = x1 - x3;
            const float ua = ((x4 - x3) * yd - (y4 - y3) * xd) / d;
            if (ua >= 0 && ua <= 1) {
                // The position along the polygon edge matters only for whole segments. For the
                // square (0,0) to (4,4), the piece (3,6) to (5,6) meets the line x = 4 at its
                // middle, so the line variant returns true; the segment variant finds ub = 1.5 on
                // that edge and goes on.
                if (!wholeSegment) return true;
                const float ub = ((x2 - x1) * yd - (y2 - y1) * xd) / d;
                if (ub >= 0 && ub <= 1) return true;
            }
        }
        x3 = x4;
        y3 = y4;
    }
    return false;
}

}  // namespace

bool Intersector::intersectLinePolygon(const Vector2& p1, const Vector2& p2, const Polygon& polygon) {
    return crossesPolygonEdge(p1.x, p1.y, p2.x, p2.y, polygon, false);
}

bool Intersector::intersectSegmentPolygon(const Vector2& p1, const Vector2& p2, const Polygon& polygon) {
    return crossesPolygonEdge(p1.x, p1.y, p2.x, p2.y, polygon, true);
}

bool Intersector::intersectRectangles(const Rectangle& rectangle1, const Rectangle& rectangle2,
                                      Rectangle& intersection) {
    if (!rectangle1.overlaps(rectangle2)) return false;
    // Computed before writing: the output may be one of the inputs.
    const float x = floatMax(rectangle1.x, rectangle2.x);
    // The nearer of the two right ends minus the common left end. Spans 0 to 4 and 3 to 8 give x =
    // 3 and width 4 - 3 = 1. The overlap test above ensures the difference is not negative.
    const float width = floatMin(rectangle1.x + rectangle1.width, rectangle2.x + rectangle2.width) - x;
    const float y = floatMax(rectangle1.y, rectangle2.y);
    const float height = floatMin(rectangle1.y + rectangle1.height, rectangle2.y + rectangle2.height) - y;
    intersection.x = x;
    intersection.width = width;
    intersection.y = y;
    intersection.height = height;
    return true;
}

bool Intersector::intersectSegmentRectangle(float startX, float startY, float endX, float endY,
                                            const Rectangle& rectangle) {
    const float rectangleEndX = rectangle.x + rectangle.width;
    const float rectangleEndY = rectangle.y + rectangle.height;
    // The four sides are tried in turn: left, the one at rectangle.y, right, and the one at
    // rectangleEndY.
    if (intersectSegments(startX, startY, endX, endY, rectangle.x, rectangle.y, rectangle.x, rectangleEndY, nullptr)) {
        return true;
    }
    if (intersectSegments(startX, startY, endX, endY, rectangle.x, rectangle.y, rectangleEndX, rectangle.y, nullptr)) {
        return true;
    }
    if (intersectSegments(startX, startY, endX, endY, rectangleEndX, rectangle.y, rectangleEndX, rectangleEndY,
                          nullptr)) {
        return true;
    }
    if (intersectSegments(startX, startY, endX, endY, rectangle.x, rectangleEndY, rectangleEndX, rectangleEndY,
                          nullptr)) {
        return true;
    }
    // With no side crossed, the whole segment is on one side of the boundary, so its start point
    // decides for all of it.
    return rectangle.contains(startX, startY);
}

bool Intersector::intersectSegmentRectangle(const Vector2& start, const Vector2& end, const Rectangle& rectangle) {
    return intersectSegmentRectangle(start.x, start.y, end.x, end.y, rectangle);
}

bool Intersector::overlaps(const Circle& c1, const Circle& c2) { return c1.overlaps(c2); }

bool Intersector::overlaps(const Rectangle& r1, const Rectangle& r2) { return r1.overlaps(r2); }

bool Intersector::overlaps(const Circle& c, const Rectangle& r) {
    float closestX = c.x;
    float closestY = c.y;
    // Clamps the centre to the rectangle, giving the rectangle's point closest to it; a centre
    // inside stays where it is and ends up at distance 0. This relies on width and height not
    // being negative.
    if (c.x < r.x) {
        closestX = r.x;
    } else if (c.x > r.x + r.width) {
        closestX = r.x + r.width;
    }
    if (c.y < r.y) {
        closestY = r.y;
    } else if (c.y > r.y + r.height) {
        closestY = r.y + r.height;
    }
    // The variables now change meaning, from the closest point to the squared offsets from the
    // centre. A circle at (5,5) with radius 2 and the rectangle (0,0) to (4,4) give 1 + 1 < 4, an
    // overlap.
    closestX = closestX - c.x;
    closestX *= closestX;
    closestY = closestY - c.y;
    closestY *= closestY;
    return closestX + closestY < c.radius * c.radius;
}

bool Intersector::overlapConvexPolygons(const Polygon& p1, const Polygon& p2) {
    return overlapConvexPolygons(p1, p2, nullptr);
}

bool Intersector::overlapConvexPolygons(const Polygon& p1, const Polygon& p2, MinimumTranslationVector* mtv) {
    return overlapConvexPolygons(p1.getTransformedVertices(), p2.getTransformedVertices(), mtv);
}

bool Intersector::overlapConvexPolygons(std::span<const float> verts1, std::span<const float> verts2,
                                        MinimumTranslationVector* mtv) {
    return overlapConvexPolygons(verts1, 0, static_cast<int32_t>(verts1.size()), verts2, 0,
                                 static_cast<int32_t>(verts2.size()), mtv);
}

bool Intersector::overlapConvexPolygons(std::span<const float> verts1, int32_t offset1, int32_t count1,
                                        std::span<const float> verts2, int32_t offset2, int32_t count2,
                                        MinimumTranslationVector* mtv) {
    // Both ranges are checked up front because the projection loops index the spans without
    // further checks.
    checkPairs(verts1, offset1, count1);
    checkPairs(verts2, offset2, count2);
    if (mtv != nullptr) {
        // The largest float lets the first axis with a smaller overlap win. Both passes then share
        // this running minimum, so it must not be reset between them.
        mtv->depth = std::numeric_limits<float>::max();
        mtv->normal.setZero();
    }
    // The edges of the second polygon supply the axes first, with the roles swapped; the flag
    // tells the helper that its first shape is the caller's second, so the normal still applies to
    // the caller's first. The other pass is skipped once a separating axis is found.
    bool overlap = overlapsOnAxisOfShape(verts2, offset2, count2, verts1, offset1, count1, mtv, true);
    if (overlap) overlap = overlapsOnAxisOfShape(verts1, offset1, count1, verts2, offset2, count2, mtv, false);
    if (!overlap) {
        if (mtv != nullptr) {
            // Axes tested before the separating one may already have stored a candidate, which is
            // discarded here.
            mtv->depth = 0;
            mtv->normal.setZero();
        }
        return false;
    }
    return true;
}

// A is the shape whose edges supply the axes, B the other one. Each edge normal is an axis onto
// which both are projected; a gap between the two ranges proves they are apart. Both shapes must
// be convex, otherwise a gap may not show up on any edge normal.
bool Intersector::overlapsOnAxisOfShape(std::span<const float> verts1, int32_t offset1, int32_t count1,
                                        std::span<const float> verts2, int32_t offset2, int32_t count2,
                                        MinimumTranslationVector* mtv, bool shapesShifted) {
    const int32_t endA = offset1 + count1;
    const int32_t endB = offset2 + count2;
    for (int32_t i = offset1; i < endA; i += 2) {
        const float x1 = verts1[i];
        const float y1 = verts1[i + 1];
        const int32_t next = i + 2 < endA ? i + 2 : offset1;
        const float x2 = verts1[next];
        const float y2 = verts1[next + 1];

        // The edge normal; a repeated vertex gives NaN, which never separates.
        float axisX = y1 - y2;
        float axisY = -(x1 - x2);
        // Separation could be tested on an axis of any length, but the depth is a real distance
        // only when the axis is a unit vector.
        const float length = std::sqrt(axisX * axisX + axisY * axisY);
        axisX /= length;
        axisY /= length;

        float minA = std::numeric_limits<float>::max();
        float maxA = -std::numeric_limits<float>::max();
        for (int32_t v = offset1; v < endA; v += 2) {
            const float p = verts1[v] * axisX + verts1[v + 1] * axisY;
            minA = floatMin(minA, p);
            maxA = floatMax(maxA, p);
        }
        // With no vertices in B the range stays inverted, from the largest float to the most
        // negative, so it counts as separated from any ordinary range of A.
        float minB = std::numeric_limits<float>::max();
        float maxB = -std::numeric_limits<float>::max();
        for (int32_t v = offset2; v < endB; v += 2) {
            const float p = verts2[v] * axisX + verts2[v + 1] * axisY;
            minB = floatMin(minB, p);
            maxB = floatMax(maxB, p);
        }
        // The comparisons are strict, so ranges that share just an end point still count as
        // overlapping.
        if (maxA < minB || maxB < minA) return false;

        if (mtv != nullptr) {
            // The length shared by the two ranges: 0 to 4 and 3 to 8 give 4 - 3 = 1.
            float o = floatMin(maxA, maxB) - floatMax(minA, minB);
            const bool aContainsB = minA < minB && maxA > maxB;
            const bool bContainsA = minB < minA && maxB > maxA;
            float mins = 0;
            float maxs = 0;
            if (aContainsB || bContainsA) {
                // Containment: the move must also clear the nearer end.
                mins = std::abs(minA - minB);
                maxs = std::abs(maxA - maxB);
                // For 2 to 5 inside 0 to 10 the shared length is 3, the gaps at the ends are 2 and
                // 5, and o becomes 3 + 2 = 5: moved down by 5, the inner range ends at 0 and is
                // clear.
                o += floatMin(mins, maxs);
            }
            // Only a strictly smaller move replaces the stored one, so on a tie the earlier axis
            // stays. A NaN from a repeated vertex fails the comparison and leaves the result
            // alone.
            if (mtv->depth > o) {
                mtv->depth = o;
                // Points the axis so that the caller's first polygon moves away from the second.
                // With shapesShifted that polygon is B, so the axis is kept when B starts higher;
                // otherwise it is A, and A must start higher.
                const bool keep = shapesShifted ? minA < minB : minA > minB;
                if (!keep) {
                    axisX = -axisX;
                    axisY = -axisY;
                }
                // Under containment the starting ends do not tell which way out is shorter. If the
                // caller's first polygon spans 2 to 5 inside 0 to 10, the step above picks
                // upwards; the lower gap of 2 is not larger than the upper one of 5, so the
                // direction is turned downwards, matching the 5 added up in o.
                if ((aContainsB || bContainsA) && !(mins > maxs)) {
                    axisX = -axisX;
                    axisY = -axisY;
                }
                mtv->normal.set(axisX, axisY);
            }
        }
    }
    return true;
}

}  // namespace doz::math
