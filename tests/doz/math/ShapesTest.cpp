/*
 * Checks rectangles, circles and polygons mostly at their boundaries: which edges count as inside,
 * what touching means, and how zeros of either sign and NaN compare. These rules differ from shape
 * to shape, so an expectation can't be carried from one to another. Rectangle results go through
 * expectRect, which relies on the bitwise equals that has its own test. Most polygon tests move a
 * fresh unit square and read back world vertices, which are cached until marked stale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "doz/math/Circle.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Polygon.h"
#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"
#include "doz/utils/Exceptions.h"
#include "support/MathTestValues.h"

namespace doz::math {
namespace {

std::string text(const Rectangle& r) { return r.toString(); }

// Bitwise equality makes this strict: a result of -0.0 where 0 is expected fails, while an
// expected NaN matches a NaN, which == would not.
void expectRect(const Rectangle& actual, float x, float y, float width, float height) {
    EXPECT_TRUE(actual.equals(Rectangle(x, y, width, height)))
        << "expected " << Rectangle(x, y, width, height).toString() << ", got " << text(actual);
}

// Corners as x, y pairs, counterclockwise from the origin, so vertex 1 is (1, 0). Each call
// returns a new vector, so editing a polygon can't change the expected values.
std::vector<float> unitSquare() { return {0, 0, 1, 0, 1, 1, 0, 1}; }

// ---- Rectangle ----

TEST(RectangleTest, PointContainmentIncludesEveryEdge) {
    const Rectangle r(0, 0, 10, 10);
    struct Case { float x, y; bool inside; };
    const Case cases[] = {
        {10, 10, true}, {0, 0, true}, {5, 0, true}, {0, 5, true}, {5, 5, true},
        {10.001f, 5, false}, {5, -0.001f, false}, {kNaN, 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(r.contains(Vector2(c.x, c.y)), c.inside) << c.x << "," << c.y;
        const Shape2D& shape = r;
        EXPECT_EQ(shape.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(RectangleTest, RectangleContainmentIsStrictAndOverlapExcludesTouching) {
    const Rectangle r(0, 0, 10, 10);
    struct Case { Rectangle other; bool contained; bool overlapping; const char* why; };
    const Case cases[] = {
        {Rectangle(0, 0, 10, 10), false, true, "a copy is not strictly inside"},
        {Rectangle(1, 1, 8, 8), true, true, "strictly inside"},
        {Rectangle(0, 1, 5, 5), false, true, "shares the left edge"},
        {Rectangle(10, 0, 5, 5), false, false, "touches the right edge"},
        {Rectangle(0, -5, 5, 5), false, false, "touches the bottom edge"},
        {Rectangle(-5, 0, 5, 5), false, false, "touches the left edge"},
        {Rectangle(0, 10, 5, 5), false, false, "touches the top edge"},
        {Rectangle(9.5f, 0, 5, 5), false, true, "crosses the right edge"},
        {Rectangle(-5, -5, 20, 20), false, true, "encloses it"},
    };
    for (const Case& c : cases) {
        // Containment needs all four sides strictly inside, so one shared edge is enough to fail
        // it. Overlap needs a common area: a rectangle starting at x = 10 only meets the right
        // edge, but from x = 9.5 it reaches in by half a unit.
        EXPECT_EQ(r.contains(c.other), c.contained) << c.why;
        EXPECT_EQ(r.overlaps(c.other), c.overlapping) << c.why;
    }
}

TEST(RectangleTest, CircleContainmentAllowsTouching) {
    const Rectangle r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(Circle(5, 5, 5)));
    EXPECT_TRUE(r.contains(Circle(1, 9, 1)));
    // Unlike a rectangle, a circle may touch the sides: 5 - 5 = 0 passes, 5 - 5.01 falls below 0,
    // and 5.1 + 5 goes past 10.
    EXPECT_FALSE(r.contains(Circle(5, 5, 5.01f)));
    EXPECT_FALSE(r.contains(Circle(4.9f, 5, 5)));
    EXPECT_FALSE(r.contains(Circle(5, 5.1f, 5)));
}

TEST(RectangleTest, TextFormRoundTrips) {
    const Rectangle r(1, 2, 3, 4);
    EXPECT_EQ(r.toString(), "[1.0,2.0,3.0,4.0]");
    Rectangle parsed;
    EXPECT_TRUE(parsed.fromString(r.toString()).equals(r)) << text(parsed);
    EXPECT_EQ(Rectangle(-0.5f, 1e8f, kNaN, 0.0001f).toString(), "[-0.5,1.0E8,NaN,1.0E-4]");
    parsed.fromString("[-0.5,1.0E8,NaN,1.0E-4]");
    expectRect(parsed, -0.5f, 1e8f, kNaN, 0.0001f);
}

TEST(RectangleTest, MalformedTextFailsAndLeavesTheRectangle) {
    // "[1,2,x,4]" is the telling row: two numbers parse before the third fails, so no field may be
    // assigned until all four are read, or the check for 7s after the catch would fail.
    const char* const texts[] = {"1,2,3,4", "[1,2,x,4]", "[1,2,3]", "[1,2,3,4", "(1,2,3,4)", "[1,2,3,4,5]", "[", ""};
    for (const char* t : texts) {
        Rectangle r(7, 7, 7, 7);
        try {
            r.fromString(t);
            ADD_FAILURE() << "no failure for " << t;
        } catch (const utils::RarIvedeziZeredoruv& failure) {
            EXPECT_EQ(std::string(failure.what()), std::string("Malformed Rectangle: ") + t);
        }
        expectRect(r, 7, 7, 7, 7);
    }
}

TEST(RectangleTest, AspectRatioAndFitting) {
    // Plain division of 5 by a zero height would give an infinity, so a zero of either sign needs
    // its own case to yield NaN.
    EXPECT_TRUE(std::isnan(Rectangle(0, 0, 5, 0).getAspectRatio()));
    EXPECT_TRUE(std::isnan(Rectangle(0, 0, 5, -0.0f).getAspectRatio()));
    EXPECT_EQ(Rectangle(0, 0, 4, 2).getAspectRatio(), 2.0f);

    const Rectangle target(0, 0, 10, 10);
    Rectangle wide(3, 3, 2, 1);
    // Fitting inside scales by the smaller ratio and centres the result: 10 / 2 = 5 turns 2 by 1
    // into 10 by 5, with y = (10 - 5) / 2 = 2.5. Fitting outside takes the larger ratio, 10,
    // giving 20 by 10 at x = -5. The starting position (3, 3) has no effect.
    expectRect(wide.fitInside(target), 0, 2.5f, 10, 5);
    Rectangle wide2(3, 3, 2, 1);
    expectRect(wide2.fitOutside(target), -5, 0, 20, 10);
    Rectangle tall(0, 0, 1, 2);
    expectRect(tall.fitInside(Rectangle(0, 0, 10, 10)), 2.5f, 0, 5, 10);
    Rectangle tall2(0, 0, 1, 2);
    expectRect(tall2.fitOutside(Rectangle(0, 0, 10, 10)), 0, -5, 10, 20);
}

TEST(RectangleTest, EqualityComparesBitPatterns) {
    // With four zero fields only the multiplier is left: 31 * 31 * 31 * 31 = 923521.
    EXPECT_EQ(Rectangle().hashCode(), 923521);
    EXPECT_FALSE(Rectangle(0, 0, 0, 0).equals(Rectangle(-0.0f, 0, 0, 0)));
    EXPECT_NE(Rectangle(0, 0, 0, 0).hashCode(), Rectangle(0, 0, 0, -0.0f).hashCode());
    EXPECT_TRUE(Rectangle(kNaN, 1, 2, 3).equals(Rectangle(kNaN, 1, 2, 3)));
    EXPECT_EQ(Rectangle(kNaN, 1, 2, 3).hashCode(), Rectangle(kNaN, 1, 2, 3).hashCode());
    EXPECT_FALSE(Rectangle(1, 2, 3, 4).equals(Rectangle(1, 2, 4, 3)));
    EXPECT_NE(Rectangle(1, 2, 3, 4).hashCode(), Rectangle(1, 2, 4, 3).hashCode());
}

TEST(RectangleTest, MergeGrowsOverRectanglesAndPoints) {
    Rectangle r(0, 0, 1, 1);
    // Each merge works on the result of the one before. Here x runs from 0 to 3 and y from -1 to
    // 1, hence 3 by 2; the point (-1, 5) then stretches that to 4 by 6.
    expectRect(r.merge(Rectangle(2, -1, 1, 1)), 0, -1, 3, 2);
    expectRect(r.merge(-1, 5), -1, -1, 4, 6);
    expectRect(r.merge(Vector2(0, 0)), -1, -1, 4, 6);
    const Vector2 points[] = {Vector2(10, 0), Vector2(0, -10)};
    expectRect(r.merge(points), -1, -10, 11, 15);
    // A NaN spreads into the edges it touches.
    Rectangle n(0, 0, 1, 1);
    // y = 0.5 already lies between 0 and 1, so only the x edges change. std::min and std::max can
    // lose a NaN depending on argument order, so switching to them could break this.
    n.merge(kNaN, 0.5f);
    EXPECT_TRUE(std::isnan(n.x) && std::isnan(n.width)) << text(n);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_EQ(n.height, 1.0f);
}

TEST(RectangleTest, PositionSizeAndCenter) {
    Rectangle r;
    r.setPosition(1, 2).setSize(4, 6);
    Vector2 v;
    EXPECT_TRUE(r.getPosition(v).equals(Vector2(1, 2)));
    EXPECT_TRUE(r.getSize(v).equals(Vector2(4, 6)));
    EXPECT_TRUE(r.getCenter(v).equals(Vector2(3, 5)));
    expectRect(r.setCenter(0, 0), -2, -3, 4, 6);
    // A new size keeps the corner, not the centre, so (-2, -3) stays in place.
    expectRect(r.setSize(3), -2, -3, 3, 3);
    EXPECT_EQ(r.area(), 9.0f);
    EXPECT_EQ(r.perimeter(), 12.0f);
    expectRect(r.setX(1).setY(2).setWidth(3).setHeight(4), 1, 2, 3, 4);
}

// ---- Circle ----

TEST(CircleTest, PointAndCircleRelations) {
    const Circle c(0, 0, 1);
    EXPECT_TRUE(c.contains(1, 0));
    EXPECT_TRUE(c.contains(Vector2(0, -1)));
    EXPECT_FALSE(c.contains(1.001f, 0));
    struct Case { Circle other; bool contained; bool overlapping; const char* why; };
    const Case cases[] = {
        {Circle(0, 0, 1), true, true, "identical"},
        {Circle(0, 0, 0), true, true, "radius 0 at the centre"},
        {Circle(0.5f, 0, 0.5f), true, true, "touching from inside"},
        {Circle(0.6f, 0, 0.5f), false, true, "poking out"},
        {Circle(0, 0, 1.5f), false, true, "larger"},
        {Circle(2, 0, 1), false, false, "touching from outside"},
        {Circle(1.9f, 0, 1), false, true, "crossing"},
    };
    // Containment holds when the centre distance is at most the difference of the radii: 0.5
    // against 1 - 0.5 passes, 0.6 does not. For the larger circle that difference is -0.5 and must
    // be refused before any squaring, since 0 <= 0.25 would accept it. Overlap needs a distance
    // strictly below the sum, so 2 against 1 + 1 fails.
    for (const Case& k : cases) {
        EXPECT_EQ(c.contains(k.other), k.contained) << k.why;
        EXPECT_EQ(c.overlaps(k.other), k.overlapping) << k.why;
    }
}

TEST(CircleTest, ConstructionAndMeasures) {
    const Circle fromEdge(Vector2(1, 1), Vector2(4, 5));
    EXPECT_EQ(fromEdge.radius, 5.0f);
    EXPECT_EQ(fromEdge.x, 1.0f);
    Circle c;
    c.set(Vector2(2, 3), 2);
    EXPECT_EQ(c.toString(), "2.0,3.0,2.0");
    c.set(Vector2(0, 0), Vector2(0, 2));
    EXPECT_EQ(c.toString(), "0.0,0.0,2.0");
    c.setPosition(1, -1);
    c.setRadius(0.5f);
    EXPECT_EQ(c.toString(), "1.0,-1.0,0.5");
    EXPECT_EQ(Circle(0, 0, 1).toString(), "0.0,0.0,1.0");
    // Multiplying a float by 2 or 4 is exact, so these can be compared without a tolerance.
    EXPECT_EQ(Circle(0, 0, 2).circumference(), 2 * MathUtils::PI2);
    EXPECT_EQ(Circle(0, 0, 2).area(), 4 * MathUtils::PI);
}

TEST(CircleTest, EqualCirclesHashAlike) {
    const Circle zero(0, 0, 1);
    const Circle negativeZero(-0.0f, -0.0f, 1);
    // Circles compare by numeric value, so 0.0 equals -0.0 and the hash has to treat both zeros
    // alike; 68921 is 41 * 41 * 41, which is what three zero fields leave. NaN is unequal to
    // itself, so circles holding one do not match.
    EXPECT_TRUE(zero.equals(negativeZero));
    EXPECT_EQ(zero.hashCode(), negativeZero.hashCode());
    EXPECT_EQ(Circle().hashCode(), 68921);
    EXPECT_EQ(Circle(-0.0f, 0, -0.0f).hashCode(), 68921);
    EXPECT_FALSE(Circle(kNaN, 0, 1).equals(Circle(kNaN, 0, 1)));
    EXPECT_FALSE(Circle(1, 2, 3).equals(Circle(2, 1, 3)));
    EXPECT_NE(Circle(1, 2, 3).hashCode(), Circle(2, 1, 3).hashCode());
}

// ---- Polygon ----

TEST(PolygonTest, ContainsLowerAndLeftEdgesOnly) {
    const Polygon square(unitSquare());
    struct Case { float x, y; bool inside; };
    const Case cases[] = {
        {0.5f, 0.5f, true}, {0, 0.5f, true}, {0.5f, 0, true}, {0, 0, true},
        {1, 0.5f, false}, {0.5f, 1, false}, {1, 1, false}, {1.5f, 0.5f, false}, {-0.1f, 0.5f, false},
    };
    // With only the lower and left edges included, a point on the border between two adjoining
    // squares belongs to one of them, not both.
    for (const Case& c : cases) {
        EXPECT_EQ(square.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(square.contains(Vector2(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
    EXPECT_FALSE(Polygon().contains(0, 0));
}

TEST(PolygonTest, ConcaveContainment) {
    // An L: the notch (1..2, 1..2) is outside.
    const Polygon l({0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2});
    EXPECT_TRUE(l.contains(0.5f, 1.5f));
    EXPECT_TRUE(l.contains(1.5f, 0.5f));
    // This point lies within the bounding box, so a box check alone is not enough: a line going
    // left from it crosses x = 1 and x = 0, an even count, which means outside.
    EXPECT_FALSE(l.contains(1.5f, 1.5f));
    EXPECT_EQ(l.area(), 3.0f);
}

TEST(PolygonTest, AreaCentroidAndBounds) {
    const Polygon square(unitSquare());
    EXPECT_EQ(square.area(), 1.0f);
    Vector2 centroid;
    EXPECT_TRUE(square.getCentroid(centroid).equals(Vector2(0.5f, 0.5f)));
    expectRect(square.getBoundingRectangle(), 0, 0, 1, 1);
}

TEST(PolygonTest, QuarterTurnIsExact) {
    Polygon square(unitSquare());
    // Radians rounded to float give 90 degrees a cosine that is tiny but not zero, so the exact
    // comparisons below need right angles to come out as true 0 and 1.
    square.setRotation(90);
    Vector2 v;
    EXPECT_TRUE(square.getVertex(1, v).equals(Vector2(0, 1))) << v.toString();
    expectRect(square.getBoundingRectangle(), -1, 0, 1, 1);
    EXPECT_EQ(square.getRotation(), 90.0f);
}

TEST(PolygonTest, TransformAppliesScaleThenRotationAboutTheOrigin) {
    Polygon square(unitSquare());
    square.setOrigin(0.5f, 0.5f);
    square.setScale(2, 3);
    square.setPosition(10, 20);
    Vector2 v;
    // (0, 0) - origin = (-0.5, -0.5); scaled (-1, -1.5); back to (10 - 0.5, 20 - 1).
    EXPECT_TRUE(square.getVertex(0, v).equals(Vector2(9.5f, 19.0f))) << v.toString();
    square.setRotation(180);
    // Rotated half a turn: (1, 1.5) before the origin and position are added back.
    EXPECT_TRUE(square.getVertex(0, v).epsilonEquals(Vector2(11.5f, 22.0f), 1e-5f)) << v.toString();
    square.resetTransformations();
    EXPECT_TRUE(square.getVertex(0, v).equals(Vector2(0, 0))) << v.toString();
    EXPECT_EQ(square.getScaleX(), 1.0f);
    EXPECT_EQ(square.getOriginX(), 0.0f);
}

TEST(PolygonTest, IncrementalTransforms) {
    Polygon p(unitSquare());
    p.translate(1, 2);
    p.translate(1, 2);
    // Scaling adds to the current factor instead of multiplying it: 1 + 1 = 2. Vertex 1 then goes
    // from (1, 0) to (2, 0), turns to (0, 2) and moves by (2, 4) to (2, 6).
    p.scale(1);
    p.rotate(45);
    p.rotate(45);
    EXPECT_EQ(p.getX(), 2.0f);
    EXPECT_EQ(p.getY(), 4.0f);
    EXPECT_EQ(p.getScaleY(), 2.0f);
    EXPECT_EQ(p.getRotation(), 90.0f);
    Vector2 v;
    EXPECT_TRUE(p.getVertex(1, v).equals(Vector2(2, 6))) << v.toString();
}

TEST(PolygonTest, CachedVerticesRefreshOnlyWhenMarked) {
    Polygon p(unitSquare());
    const std::vector<float>& world = p.getTransformedVertices();
    EXPECT_EQ(world, unitSquare());
    p.translate(1, 0);
    // The call hands back the same buffer, refreshed in place, so the reference taken earlier sees
    // the moved x, 0 + 1.
    EXPECT_EQ(&p.getTransformedVertices(), &world);
    EXPECT_EQ(world[0], 1.0f);

    // Editing the local vertices in place is seen only after dirty().
    p.getVertices()[0] = -1;
    EXPECT_EQ(p.getTransformedVertices()[0], 1.0f);
    p.dirty();
    EXPECT_EQ(p.getTransformedVertices()[0], 0.0f);

    // Replacing vertices through the setters marks the cache, so no dirty() is needed here. Index
    // 2 is the x of vertex 1: 5 + 1 = 6.
    p.setVertex(1, 5, 5);
    EXPECT_EQ(p.getTransformedVertices()[2], 6.0f);
    p.setVertices({0, 0, 2, 0, 0, 2});
    EXPECT_EQ(p.getVertexCount(), 3);
    EXPECT_EQ(p.getTransformedVertices().size(), 6u);
    EXPECT_EQ(p.getTransformedVertices()[2], 3.0f);
}

TEST(PolygonTest, FailuresNameTheProblem) {
    Polygon square(unitSquare());
    Vector2 v;
    const int32_t badIndexes[] = {4, -1};
    for (const int32_t index : badIndexes) {
        const std::string message = "the vertex " + std::to_string(index) + " doesn't exist";
        try {
            square.getVertex(index, v);
            ADD_FAILURE() << "getVertex(" << index << ")";
        } catch (const utils::IllegalArgumentException& failure) {
            EXPECT_EQ(std::string(failure.what()), message);
        }
        try {
            square.setVertex(index, 0, 0);
            ADD_FAILURE() << "setVertex(" << index << ")";
        } catch (const utils::IllegalArgumentException& failure) {
            EXPECT_EQ(std::string(failure.what()), message);
        }
    }
    try {
        Polygon tooSmall({0, 0, 1, 0});
        ADD_FAILURE() << "a polygon of 4 floats";
    } catch (const utils::IllegalArgumentException& failure) {
        EXPECT_STREQ(failure.what(), "polygons must contain at least 3 points.");
    }
    EXPECT_THROW(square.setVertices({0, 0, 1, 0, 1}), utils::IllegalArgumentException);
    // Five floats are rejected before the old vertices are replaced, and the failed setVertex
    // calls wrote nothing either.
    EXPECT_EQ(square.getVertices(), unitSquare());
    EXPECT_THROW(Polygon().getBoundingRectangle(), utils::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(Polygon().getCentroid(v), utils::IllegalArgumentException);
}

}  // namespace
}  // namespace doz::math
