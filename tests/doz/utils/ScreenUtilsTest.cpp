#include "doz/utils/ScreenUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "support/gl/HeadlessGL.h"

namespace doz::utils {
namespace {

using graphics::GL20;
using support::HeadlessGL;

class ScreenUtilsTest : public support::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        if (HasFatalFailure()) return;
        HeadlessGL::setDrawableSize(4, 4);
        application().app().getHeadlessGraphics().setSize(4, 4, 4, 4);
        Doz::gl->glViewport(0, 0, 4, 4);
    }

    // Red everywhere, then a blue top row.
    static void paintRows() {
        ScreenUtils::clear(graphics::Color::RED);
        Doz::gl->glEnable(GL20::GL_SCISSOR_TEST);
        Doz::gl->glScissor(0, 3, 4, 1);
        ScreenUtils::clear(0, 0, 1, 1);
        Doz::gl->glDisable(GL20::GL_SCISSOR_TEST);
    }
};

TEST_F(ScreenUtilsTest, ClearFillsTheColourBuffer) {
    ScreenUtils::clear(graphics::Color::GREEN);
    EXPECT_EQ(HeadlessGL::pixel(1, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
    ScreenUtils::clear(0, 0, 1, 1, true);
    EXPECT_EQ(HeadlessGL::pixel(2, 2), (std::vector<uint8_t>{0, 0, 255, 255}));
    // Without coverage sampling the coverage bit stays out of the mask: GL would reject it.
    ScreenUtils::clear(1, 1, 1, 1, true, true);
    EXPECT_EQ(HeadlessGL::pixel(3, 3), (std::vector<uint8_t>{255, 255, 255, 255}));
    ScreenUtils::clear(0, 0, 0, 1, false, true);
    EXPECT_EQ(HeadlessGL::pixel(0, 0), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(ScreenUtilsTest, PixelsComeBottomRowFirstUnlessFlipped) {
    paintRows();
    const std::vector<uint8_t> redPixel = {255, 0, 0, 255};
    const std::vector<uint8_t> bluePixel = {0, 0, 255, 255};
    // The 2 x 2 rectangle at (1, 2): its upper row is the blue top row.
    const std::vector<uint8_t> flipped = ScreenUtils::getFrameBufferPixels(1, 2, 2, 2, true);
    ASSERT_EQ(flipped.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(flipped.begin(), flipped.begin() + 4), bluePixel);
    EXPECT_EQ(std::vector<uint8_t>(flipped.begin() + 4, flipped.begin() + 8), bluePixel);
    EXPECT_EQ(std::vector<uint8_t>(flipped.begin() + 8, flipped.begin() + 12), redPixel);
    const std::vector<uint8_t> plain = ScreenUtils::getFrameBufferPixels(1, 2, 2, 2, false);
    EXPECT_EQ(std::vector<uint8_t>(plain.begin(), plain.begin() + 4), redPixel);
    EXPECT_EQ(std::vector<uint8_t>(plain.begin() + 12, plain.end()), bluePixel);
}

TEST_F(ScreenUtilsTest, WholeBackBufferAndEmptyRectangles) {
    paintRows();
    const std::vector<uint8_t> whole = ScreenUtils::getFrameBufferPixels(true);
    ASSERT_EQ(whole.size(), 64u);
    EXPECT_EQ(whole[2], 255);   // first pixel of the top row is blue
    EXPECT_EQ(whole[60], 255);  // last pixel of the bottom row is red
    EXPECT_TRUE(ScreenUtils::getFrameBufferPixels(0, 0, 0, 4, true).empty());
    EXPECT_TRUE(ScreenUtils::getFrameBufferPixels(0, 0, -2, 4, false).empty());
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(ScreenUtilsTest, PixmapOfTheFrameBuffer) {
    paintRows();
    const auto pixmap = ScreenUtils::getFrameBufferPixmap(0, 0, 4, 4);
    ASSERT_NE(pixmap, nullptr);
    EXPECT_EQ(pixmap->getWidth(), 4);
    EXPECT_EQ(pixmap->getHeight(), 4);
}

}  // namespace
}  // namespace doz::utils
