#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "doz/math/Matrix4.h"
#include "doz/math/Vector3.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/math/collision/OrientedBoundingBox.h"

namespace doz::math::collision {
namespace {

const BoundingBox kCube(Vector3(-1, -1, -1), Vector3(1, 1, 1));

Matrix4 rotationZ(float degrees) {
    Matrix4 m;
    m.setToRotation(Vector3::Z, degrees);
    return m;
}

Matrix4 translation(float x, float y, float z) {
    Matrix4 m;
    m.setToTranslation(x, y, z);
    return m;
}

/// A matrix whose third column is zero: it cannot be inverted.
Matrix4 singular() {
    Matrix4 m;
    m.setToScaling(1, 1, 0);
    return m;
}

std::string corners(const OrientedBoundingBox& box) {
    std::string text;
    for (const Vector3& v : box.getVertices()) text += v.toString() + " ";
    return text;
}

TEST(OrientedBoundingBoxTest, ANewBoxIsThePointAtTheOrigin) {
    const OrientedBoundingBox box;
    for (const Vector3& vertex : box.getVertices()) EXPECT_TRUE(vertex.isZero()) << vertex.toString();
    EXPECT_TRUE(box.contains(Vector3(0, 0, 0)));
    EXPECT_FALSE(box.contains(Vector3(0, 0.001f, 0)));
    // A point box on an axis-aligned box's face touches it.
    EXPECT_TRUE(box.intersects(BoundingBox(Vector3(0, -1, -1), Vector3(1, 1, 1))));
    EXPECT_FALSE(box.intersects(BoundingBox(Vector3(0.1f, -1, -1), Vector3(1, 1, 1))));
}

TEST(OrientedBoundingBoxTest, VerticesAreTheTransformedCornersInCornerOrder) {
    const OrientedBoundingBox box(BoundingBox(Vector3(0, 0, 0), Vector3(1, 2, 3)), translation(10, 0, 0));
    const Vector3 expected[] = {{10, 0, 0}, {10, 0, 3}, {10, 2, 0}, {10, 2, 3},
                                {11, 0, 0}, {11, 0, 3}, {11, 2, 0}, {11, 2, 3}};
    Vector3 out;
    using Corner = Vector3& (OrientedBoundingBox::*)(Vector3&) const;
    const Corner getters[] = {&OrientedBoundingBox::getCorner000, &OrientedBoundingBox::getCorner001,
                              &OrientedBoundingBox::getCorner010, &OrientedBoundingBox::getCorner011,
                              &OrientedBoundingBox::getCorner100, &OrientedBoundingBox::getCorner101,
                              &OrientedBoundingBox::getCorner110, &OrientedBoundingBox::getCorner111};
    for (int k = 0; k < 8; k++) {
        EXPECT_TRUE(box.getVertices()[k].equals(expected[k])) << k << ": " << corners(box);
        EXPECT_TRUE((box.*getters[k])(out).equals(expected[k])) << k << ": " << out.toString();
    }
}

TEST(OrientedBoundingBoxTest, ContainmentFollowsTheRotation) {
    const OrientedBoundingBox box(kCube, rotationZ(45));
    struct Case { Vector3 point; bool inside; };
    const Case cases[] = {
        {{1.2f, 0, 0}, true}, {{1, 1, 0}, false}, {{0, 1.4f, 0.9f}, true}, {{0, 0, 1.1f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(box.contains(c.point), c.inside) << c.point.toString();

    EXPECT_TRUE(box.contains(BoundingBox(Vector3(-0.5f, -0.5f, -1), Vector3(0.5f, 0.5f, 1))));
    EXPECT_FALSE(box.contains(BoundingBox(Vector3(-0.9f, -0.9f, -1), Vector3(0.9f, 0.9f, 1))));
    EXPECT_TRUE(box.contains(OrientedBoundingBox(BoundingBox(Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, 0.5f, 0.5f)),
                                                 rotationZ(10))));
    EXPECT_FALSE(box.contains(OrientedBoundingBox(kCube, rotationZ(10))));
}

TEST(OrientedBoundingBoxTest, IntersectsAnAxisAlignedBoxBySeparatingAxes) {
    const OrientedBoundingBox box(kCube, rotationZ(45));
    struct Case { Vector3 min, max; bool intersects; };
    const Case cases[] = {
        {{1.3f, -0.1f, -0.1f}, {1.5f, 0.1f, 0.1f}, true},
        {{1.5f, -0.1f, -0.1f}, {1.7f, 0.1f, 0.1f}, false},
        // Inside the rotated box's axis-aligned bounds, yet beyond its diagonal face.
        {{1.0f, 1.0f, -0.1f}, {1.2f, 1.2f, 0.1f}, false},
        {{-5, -5, -5}, {5, 5, 5}, true},
    };
    for (const Case& c : cases) {
        const BoundingBox other(c.min, c.max);
        EXPECT_EQ(box.intersects(other), c.intersects) << other.toString();
        EXPECT_EQ(box.intersects(OrientedBoundingBox(other)), c.intersects) << other.toString();
    }
}

TEST(OrientedBoundingBoxTest, OrientedBoxesSharingOnlyAFaceIntersect) {
    const OrientedBoundingBox a(kCube, rotationZ(30));
    Matrix4 neighbour = rotationZ(30);
    neighbour.translate(2, 0, 0);
    EXPECT_TRUE(a.intersects(OrientedBoundingBox(kCube, neighbour)));
    neighbour = rotationZ(30);
    neighbour.translate(2.01f, 0, 0);
    EXPECT_FALSE(a.intersects(OrientedBoundingBox(kCube, neighbour)));
}

TEST(OrientedBoundingBoxTest, SetBoundsKeepsTheTransform) {
    OrientedBoundingBox box;
    box.setTransform(translation(5, 0, 0));
    box.setBounds(BoundingBox(Vector3(0, 0, 0), Vector3(1, 1, 1)));
    Vector3 out;
    EXPECT_TRUE(box.getCorner000(out).equals(Vector3(5, 0, 0))) << out.toString();
    EXPECT_TRUE(box.getCorner111(out).equals(Vector3(6, 1, 1))) << out.toString();
    EXPECT_TRUE(box.contains(Vector3(5.5f, 0.5f, 0.5f)));
    EXPECT_FALSE(box.contains(Vector3(0.5f, 0.5f, 0.5f)));
}

TEST(OrientedBoundingBoxTest, WritesThroughTheGettersWaitForTheSetters) {
    OrientedBoundingBox box(kCube);
    box.getTransform().setToTranslation(3, 0, 0);
    Vector3 out;
    EXPECT_TRUE(box.getCorner000(out).equals(Vector3(-1, -1, -1))) << out.toString();
    box.setTransform(box.getTransform());
    EXPECT_TRUE(box.getCorner000(out).equals(Vector3(2, -1, -1))) << out.toString();
    EXPECT_TRUE(box.contains(Vector3(3.5f, 0, 0)));
}

TEST(OrientedBoundingBoxTest, SetAndMulReplaceOrComposeTheTransform) {
    OrientedBoundingBox box;
    OrientedBoundingBox& self = box.set(kCube, translation(1, 0, 0));
    EXPECT_EQ(&self, &box);
    box.mul(rotationZ(90));
    Vector3 out;
    // Rotated first, then moved: local (-1, -1, -1) lands at (1 + 1, -1, -1).
    EXPECT_TRUE(box.getCorner000(out).epsilonEquals(2, -1, -1)) << out.toString();
    EXPECT_TRUE(box.contains(Vector3(1.9f, 0, 0)));
    EXPECT_FALSE(box.contains(Vector3(-0.1f, 0, 0)));
}

TEST(OrientedBoundingBoxTest, ASingularTransformFailsAndChangesNothing) {
    OrientedBoundingBox box(kCube, translation(5, 0, 0));
    const auto unchanged = [&](const char* what) {
        Vector3 out;
        EXPECT_TRUE(box.getCorner000(out).equals(Vector3(4, -1, -1))) << what << ": " << corners(box);
        EXPECT_TRUE(box.getTransform().val[12] == 5) << what;
        EXPECT_TRUE(box.getBounds().min.equals(Vector3(-1, -1, -1))) << what;
        EXPECT_TRUE(box.contains(Vector3(5.5f, 0, 0))) << what;
    };
    const auto expectFailure = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "non-invertible matrix");
        }
    };
    expectFailure([&] { box.setTransform(singular()); });
    unchanged("setTransform");
    expectFailure([&] { box.set(BoundingBox(Vector3(0, 0, 0), Vector3(9, 9, 9)), singular()); });
    unchanged("set");
    expectFailure([&] { box.mul(singular()); });
    unchanged("mul");
    expectFailure([&] { OrientedBoundingBox(kCube, singular()); });
}

}  // namespace
}  // namespace doz::math::collision
