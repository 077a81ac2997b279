#include <gtest/gtest.h>

#include <string>

#include "doz/math/Matrix4.h"
#include "doz/math/Vector3.h"
#include "doz/math/collision/Ray.h"

namespace doz::math::collision {
namespace {

void expectRayVector(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_TRUE(actual.equals(expected)) << what << ": expected " << expected.toString() << ", got "
                                         << actual.toString();
}

TEST(RayTest, ConstructorsAndSettersNormaliseTheDirection) {
    const Ray ray(Vector3(1, 2, 3), Vector3(0, 0, 5));
    expectRayVector(ray.origin, Vector3(1, 2, 3), "origin");
    expectRayVector(ray.direction, Vector3(0, 0, 1), "direction");

    Ray set;
    set.set(1, 2, 3, 0, -4, 0);
    expectRayVector(set.origin, Vector3(1, 2, 3), "origin from floats");
    expectRayVector(set.direction, Vector3(0, -1, 0), "direction from floats");

    set.set(Vector3(7, 8, 9), Vector3(3, 0, 0));
    expectRayVector(set.origin, Vector3(7, 8, 9), "origin from vectors");
    expectRayVector(set.direction, Vector3(1, 0, 0), "direction from vectors");

    const Ray zero(Vector3(1, 1, 1), Vector3(0, 0, 0));
    expectRayVector(zero.direction, Vector3(0, 0, 0), "a zero direction stays zero");
    expectRayVector(Ray().direction, Vector3(0, 0, 0), "default direction");
}

TEST(RayTest, CopiesNormaliseADirectionWrittenDirectly) {
    Ray ray;
    ray.origin.set(1, 0, 0);
    ray.direction.set(0, 2, 0);
    const Ray copy = ray.cpy();
    expectRayVector(copy.origin, Vector3(1, 0, 0), "cpy origin");
    expectRayVector(copy.direction, Vector3(0, 1, 0), "cpy direction");
    Ray other;
    other.set(ray);
    expectRayVector(other.direction, Vector3(0, 1, 0), "set(Ray) direction");
}

TEST(RayTest, SetReadsAnArgumentThatIsItsOwnOtherVector) {
    Ray ray(Vector3(0, 0, 0), Vector3(0, 1, 0));
    ray.set(Vector3(5, 0, 0), ray.origin);
    expectRayVector(ray.origin, Vector3(5, 0, 0), "origin");
    expectRayVector(ray.direction, Vector3(0, 0, 0), "direction is the old origin");
}

TEST(RayTest, EndPointLiesAlongTheDirection) {
    const Ray ray(Vector3(1, 2, 3), Vector3(0, 0, 5));
    Vector3 out;
    expectRayVector(ray.getEndPoint(out, 2), Vector3(1, 2, 5), "distance 2");
    expectRayVector(ray.getEndPoint(out, -1), Vector3(1, 2, 2), "distance -1");
}

TEST(RayTest, MulMovesTheOriginAndKeepsTheDirectionUnit) {
    struct Case { const char* name; Matrix4 matrix; Vector3 origin, direction; };
    Matrix4 translation;
    translation.setToTranslation(0, 5, 0);
    Matrix4 scaling;
    scaling.setToScaling(3, 3, 3);
    Matrix4 rotation;
    rotation.setToRotation(Vector3::Z, 90);
    const Case cases[] = {
        {"translation", translation, {0, 5, 0}, {1, 0, 0}},
        {"uniform scaling", scaling, {0, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Ray ray(Vector3(0, 0, 0), Vector3(1, 0, 0));
        ray.mul(c.matrix);
        expectRayVector(ray.origin, c.origin, c.name);
        expectRayVector(ray.direction, c.direction, c.name);
    }
    Ray ray(Vector3(2, 0, 0), Vector3(1, 0, 0));
    ray.mul(rotation);
    EXPECT_TRUE(ray.origin.epsilonEquals(0, 2, 0)) << ray.toString();
    EXPECT_TRUE(ray.direction.epsilonEquals(0, 1, 0)) << ray.toString();
}

TEST(RayTest, TextForm) {
    EXPECT_EQ(Ray().toString(), "ray [(0.0,0.0,0.0):(0.0,0.0,0.0)]");
    EXPECT_EQ(Ray(Vector3(1, 2, 3), Vector3(0, 0, -2)).toString(), "ray [(1.0,2.0,3.0):(0.0,0.0,-1.0)]");
}

TEST(RayTest, EqualityComparesBitPatternsAndMatchesTheHash) {
    const Ray a(Vector3(1, 2, 3), Vector3(0, 0, 1));
    const Ray b(Vector3(1, 2, 3), Vector3(0, 0, 4));
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_FALSE(a.equals(Ray(Vector3(1, 2, 3), Vector3(0, 1, 0))));
    EXPECT_FALSE(a.equals(Ray(Vector3(1, 2, -3), Vector3(0, 0, 1))));
    EXPECT_FALSE(Ray(Vector3(0, 0, 0), Vector3()).equals(Ray(Vector3(-0.0f, 0, 0), Vector3())));
    // 73 * (73 + hash of (0, 0, 0)) + hash of (1, 2, 3), with the vector hashes 29791 and 1606448223.
    EXPECT_EQ(Ray(Vector3(1, 2, 3), Vector3()).hashCode(), 1608628295);
}

}  // namespace
}  // namespace doz::math::collision
