/*
 * Pins down how the light classes store colours, positions and directions, and how an ambient
 * cubemap gathers light on its six sides. The tests use plain values without a fixture, so they
 * share no state. Within a test, the calls build on one another: later checks often rely on what
 * an earlier call left behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "doz/graphics/Color.h"
#include "doz/graphics/d3i/environment/AmbientCubemap.h"
#include "doz/graphics/d3i/environment/DirectionalLight.h"
#include "doz/graphics/d3i/environment/PointLight.h"
#include "doz/graphics/d3i/environment/SpotLight.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::d3i::environment {
namespace {

TEST(LightsTest, SetNormalisesDirectionsAndSettersDoNot) {
    DirectionalLight light;
    EXPECT_EQ(light.color.a, 1.0f);
    const math::Vector3 down(0, 0, -5);
    const Color red(1, 0, 0, 1);
    light.set(&red, &down);
    // The vector (0, 0, -5) has length 5, so set stores -5 / 5 = -1, while setDirection below
    // keeps the -5.
    EXPECT_EQ(light.direction.z, -1.0f);
    light.set(nullptr, &down);
    EXPECT_EQ(light.color.r, 1.0f);
    light.setDirection(down);
    EXPECT_EQ(light.direction.z, -5.0f);
    SpotLight spot;
    // The target equals the position, so there is no direction to normalise. The result must stay
    // zero rather than become NaN from a division by zero.
    spot.setPosition(1, 1, 1).setTarget(math::Vector3(1, 1, 1));
    EXPECT_EQ(spot.direction.len(), 0.0f);
}

TEST(LightsTest, SetFormsWithAColourAndVectorsSkipOnlyNullArguments) {
    const math::Vector3 far(0, 0, -5);
    const math::Vector3 at(1, 2, 3);
    const Color blue(0, 0, 1, 0.5f);
    DirectionalLight directional;
    directional.set(1, 0, 0, &far).set(0, 1, 0, nullptr);
    EXPECT_TRUE(directional.color.equals(Color(0, 1, 0, 1)));
    EXPECT_EQ(directional.direction.z, -1.0f);
    PointLight point;
    point.set(1, 0, 0, &at, 2).set(0, 1, 0, nullptr, 3);
    EXPECT_TRUE(point.color.equals(Color(0, 1, 0, 1)));
    EXPECT_EQ(point.position.z, 3.0f) << "positions are not normalised";
    EXPECT_EQ(point.intensity, 3.0f);
    SpotLight spot;
    spot.set(1, 0, 0, &at, &far, 4, 5, 6);
    EXPECT_TRUE(spot.color.equals(Color(1, 0, 0, 1)));
    EXPECT_EQ(spot.position.y, 2.0f);
    EXPECT_EQ(spot.direction.z, -1.0f);
    spot.set(0, 1, 0, nullptr, nullptr, 7, 8, 9);
    EXPECT_EQ(spot.position.y, 2.0f);
    EXPECT_EQ(spot.direction.z, -1.0f);
    EXPECT_EQ(spot.exponent, 9.0f);
    // In this all-number form the direction (0, 3, 0) is normalised to (0, 1, 0), and of the last
    // three numbers the cutoff angle is the second.
    spot.set(&blue, 0, 0, 0, 0, 3, 0, 1, 2, 3);
    EXPECT_TRUE(spot.color.equals(blue));
    EXPECT_EQ(spot.position.y, 0.0f);
    EXPECT_EQ(spot.direction.y, 1.0f);
    EXPECT_EQ(spot.cutoffAngle, 2.0f);
    spot.set(nullptr, 1, 1, 1, 0, 0, 2, 0, 0, 0);
    EXPECT_TRUE(spot.color.equals(blue)) << "a null colour keeps the old one";
    EXPECT_EQ(spot.direction.z, 1.0f);
}

TEST(LightsTest, PointLightsCompareIntensitiesExactlySpotLightsWithinAMillionth) {
    PointLight p1, p2;
    // 1e-7 lies below the spot light's tolerance of 1e-6, yet still differs from the default under
    // an exact comparison.
    p2.intensity = 0.0000001f;
    EXPECT_FALSE(p1.equals(p2));
    SpotLight s1, s2;
    s2.intensity = 0.0000001f;
    EXPECT_TRUE(s1.equals(s2));
}

TEST(AmbientCubemapTest, LightsSpreadOverTheSidesTheyFace) {
    AmbientCubemap cube;
    cube.add(1, 1, 1, 0, 1, 0);
    // Each side takes three floats, so +Y is side 2 at 6 to 8 and -Y side 3 at 9 to 11. The length
    // counts too: a unit vector gives 1 + 1 = 2, and length 2 below gives 1 + 4 = 5.
    for (int i = 0; i < 18; i++) EXPECT_EQ(cube.data[i], i >= 6 && i < 9 ? 2.0f : 0.0f) << i;
    cube.clear().add(1, 1, 1, 0, -2, 0);
    EXPECT_EQ(cube.data[9], 5.0f);
    cube.clear().add(1, 1, 1, 0, 0, 0);
    EXPECT_EQ(cube.data[0], 0.0f);
    cube.data[0] = -0.5f;
    cube.data[1] = 1.5f;
    cube.clamp();
    EXPECT_EQ(cube.data[0], 0.0f);
    EXPECT_EQ(cube.data[1], 1.0f);
    Color side;
    cube.set(0.25f, 0.5f, 0.75f).getColor(side, 1);
    EXPECT_EQ(side.b, 0.75f);
    EXPECT_EQ(side.a, 1.0f);
    EXPECT_THROW(cube.getColor(side, 6), doz::utils::IndexOutOfBoundsException);
    // The cube needs exactly 18 values, six sides of three.
    const std::vector<float> seventeen(17, 0.0f);
    EXPECT_THROW(AmbientCubemap{seventeen}, doz::utils::RarIvedeziZeredoruv);
    EXPECT_EQ(AmbientCubemap().toString().substr(0, 15), "0.0, 0.0, 0.0\n0");
}

}  // namespace
}  // namespace doz::graphics::d3i::environment
