/*
 * Checks the planar queries of Intersector, above all at the boundaries, where they differ: some
 * count touching as a hit, some do not, and some depend on winding. Many tests run a local table
 * of cases through several overloads of one query, so that the vector, coordinate and array forms
 * must agree. Outputs are often preset to values that no hit in the table expects, which shows
 * whether a miss writes to them. The tests share no state and need no order among themselves;
 * within a test, a transform or preset made earlier can matter to the checks after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "doz/math/Circle.h"
#include "doz/math/Intersector.h"
#include "doz/math/Polygon.h"
#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"
#include "doz/utils/Array.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/FloatArray.h"
#include "doz/utils/JavaNumbers.h"
#include "support/MathTestValues.h"

namespace doz::math {
namespace {

using MTV = Intersector::MinimumTranslationVector;

// Builds the failure text of expectMtv, since the struct is otherwise printed field by field
// nowhere in these tests.
std::string text(const MTV& mtv) {
    return mtv.normal.toString() + " depth " + utils::floatToString(mtv.depth);
}

// Demands the exact depth, with no tolerance, so the cases use numbers whose results come out
// exactly in float. A NaN depth fails too, because NaN equals nothing.
void expectMtv(const MTV& mtv, const Vector2& normal, float depth) {
    EXPECT_TRUE(mtv.normal.equals(normal) && mtv.depth == depth)
        << "expected " << normal.toString() << " depth " << depth << ", got " << text(mtv);
}

TEST(Intersector2DTest, PointInTriangleEdgesDependOnWinding) {
    struct Case { const char* name; Vector2 p, a, b, c; bool inside; };
    // The same triangle appears in both windings. A point on edge ab is outside when the corners
    // run counter-clockwise and inside when they run clockwise, while points clearly inside or
    // outside get the same answer either way.
    const Case cases[] = {
        {"inside, counter-clockwise", {0.25f, 0.25f}, {0, 0}, {1, 0}, {0, 1}, true},
        {"inside, clockwise", {0.25f, 0.25f}, {0, 0}, {0, 1}, {1, 0}, true},
        {"on edge ab, counter-clockwise", {0.5f, 0}, {0, 0}, {1, 0}, {0, 1}, false},
        {"on edge ab, clockwise", {0, 0.5f}, {0, 0}, {0, 1}, {1, 0}, true},
        {"outside", {1, 1}, {0, 0}, {1, 0}, {0, 1}, false},
        {"beyond a corner", {-0.1f, -0.1f}, {0, 0}, {0, 1}, {1, 0}, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Intersector::isPointInTriangle(k.p, k.a, k.b, k.c), k.inside) << k.name;
        // The coordinate overload must agree with the vector one, including on the edge cases.
        EXPECT_EQ(Intersector::isPointInTriangle(k.p.x, k.p.y, k.a.x, k.a.y, k.b.x, k.b.y, k.c.x, k.c.y), k.inside)
            << k.name;
    }
}

TEST(Intersector2DTest, PointLineSide) {
    struct Case { Vector2 point; int32_t side; };
    // For the line from (0, 0) towards (1, 0), a point to its left gives 1, to its right -1 and on
    // it 0. The point (2, 0) lies past the second end and still gives 0, so the line is unbounded.
    // The height 1e-30 gives 1, which rules out a tolerance around zero.
    const Case cases[] = {{{0.5f, 1}, 1}, {{0.5f, -1}, -1}, {{2, 0}, 0}, {{-3, 1e-30f}, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Intersector::pointLineSide(Vector2(0, 0), Vector2(1, 0), c.point), c.side) << c.point.toString();
        EXPECT_EQ(Intersector::pointLineSide(0, 0, 1, 0, c.point.x, c.point.y), c.side) << c.point.toString();
        // Reversing the line flips the side.
        EXPECT_EQ(Intersector::pointLineSide(Vector2(1, 0), Vector2(0, 0), c.point), -c.side) << c.point.toString();
    }
    // A NaN coordinate has no side and must come back as 0, the same value as a point on the line.
    EXPECT_EQ(Intersector::pointLineSide(0, 0, 1, 0, 0.5f, std::nanf("")), 0);
}

TEST(Intersector2DTest, PointInPolygonEvenOdd) {
    struct Case { float x, y; bool inside; const char* why; };
    // The boundary is half open: the left and bottom edges are outside, the right and top edges
    // inside. For the unit square, x = 0 is therefore out and x = 1 is in.
    const Case cases[] = {
        {0.5f, 0.5f, true, "middle"},
        {1.5f, 0.5f, false, "right of it"},
        {0, 0.5f, false, "left edge"},
        {1, 0.5f, true, "right edge"},
        {0.5f, 0, false, "bottom edge"},
        {0.5f, 1, true, "top edge"},
    };
    // The square is given in both directions round. Unlike the triangle test above, the answers,
    // edges included, must not change with the winding.
    const std::vector<std::vector<float>> windings{{0, 0, 1, 0, 1, 1, 0, 1}, {0, 0, 0, 1, 1, 1, 1, 0}};
    for (const std::vector<float>& square : windings) {
        utils::Array<Vector2> points;
        for (size_t i = 0; i < square.size(); i += 2) points.add(Vector2(square[i], square[i + 1]));
        // The same square after two unused floats and before one.
        std::vector<float> padded{7, 7};
        // The padding gives the array 2 + 8 + 1 = 11 floats, with the polygon at indexes 2 to 9.
        padded.insert(padded.end(), square.begin(), square.end());
        padded.push_back(7);
        for (const Case& c : cases) {
            EXPECT_EQ(Intersector::isPointInPolygon(points, Vector2(c.x, c.y)), c.inside) << c.why;
            EXPECT_EQ(Intersector::isPointInPolygon(square, 0, 8, c.x, c.y), c.inside) << c.why;
            // Offset and count are in floats, not vertices. Starting at 0 instead of 2 would take
            // the leading pair (7, 7) as a corner.
            EXPECT_EQ(Intersector::isPointInPolygon(padded, 2, 8, c.x, c.y), c.inside) << c.why;
        }
    }
    // An L shape: the notch is outside.
    const std::vector<float> l{0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2};
    // The point (1.5, 1.5) lies within the bounding box of the L but in its notch, so a test of
    // bounds or of the convex hull would not be enough.
    EXPECT_FALSE(Intersector::isPointInPolygon(l, 0, 12, 1.5f, 1.5f));
    EXPECT_TRUE(Intersector::isPointInPolygon(l, 0, 12, 0.5f, 1.5f));
}

TEST(Intersector2DTest, PointInPolygonFailures) {
    // The two forms fail differently: an empty list of points is an illegal state, while a bad
    // range in a float array is an index error.
    EXPECT_THROW(Intersector::isPointInPolygon(utils::Array<Vector2>(), Vector2()), utils::IllegalStateException);
    const std::vector<float> one{1};
    // A count of 1 supplies an x without its y.
    EXPECT_THROW(Intersector::isPointInPolygon(one, 0, 1, 0, 0), utils::ArrayIndexOutOfBoundsException);
    const std::vector<float> square{0, 0, 1, 0, 1, 1, 0, 1};
    // The range would end at 2 + 8 = 10, past the 8 floats there are.
    EXPECT_THROW(Intersector::isPointInPolygon(square, 2, 8, 0, 0), utils::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(Intersector::isPointInPolygon(square, -1, 4, 0, 0), utils::ArrayIndexOutOfBoundsException);
}

TEST(Intersector2DTest, LinesAndSegments) {
    // The output starts at (9, 9), away from the crossing of the two diagonals at (1, 1), so a
    // call that wrote nothing would be noticed.
    Vector2 out(9, 9);
    EXPECT_TRUE(Intersector::intersectSegments(Vector2(0, 0), Vector2(2, 2), Vector2(0, 2), Vector2(2, 0), out));
    EXPECT_TRUE(out.equals(Vector2(1, 1))) << out.toString();
    EXPECT_TRUE(Intersector::intersectLines(Vector2(0, 0), Vector2(2, 2), Vector2(0, 2), Vector2(2, 0), out));
    EXPECT_TRUE(out.equals(Vector2(1, 1))) << out.toString();

    // One row holds both expectations, as segments that meet lie on lines that meet, but not the
    // reverse. Collinear segments give false in both columns even where they overlap, because they
    // have no single common point; shared end points and T contacts count as hits.
    struct Case { const char* name; float x1, y1, x2, y2, x3, y3, x4, y4; bool segments, lines; };
    const Case cases[] = {
        {"crossing", 0, 0, 2, 2, 0, 2, 2, 0, true, true},
        {"sharing an end point", 0, 0, 1, 1, 1, 1, 2, 0, true, true},
        {"lines cross beyond the segments", 0, 0, 1, 1, 3, 0, 4, -1, false, true},
        {"parallel", 0, 0, 1, 0, 0, 1, 1, 1, false, false},
        {"collinear and overlapping", 0, 0, 2, 0, 1, 0, 3, 0, false, false},
        {"T touching", 0, 0, 2, 0, 1, 0, 1, 5, true, true},
    };
    for (const Case& c : cases) {
        // The point is fresh for each case, so a hit in one row cannot hide a missing or unwanted
        // write in the next.
        Vector2 point(9, 9);
        EXPECT_EQ(Intersector::intersectSegments(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &point), c.segments)
            << c.name;
        if (!c.segments) {
            EXPECT_TRUE(point.equals(Vector2(9, 9))) << c.name << ": output written on false";
        }
        // A null output is allowed and must leave the answer unchanged.
        EXPECT_EQ(Intersector::intersectSegments(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, nullptr), c.segments)
            << c.name;
        Vector2 linePoint(9, 9);
        EXPECT_EQ(Intersector::intersectLines(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &linePoint), c.lines)
            << c.name;
        if (!c.lines) {
            EXPECT_TRUE(linePoint.equals(Vector2(9, 9))) << c.name << ": output written on false";
        }
        EXPECT_EQ(Intersector::intersectLines(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, nullptr), c.lines)
            << c.name;
    }
    Vector2 point;
    // These are the lines of the third table row: y = x and x + y = 3, which cross at (1.5, 1.5).
    // The first segment ends at (1, 1) and the second starts at (3, 0), so the crossing lies
    // outside both. The table has already checked the returned flag.
    Intersector::intersectLines(0, 0, 1, 1, 3, 0, 4, -1, &point);
    EXPECT_TRUE(point.equals(Vector2(1.5f, 1.5f))) << point.toString();
}

// The result is the distance along the first ray in units of its direction vector, not a point.
// Doubling that direction from (1, 0) to (2, 0) halves the answer from 2 to 1.
TEST(Intersector2DTest, RayRay) {
    EXPECT_EQ(Intersector::intersectRayRay(Vector2(0, 0), Vector2(1, 0), Vector2(2, -1), Vector2(0, 1)), 2.0f);
    EXPECT_EQ(Intersector::intersectRayRay(Vector2(0, 0), Vector2(2, 0), Vector2(2, -1), Vector2(0, 1)), 1.0f);
    // The crossing is at (-3, 0), behind the starts of both rays. It is still reported, with a
    // negative value, so a caller who needs a hit ahead must check the sign.
    EXPECT_EQ(Intersector::intersectRayRay(Vector2(0, 0), Vector2(1, 0), Vector2(-3, 5), Vector2(0, 1)), -3.0f);
    // Parallel rays have no crossing and give infinity.
    EXPECT_EQ(Intersector::intersectRayRay(Vector2(0, 0), Vector2(1, 1), Vector2(0, 1), Vector2(2, 2)), kInf);
}

TEST(Intersector2DTest, DistancesAndNearestPoints) {
    struct Case { Vector2 point; Vector2 nearest; };
    // The projection onto the segment is clamped to its ends: (-3, 4) projects to x = -3 and
    // yields the start (0, 0), and (20, 3) yields the end (10, 0).
    const Case cases[] = {
        {{5, 5}, {5, 0}}, {{-3, 4}, {0, 0}}, {{20, 3}, {10, 0}}, {{2.5f, -1}, {2.5f, 0}},
    };
    for (const Case& c : cases) {
        Vector2 nearest;
        // The returned value is checked here, while the failure text prints the output argument.
        EXPECT_TRUE(Intersector::nearestSegmentPoint(Vector2(0, 0), Vector2(10, 0), c.point, nearest).equals(c.nearest))
            << c.point.toString() << " gave " << nearest.toString();
        EXPECT_TRUE(Intersector::nearestSegmentPoint(0, 0, 10, 0, c.point.x, c.point.y, nearest).equals(c.nearest))
            << c.point.toString();
    }
    Vector2 nearest;
    // With both ends equal the segment has zero length, so there is no direction to project along;
    // the answer must be that one point.
    EXPECT_TRUE(Intersector::nearestSegmentPoint(Vector2(3, 4), Vector2(3, 4), Vector2(9, 9), nearest).equals(Vector2(3, 4)));

    // The same point is 3 from the unbounded line but sqrt(10 * 10 + 3 * 3) = sqrt(109) from the
    // segment, whose nearest point is the end (10, 0).
    EXPECT_EQ(Intersector::distanceLinePoint(0, 0, 10, 0, 20, 3), 3.0f);
    EXPECT_EQ(Intersector::distanceSegmentPoint(0, 0, 10, 0, 20, 3), std::sqrt(109.0f));
    EXPECT_EQ(Intersector::distanceSegmentPoint(Vector2(0, 0), Vector2(10, 0), Vector2(5, -2)), 2.0f);
    // Two equal points define no line. The distance is then NaN, even for a point that coincides
    // with them, so callers cannot rely on getting 0.
    EXPECT_TRUE(std::isnan(Intersector::distanceLinePoint(1, 1, 1, 1, 1, 1)));
}

TEST(Intersector2DTest, SegmentAgainstSquaredRadius) {
    const Vector2 start(0, 0);
    const Vector2 end(10, 0);
    struct Case { Vector2 center; float squareRadius; bool hit; };
    // The argument is the radius squared, and equality is a hit. The centre (5, 2) is at squared
    // distance 4, so 4 hits and 3.9 misses; (12.5, 0) is 2.5 past the end, and 6.25 is more than
    // 4.
    const Case cases[] = {
        {{5, 2}, 4, true},       // touching
        {{5, 2}, 3.9f, false},
        {{-2, 0}, 4, true},      // touching the start from behind
        {{12.5f, 0}, 4, false},  // beyond the end
        {{12, 0}, 4, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Intersector::intersectSegmentCircle(start, end, c.center, c.squareRadius), c.hit)
            << c.center.toString() << " r2 " << c.squareRadius;
    }
}

TEST(Intersector2DTest, SegmentAgainstCircleWritesTheDisplacement) {
    const Vector2 start(0, 0);
    const Vector2 end(10, 0);
    struct Case { Circle circle; bool hit; Vector2 normal; float depth; const char* why; };
    // The normal runs from the centre to the nearest point of the segment, and the depth is the
    // radius minus that distance. For the last row the nearest point is (0, 0) at distance 5,
    // giving (3, -4) / 5 = (0.6, -0.8) and 6 - 5 = 1. With the centre on the segment there is no
    // such direction, so a perpendicular of the segment is expected.
    const Case cases[] = {
        {Circle(5, 2, 2), true, {0, -1}, 0, "touching"},
        {Circle(5, 2, 1), false, {0, -1}, -1, "missing, still written"},
        {Circle(5, 0, 3), true, {0, -1}, 3, "centre on the segment"},
        {Circle(-3, 4, 6), true, {0.6f, -0.8f}, 1, "near the start"},
    };
    for (const Case& c : cases) {
        // Here a miss does write the output, with a negative depth, so the result is checked for
        // every row and not just for hits.
        MTV mtv;
        EXPECT_EQ(Intersector::intersectSegmentCircle(start, end, c.circle, &mtv), c.hit) << c.why;
        expectMtv(mtv, c.normal, c.depth);
        EXPECT_EQ(Intersector::intersectSegmentCircle(start, end, c.circle, nullptr), c.hit) << c.why;
    }
}

TEST(Intersector2DTest, RectanglesAndCircles) {
    Rectangle out(7, 7, 7, 7);
    // Rectangles are given as x, y, width and height. Both spans run over 1 to 2 in common, which
    // gives corner (1, 1) and size 1 by 1.
    EXPECT_TRUE(Intersector::intersectRectangles(Rectangle(0, 0, 2, 2), Rectangle(1, 1, 2, 2), out));
    EXPECT_TRUE(out.equals(Rectangle(1, 1, 1, 1))) << out.toString();
    Rectangle untouched(7, 7, 7, 7);
    // Sharing the edge x = 1 is no overlap, and the output must keep its old value.
    EXPECT_FALSE(Intersector::intersectRectangles(Rectangle(0, 0, 1, 1), Rectangle(1, 0, 1, 1), untouched));
    EXPECT_TRUE(untouched.equals(Rectangle(7, 7, 7, 7))) << untouched.toString();
    // Clipping a rectangle in place.
    Rectangle clipped(0, 0, 2, 2);
    // The output is also the first input, so the inputs must be read before any field of the
    // result overwrites them.
    EXPECT_TRUE(Intersector::intersectRectangles(clipped, Rectangle(1, 1, 2, 2), clipped));
    EXPECT_TRUE(clipped.equals(Rectangle(1, 1, 1, 1))) << clipped.toString();

    // Touching is no overlap for circles against rectangles either: radius 1 just reaches the edge
    // at x = 1, and 1.01 passes it.
    EXPECT_FALSE(Intersector::overlaps(Circle(0, 0, 1), Rectangle(1, -1, 2, 2)));
    EXPECT_TRUE(Intersector::overlaps(Circle(0, 0, 1.01f), Rectangle(1, -1, 2, 2)));
    EXPECT_TRUE(Intersector::overlaps(Circle(2, 0, 0.1f), Rectangle(1, -1, 2, 2)));
    // The nearest point of the rectangle is its corner (1, 1), at distance sqrt(2), about 1.414.
    // Radius 1.4 falls short although the circle's bounding box overlaps the rectangle; 1.42
    // reaches it.
    EXPECT_FALSE(Intersector::overlaps(Circle(0, 2, 1.4f), Rectangle(1, -1, 2, 2)));
    EXPECT_TRUE(Intersector::overlaps(Circle(0, 2, 1.42f), Rectangle(1, -1, 2, 2)));
    EXPECT_FALSE(Intersector::overlaps(Circle(0, 0, 1), Circle(2, 0, 1)));
    EXPECT_TRUE(Intersector::overlaps(Circle(0, 0, 1), Circle(1.5f, 0, 1)));
    EXPECT_FALSE(Intersector::overlaps(Rectangle(0, 0, 1, 1), Rectangle(1, 0, 1, 1)));
    EXPECT_TRUE(Intersector::overlaps(Rectangle(0, 0, 1, 1), Rectangle(0.5f, 0.5f, 1, 1)));
}

TEST(Intersector2DTest, SegmentAgainstRectangle) {
    const Rectangle r(0, 0, 2, 1);
    struct Case { const char* name; Vector2 start, end; bool hit; };
    // A segment wholly inside crosses no edge and is still a hit, so testing the edges alone would
    // not do. The corner case runs along x + y = 1 and meets the rectangle at exactly (0, 1).
    const Case cases[] = {
        {"through the left edge", {-1, 0.5f}, {0.5f, 0.5f}, true},
        {"through the top edge", {1, 3}, {1, 0.5f}, true},
        {"wholly inside", {0.5f, 0.5f}, {1.5f, 0.5f}, true},
        {"touching a corner", {-1, 2}, {1, 0}, true},
        {"wholly outside", {3, 0}, {3, 1}, false},
        {"passing above", {-1, 1.5f}, {3, 1.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Intersector::intersectSegmentRectangle(c.start, c.end, r), c.hit) << c.name;
        EXPECT_EQ(Intersector::intersectSegmentRectangle(c.start.x, c.start.y, c.end.x, c.end.y, r), c.hit) << c.name;
    }
}

TEST(Intersector2DTest, LineAndSegmentAgainstPolygon) {
    Polygon square({0, 0, 1, 0, 1, 1, 0, 1});
    struct Case { const char* name; Vector2 p1, p2; bool line, segment; };
    // The two queries share the bounded stretch from p1 to p2 and differ in the polygon's edges,
    // which the line form extends without limit. The stretch at x = 2 crosses the extended edges y
    // = 0 and y = 1 but no real edge, hence true and false. Unlike the rectangle test, a stretch
    // wholly inside is a miss in both.
    const Case cases[] = {
        {"crossing an edge", {0.5f, 0.5f}, {2, 0.5f}, true, true},
        {"wholly inside", {0.2f, 0.5f}, {0.8f, 0.5f}, false, false},
        {"outside, pointing at it", {2, 0.5f}, {3, 0.5f}, false, false},
        {"crossing edge lines beside it", {2, 2}, {2, -1}, true, false},
        {"crossing two edges", {-1, 0.5f}, {2, 0.5f}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Intersector::intersectLinePolygon(c.p1, c.p2, square), c.line) << c.name;
        EXPECT_EQ(Intersector::intersectSegmentPolygon(c.p1, c.p2, square), c.segment) << c.name;
    }
    // The polygon's transform applies.
    square.setPosition(10, 0);
    // The square now covers x from 10 to 11, so the stretch that hit it before misses, and one
    // from 9 to 12 hits.
    EXPECT_FALSE(Intersector::intersectSegmentPolygon(Vector2(-1, 0.5f), Vector2(2, 0.5f), square));
    EXPECT_TRUE(Intersector::intersectSegmentPolygon(Vector2(9, 0.5f), Vector2(12, 0.5f), square));
}

TEST(Intersector2DTest, ConvexPolygonOverlapAndTranslation) {
    const std::vector<float> a{0, 0, 2, 0, 2, 2, 0, 2};
    const std::vector<float> b{1, 0, 3, 0, 3, 2, 1, 2};
    const std::vector<float> touching{2, 0, 4, 0, 4, 2, 2, 2};
    const std::vector<float> apart{5, 0, 7, 0, 7, 2, 5, 2};
    const std::vector<float> inner{0.5f, 0.25f, 1, 0.25f, 1, 0.75f, 0.5f, 0.75f};

    struct Case { const char* name; std::vector<float> first, second; bool overlap; Vector2 normal; float depth; };
    // The normal is the way to push the first polygon, and the depth how far. Squares a and b
    // share 1 along x and 2 along y, so x wins with depth 1, and swapping the polygons flips the
    // normal. Contact along an edge counts as overlap with depth 0.
    const Case cases[] = {
        {"first left of second", a, b, true, Vector2(-1, -0.0f), 1},
        {"first right of second", b, a, true, Vector2(1, 0), 1},
        {"touching along an edge", a, touching, true, Vector2(-1, -0.0f), 0},
        {"apart", a, apart, false, Vector2(0, 0), 0},
        // The small square is nearer the bottom edge: out through it, 0.5 of overlap plus 0.25.
        {"second inside first", a, inner, true, Vector2(0, 1), 0.75f},
    };
    for (const Case& c : cases) {
        MTV mtv;
        // The presets of 9 matter for the row that is apart: a miss has to set normal and depth to
        // zero, not leave them alone.
        mtv.normal.set(9, 9);
        mtv.depth = 9;
        EXPECT_EQ(Intersector::overlapConvexPolygons(c.first, c.second, &mtv), c.overlap) << c.name;
        expectMtv(mtv, c.normal, c.depth);
        EXPECT_EQ(Intersector::overlapConvexPolygons(c.first, c.second, nullptr), c.overlap) << c.name;

        const Polygon first(c.first);
        const Polygon second(c.second);
        MTV fromPolygons;
        EXPECT_EQ(Intersector::overlapConvexPolygons(first, second, &fromPolygons), c.overlap) << c.name;
        // The polygon overload must produce the same translation as the raw float form, not just
        // the same flag.
        EXPECT_TRUE(fromPolygons.normal.equals(mtv.normal) && fromPolygons.depth == mtv.depth) << c.name;
        EXPECT_EQ(Intersector::overlapConvexPolygons(first, second), c.overlap) << c.name;
    }

    // Ranges inside larger arrays.
    std::vector<float> both(a);
    // The second polygon starts at float 8, directly behind the first.
    both.insert(both.end(), b.begin(), b.end());
    MTV mtv;
    EXPECT_TRUE(Intersector::overlapConvexPolygons(both, 0, 8, both, 8, 8, &mtv));
    expectMtv(mtv, Vector2(-1, -0.0f), 1);
    // An empty range tests no axis of its own, but nothing projects onto the other's axes.
    EXPECT_FALSE(Intersector::overlapConvexPolygons(both, 0, 0, both, 8, 8, &mtv));
    // With both ranges empty there is no axis that could separate them, so the answer is true.
    EXPECT_TRUE(Intersector::overlapConvexPolygons(both, 0, 0, both, 8, 0, &mtv));
    // The range would end at float 18, but the array holds 16.
    EXPECT_THROW(Intersector::overlapConvexPolygons(both, 10, 8, a, 0, 8, &mtv), utils::ArrayIndexOutOfBoundsException);
}

TEST(Intersector2DTest, ClippingConvexPolygons) {
    // The corners run clockwise, as intersectPolygons requires of both polygons.
    const Polygon square({0, 0, 0, 2, 2, 2, 2, 0});
    struct Case { const char* name; std::vector<float> clip; bool overlap; std::vector<float> expected; };
    // The expected corners are compared in order, so the starting corner matters as well as the
    // shape. Sharing just an edge leaves no area and counts as no overlap.
    const Case cases[] = {
        {"overlapping corner", {1, 1, 1, 3, 3, 3, 3, 1}, true, {1, 1, 1, 2, 2, 2, 2, 1}},
        {"sharing only an edge", {2, 0, 2, 2, 4, 2, 4, 0}, false, {}},
        {"apart", {5, 5, 5, 6, 6, 6, 6, 5}, false, {}},
        {"covering it", {-1, -1, -1, 3, 3, 3, 3, -1}, true, {0, 0, 0, 2, 2, 2, 2, 0}},
    };
    for (const Case& c : cases) {
        // The output begins with another vertex count and a shifted position. A hit must therefore
        // replace the vertices and reset the position, and a miss must leave both as they were.
        Polygon overlap({9, 9, 9, 9, 9, 9});
        overlap.setPosition(5, 5);
        EXPECT_EQ(Intersector::intersectPolygons(square, Polygon(c.clip), &overlap), c.overlap) << c.name;
        if (c.overlap) {
            EXPECT_EQ(overlap.getVertices(), c.expected) << c.name;
            EXPECT_EQ(overlap.getTransformedVertices(), c.expected) << c.name << ": transformations not reset";
        } else {
            EXPECT_EQ(overlap.getVertices(), (std::vector<float>{9, 9, 9, 9, 9, 9})) << c.name;
            EXPECT_EQ(overlap.getX(), 5.0f) << c.name;
        }
        EXPECT_EQ(Intersector::intersectPolygons(square, Polygon(c.clip), nullptr), c.overlap) << c.name;
    }

    // An overlap polygon of the same length is refilled in place.
    Polygon sameLength({0, 0, 0, 0, 0, 0, 0, 0});
    // The result has four corners, or eight floats, the same length as the old contents. Both the
    // vector and its buffer must stay where they are, so pointers taken earlier remain usable.
    const std::vector<float>* storage = &sameLength.getVertices();
    const float* data = sameLength.getVertices().data();
    EXPECT_TRUE(Intersector::intersectPolygons(square, Polygon({1, 1, 1, 3, 3, 3, 3, 1}), &sameLength));
    EXPECT_EQ(&sameLength.getVertices(), storage);
    EXPECT_EQ(sameLength.getVertices().data(), data);

    // Counter-clockwise input is outside the contract and finds nothing.
    const Polygon ccwSquare({0, 0, 2, 0, 2, 2, 0, 2});
    EXPECT_FALSE(Intersector::intersectPolygons(ccwSquare, Polygon({1, 1, 3, 1, 3, 3, 1, 3}), nullptr));
    // A polygon without vertices gives a plain false instead of an exception.
    EXPECT_FALSE(Intersector::intersectPolygons(Polygon(), square, nullptr));
}

TEST(Intersector2DTest, TouchingOrOverlappingFloatPolygons) {
    const auto array = [](std::initializer_list<float> values) {
        utils::FloatArray result;
        result.addAll(values);
        return result;
    };
    const utils::FloatArray square = array({0, 0, 2, 0, 2, 2, 0, 2});
    struct Case { const char* name; utils::FloatArray other; bool touching, edgesCross; };
    // The rows separate area from outline. When one shape holds the other no edges cross, so the
    // polygon test also needs a point check; the strip through the square has no corner inside it,
    // so there a point check alone would fail. A shared corner counts in both tests.
    const Case cases[] = {
        {"first point inside", array({1, 1, 3, 1, 3, 3}), true, true},
        {"containing the square", array({-1, -1, 5, -1, 5, 5, -1, 5}), true, false},
        {"inside the square", array({0.5f, 0.5f, 1, 0.5f, 1, 1}), true, false},
        {"crossing without inner corners", array({1, -1, 1.5f, -1, 1.5f, 3, 1, 3}), true, true},
        {"sharing a corner", array({2, 2, 3, 2, 3, 3}), true, true},
        {"apart", array({5, 5, 6, 5, 6, 6}), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Intersector::intersectPolygons(square, c.other), c.touching) << c.name;
        // Swapping the arguments must not matter, whichever polygon holds the other.
        EXPECT_EQ(Intersector::intersectPolygons(c.other, square), c.touching) << c.name;
        EXPECT_EQ(Intersector::intersectPolygonEdges(square, c.other), c.edgesCross) << c.name;
    }
    // An empty polygon is an index error here, not a false, so callers have to check for it first.
    EXPECT_THROW(Intersector::intersectPolygonEdges(utils::FloatArray(), square), utils::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(Intersector::intersectPolygons(square, utils::FloatArray(0)), utils::ArrayIndexOutOfBoundsException);
}

}  // namespace
}  // namespace doz::math
