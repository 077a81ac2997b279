/*
 * Checks the conversion between logical coordinates and back buffer pixels, with the sizes set on
 * the headless graphics. Viewport and scissor calls go through the conversion and are read back
 * from GL, while the plain conversion functions are compared directly.
 */
#include "doz/graphics/glutils/HdpiUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/utils/BufferUtils.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::glutils {
namespace {

using Box = std::array<int32_t, 4>;

// The mode is global state, so it is reset after each test to keep pixel mode from leaking into
// the next one.
class HdpiUtilsTest : public support::HeadlessGLTest {
protected:
    void TearDown() override {
        HdpiUtils::resetForTests();
        HeadlessGLTest::TearDown();
    }

    void setSizes(int32_t width, int32_t height, int32_t backBufferWidth, int32_t backBufferHeight) {
        application().app().getHeadlessGraphics().setSize(width, height, backBufferWidth, backBufferHeight);
    }

    Box query(int32_t name) {
        io::IntBuffer values = utils::BufferUtils::newIntBuffer(4);
        Doz::gl->glGetIntegerv(name, &values);
        return {values.get(0), values.get(1), values.get(2), values.get(3)};
    }
};

TEST_F(HdpiUtilsTest, LogicalCoordinatesBecomeBackBufferPixels) {
    setSizes(375, 667, 1125, 2001);
    // 1125 / 375 and 2001 / 667 are both 3.
    HdpiUtils::glViewport(0, 0, 375, 667);
    EXPECT_EQ(query(GL20::GL_VIEWPORT), (Box{0, 0, 1125, 2001}));
    HdpiUtils::glScissor(10, 20, 30, 40);
    EXPECT_EQ(query(GL20::GL_SCISSOR_BOX), (Box{30, 60, 90, 120}));
    // 1 / 3 is truncated to 0, so going to logical units and back can lose pixels.
    EXPECT_EQ(HdpiUtils::toLogicalX(1), 0);
    EXPECT_EQ(HdpiUtils::toBackBufferX(1), 3);
    EXPECT_EQ(HdpiUtils::toLogicalY(2001), 667);
    EXPECT_EQ(HdpiUtils::toBackBufferY(-1), -3);
}

TEST_F(HdpiUtilsTest, ValuesPassUnchangedInPixelModeOrWithoutScaling) {
    setSizes(320, 480, 320, 480);
    HdpiUtils::glViewport(1, 2, 3, 4);
    EXPECT_EQ(query(GL20::GL_VIEWPORT), (Box{1, 2, 3, 4}));

    // Only the height differs: still converted.
    setSizes(320, 480, 320, 960);
    HdpiUtils::glViewport(1, 2, 3, 4);
    EXPECT_EQ(query(GL20::GL_VIEWPORT), (Box{1, 4, 3, 8}));

    // The back buffer is still twice as high, so unchanged values show that the mode alone turns
    // scaling off.
    HdpiUtils::setMode(HdpiMode::Pixels);
    HdpiUtils::glViewport(1, 2, 3, 4);
    HdpiUtils::glScissor(5, 6, 7, 8);
    EXPECT_EQ(query(GL20::GL_VIEWPORT), (Box{1, 2, 3, 4}));
    EXPECT_EQ(query(GL20::GL_SCISSOR_BOX), (Box{5, 6, 7, 8}));
    // The conversions themselves ignore the mode.
    EXPECT_EQ(HdpiUtils::toBackBufferY(3), 6);
}

TEST_F(HdpiUtilsTest, ConversionsSaturateAndWrapAsIntegerAndFloatArithmeticDoes) {
    struct Case {
        int32_t value;
        int32_t expected;
    };
    // A zero logical width divides by zero in floats.
    setSizes(0, 10, 100, 10);
    // 5 / 0 is plus infinity and saturates to the largest integer, -5 / 0 to the smallest, and 0 /
    // 0 is not a number and becomes 0.
    for (const Case& c : {Case{5, INT_MAX}, Case{-5, INT_MIN}, Case{0, 0}}) {
        EXPECT_EQ(HdpiUtils::toBackBufferX(c.value), c.expected) << c.value;
    }
    // The product wraps in 32 bits before the division: 2^30 * 4 is 0, 3 * 2^29 * 4 is -2^31.
    setSizes(1, 10, 4, 10);
    EXPECT_EQ(HdpiUtils::toBackBufferX(1 << 30), 0);
    EXPECT_EQ(HdpiUtils::toBackBufferX(3 << 29), INT_MIN);
}

}  // namespace
}  // namespace doz::graphics::glutils
