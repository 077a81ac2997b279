/*
 * Compares ear-clipping triangulation and planar geometry helpers with results worked out by hand.
 * Outlines are flat float lists of x, y pairs. Offsets and counts are given in floats, while the
 * triangulator answers in vertex numbers, three per triangle. Its result lives in an array that
 * the next call overwrites, so the tests copy it into a vector before comparing. The concave test
 * also leans on the geometry helpers, reversing outlines and adding up areas with them, so a fault
 * there can show up as a triangulation failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "doz/math/EarClippingTriangulator.h"
#include "doz/math/GeometryUtils.h"
#include "doz/math/Vector2.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/FloatArray.h"
#include "doz/utils/ShortArray.h"

namespace doz::math {
namespace {

// Returns an independent vector, so a comparison or a later read is not affected when the
// triangulator refills its own array.
std::vector<int16_t> contents(const utils::ShortArray& array) { return array.toArray(); }

// Prints the outline in failure messages, since the looped outlines have no names of their own.
std::string text(const std::vector<float>& values) {
    std::string out;
    for (const float v : values) out += std::to_string(v) + " ";
    return out;
}

// ---- EarClippingTriangulator ----

TEST(EarClippingTriangulatorTest, KnownOutlines) {
    // The expected numbers count pairs from the start of the array, not from the offset. With an
    // offset of 2 floats the square gives 1, 4, 3, 3, 2, 1, which is the plain square's 0, 3, 2,
    // 2, 1, 0 with one added to each. The order is compared too, and the triangles with area come
    // out clockwise whichever way the outline runs.
    struct Case { const char* name; std::vector<float> vertices; int32_t offset; int32_t count; std::vector<int16_t> expected; };
    const Case cases[] = {
        {"counter-clockwise square", {0, 0, 1, 0, 1, 1, 0, 1}, 0, 8, {0, 3, 2, 2, 1, 0}},
        {"clockwise square", {0, 0, 0, 1, 1, 1, 1, 0}, 0, 8, {3, 0, 1, 1, 2, 3}},
        {"clockwise triangle", {0, 0, 0, 1, 1, 0}, 0, 6, {0, 1, 2}},
        {"counter-clockwise triangle", {0, 0, 1, 0, 0, 1}, 0, 6, {2, 1, 0}},
        {"concave quadrilateral", {0, 0, 2, 1, 0, 2, 1, 1}, 0, 8, {3, 2, 1, 3, 1, 0}},
        {"square after an offset", {9, 9, 0, 0, 1, 0, 1, 1, 0, 1}, 2, 8, {1, 4, 3, 3, 2, 1}},
        {"square before unused floats", {0, 0, 1, 0, 1, 1, 0, 1, 9, 9}, 0, 8, {0, 3, 2, 2, 1, 0}},
        {"two points", {0, 0, 1, 1}, 0, 4, {}},
        {"four collinear points", {0, 0, 1, 0, 2, 0, 3, 0}, 0, 8, {0, 3, 2, 2, 1, 0}},
        {"empty", {}, 0, 0, {}},
    };
    // One instance serves all the cases, so state left behind by a larger outline would spoil a
    // smaller one after it, down to the empty outline at the end.
    EarClippingTriangulator triangulator;
    for (const Case& c : cases) {
        EXPECT_EQ(contents(triangulator.computeTriangles(c.vertices, c.offset, c.count)), c.expected) << c.name;
    }
}

TEST(EarClippingTriangulatorTest, WholeArrayAndFloatArrayForms) {
    EarClippingTriangulator triangulator;
    const std::vector<float> square{0, 0, 1, 0, 1, 1, 0, 1};
    // Without an offset and a count the whole vector is the outline, so the answer matches the
    // explicit 0, 8 call.
    EXPECT_EQ(contents(triangulator.computeTriangles(square)), (std::vector<int16_t>{0, 3, 2, 2, 1, 0}));

    // Only the first size floats count, not the spare capacity.
    utils::FloatArray array(32);
    // Eight floats are added to a capacity of 32, so the outline is four points and the size stays
    // 8.
    array.addAll({0, 0, 0, 1, 1, 1, 1, 0});
    // Writing to items directly leaves the size alone. If these two floats were read as a fifth
    // point, the answer would hold nine numbers instead of six.
    array.items[8] = 5;
    array.items[9] = 5;
    EXPECT_EQ(contents(triangulator.computeTriangles(array)), (std::vector<int16_t>{3, 0, 1, 1, 2, 3}));
}

TEST(EarClippingTriangulatorTest, ResultIsReusedAcrossCalls) {
    EarClippingTriangulator triangulator;
    const std::vector<float> square{0, 0, 1, 0, 1, 1, 0, 1};
    const std::vector<float> triangle{0, 0, 0, 1, 1, 0};
    // Both names are references to the triangulator's own array. After the second call the
    // square's result is gone, and reading through first shows the triangle.
    utils::ShortArray& first = triangulator.computeTriangles(square);
    utils::ShortArray& second = triangulator.computeTriangles(triangle);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(contents(first), (std::vector<int16_t>{0, 1, 2}));
    // Going back to the longer outline shows that the shorter one in between left nothing behind.
    EXPECT_EQ(contents(triangulator.computeTriangles(square)), (std::vector<int16_t>{0, 3, 2, 2, 1, 0}));
}

TEST(EarClippingTriangulatorTest, ConcaveOutlinesAreCoveredExactly) {
    // Every triangle must lie inside: the triangle areas add up to the polygon's area.
    const std::vector<std::vector<float>> outlines{
        {0, 0, 4, 0, 4, 1, 1, 1, 1, 3, 4, 3, 4, 4, 0, 4},                 // a C
        {0, 0, 3, 0, 3, 3, 2, 3, 2, 1, 1, 1, 1, 3, 0, 3},                 // a U
        {0, 2, 1.5f, 1.5f, 2, 0, 2.5f, 1.5f, 4, 2, 2.5f, 2.5f, 2, 4, 1.5f, 2.5f},  // a star
    };
    // By hand the areas are 10 for the C (16 less a 3 by 2 notch), 7 for the U (9 less 2) and 4
    // for the star (a centre of 1 plus four points of 0.75).
    EarClippingTriangulator triangulator;
    for (const std::vector<float>& outline : outlines) {
        for (const bool reversed : {false, true}) {
            std::vector<float> vertices = outline;
            // Reversing the pairs flips the winding but keeps the shape, so both directions must
            // give full coverage.
            if (reversed) GeometryUtils::reverseVertices(vertices, 0, static_cast<int32_t>(vertices.size()));
            const std::vector<int16_t> indices = contents(triangulator.computeTriangles(vertices));
            // A simple outline of n points splits into n - 2 triangles: 8 points give 6 triangles
            // and 18 numbers. This is an ASSERT because the loop below reads the numbers in threes
            // and must not run on a wrong count.
            ASSERT_EQ(indices.size(), (vertices.size() / 2 - 2) * 3) << text(vertices);
            float sum = 0;
            for (size_t t = 0; t < indices.size(); t += 3) {
                // A vertex number is doubled to reach its x, and y is the float after it.
                const float* a = &vertices[indices[t] * 2];
                const float* b = &vertices[indices[t + 1] * 2];
                const float* c = &vertices[indices[t + 2] * 2];
                // The area is positive for either winding, so triangles that overlap or spill out
                // of the outline cannot cancel and push the sum too high.
                sum += GeometryUtils::triangleArea(a[0], a[1], b[0], b[1], c[0], c[1]);
            }
            EXPECT_FLOAT_EQ(sum, GeometryUtils::polygonArea(vertices, 0, static_cast<int32_t>(vertices.size())))
                << text(vertices);
        }
    }
}

TEST(EarClippingTriangulatorTest, RejectsRangesOutsideTheArrayAndVertexNumbersBeyond16Bits) {
    EarClippingTriangulator triangulator;
    const std::vector<float> square{0, 0, 1, 0, 1, 1, 0, 1};
    // Offset 2 plus 8 floats ends at 10, beyond the 8 available.
    EXPECT_THROW(triangulator.computeTriangles(square, 2, 8), utils::ArrayIndexOutOfBoundsException);
    // Here the end, -2 + 6 = 4, is inside the array, so it is the negative start that must be
    // caught.
    EXPECT_THROW(triangulator.computeTriangles(square, -2, 6), utils::ArrayIndexOutOfBoundsException);

    // Pairs 32766 to 32768: the last number does not fit.
    std::vector<float> large(2 * 32769, 0.0f);
    // The offset is 65532 and the array holds 65538 floats, so a count of 6 ends exactly at its
    // end. The range check passes and the vertex number limit is what rejects the call.
    const int32_t offset = 2 * 32766;
    // The three pairs become (0, 0), (1, 0) and (0, 1), a proper triangle, so the shape gives no
    // reason for refusal.
    large[offset + 2] = 1;
    large[offset + 5] = 1;
    // Catching by hand lets the message be checked as well as the type. Reaching ADD_FAILURE means
    // that nothing was thrown.
    try {
        triangulator.computeTriangles(large, offset, 6);
        ADD_FAILURE() << "vertex number 32768 accepted";
    } catch (const utils::IllegalArgumentException& failure) {
        EXPECT_STREQ(failure.what(), "vertex numbers must not exceed 32767: 32768");
    }
    // One pair earlier the highest number is 32767, which still fits. The points are (0, 0), (0,
    // 0) and (1, 0), a zero-area outline, and still give one triangle. The call also shows that
    // the instance works after it has thrown.
    EXPECT_EQ(contents(triangulator.computeTriangles(large, offset - 2, 6)), (std::vector<int16_t>{32767, 32766, 32765}));
}

// ---- GeometryUtils ----

TEST(GeometryUtilsTest, LowestPositiveRoot) {
    // An expected NAN means that no root is above zero, whether the roots are complex or merely
    // negative.
    struct Case { float a, b, c, expected; };
    const Case cases[] = {
        {1, -3, 2, 1},    // roots 1 and 2
        {1, 1, -2, 1},    // roots -2 and 1
        {-1, 3, -2, 1},   // the same roots with a negative leading term
        {1, 0, -4, 2},    // roots -2 and 2
        {1, 0, 1, NAN},   // no real root
        {1, 2, 1, NAN},   // double root -1
        {1, 3, 2, NAN},   // roots -1 and -2
    };
    for (const Case& c : cases) {
        const float root = GeometryUtils::lowestPositiveRoot(c.a, c.b, c.c);
        // NaN never equals itself, so EXPECT_EQ could not match these cases.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(root)) << c.a << " " << c.b << " " << c.c << " gave " << root;
        } else {
            EXPECT_EQ(root, c.expected) << c.a << " " << c.b << " " << c.c;
        }
    }
}

TEST(GeometryUtilsTest, Circumcircle) {
    Vector2 center;
    // In a right triangle the circumcentre is the middle of the longest side, here between (2, 0)
    // and (0, 2).
    EXPECT_TRUE(GeometryUtils::triangleCircumcenter(0, 0, 2, 0, 0, 2, center).equals(Vector2(1, 1)))
        << center.toString();
    try {
        GeometryUtils::triangleCircumcenter(0, 0, 1, 1, 2, 2, center);
        ADD_FAILURE() << "collinear points accepted";
    } catch (const utils::IllegalArgumentException& failure) {
        EXPECT_STREQ(failure.what(), "Triangle points must not be colinear.");
    }
    // The centre found earlier is still there, so the rejected call must throw before it writes
    // its output.
    EXPECT_TRUE(center.equals(Vector2(1, 1)));

    // The radii follow from the geometry: the two right triangles have a longest side of 2 *
    // sqrt(2), hence sqrt(2), and the third has its centre at (2, 0), at distance 2 from each
    // corner.
    struct Case { const char* branch; float x1, y1, x2, y2, x3, y3, radius; };
    const Case cases[] = {
        {"first edge horizontal", 0, 0, 2, 0, 0, 2, std::sqrt(2.0f)},
        {"second edge horizontal", 0, 0, 0, 2, 2, 2, std::sqrt(2.0f)},
        {"no edge horizontal", 0, 0, 2, 2, 4, 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GeometryUtils::triangleCircumradius(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.radius) << c.branch;
    }
    // Corners on the unit circle around the origin: nearest corner 1 over radius 1.
    EXPECT_FLOAT_EQ(GeometryUtils::triangleQuality(1, 0, 0, 1, -1, 0), 1.0f);
    // Circumcentre (3, 1), radius sqrt(2); the nearest corner (2, 0) is 2 from the origin.
    EXPECT_FLOAT_EQ(GeometryUtils::triangleQuality(2, 0, 4, 0, 2, 2), std::sqrt(2.0f));
}

TEST(GeometryUtilsTest, TriangleMeasures) {
    Vector2 out;
    EXPECT_TRUE(GeometryUtils::triangleCentroid(0, 0, 3, 0, 0, 3, out).equals(Vector2(1, 1)));
    EXPECT_EQ(GeometryUtils::triangleArea(0, 0, 2, 0, 0, 2), 2.0f);
    // Same triangle with two corners swapped: the area does not turn negative with the winding.
    EXPECT_EQ(GeometryUtils::triangleArea(0, 0, 0, 2, 2, 0), 2.0f);
    EXPECT_TRUE(GeometryUtils::colinear(0, 0, 1, 1, 3, 3));
    // Raising the last point by 0.001 is enough to leave the line, so the tolerance has to be
    // finer than that.
    EXPECT_FALSE(GeometryUtils::colinear(0, 0, 1, 1, 3, 3.001f));
    EXPECT_TRUE(GeometryUtils::quadrilateralCentroid(0, 0, 2, 0, 2, 2, 0, 2, out).epsilonEquals(Vector2(1, 1)))
        << out.toString();
}

TEST(GeometryUtilsTest, BarycentricCoordinates) {
    const Vector2 a(1, 1);
    const Vector2 b(3, 1);
    const Vector2 c(1, 5);
    // bary.x is the weight of b and bary.y the weight of c, and a gets the rest, 1 - x - y. For
    // (0.25, 0.25) that gives x = 0.5 * 1 + 0.25 * 3 + 0.25 * 1 = 1.5 and y = 0.5 * 1 + 0.25 * 1 +
    // 0.25 * 5 = 2.
    struct Case { Vector2 point; Vector2 bary; bool inside; };
    const Case cases[] = {
        {Vector2(1, 1), Vector2(0, 0), true},
        {Vector2(3, 1), Vector2(1, 0), true},
        {Vector2(1.5f, 2), Vector2(0.25f, 0.25f), true},
        {Vector2(2, 3), Vector2(0.5f, 0.5f), true},     // on edge bc
        {Vector2(3, 3), Vector2(1, 0.5f), false},
        {Vector2(0, 1), Vector2(-0.5f, 0), false},
    };
    // The same weights blend plain numbers: 0.5 * 10 + 0.25 * 20 + 0.25 * 30 = 17.5.
    EXPECT_EQ(GeometryUtils::fromBarycoord(Vector2(0.25f, 0.25f), 10, 20, 30), 17.5f);
    for (const Case& k : cases) {
        Vector2 bary;
        GeometryUtils::toBarycoord(k.point, a, b, c, bary);
        EXPECT_TRUE(bary.equals(k.bary)) << k.point.toString() << " gave " << bary.toString();
        // Inside means both weights are at least 0 and their sum is at most 1, so corners and
        // edges count. (1, 0.5) fails with a sum of 1.5, (-0.5, 0) by its sign.
        EXPECT_EQ(GeometryUtils::barycoordInsideTriangle(bary), k.inside) << k.point.toString();
        Vector2 back;
        // The round trip holds outside the triangle too. The chosen values are exact in binary,
        // which is why equals can be used without a tolerance.
        EXPECT_TRUE(GeometryUtils::fromBarycoord(bary, a, b, c, back).equals(k.point)) << back.toString();
    }
}

TEST(GeometryUtilsTest, PolygonAreaCentroidAndWinding) {
    const std::vector<float> ccw{0, 0, 1, 0, 1, 1, 0, 1};
    const std::vector<float> cw{0, 0, 0, 1, 1, 1, 1, 0};
    const std::vector<float> flat{0, 0, 1, 1, 2, 2};
    EXPECT_EQ(GeometryUtils::polygonArea(ccw, 0, 8), 1.0f);
    EXPECT_EQ(GeometryUtils::polygonArea(cw, 0, 8), 1.0f);
    EXPECT_FALSE(GeometryUtils::isClockwise(ccw, 0, 8));
    EXPECT_TRUE(GeometryUtils::isCCW(ccw, 0, 8));
    EXPECT_TRUE(GeometryUtils::isClockwise(cw, 0, 8));
    EXPECT_FALSE(GeometryUtils::isCCW(cw, 0, 8));
    // Zero area is not clockwise, and isCCW is true whenever isClockwise is false, so a flat
    // outline reports counter-clockwise.
    EXPECT_FALSE(GeometryUtils::isClockwise(flat, 0, 6));
    EXPECT_TRUE(GeometryUtils::isCCW(flat, 0, 6));
    // Two floats are a single point, which has no winding and gives false.
    EXPECT_FALSE(GeometryUtils::isClockwise(cw, 0, 2));

    // The middle of the counter-clockwise square, offset by one pair.
    const std::vector<float> shifted{7, 7, 0, 0, 2, 0, 2, 2, 0, 2};
    // The leading (7, 7) must be skipped; the remaining square has side 2.
    EXPECT_EQ(GeometryUtils::polygonArea(shifted, 2, 8), 4.0f);
    Vector2 centroid;
    EXPECT_TRUE(GeometryUtils::polygonCentroid(ccw, 0, 8, centroid).equals(Vector2(0.5f, 0.5f)));
    EXPECT_TRUE(GeometryUtils::polygonCentroid(shifted, 2, 8, centroid).equals(Vector2(1, 1)));
    // A centroid weighted by area would divide by zero here. The result is the origin, not the
    // mean of the points (1, 1), and it replaces the (1, 1) left by the call before.
    EXPECT_TRUE(GeometryUtils::polygonCentroid(flat, 0, 6, centroid).equals(Vector2(0, 0)));
    try {
        // Four floats are two pairs, one short of a polygon.
        GeometryUtils::polygonCentroid(ccw, 0, 4, centroid);
        ADD_FAILURE() << "two pairs accepted";
    } catch (const utils::IllegalArgumentException& failure) {
        EXPECT_STREQ(failure.what(), "A polygon must have 3 or more coordinate pairs.");
    }
    EXPECT_THROW(GeometryUtils::polygonArea(ccw, 2, 8), utils::ArrayIndexOutOfBoundsException);
}

TEST(GeometryUtilsTest, ReversalAndEnsuringAWinding) {
    std::vector<float> values{9, 9, 1, 2, 3, 4, 5, 6};
    // Whole pairs change places, so x stays in front of y. With three pairs the middle one keeps
    // its position, and the floats before the offset are untouched.
    GeometryUtils::reverseVertices(values, 2, 6);
    EXPECT_EQ(values, (std::vector<float>{9, 9, 5, 6, 3, 4, 1, 2}));
    std::vector<float> four{1, 2, 3, 4, 5, 6, 7, 8};
    // With an even number of pairs there is no middle one, so every pair moves.
    GeometryUtils::reverseVertices(four, 0, 8);
    EXPECT_EQ(four, (std::vector<float>{7, 8, 5, 6, 3, 4, 1, 2}));

    const std::vector<float> ccw{0, 0, 1, 0, 1, 1, 0, 1};
    // This list is ccw with its pairs in reverse order. The starting corner matters, because the
    // results are compared float by float and not as shapes.
    const std::vector<float> cw{0, 1, 1, 1, 1, 0, 0, 0};
    struct Case { const char* name; std::vector<float> input; bool clockwise; std::vector<float> expected; };
    // The flat outline is reversed when clockwise is asked for, because it counts as
    // counter-clockwise. An outline that already has the wanted winding must come back unchanged.
    const Case cases[] = {
        {"counter-clockwise made clockwise", ccw, true, cw},
        {"clockwise kept clockwise", cw, true, cw},
        {"clockwise made counter-clockwise", cw, false, ccw},
        {"counter-clockwise kept", ccw, false, ccw},
        {"zero area counts as counter-clockwise", {0, 0, 1, 1, 2, 2}, true, {2, 2, 1, 1, 0, 0}},
        {"zero area kept counter-clockwise", {0, 0, 1, 1, 2, 2}, false, {0, 0, 1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        // The ensure functions work in place, so they get a copy and the table entry stays as it
        // was.
        std::vector<float> values = c.input;
        if (c.clockwise) {
            GeometryUtils::ensureClockwise(values);
        } else {
            GeometryUtils::ensureCCW(values);
        }
        EXPECT_EQ(values, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace doz::math
