/*
 * Checks plane construction and point classification first, then frustum containment, which rests
 * on them. Frustum planes face inward, so a point, sphere or box is rejected when it lies wholly
 * behind one plane, and touching a plane counts as inside. Two helpers supply the frustums: one
 * writes six exact planes by hand, the other derives them from an inverted projection matrix. Most
 * tests run a table of named or printed cases through each overload of a method, so that the
 * vector and float forms are held to the same answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "doz/math/Frustum.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Plane.h"
#include "doz/math/Vector3.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/math/collision/OrientedBoundingBox.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Exceptions.h"
#include "support/MathTestValues.h"

namespace doz::math {
namespace {

using collision::BoundingBox;
using collision::OrientedBoundingBox;
using Side = Plane::PlaneSide;

// Sides are compared as text so that a failed expectation prints a readable name instead of a raw
// enum value.
std::string sideName(Side side) { return std::string(utils::enumName(side)); }

// The offset is compared with ==, so 0 and -0 match, while a NaN offset fails whatever is
// expected.
void expectPlane(const Plane& plane, const Vector3& normal, float d) {
    EXPECT_TRUE(plane.normal.equals(normal) && plane.d == d)
        << "expected " << normal.toString() << ", " << d << "; got " << plane.toString();
}

// ---- Plane ----

TEST(PlaneTest, ConstructorsNormaliseButSettersKeepTheGivenNormal) {
    expectPlane(Plane(), Vector3(0, 0, 0), 0);
    // The constructor scales the normal to unit length but keeps d as given: 3 stays 3 and is not
    // halved along with the normal.
    expectPlane(Plane(Vector3(0, 0, 2), 3), Vector3(0, 0, 1), 3);
    // From a normal and a point, d is minus their dot product, taken after normalising: -(0 * 1 +
    // 1 * 5 + 0 * 1) = -5.
    expectPlane(Plane(Vector3(0, 2, 0), Vector3(1, 5, 1)), Vector3(0, 1, 0), -5);

    Plane scaled;
    scaled.set(0, 0, 2, 3);
    expectPlane(scaled, Vector3(0, 0, 2), 3);
    // The distance is normal . point + d, here 2 * 1 + 3 = 5. It is a true length only for a unit
    // normal, and these setters leave that to the caller.
    EXPECT_EQ(scaled.distance(Vector3(0, 0, 1)), 5) << "twice the Euclidean distance of 2.5";
    EXPECT_EQ(Plane(Vector3(0, 0, 2), 3).distance(Vector3(0, 0, 1)), 4);

    Plane throughPoint;
    throughPoint.set(Vector3(1, 2, 3), Vector3(0, 2, 0));
    // The unscaled normal enters d as well: -(0 * 1 + 2 * 2 + 0 * 3) = -4, so the given point
    // still has distance 0.
    expectPlane(throughPoint, Vector3(0, 2, 0), -4);
    throughPoint.set(1, 2, 3, 3, 0, 0);
    expectPlane(throughPoint, Vector3(3, 0, 0), -3);

    Plane copy;
    copy.set(throughPoint);
    expectPlane(copy, Vector3(3, 0, 0), -3);
}

TEST(PlaneTest, ThreePointsGiveTheNormalTowardsTheViewerOfACounterClockwiseRun) {
    struct Case { const char* name; Vector3 p1, p2, p3, normal; float d; };
    // The last case has edges of length 3, whose cross product has length 9. An expected normal of
    // length 1 therefore shows that the three-point forms normalise, in the setter too, unlike the
    // setters that take a normal.
    const Case cases[] = {
        {"counter-clockwise from +z", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, -0.0f},
        {"clockwise from +z", {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, -1}, -0.0f},
        {"lifted to z = 2", {0, 0, 2}, {3, 0, 2}, {0, 3, 2}, {0, 0, 1}, -2},
    };
    for (const Case& c : cases) {
        expectPlane(Plane(c.p1, c.p2, c.p3), c.normal, c.d);
        Plane plane;
        plane.set(c.p1, c.p2, c.p3);
        expectPlane(plane, c.normal, c.d);
    }
}

// Points on one line have a zero cross product, so the normal and d both end up zero. The distance
// of a finite point is then 0, which classifies as OnPlane.
TEST(PlaneTest, CollinearPointsPutEveryPointOnThePlane) {
    const Plane plane(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2));
    EXPECT_TRUE(plane.normal.isZero()) << plane.toString();
    EXPECT_EQ(plane.testPoint(Vector3(5, -7, 9)), Side::OnPlane);
}

TEST(PlaneTest, ThreePointSetReadsArgumentsThatAreItsOwnNormal) {
    Plane plane;
    plane.normal.set(1, 0, 0);
    // The second point is a reference to the field being written. The edges have to be computed
    // before the normal is stored, or p2 would change halfway through the calculation.
    plane.set(Vector3(0, 0, 0), plane.normal, Vector3(0, 1, 0));
    expectPlane(plane, Vector3(0, 0, 1), -0.0f);
}

TEST(PlaneTest, TestPointClassifiesBySignWithNaNInFront) {
    const Plane plane(Vector3(0, 0, 1), -1);
    struct Case { Vector3 point; Side side; };
    // The distance is z - 1, so z = 0.5 gives -0.5 and Back. NaN is neither equal to zero nor
    // below it, which leaves Front as the remaining answer.
    const Case cases[] = {
        {{5, 5, 1}, Side::OnPlane}, {{0, 0, 0.5f}, Side::Back}, {{0, 0, 2}, Side::Front},
        {{0, 0, kNaN}, Side::Front},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sideName(plane.testPoint(c.point)), sideName(c.side)) << c.point.toString();
        EXPECT_EQ(sideName(plane.testPoint(c.point.x, c.point.y, c.point.z)), sideName(c.side)) << c.point.toString();
    }
    // A distance of -0 is on the plane too.
    EXPECT_EQ(Plane(Vector3(0, 0, 1), -0.0f).testPoint(0, 0, -0.0f), Side::OnPlane);
}

TEST(PlaneTest, FrontFacingMeansFacingAgainstTheNormal) {
    const Plane plane(Vector3(0, 1, 0), 0);
    struct Case { Vector3 direction; bool frontFacing; };
    // Front facing means normal . direction <= 0. A direction parallel to the plane gives 0 and
    // counts as front facing, while NaN fails the comparison and does not.
    const Case cases[] = {
        {{0, -1, 0}, true}, {{1, 0, 0}, true}, {{0, 1, 0}, false}, {{0, kNaN, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(plane.isFrontFacing(c.direction), c.frontFacing) << c.direction.toString();
}

TEST(PlaneTest, TextAndAccessors) {
    Plane plane(Vector3(0, 0, 2), 3);
    EXPECT_EQ(plane.toString(), "(0.0,0.0,1.0), 3.0");
    // Equal addresses show that the accessor returns the field itself and not a copy.
    EXPECT_EQ(&plane.getNormal(), &plane.normal);
    EXPECT_EQ(plane.getD(), 3);
}

TEST(PlaneTest, SidesHaveNamesInDeclarationOrder) {
    const auto values = utils::enumValues<Side>();
    // This is an ASSERT because the loop below indexes three elements and would read past the end
    // of a shorter list.
    ASSERT_EQ(values.size(), 3u);
    const char* names[] = {"OnPlane", "Back", "Front"};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(utils::ordinal(values[i]), i);
        EXPECT_EQ(utils::enumName(values[i]), names[i]);
        EXPECT_EQ(utils::enumValueOf<Side>(names[i]), values[i]);
    }
    // Lookup by name is case sensitive, and an unknown name throws instead of yielding a default
    // side.
    EXPECT_THROW(utils::enumValueOf<Side>("back"), utils::IllegalArgumentException);
}

// ---- Frustum ----

/// The volume -1 <= x, y <= 1, -10 <= z <= -1, with the planes written out exactly.
Frustum boxFrustum() {
    Frustum frustum;
    // The order is near, far, left, right, top, bottom, each normal pointing inward. For the near
    // plane, -z - 1 >= 0 holds exactly when z <= -1. The normals are already unit length, which
    // sphere tests need, since this setter does not normalise. The corner points are not filled
    // in.
    frustum.planes[0].set(0, 0, -1, -1);
    frustum.planes[1].set(0, 0, 1, 10);
    frustum.planes[2].set(1, 0, 0, 1);
    frustum.planes[3].set(-1, 0, 0, 1);
    frustum.planes[4].set(0, -1, 0, 1);
    frustum.planes[5].set(0, 1, 0, 1);
    return frustum;
}

/// A camera at the origin looking along -z, 90 degrees of view, near 1, far 100.
Frustum planePerspectiveFrustum() {
    Matrix4 matrix;
    // update expects the inverse of the projection, because it maps the corners of clip space back
    // into the world. With 90 degrees of view the half width equals the depth, so at z = -50 the
    // view spans -50 to 50 in x and y.
    matrix.setToProjection(1, 100, 90, 1).inv();
    Frustum frustum;
    frustum.update(matrix);
    return frustum;
}

TEST(FrustumTest, UpdateWithAnOrthographicCameraGivesInwardPlanesAndCorners) {
    Matrix4 matrix;
    matrix.setToOrtho(-1, 1, -1, 1, 1, 10).inv();
    Frustum frustum;
    frustum.update(matrix);
    const Frustum expected = boxFrustum();
    for (int i = 0; i < 6; i++) {
        EXPECT_TRUE(frustum.planes[i].normal.epsilonEquals(expected.planes[i].normal)) << i << ": "
                                                                                      << frustum.planes[i].toString();
        EXPECT_NEAR(frustum.planes[i].d, expected.planes[i].d, 1e-5) << i;
    }
    // Corners run bottom left, bottom right, top right, top left, first on the near face and then
    // on the far face.
    const Vector3 corners[] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                               {-1, -1, -10}, {1, -1, -10}, {1, 1, -10}, {-1, 1, -10}};
    for (int i = 0; i < 8; i++) {
        EXPECT_TRUE(frustum.planePoints[i].epsilonEquals(corners[i], 1e-5f))
            << i << ": " << frustum.planePoints[i].toString();
    }
}

TEST(FrustumTest, PerspectiveUpdateKeepsTheViewInside) {
    const Frustum frustum = planePerspectiveFrustum();
    struct Case { Vector3 point; bool inside; };
    const Case cases[] = {
        {{0, 0, -50}, true}, {{40, -40, -50}, true}, {{0, 0, -0.5f}, false}, {{0, 0, -101}, false},
        {{60, 0, -50}, false}, {{0, -60, -50}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.pointInFrustum(c.point), c.inside) << c.point.toString();
}

TEST(FrustumTest, PointsOnAPlaneAreInside) {
    const Frustum frustum = boxFrustum();
    struct Case { Vector3 point; bool inside; };
    // The NaN point counts as inside: its distances to the left and right planes are NaN, which
    // classifies as Front, and a point is rejected only for Back.
    const Case cases[] = {
        {{0, 0, -5}, true}, {{1, 0, -5}, true}, {{-1, -1, -10}, true}, {{1.001f, 0, -5}, false},
        {{0, 0, -0.5f}, false}, {{0, 0, -10.5f}, false}, {{kNaN, 0, -5}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.pointInFrustum(c.point), c.inside) << c.point.toString();
        EXPECT_EQ(frustum.pointInFrustum(c.point.x, c.point.y, c.point.z), c.inside) << c.point.toString();
    }
}

TEST(FrustumTest, SpheresAreRejectedOnlyWhollyBehindAPlane) {
    const Frustum frustum = boxFrustum();
    struct Case { const char* name; Vector3 center; float radius; bool inside; bool ignoringDepth; };
    // Rejection needs distance < -radius. At x = -2.5 the left plane gives -2.5 + 1 = -1.5, so
    // radius 1 is rejected, while radius 1.5 just touches and is accepted. The last column leaves
    // out the near and far planes, so spheres displaced only in depth pass there.
    const Case cases[] = {
        {"1.5 behind the left plane, radius 2", {-2.5f, 0, -5}, 2, true, true},
        {"1.5 behind the left plane, radius 1", {-2.5f, 0, -5}, 1, false, false},
        {"touching the left plane from outside", {-2.5f, 0, -5}, 1.5f, true, true},
        {"beyond the far plane", {0, 0, -20}, 1, false, true},
        {"in front of the near plane", {0, 0, 3}, 1, false, true},
        {"centred inside", {0, 0, -5}, 0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.sphereInFrustum(c.center, c.radius), c.inside) << c.name;
        EXPECT_EQ(frustum.sphereInFrustum(c.center.x, c.center.y, c.center.z, c.radius), c.inside) << c.name;
        EXPECT_EQ(frustum.sphereInFrustumWithoutNearFar(c.center, c.radius), c.ignoringDepth) << c.name;
        EXPECT_EQ(frustum.sphereInFrustumWithoutNearFar(c.center.x, c.center.y, c.center.z, c.radius),
                  c.ignoringDepth)
            << c.name;
    }
}

TEST(FrustumTest, EveryBoxFormRejectsOnlyBoxesWhollyBehindOnePlane) {
    const Frustum frustum = boxFrustum();
    struct Case { const char* name; Vector3 min, max; bool inside; };
    const Case cases[] = {
        {"inside", {-0.5f, -0.5f, -6}, {0.5f, 0.5f, -4}, true},
        {"enclosing the frustum", {-50, -50, -50}, {50, 50, 50}, true},
        {"crossing the right plane", {0.5f, -0.5f, -6}, {3, 0.5f, -4}, true},
        {"touching the right plane from outside", {1, -0.5f, -6}, {3, 0.5f, -4}, true},
        {"wholly behind the right plane", {1.5f, -0.5f, -6}, {3, 0.5f, -4}, false},
        {"wholly beyond the far plane", {-0.5f, -0.5f, -30}, {0.5f, 0.5f, -11}, false},
    };
    for (const Case& c : cases) {
        const BoundingBox box(c.min, c.max);
        Vector3 center;
        Vector3 dimensions;
        box.getCenter(center);
        box.getDimensions(dimensions);
        EXPECT_EQ(frustum.boundsInFrustum(box), c.inside) << c.name;
        EXPECT_EQ(frustum.boundsInFrustum(center, dimensions), c.inside) << c.name;
        // The six-float form takes half extents, whereas the vector form above takes full
        // dimensions. For the box crossing the right plane that means 1.25 here against 2.5 there.
        EXPECT_EQ(frustum.boundsInFrustum(center.x, center.y, center.z, dimensions.x / 2, dimensions.y / 2,
                                          dimensions.z / 2),
                  c.inside)
            << c.name;
        EXPECT_EQ(frustum.boundsInFrustum(OrientedBoundingBox(box)), c.inside) << c.name;
    }
}

TEST(FrustumTest, OrientedBoxesAreTestedByTheirWorldCorners) {
    const Frustum frustum = boxFrustum();
    // A bar 2 long in x, 0.2 thick. Centred at x = 2.2 it lies right of the frustum, lengthwise
    // or turned along z; centred at x = 1.8 it reaches in to x = 0.8, but turned along z it
    // stays outside.
    const BoundingBox bar(Vector3(-1, -0.1f, -0.1f), Vector3(1, 0.1f, 0.1f));
    Matrix4 transform;
    transform.setToTranslation(2.2f, 0, -5);
    EXPECT_FALSE(frustum.boundsInFrustum(OrientedBoundingBox(bar, transform)));
    // setToTranslation resets the matrix, so each case starts afresh. The rotation is applied on
    // the right, which turns the bar about its own centre before it is moved; its x range shrinks
    // to 2.1 to 2.3.
    transform.setToTranslation(2.2f, 0, -5).rotate(Vector3::Y, 90);
    EXPECT_FALSE(frustum.boundsInFrustum(OrientedBoundingBox(bar, transform)));
    transform.setToTranslation(1.8f, 0, -5);
    EXPECT_TRUE(frustum.boundsInFrustum(OrientedBoundingBox(bar, transform)));
    transform.setToTranslation(1.8f, 0, -5).rotate(Vector3::Y, 90);
    EXPECT_FALSE(frustum.boundsInFrustum(OrientedBoundingBox(bar, transform)));
}

TEST(FrustumTest, BoxesOutsideButNotBehindOnePlaneAreAccepted) {
    // Left of the frustum and partly beyond its far plane: one corner in front of each plane,
    // yet no point of the box is inside.
    const BoundingBox box(Vector3(-106, -1, -110), Vector3(-105, 1, -99));
    EXPECT_TRUE(planePerspectiveFrustum().boundsInFrustum(box));
}

TEST(FrustumTest, ANewFrustumAcceptsEverything) {
    // The default planes have zero normals and zero offsets, so each finite point has distance 0
    // and nothing is behind any of them until update is called.
    const Frustum frustum;
    EXPECT_TRUE(frustum.pointInFrustum(Vector3(1e30f, -5, 7)));
    EXPECT_TRUE(frustum.sphereInFrustum(Vector3(100, 100, 100), 0));
    EXPECT_TRUE(frustum.sphereInFrustumWithoutNearFar(100, 100, 100, 0));
    EXPECT_TRUE(frustum.boundsInFrustum(BoundingBox(Vector3(50, 50, 50), Vector3(60, 60, 60))));
    EXPECT_TRUE(frustum.boundsInFrustum(50, 50, 50, 1, 1, 1));
    EXPECT_TRUE(frustum.boundsInFrustum(OrientedBoundingBox(BoundingBox(Vector3(5, 5, 5), Vector3(6, 6, 6)))));
    for (const Vector3& corner : frustum.planePoints) EXPECT_TRUE(corner.isZero());
}

}  // namespace
}  // namespace doz::math
