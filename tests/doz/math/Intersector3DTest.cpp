/*
 * Checks the spatial queries of Intersector: points, lines and planes, rays against triangles,
 * spheres and boxes, frustums against boxes, separating axes, and the cutting of triangles by a
 * plane. Table rows carry the expected output point, with a marker value where a miss must leave
 * the output alone, so one comparison covers hits and misses. Points are compared with a
 * tolerance, split vertices exactly. Related forms of a query run on the same rows, to show where
 * they agree and where the quick ones differ. The splitting tests also depend on call order,
 * because the record they fill remembers its side and write positions.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "doz/math/Frustum.h"
#include "doz/math/Intersector.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Plane.h"
#include "doz/math/Vector3.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/math/collision/OrientedBoundingBox.h"
#include "doz/math/collision/Ray.h"
#include "doz/utils/Exceptions.h"
#include "support/MathTestValues.h"

namespace doz::math {
namespace {

using collision::BoundingBox;
using collision::OrientedBoundingBox;
using collision::Ray;

/// Written into outputs beforehand, to show whether a test touched them.
const Vector3 kUntouched(-99, -99, -99);

// Compares with a tolerance, since projected points carry rounding. The same check serves for
// misses, where the expected value is the marker far away from every shape used here.
void expectVector(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_TRUE(actual.epsilonEquals(expected)) << what << ": expected " << expected.toString() << ", got "
                                                << actual.toString();
}

// Passes the direction on as given; several cases use one that is not of unit length, such as (1,
// 0, 1).
Ray ray(float x, float y, float z, float dx, float dy, float dz) {
    Ray r;
    r.set(x, y, z, dx, dy, dz);
    return r;
}

// Returns the first floats of a split buffer, which has room for more than was written. The count
// must not exceed the size, or the end iterator would lie past the data.
std::vector<float> floats(const std::vector<float>& values, size_t count) {
    return std::vector<float>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
}

/// The perspective frustum of a camera at the origin looking along -z, 90 degrees of view,
/// near 1, far 100.
Frustum perspectiveFrustum() {
    Matrix4 matrix;
    // The projection is inverted before it is handed to update. With 90 degrees and aspect 1, the
    // view reaches as far to each side as it is deep: at z = -10, x and y run from -10 to 10. The
    // frustum cases further down build on this.
    matrix.setToProjection(1, 100, 90, 1).inv();
    Frustum frustum;
    frustum.update(matrix);
    return frustum;
}

// ---- Points, segments, lines and planes ----

TEST(Intersector3DTest, PointInTriangleCountsEdgesAndCorners) {
    const Vector3 t1(-1, -1, 0), t2(1, -1, 0), t3(0, 1, 0);
    struct Case { const char* name; Vector3 point; bool inside; };
    // Edges and corners count as inside in both windings, unlike in the planar version of this
    // query, where an edge point's answer depends on the winding.
    const Case cases[] = {
        {"centre", {0, 0, 0}, true},      {"on an edge", {0, -1, 0}, true}, {"a corner", {1, -1, 0}, true},
        {"outside", {1, 1, 0}, false},    {"below an edge", {0, -1.1f, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Intersector::isPointInTriangle(c.point, t1, t2, t3), c.inside) << c.name;
        EXPECT_EQ(Intersector::isPointInTriangle(c.point, t3, t2, t1), c.inside) << c.name << ", reversed";
    }
}

TEST(Intersector3DTest, SegmentMeetsPlaneOnlyBetweenItsEnds) {
    // Normal (0, 0, 1) with d = 0 is the plane z = 0.
    const Plane plane(Vector3(0, 0, 1), 0);
    struct Case { const char* name; Vector3 start, end; bool hit; Vector3 point; };
    // An end lying on the plane is a hit. The third segment runs from z = 1 away to z = 2; its
    // line would meet the plane, but before the start, so it is a miss.
    const Case cases[] = {
        {"crossing", {0, 0, -1}, {0, 0, 1}, true, {0, 0, 0}},
        {"ending on the plane", {1, 2, 3}, {1, 2, 0}, true, {1, 2, 0}},
        {"short of the plane", {0, 0, 1}, {0, 0, 2}, false, kUntouched},
        {"parallel", {0, 0, 1}, {5, 0, 1}, false, kUntouched},
    };
    for (const Case& c : cases) {
        Vector3 out = kUntouched;
        EXPECT_EQ(Intersector::intersectSegmentPlane(c.start, c.end, plane, out), c.hit) << c.name;
        expectVector(out, c.point, c.name);
    }
}

TEST(Intersector3DTest, RayMeetsPlaneAheadOrLyingInIt) {
    const Plane plane(Vector3(0, 0, 1), -2);  // z = 2
    struct Case { const char* name; Ray ray; bool hit; Vector3 point; };
    // A ray lying in the plane meets it everywhere, and its own origin is reported. The slanted
    // ray needs two steps of (1, 0, 1) to reach z = 2, hence (2, 0, 2).
    const Case cases[] = {
        {"ahead", ray(1, 1, 0, 0, 0, 1), true, {1, 1, 2}},
        {"ahead, slanted", ray(0, 0, 0, 1, 0, 1), true, {2, 0, 2}},
        {"behind", ray(0, 0, 3, 0, 0, 1), false, kUntouched},
        {"in the plane", ray(4, 5, 2, 1, 0, 0), true, {4, 5, 2}},
        {"parallel, off the plane", ray(4, 5, 1, 1, 0, 0), false, kUntouched},
    };
    for (const Case& c : cases) {
        Vector3 out = kUntouched;
        EXPECT_EQ(Intersector::intersectRayPlane(c.ray, plane, &out), c.hit) << c.name;
        expectVector(out, c.point, c.name);
        EXPECT_EQ(Intersector::intersectRayPlane(c.ray, plane, nullptr), c.hit) << c.name << ", no output";
    }
    // The output may be the ray's own origin, so the implementation must not read the origin again
    // after it starts to write.
    Ray r = ray(0, 0, 0, 0, 0, 1);
    EXPECT_TRUE(Intersector::intersectRayPlane(r, plane, &r.origin));
    expectVector(r.origin, Vector3(0, 0, 2), "output into the ray's own origin");
}

TEST(Intersector3DTest, LinePlaneReturnsTheParameterWhateverItsRange) {
    const Plane plane(Vector3(0, 0, 1), 0);
    struct Case { const char* name; Vector3 from, to; float t; Vector3 point; };
    // The returned value is the position along the stretch, 0 at the start and 1 at the end,
    // without clamping. From z = 2 to z = 1 the plane z = 0 is reached at 2. A line in the plane
    // gives 0 and its start; a parallel one off the plane gives -1 and writes no point.
    const Case cases[] = {
        {"crossing halfway", {0, 0, -1}, {0, 0, 1}, 0.5f, {0, 0, 0}},
        {"beyond the end", {1, 0, 2}, {1, 0, 1}, 2, {1, 0, 0}},
        {"lying in the plane", {1, 2, 0}, {3, 4, 0}, 0, {1, 2, 0}},
        {"parallel, off the plane", {0, 0, 1}, {1, 0, 1}, -1, kUntouched},
    };
    for (const Case& c : cases) {
        Vector3 out = kUntouched;
        EXPECT_EQ(Intersector::intersectLinePlane(c.from.x, c.from.y, c.from.z, c.to.x, c.to.y, c.to.z, plane, &out),
                  c.t)
            << c.name;
        expectVector(out, c.point, c.name);
        EXPECT_EQ(
            Intersector::intersectLinePlane(c.from.x, c.from.y, c.from.z, c.to.x, c.to.y, c.to.z, plane, nullptr), c.t)
            << c.name << ", no output";
    }
}

TEST(Intersector3DTest, ThreePlanesMeetInOnePointUnlessTwoAreParallel) {
    // The three planes are x = 1, y = 2 and z = 3, as a point p lies on a plane when normal · p +
    // d = 0.
    const Plane x(Vector3(1, 0, 0), -1);
    const Plane y(Vector3(0, 1, 0), -2);
    const Plane z(Vector3(0, 0, 1), -3);
    Vector3 out = kUntouched;
    EXPECT_TRUE(Intersector::intersectPlanes(x, y, z, out));
    expectVector(out, Vector3(1, 2, 3), "coordinate planes");

    // This constructor takes a normal and a point on the plane. Together with y = 2, the plane x +
    // y = 0 forces x = -2.
    const Plane slanted(Vector3(1, 1, 0), Vector3(0, 0, 0));
    EXPECT_TRUE(Intersector::intersectPlanes(slanted, y, z, out));
    expectVector(out, Vector3(-2, 2, 3), "x + y = 0");

    out = kUntouched;
    // The planes x = 7 and x = 1 never meet, so there is no common point and the output must stay
    // as it was.
    const Plane parallel(Vector3(1, 0, 0), -7);
    EXPECT_FALSE(Intersector::intersectPlanes(x, parallel, z, out));
    expectVector(out, kUntouched, "parallel planes");
}

// ---- Rays against triangles ----

TEST(Intersector3DTest, RayTriangleHitsFacesEdgesAndBothSides) {
    const Vector3 t1(-1, -1, 0), t2(1, -1, 0), t3(0, 1, 0);
    struct Case { const char* name; Ray ray; bool hit; Vector3 point; };
    // Both faces can be hit, and so can an edge and a triangle that holds the ray's origin. A ray
    // within the triangle's plane has no single crossing: it hits if it starts inside, with the
    // origin as the point, and misses if it starts outside, even when it runs towards the
    // triangle.
    const Case cases[] = {
        {"through the middle", ray(0, 0, -5, 0, 0, 1), true, {0, 0, 0}},
        {"from the other side", ray(0, 0, 5, 0, 0, -1), true, {0, 0, 0}},
        {"triangle behind", ray(0, 0, 5, 0, 0, 1), false, kUntouched},
        {"through an edge", ray(0, -1, -5, 0, 0, 1), true, {0, -1, 0}},
        {"beside it", ray(2, 0, -5, 0, 0, 1), false, kUntouched},
        {"starting on it", ray(0, 0, 0, 0, 0, 1), true, {0, 0, 0}},
        {"in its plane, starting inside", ray(0, 0, 0, 1, 0, 0), true, {0, 0, 0}},
        {"in its plane, starting outside", ray(-5, 0, 0, 1, 0, 0), false, kUntouched},
    };
    for (const Case& c : cases) {
        Vector3 out = kUntouched;
        EXPECT_EQ(Intersector::intersectRayTriangle(c.ray, t1, t2, t3, &out), c.hit) << c.name;
        expectVector(out, c.point, c.name);
        EXPECT_EQ(Intersector::intersectRayTriangle(c.ray, t1, t2, t3, nullptr), c.hit) << c.name << ", no output";
    }
}

TEST(Intersector3DTest, TriangleListsGiveTheNearestHitInEveryForm) {
    // Two triangles, at z = 0 and z = 2, each with two extra attributes per vertex for the
    // indexed form.
    const std::vector<float> flat = {-1, -1, 0, 1, -1, 0, 0, 1, 0, -1, -1, 2, 1, -1, 2, 0, 1, 2};
    const std::vector<float> vertices = {-1, -1, 0, 9, 9, 1, -1, 0, 9, 9, 0, 1, 0, 9, 9,
                                         -1, -1, 2, 9, 9, 1, -1, 2, 9, 9, 0, 1, 2, 9, 9};
    // Indexes count vertices, not floats; index 3 begins at float 3 * 5 = 15 of the vertex array.
    const std::vector<int16_t> indices = {0, 1, 2, 3, 4, 5};
    std::vector<Vector3> list;
    // The third form takes corner vectors, three in a row to a triangle, built from the same
    // numbers.
    for (size_t i = 0; i < flat.size(); i += 3) list.emplace_back(flat[i], flat[i + 1], flat[i + 2]);

    struct Case { const char* name; Ray ray; bool hit; Vector3 point; };
    // The nearer triangle is the second in the list from above and the first from below, so
    // neither the first nor the last hit found would pass both rows. From z = 1 upwards, the
    // triangle at z = 0 is behind and must not count.
    const Case cases[] = {
        {"from above", ray(0, 0, 5, 0, 0, -1), true, {0, 0, 2}},
        {"from below", ray(0, 0, -5, 0, 0, 1), true, {0, 0, 0}},
        {"between them, upwards", ray(0, 0, 1, 0, 0, 1), true, {0, 0, 2}},
        {"missing both", ray(5, 0, 5, 0, 0, -1), false, kUntouched},
    };
    for (const Case& c : cases) {
        Vector3 out = kUntouched;
        EXPECT_EQ(Intersector::intersectRayTriangles(c.ray, flat, &out), c.hit) << c.name;
        expectVector(out, c.point, std::string(c.name) + ", flat");
        out = kUntouched;
        // The 5 is the number of floats per vertex: three of position and two that the query has
        // to skip.
        EXPECT_EQ(Intersector::intersectRayTriangles(c.ray, vertices, indices, 5, &out), c.hit) << c.name;
        expectVector(out, c.point, std::string(c.name) + ", indexed");
        out = kUntouched;
        EXPECT_EQ(Intersector::intersectRayTriangles(c.ray, list, &out), c.hit) << c.name;
        expectVector(out, c.point, std::string(c.name) + ", list");
        EXPECT_EQ(Intersector::intersectRayTriangles(c.ray, flat, nullptr), c.hit) << c.name << ", no output";
    }
}

TEST(Intersector3DTest, TriangleListsOfTheWrongSizeFailBeforeTesting) {
    const Ray r = ray(0, 0, 5, 0, 0, -1);
    // Ten floats leave one over after a full triangle of nine.
    const std::vector<float> tenFloats(10, 0.0f);
    const std::vector<float> vertices(15, 0.0f);
    const std::vector<int16_t> fourIndices = {0, 1, 2, 0};
    const std::vector<Vector3> fourCorners(4);
    // The calls are stored as functions, so that three overloads with different parameters can
    // share one loop.
    struct Case { const char* name; std::function<void()> call; const char* message; };
    const Case cases[] = {
        {"flat", [&] { Intersector::intersectRayTriangles(r, tenFloats, nullptr); },
         "triangles array size is not a multiple of 9"},
        {"indexed", [&] { Intersector::intersectRayTriangles(r, vertices, fourIndices, 3, nullptr); },
         "triangle list size is not a multiple of 3"},
        {"list", [&] { Intersector::intersectRayTriangles(r, fourCorners, nullptr); },
         "triangle list size is not a multiple of 3"},
    };
    for (const Case& c : cases) {
        // The exception is caught by hand because its message is checked too. The type caught is
        // the general std::runtime_error, and reaching the line after the call counts as a
        // failure.
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

TEST(Intersector3DTest, MeshIndexesOutsideTheVerticesFail) {
    const Ray r = ray(0, 0, 5, 0, 0, -1);
    const std::vector<float> vertices = {-1, -1, 0, 1, -1, 0, 0, 1, 0};
    // The nine floats hold vertices 0 to 2. Index 3 is the first one past them, -1 lies before
    // them, and 32767 is the largest value an int16_t can hold.
    const std::vector<std::vector<int16_t>> badIndices = {{0, 1, 3}, {0, -1, 2}, {0, 1, 32767}};
    for (const auto& indices : badIndices) {
        // The range check has to apply even when no output point is wanted.
        EXPECT_THROW(Intersector::intersectRayTriangles(r, vertices, indices, 3, nullptr),
                     utils::IndexOutOfBoundsException)
            << indices[1] << ", " << indices[2];
    }
}

// ---- Rays against spheres and boxes ----

TEST(Intersector3DTest, RaySphereGivesWhereTheRayFirstMeetsTheSurface) {
    const Vector3 center(0, 0, 0);
    struct Case { const char* name; Ray ray; bool hit; Vector3 point; };
    // The sphere has radius 1. A ray passing at distance exactly 1 touches it and counts, while
    // 1.01 does not. From inside, only the surface point ahead is wanted: from z = -0.5 towards +z
    // that is (0, 0, 1), not (0, 0, -1) behind the start.
    const Case cases[] = {
        {"from outside", ray(0, 0, -5, 0, 0, 1), true, {0, 0, -1}},
        {"grazing at distance 1", ray(1, 0, -5, 0, 0, 1), true, {1, 0, 0}},
        {"passing by", ray(1.01f, 0, -5, 0, 0, 1), false, kUntouched},
        {"sphere behind", ray(0, 0, 5, 0, 0, 1), false, kUntouched},
        // A ray starting inside leaves through the far side, whichever side the centre is on.
        {"inside, centre behind", ray(0, 0, 0.5f, 0, 0, 1), true, {0, 0, 1}},
        {"inside, centre ahead", ray(0, 0, -0.5f, 0, 0, 1), true, {0, 0, 1}},
        {"at the centre", ray(0, 0, 0, 0, 1, 0), true, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Vector3 out = kUntouched;
        EXPECT_EQ(Intersector::intersectRaySphere(c.ray, center, 1, &out), c.hit) << c.name;
        expectVector(out, c.point, c.name);
        EXPECT_EQ(Intersector::intersectRaySphere(c.ray, center, 1, nullptr), c.hit) << c.name << ", no output";
    }
}

TEST(Intersector3DTest, RayBoxGivesTheNearestFacePointOrAnInsideOrigin) {
    const BoundingBox box(Vector3(0, 0, 0), Vector3(1, 1, 1));
    struct Case { const char* name; Ray ray; bool hit; Vector3 point; bool fastHit; };
    // An origin inside the box is itself the reported point, unlike with the sphere, where the ray
    // is followed to the surface. The last column is separate because the quick test disagrees in
    // one row.
    const Case cases[] = {
        {"towards the min-x face", ray(-5, 0.5f, 0.5f, 1, 0, 0), true, {0, 0.5f, 0.5f}, true},
        {"away from the box", ray(-5, 0.5f, 0.5f, -1, 0, 0), false, kUntouched, false},
        {"starting inside", ray(0.5f, 0.5f, 0.5f, 0, 1, 0), true, {0.5f, 0.5f, 0.5f}, true},
        {"down onto the max-y face", ray(0.25f, 3, 0.75f, 0, -1, 0), true, {0.25f, 1, 0.75f}, true},
        {"diagonally onto a corner", ray(2, 2, 2, -1, -1, -1), true, {1, 1, 1}, true},
        {"passing beside it", ray(-5, 1.5f, 0.5f, 1, 0, 0), false, kUntouched, false},
        // In the plane of the top face: the face test accepts it, the slab test meets 0 x inf.
        {"along the top face", ray(-5, 1, 0.5f, 1, 0, 0), true, {0, 1, 0.5f}, false},
    };
    for (const Case& c : cases) {
        Vector3 out = kUntouched;
        EXPECT_EQ(Intersector::intersectRayBounds(c.ray, box, &out), c.hit) << c.name;
        expectVector(out, c.point, c.name);
        EXPECT_EQ(Intersector::intersectRayBounds(c.ray, box, nullptr), c.hit) << c.name << ", no output";
        EXPECT_EQ(Intersector::intersectRayBoundsFast(c.ray, box), c.fastHit) << c.name << ", fast";
        // The third argument is the full size of the box, not half of it: centre 0.5 and size 1
        // describe the same box from 0 to 1. The answers must match the box form, the row along
        // the top face included.
        EXPECT_EQ(Intersector::intersectRayBoundsFast(c.ray, Vector3(0.5f, 0.5f, 0.5f), Vector3(1, 1, 1)), c.fastHit)
            << c.name << ", fast with centre and dimensions";
    }
}

TEST(Intersector3DTest, FastSlabTestAcceptsBoxesAroundTheOriginAndRejectsBoxesBehind) {
    struct Case { const char* name; Vector3 center; bool hit; };
    // With size 2 the boxes reach 1 to each side of their centre. The last one covers x from 0.5
    // to 2.5 and so lies clear of the ray at x = 0. The first shows that a box entered before the
    // origin and left after it is still a hit.
    const Case cases[] = {
        {"around the origin", {0, 0, 0}, true},
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"beside the ray", {1.5f, 0, 10}, false},
    };
    const Ray r = ray(0, 0, 0, 0, 0, 1);
    for (const Case& c : cases) {
        EXPECT_EQ(Intersector::intersectRayBoundsFast(r, c.center, Vector3(2, 2, 2)), c.hit) << c.name;
    }
    // A NaN in the origin must lead to a miss, not to an accidental hit through a failed
    // comparison.
    EXPECT_FALSE(Intersector::intersectRayBoundsFast(ray(kNaN, 0, 0, 0, 0, 1), Vector3(), Vector3(2, 2, 2)));
}

TEST(Intersector3DTest, RayOrientedBoxMatchesTheAxisAlignedTestUnderTheIdentity) {
    const BoundingBox box(Vector3(0, 0, 0), Vector3(1, 1, 1));
    // Relies on a default Matrix4 being the identity, so that the box keeps its place and the
    // expected points can be read off its corners.
    const Matrix4 identity;
    struct Case { const char* name; Ray ray; bool hit; Vector3 point; };
    const Case cases[] = {
        {"towards the min-x face", ray(-5, 0.5f, 0.5f, 1, 0, 0), true, {0, 0.5f, 0.5f}},
        {"passing above", ray(-5, 1.5f, 0.5f, 1, 0, 0), false, kUntouched},
        {"away from the box", ray(-5, 0.5f, 0.5f, -1, 0, 0), false, kUntouched},
        {"starting inside", ray(0.5f, 0.5f, 0.5f, 0, 0, 1), true, {0.5f, 0.5f, 0.5f}},
        {"diagonally onto a corner", ray(2, 2, 2, -1, -1, -1), true, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Vector3 out = kUntouched;
        EXPECT_EQ(Intersector::intersectRayOrientedBounds(c.ray, box, identity, &out), c.hit) << c.name;
        expectVector(out, c.point, c.name);
        out = kUntouched;
        // An oriented box made from the plain box alone must behave like the box with the identity
        // matrix.
        EXPECT_EQ(Intersector::intersectRayOrientedBounds(c.ray, OrientedBoundingBox(box), &out), c.hit) << c.name;
        expectVector(out, c.point, std::string(c.name) + ", oriented box");
        // The fast forms give a yes or no without a point. In these rows they have to agree with
        // the full test, so one column serves for both.
        EXPECT_EQ(Intersector::intersectRayOrientedBoundsFast(c.ray, box, identity), c.hit) << c.name;
        EXPECT_EQ(Intersector::intersectRayOrientedBoundsFast(c.ray, OrientedBoundingBox(box)), c.hit) << c.name;
    }
}

TEST(Intersector3DTest, RayOrientedBoxFollowsTheTransform) {
    // The cube of half size 1 turned 45 degrees about z and moved to (10, 0, 0): its corner
    // points along -x, at x = 10 - sqrt(2).
    Matrix4 transform;
    // The rotation is applied to the cube first and the translation second. The other way round,
    // the centre would swing about the origin and not stay on the x axis at 10.
    transform.setToTranslation(10, 0, 0).rotate(Vector3::Z, 45);
    const BoundingBox cube(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    Vector3 out = kUntouched;
    EXPECT_TRUE(Intersector::intersectRayOrientedBounds(ray(0, 0, 0, 1, 0, 0), cube, transform, &out));
    // The near corner is at about 10 - 1.414 = 8.586. The cube unturned would be met at x = 9.
    expectVector(out, Vector3(10 - std::sqrt(2.0f), 0, 0), "corner");
    EXPECT_FALSE(Intersector::intersectRayOrientedBoundsFast(ray(0, 1.5f, 0, 1, 0, 0), cube, transform))
        << "passes above the corner at y = 1.5, outside the turned cube";
    // The turned cube reaches up to sqrt(2), about 1.414. A ray at y = 1.3 therefore hits,
    // although it would pass above the unturned cube, which ends at y = 1.
    EXPECT_TRUE(Intersector::intersectRayOrientedBoundsFast(ray(0, 1.3f, 0, 1, 0, 0), cube, transform));
}

TEST(Intersector3DTest, BoxPlaneTestMeasuresTheBoxExtentAlongTheNormal) {
    const BoundingBox box(Vector3(0, 0, 0), Vector3(1, 1, 1));
    struct Case { const char* name; Plane plane; bool hit; };
    Plane below;
    // The last argument is d in normal · p + d = 0, so its sign is opposite to the height: 0.5
    // means y = -0.5.
    below.set(0, 1, 0, 0.5f);
    Plane through;
    through.set(0, 1, 0, -0.5f);
    Plane touching;
    touching.set(0, 1, 0, -1);
    // Contact counts as a hit, with a face as well as with a single edge. The slanted plane
    // touches the box just where x and y are both 1.
    const Case cases[] = {
        {"y = 0.5 through the box", through, true},
        {"y = -0.5 below it", below, false},
        {"y = 1 on its top face", touching, true},
        {"x + y = 2 through the corner", Plane(Vector3(1, 1, 0), Vector3(1, 1, 0.5f)), true},
    };
    for (const Case& c : cases) EXPECT_EQ(Intersector::intersectBoundsPlaneFast(box, c.plane), c.hit) << c.name;
    const Vector3 center(0.5f, 0.5f, 0.5f), half(0.5f, 0.5f, 0.5f), up(0, 1, 0);
    // This form takes half sizes, and its last argument is the distance along the normal, with the
    // sign opposite to a Plane's d. Here 0.5 means y = 0.5, which cuts the box, and -0.5 means y =
    // -0.5, which passes below it.
    EXPECT_TRUE(Intersector::intersectBoundsPlaneFast(center, half, up, 0.5f));
    EXPECT_FALSE(Intersector::intersectBoundsPlaneFast(center, half, up, -0.5f));
}

// ---- Frustums against boxes ----

TEST(Intersector3DTest, FrustumMeetsBoxesThatShareAnyPointWithIt) {
    const Frustum frustum = perspectiveFrustum();
    struct Case { const char* name; Vector3 min, max; bool intersects; };
    // The rods show why looking for corners is not enough: both shapes can meet without holding a
    // corner of the other. In the last row the left side of the view is the plane x = z. The
    // corner at x = -105, z = -110 is on its inner side but past the far plane at -100; the part
    // nearer than -100 is left of the view, whose edge there is at most 100 out.
    const Case cases[] = {
        {"a corner inside", {-1, -1, -11}, {1, 1, -9}, true},
        {"holding the whole frustum", {-200, -200, -200}, {200, 200, 0}, true},
        {"holding the near face only", {-2, -2, -2}, {2, 2, 0}, true},
        // A thin rod across the view: no corner of either inside the other.
        {"a rod across the view", {-1000, -0.1f, -10.1f}, {1000, 0.1f, -9.9f}, true},
        {"a rod across the view, in depth", {-0.1f, -0.1f, -1000}, {0.1f, 0.1f, 1000}, true},
        {"behind the camera", {-1, -1, 1}, {1, 1, 3}, false},
        {"beyond the far plane", {-1, -1, -300}, {1, 1, -200}, false},
        // Not wholly behind any one plane, yet outside: left of the view and past the far plane.
        {"outside near the far left edge", {-106, -1, -110}, {-105, 1, -99}, false},
    };
    for (const Case& c : cases) {
        const BoundingBox box(c.min, c.max);
        EXPECT_EQ(Intersector::intersectFrustumBounds(frustum, box), c.intersects) << c.name;
        // The oriented form of the same box must give the same answer, as the box is not turned.
        EXPECT_EQ(Intersector::intersectFrustumBounds(frustum, OrientedBoundingBox(box)), c.intersects) << c.name;
    }
}

TEST(Intersector3DTest, FrustumMeetsOrientedBoxesByTheirTrueShape) {
    const Frustum frustum = perspectiveFrustum();
    // The rod reaches 1000 to each side of its centre along x but is just 0.2 thick, so its turned
    // shape differs greatly from the axis-aligned box around it.
    const BoundingBox rod(Vector3(-1000, -0.1f, -0.1f), Vector3(1000, 0.1f, 0.1f));
    Matrix4 transform;
    // The rod turned about y runs diagonally through the view at depth 10.
    transform.setToTranslation(0, 0, -10).rotate(Vector3::Y, 30);
    EXPECT_TRUE(Intersector::intersectFrustumBounds(frustum, OrientedBoundingBox(rod, transform)));
    // Lifted above the view and turned about z it passes the top plane's outside.
    transform.setToTranslation(0, 30, -10).rotate(Vector3::Z, 5);
    // Within the view's width at this depth, x from -10 to 10, the rod stays at a height of about
    // 29 to 31, while the view ends at 10. Its axis-aligned bounds would reach down to about 30 -
    // 1000 * sin(5°) = -57 and cut the view, so a test on those would wrongly accept it.
    EXPECT_FALSE(Intersector::intersectFrustumBounds(frustum, OrientedBoundingBox(rod, transform)));
}

TEST(Intersector3DTest, FrustumBoxTestBeforeTheFirstUpdateAcceptsEverything) {
    const Frustum frustum;
    // A frustum that has not been given a matrix yet answers true for this box, and does not throw
    // or reject it.
    EXPECT_TRUE(Intersector::intersectFrustumBounds(frustum, BoundingBox(Vector3(5, 5, 5), Vector3(6, 6, 6))));
}

// ---- Separating axes ----

TEST(Intersector3DTest, HasOverlapCountsTouchingAndIgnoresZeroAxes) {
    // The arguments are the axes to try, then the corners of each shape. The shapes are points on
    // the x axis: 0 to 1, 1 to 2 and 1.5 to 2. Sharing the single value 1 still counts as overlap,
    // and the order of the shapes must not matter.
    const std::array<Vector3, 1> xAxis{Vector3(1, 0, 0)};
    const std::array<Vector3, 2> a{Vector3(0, 0, 0), Vector3(1, 0, 0)};
    const std::array<Vector3, 2> touching{Vector3(1, 0, 0), Vector3(2, 0, 0)};
    const std::array<Vector3, 2> apart{Vector3(1.5f, 0, 0), Vector3(2, 0, 0)};
    EXPECT_TRUE(Intersector::hasOverlap(xAxis, a, touching));
    EXPECT_FALSE(Intersector::hasOverlap(xAxis, a, apart));
    EXPECT_FALSE(Intersector::hasOverlap(xAxis, apart, a));
    // On a zero axis both shapes project to 0, and on the y axis they do so too, as they lie along
    // x. Neither axis can show the gap, so the answer is true although the shapes are apart.
    const std::array<Vector3, 2> zeroAndY{Vector3(0, 0, 0), Vector3(0, 1, 0)};
    EXPECT_TRUE(Intersector::hasOverlap(zeroAndY, a, apart));
    // At three times the length the spans become 0 to 3 and 4.5 to 6; both grow alike, so the gap
    // remains.
    const std::array<Vector3, 1> scaled{Vector3(3, 0, 0)};
    EXPECT_FALSE(Intersector::hasOverlap(scaled, a, apart)) << "axes need not be unit length";
}

// ---- Triangle splitting ----

TEST(Intersector3DTest, SplitTriangleCutsOneVertexOffTheBack) {
    // The plane x = 1 leaves (2, 0, 0) alone in front. The edges from that corner are cut at (1,
    // 0, 0) and (1, 1, 0), which makes one triangle in front and a four-cornered piece behind that
    // has to be divided in two.
    const std::vector<float> triangle = {0, 0, 0, 2, 0, 0, 0, 2, 0};
    const Plane plane(Vector3(1, 0, 0), -1);
    // The argument is the number of floats per vertex and fixes the size of both buffers.
    Intersector::SplitTriangle split(3);
    Intersector::splitTriangle(triangle, plane, split);
    EXPECT_EQ(split.total, 3);
    EXPECT_EQ(split.numFront, 1);
    EXPECT_EQ(split.numBack, 2);
    // Just one triangle of nine floats was written to the front, which has room for two, so the
    // rest is left out of the comparison.
    EXPECT_EQ(floats(split.front, 9), (std::vector<float>{1, 0, 0, 2, 0, 0, 1, 1, 0}));
    // The four-cornered piece fills the back completely: its two triangles share the diagonal from
    // (1, 1, 0) to (0, 0, 0). Their vertex order is part of the expectation.
    EXPECT_EQ(split.back, (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0}));
}

TEST(Intersector3DTest, SplitTriangleInterpolatesAttributesAndSplitsTheFourVertexSide) {
    // x, y, z, then one attribute; vertex 1 alone behind the plane x = 1 facing -x.
    const std::vector<float> triangle = {0, 0, 0, 0, 2, 0, 0, 1, 0, 2, 0, 0.5f};
    const Plane plane(Vector3(-1, 0, 0), 1);
    Intersector::SplitTriangle split(4);
    Intersector::splitTriangle(triangle, plane, split);
    EXPECT_EQ(split.total, 3);
    EXPECT_EQ(split.numFront, 2);
    EXPECT_EQ(split.numBack, 1);
    // Both cuts fall halfway along their edges, so the attribute is the mean of the two ends: (0 +
    // 1) / 2 = 0.5 and (1 + 0.5) / 2 = 0.75. With this normal the front is the side where x is
    // less than 1, so the two-triangle piece now lands there.
    EXPECT_EQ(split.front, (std::vector<float>{0, 0, 0, 0, 1, 0, 0, 0.5f, 1, 1, 0, 0.75f,  //
                                               1, 1, 0, 0.75f, 0, 2, 0, 0.5f, 0, 0, 0, 0}));
    EXPECT_EQ(floats(split.back, 12), (std::vector<float>{1, 0, 0, 0.5f, 2, 0, 0, 1, 1, 1, 0, 0.75f}));
}

TEST(Intersector3DTest, SplitTriangleCopiesAWholeTriangleToItsSide) {
    const std::vector<float> triangle = {0, 0, 0, 2, 0, 0, 0, 2, 0};
    struct Case { const char* name; Plane plane; int32_t numFront, numBack; };
    // The triangle lies at z = 0. With d = 1 its signed distance is 1 and it goes to the front,
    // with -1 to the back; a distance of 0 for all three corners counts as front.
    const Case cases[] = {
        {"lying on the plane", Plane(Vector3(0, 0, 1), 0), 1, 0},
        {"in front", Plane(Vector3(0, 0, 1), 1), 1, 0},
        {"behind", Plane(Vector3(0, 0, 1), -1), 0, 1},
    };
    for (const Case& c : cases) {
        Intersector::SplitTriangle split(3);
        Intersector::splitTriangle(triangle, c.plane, split);
        EXPECT_EQ(split.total, 1) << c.name;
        EXPECT_EQ(split.numFront, c.numFront) << c.name;
        EXPECT_EQ(split.numBack, c.numBack) << c.name;
        // An uncut triangle must arrive unchanged. Only the first nine floats are compared, since
        // the buffer is twice as long.
        EXPECT_EQ(floats(c.numFront == 1 ? split.front : split.back, 9), triangle) << c.name;
    }
}

TEST(Intersector3DTest, SplitTriangleFailsOnShortInputOrTooLittleRoomAndLeavesTheSplitAlone) {
    const Plane plane(Vector3(1, 0, 0), -1);
    Intersector::SplitTriangle split(3);
    // A successful split fills the record first, so that the failing calls below have real
    // contents they could damage.
    Intersector::splitTriangle(std::vector<float>{0, 0, 0, 2, 0, 0, 0, 2, 0}, plane, split);
    // The text includes both buffers and the three counters, so comparing it afterwards detects a
    // partial write to any of them.
    const std::string before = split.toString();

    // Six floats shared among three vertices are two each, too few for x, y and z.
    EXPECT_THROW(Intersector::splitTriangle(std::vector<float>{0, 0, 0, 2, 0, 0}, plane, split),
                 utils::IndexOutOfBoundsException);
    EXPECT_EQ(split.toString(), before);
    // Four floats per vertex do not fit a split made for three.
    const std::vector<float> wide = {0, 0, 0, 1, 2, 0, 0, 1, 0, 2, 0, 1};
    // This triangle crosses the plane, so its larger side would need 2 * 3 * 4 = 24 floats, but
    // the buffers hold 2 * 3 * 3 = 18. The failure has to come before anything is changed.
    EXPECT_THROW(Intersector::splitTriangle(wide, plane, split), utils::IndexOutOfBoundsException);
    EXPECT_EQ(split.toString(), before);
}

TEST(Intersector3DTest, SplitTriangleRecordAddsToTheCurrentSide) {
    Intersector::SplitTriangle split(2);
    // Each side has room for two triangles, the most a single cut can leave there: 2 triangles * 3
    // vertices * 2 floats = 12.
    EXPECT_EQ(split.front.size(), 12u);
    EXPECT_EQ(split.back.size(), 12u);
    EXPECT_FALSE(split.getSide());
    const std::vector<float> vertex = {7, 8, 9};
    // Copies two floats starting at index 1, which are 8 and 9. A new record writes to the back
    // until setSide(true) switches it to the front.
    split.add(vertex, 1, 2);
    split.setSide(true);
    EXPECT_TRUE(split.getSide());
    split.add(vertex, 0, 2);
    // The front has its own write position, which moves on by the number of floats added, so this
    // 7 lands behind the 7 and 8.
    split.add(vertex, 0, 1);
    EXPECT_EQ(floats(split.back, 3), (std::vector<float>{8, 9, 0}));
    EXPECT_EQ(floats(split.front, 4), (std::vector<float>{7, 8, 7, 0}));
    // Reading two floats from index 2 would run past the three there are, and a negative count is
    // refused as well.
    EXPECT_THROW(split.add(vertex, 2, 2), utils::IndexOutOfBoundsException);
    EXPECT_THROW(split.add(vertex, 0, -1), utils::IndexOutOfBoundsException);

    split.numFront = 2;
    // Resetting returns the side to the back, clears the count and rewinds the write positions,
    // but does not wipe the buffers. The next add therefore puts 7 over the old 8 and leaves the 9
    // behind it.
    split.reset();
    EXPECT_FALSE(split.getSide());
    EXPECT_EQ(split.numFront, 0);
    split.add(vertex, 0, 1);
    EXPECT_EQ(floats(split.back, 3), (std::vector<float>{7, 9, 0})) << "back to the start, contents kept";
}

TEST(Intersector3DTest, SplitTriangleText) {
    Intersector::SplitTriangle split(1);
    // The fields are set directly, so the text is checked without depending on a split. With one
    // float per vertex each buffer prints six numbers, unused ones included, whatever the counters
    // say.
    split.front[0] = 1.5f;
    split.numFront = 1;
    split.total = 1;
    EXPECT_EQ(split.toString(),
              "SplitTriangle [front=[1.5, 0.0, 0.0, 0.0, 0.0, 0.0], back=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0], "
              "numFront=1, numBack=0, total=1]");
}

}  // namespace
}  // namespace doz::math
