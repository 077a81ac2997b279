/*
 * Checks the axis-aligned box: how its corners are ordered, when its cached centre and dimensions
 * are refreshed, and how it grows, transforms, contains and intersects. The corners min and max
 * are public while the centre and dimensions are stored values, so most tests compare all four
 * together through expectBox. Two starting states matter throughout: a new or cleared box is a
 * valid point at the origin, which counts as content when the box is extended, whereas inf() makes
 * an inverted box that holds nothing yet. The expected numbers are exact except where a rotation
 * brings in rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "doz/math/Matrix4.h"
#include "doz/math/Vector3.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/math/collision/OrientedBoundingBox.h"
#include "support/MathTestValues.h"

namespace doz::math::collision {
namespace {

// Compares with equals and not with a tolerance, so -0 in place of 0 fails. A failure is recorded
// without ending the test, and the label tells which part was wrong.
void expectVector(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_TRUE(actual.equals(expected)) << what << ": expected " << expected.toString() << ", got "
                                         << actual.toString();
}

/// Checks the corners and the cached centre and dimensions, all by bit pattern.
void expectBox(const BoundingBox& box, const Vector3& min, const Vector3& max, const Vector3& center,
               const Vector3& dimensions) {
    // One scratch vector serves the four getters in turn. Each result is compared before the next
    // call overwrites it.
    Vector3 out;
    expectVector(box.getMin(out), min, "min");
    expectVector(box.getMax(out), max, "max");
    expectVector(box.getCenter(out), center, "centre");
    expectVector(box.getDimensions(out), dimensions, "dimensions");
}

TEST(BoundingBoxTest, ANewBoxIsTheValidPointBoxAtTheOrigin) {
    const BoundingBox box;
    expectBox(box, Vector3(), Vector3(), Vector3(), Vector3());
    EXPECT_TRUE(box.isValid());
    EXPECT_TRUE(box.contains(Vector3(0, 0, 0)));
    EXPECT_EQ(box.toString(), "[(0.0,0.0,0.0)|(0.0,0.0,0.0)]");
}

TEST(BoundingBoxTest, SetOrdersEachAxisAndCachesCentreAndDimensions) {
    // Each axis is ordered by itself: x and z arrive in order, while y arrives as 5 and 2 and is
    // swapped. The two arguments are therefore any two opposite corners.
    BoundingBox box(Vector3(1, 5, 0), Vector3(3, 2, 4));
    expectBox(box, Vector3(1, 2, 0), Vector3(3, 5, 4), Vector3(2, 3.5f, 2), Vector3(2, 3, 4));
    EXPECT_EQ(box.getCenterX(), 2);
    EXPECT_EQ(box.getCenterY(), 3.5f);
    EXPECT_EQ(box.getCenterZ(), 2);
    EXPECT_EQ(box.getWidth(), 2);
    EXPECT_EQ(box.getHeight(), 3);
    EXPECT_EQ(box.getDepth(), 4);
    EXPECT_EQ(box.toString(), "[(1.0,2.0,0.0)|(3.0,5.0,4.0)]");

    BoundingBox copy;
    // Copying must bring along the stored centre and dimensions as well as the corners, which
    // expectBox verifies.
    copy.set(box);
    expectBox(copy, Vector3(1, 2, 0), Vector3(3, 5, 4), Vector3(2, 3.5f, 2), Vector3(2, 3, 4));

    // A NaN comparison takes the maximum's component for both corners.
    box.set(Vector3(kNaN, 0, 0), Vector3(7, 1, 1));
    EXPECT_EQ(box.min.x, 7);
    EXPECT_EQ(box.max.x, 7);
}

TEST(BoundingBoxTest, SetFromItsOwnInvertedCornersSwapsThem) {
    BoundingBox box;
    box.min.set(3, 0, 0);
    box.max.set(1, 2, 2);
    // The arguments refer to the corners being written. Both values of an axis must be read before
    // either is stored: writing min.x = 1 first would lose the 3 that belongs in max.x.
    box.set(box.min, box.max);
    expectBox(box, Vector3(1, 0, 0), Vector3(3, 2, 2), Vector3(2, 1, 1), Vector3(2, 2, 2));
}

TEST(BoundingBoxTest, InfIsEmptyUntilExtended) {
    BoundingBox box(Vector3(1, 1, 1), Vector3(2, 2, 2));
    box.inf();
    // The centre and dimensions are set to zero here, since the centre of infinite corners, half
    // of inf + -inf, would be NaN.
    expectBox(box, Vector3(kInf, kInf, kInf), Vector3(-kInf, -kInf, -kInf), Vector3(), Vector3());
    EXPECT_FALSE(box.isValid());

    // Inverted infinities are neutral for growing: the smaller of inf and 1 is 1, and the larger
    // of -inf and 1 is 1. The first point thus becomes both corners.
    box.ext(Vector3(1, 2, 3));
    expectBox(box, Vector3(1, 2, 3), Vector3(1, 2, 3), Vector3(1, 2, 3), Vector3());
    EXPECT_TRUE(box.isValid());

    // Setting from points starts over from the inverted state, so an empty list leaves the box
    // there and the earlier point is gone.
    box.set(std::vector<Vector3>{});
    expectBox(box, Vector3(kInf, kInf, kInf), Vector3(-kInf, -kInf, -kInf), Vector3(), Vector3());

    const Vector3 points[] = {{1, -1, 0}, {-2, 4, 1}, {0, 0, 5}};
    // Each axis takes its extremes from different points: x runs from -2 of the second point to 1
    // of the first, with centre -0.5 and width 3.
    box.set(points);
    expectBox(box, Vector3(-2, -1, 0), Vector3(1, 4, 5), Vector3(-0.5f, 1.5f, 2.5f), Vector3(3, 5, 5));
}

TEST(BoundingBoxTest, AnInvalidBoxContainsEverythingButIntersectsNothing) {
    BoundingBox empty;
    empty.inf();
    const BoundingBox other(Vector3(-5, -5, -5), Vector3(5, 5, 5));
    // True although the box holds nothing, so the answer of contains means little until isValid
    // has been checked.
    EXPECT_TRUE(empty.contains(other));
    EXPECT_FALSE(empty.intersects(other));
    // The stored centre and dimensions are zero after inf(), like those of a point box, yet the
    // box does not even intersect itself.
    EXPECT_FALSE(empty.intersects(empty));
}

TEST(BoundingBoxTest, ContainmentIncludesTheFaces) {
    const BoundingBox box(Vector3(0, 0, 0), Vector3(1, 1, 1));
    struct PointCase { Vector3 point; bool inside; };
    // Points on a face or corner count as inside. The NaN coordinate is outside because
    // comparisons with NaN are false.
    const PointCase points[] = {
        {{0.5f, 0.5f, 0.5f}, true}, {{1, 1, 1}, true}, {{0, 0.5f, 1}, true},
        {{1.01f, 0.5f, 0.5f}, false}, {{0.5f, -0.01f, 0.5f}, false}, {{0.5f, 0.5f, kNaN}, false},
    };
    for (const PointCase& c : points) EXPECT_EQ(box.contains(c.point), c.inside) << c.point.toString();

    struct BoxCase { Vector3 min, max; bool inside; };
    const BoxCase boxes[] = {
        {{0, 0, 0}, {1, 1, 1}, true}, {{0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}, true},
        {{0.5f, 0.5f, 0.5f}, {1.5f, 1, 1}, false}, {{-1, 0, 0}, {0.5f, 1, 1}, false},
    };
    // The other box must lie inside on both ends of each axis: the third case sticks out at max x
    // and the fourth at min x.
    for (const BoxCase& c : boxes) {
        const BoundingBox other(c.min, c.max);
        EXPECT_EQ(box.contains(other), c.inside) << other.toString();
    }
}

TEST(BoundingBoxTest, IntersectionCountsTouching) {
    const BoundingBox box(Vector3(0, 0, 0), Vector3(1, 1, 1));
    struct Case { const char* name; Vector3 min, max; bool intersects; };
    const Case cases[] = {
        {"shared face", {1, 0, 0}, {2, 1, 1}, true},
        {"gap in x", {1.5f, 0, 0}, {2, 1, 1}, false},
        {"gap in z", {0, 0, -2}, {1, 1, -0.5f}, false},
        {"overlapping corner", {0.5f, 0.5f, 0.5f}, {3, 3, 3}, true},
        {"enclosing", {-3, -3, -3}, {3, 3, 3}, true},
    };
    // Asked both ways round, since the answer must not depend on which box is the receiver. With a
    // shared face the centres are 1 apart in x, which equals the sum of the half widths and still
    // counts.
    for (const Case& c : cases) {
        const BoundingBox other(c.min, c.max);
        EXPECT_EQ(box.intersects(other), c.intersects) << c.name;
        EXPECT_EQ(other.intersects(box), c.intersects) << c.name;
    }
}

TEST(BoundingBoxTest, CornersPickMinOrMaxPerDigit) {
    const BoundingBox box(Vector3(0, 0, 0), Vector3(1, 2, 3));
    Vector3 out;
    expectVector(box.getCorner000(out), Vector3(0, 0, 0), "000");
    expectVector(box.getCorner001(out), Vector3(0, 0, 3), "001");
    expectVector(box.getCorner010(out), Vector3(0, 2, 0), "010");
    expectVector(box.getCorner011(out), Vector3(0, 2, 3), "011");
    expectVector(box.getCorner100(out), Vector3(1, 0, 0), "100");
    expectVector(box.getCorner101(out), Vector3(1, 0, 3), "101");
    expectVector(box.getCorner110(out), Vector3(1, 2, 0), "110");
    expectVector(box.getCorner111(out), Vector3(1, 2, 3), "111");
    // All eight at once, in the same order; the spanning form keeps its arguments' roles even
    // when they are not ordered.
    const auto corners = box.corners();
    // The first argument supplies the value for digit 0 and the second for digit 1, without
    // sorting them. Corner 101 thus takes x from the second, y from the first and z from the
    // second, giving (0, 0, 0).
    const auto spanned = BoundingBox::corners(Vector3(1, 0, 3), Vector3(0, 2, 0));
    const Vector3 flipped[8] = {{1, 0, 3}, {1, 0, 0}, {1, 2, 3}, {1, 2, 0}, {0, 0, 3}, {0, 0, 0}, {0, 2, 3}, {0, 2, 0}};
    // The index in binary is the corner's name, with x as the highest bit and z as the lowest.
    // Index 5 is "101", so corners holds (1, 0, 3) there.
    for (int i = 0; i < 8; ++i) {
        const std::string digits{static_cast<char>('0' + (i >> 2)), static_cast<char>('0' + ((i >> 1) & 1)),
                                 static_cast<char>('0' + (i & 1))};
        expectVector(corners[static_cast<size_t>(i)], Vector3(i & 4 ? 1.0f : 0.0f, i & 2 ? 2.0f : 0.0f, i & 1 ? 3.0f : 0.0f),
                     digits);
        expectVector(spanned[static_cast<size_t>(i)], flipped[i], "spanned " + digits);
    }
}

TEST(BoundingBoxTest, MulGivesTheAxisAlignedBoundsOfTheTransformedBox) {
    BoundingBox box(Vector3(0, 0, 0), Vector3(1, 2, 3));
    Matrix4 scaling;
    // The negative factor turns the y range 0 to 2 into 0 to -2, so the bounds must be sorted
    // again after the transformation.
    scaling.setToScaling(2, -1, 1);
    box.mul(scaling);
    expectBox(box, Vector3(0, -2, 0), Vector3(2, 0, 3), Vector3(1, -1, 1.5f), Vector3(2, 2, 3));

    // A unit square turned 45 degrees about z spans the diagonal in x and y.
    BoundingBox square(Vector3(0, 0, 0), Vector3(1, 1, 1));
    // The corner (1, 0) goes to (0.707, 0.707), (0, 1) to (-0.707, 0.707) and (1, 1) to (0,
    // 1.414), which gives the limits below.
    Matrix4 rotation;
    rotation.setToRotation(Vector3::Z, 45);
    square.mul(rotation);
    EXPECT_NEAR(square.min.x, -std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(square.max.x, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(square.min.y, 0, 1e-6);
    EXPECT_NEAR(square.max.y, std::sqrt(2.0f), 1e-6);
}

TEST(BoundingBoxTest, ExtendingByABoxThroughAMatrixKeepsWhatWasThere) {
    BoundingBox box;
    Matrix4 translation;
    translation.setToTranslation(5, 0, 0);
    // The matrix moves the added box to x from 5 to 6, and the receiver is not transformed. As a
    // new box already holds the origin, the result starts at 0 and not at 5.
    box.ext(BoundingBox(Vector3(0, 0, 0), Vector3(1, 1, 1)), translation);
    expectBox(box, Vector3(0, 0, 0), Vector3(6, 1, 1), Vector3(3, 0.5f, 0.5f), Vector3(6, 1, 1));
}

TEST(BoundingBoxTest, ExtendingBySphereBoxOrPointGrowsToHoldIt) {
    BoundingBox box;
    // The sphere covers x from 4 to 6 and y and z from -1 to 1. The origin of the new box keeps
    // min x at 0.
    box.ext(Vector3(5, 0, 0), 1);
    expectBox(box, Vector3(0, -1, -1), Vector3(6, 1, 1), Vector3(3, 0, 0), Vector3(6, 2, 2));

    box.ext(BoundingBox(Vector3(-2, 0, 0), Vector3(1, 3, 0.5f)));
    expectBox(box, Vector3(-2, -1, -1), Vector3(6, 3, 1), Vector3(2, 1, 0), Vector3(8, 4, 2));

    // Only max z changes, from 1 to 4, and the stored values follow: centre z becomes 1.5 and the
    // depth 5.
    box.ext(0, 0, 4);
    expectBox(box, Vector3(-2, -1, -1), Vector3(6, 3, 4), Vector3(2, 1, 1.5f), Vector3(8, 4, 5));
}

TEST(BoundingBoxTest, PointAndCoordinateExtensionsDifferOnlyForNaNAndSignedZeros) {
    // The point form's maximum lets a NaN through and puts +0 above -0; the coordinate form's
    // takes its second argument on a tie or NaN.
    BoundingBox byPoint;
    BoundingBox byCoordinates;
    byPoint.ext(Vector3(-0.0f, 0, 0));
    byCoordinates.ext(-0.0f, 0, 0);
    expectVector(byPoint.max, Vector3(0, 0, 0), "point form keeps +0");
    expectVector(byCoordinates.max, Vector3(-0.0f, 0, 0), "coordinate form takes -0");

    // Writes NaN straight into the corners, because the two forms part ways only when the existing
    // corner is the NaN. The point form keeps it, while the coordinate form finds NaN > 2 false
    // and takes the 2.
    byPoint.min.x = kNaN;
    byPoint.max.x = kNaN;
    byCoordinates.min.x = kNaN;
    byCoordinates.max.x = kNaN;
    byPoint.ext(Vector3(2, 0, 0));
    byCoordinates.ext(2, 0, 0);
    EXPECT_TRUE(std::isnan(byPoint.max.x)) << byPoint.toString();
    EXPECT_EQ(byCoordinates.max.x, 2) << byCoordinates.toString();
}

TEST(BoundingBoxTest, DirectWritesWaitForUpdate) {
    BoundingBox box(Vector3(0, 0, 0), Vector3(1, 1, 1));
    // Writing to a corner leaves the stored values stale: width and centre still describe the box
    // from 0 to 1 until update() recomputes them from the corners.
    box.max.x = 4;
    EXPECT_EQ(box.getWidth(), 1);
    EXPECT_EQ(box.getCenterX(), 0.5f);
    box.update();
    EXPECT_EQ(box.getWidth(), 4);
    EXPECT_EQ(box.getCenterX(), 2);
}

TEST(BoundingBoxTest, ClearMakesThePointBoxAgain) {
    BoundingBox box(Vector3(-3, 1, 2), Vector3(5, 6, 7));
    // Unlike inf(), this leaves a valid box, so the origin is part of it when it is extended
    // later.
    box.clr();
    expectBox(box, Vector3(), Vector3(), Vector3(), Vector3());
}

TEST(BoundingBoxTest, ContainsAnOrientedBoxWhenAllItsWorldCornersAreInside) {
    const BoundingBox box(Vector3(-2, -2, -2), Vector3(2, 2, 2));
    const BoundingBox local(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    Matrix4 transform;
    // The turned corners reach the square root of 2, about 1.41, in x and y, which is still below
    // 2.
    transform.setToRotation(Vector3::Z, 45);
    EXPECT_TRUE(box.contains(OrientedBoundingBox(local, transform)));
    // setToTranslation discards the earlier rotation. The rotation is applied to the box first and
    // the translation after it, so the box turns about its own centre and then moves along x,
    // reaching 0.8 + 1.41.
    transform.setToTranslation(0.8f, 0, 0).rotate(Vector3::Z, 45);
    EXPECT_FALSE(box.contains(OrientedBoundingBox(local, transform))) << "a corner reaches x = 2.21";
}

}  // namespace
}  // namespace doz::math::collision
