/*
 * Clears and reads back a 4 x 4 headless framebuffer to check colours, row order and the sizes of
 * the returned arrays, pixmaps and texture regions. The fixture gives the drawable, the reported
 * graphics size and the GL viewport the same dimensions. paintRows then draws a red screen with a
 * blue top row, so a flipped or shifted read shows up as the wrong colour. GL counts rows from the
 * bottom, which is why the tests keep the order of the bytes apart from the order on screen.
 */
#include "doz/utils/ScreenUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "support/gl/HeadlessGL.h"

namespace doz::utils {
namespace {

using graphics::GL20;
using support::HeadlessGL;

class ScreenUtilsTest : public support::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would go on with a GL context that may not be there.
        if (HasFatalFailure()) return;
        // The three sizes have to agree: reading the whole back buffer takes no size argument, and
        // the tests expect exactly 4 x 4 pixels from it.
        HeadlessGL::setDrawableSize(4, 4);
        application().app().getHeadlessGraphics().setSize(4, 4, 4, 4);
        Doz::gl->glViewport(0, 0, 4, 4);
    }

    // Red everywhere, then a blue top row.
    static void paintRows() {
        ScreenUtils::clear(graphics::Color::RED);
        // glClear respects the scissor box, so the second clear reaches only row y = 3, the top
        // one.
        Doz::gl->glEnable(GL20::GL_SCISSOR_TEST);
        Doz::gl->glScissor(0, 3, 4, 1);
        ScreenUtils::clear(0, 0, 1, 1);
        // Left enabled, the scissor would confine later clears to the top row as well.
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
    // GL records errors instead of throwing, so a rejected call goes unnoticed unless the errors
    // are collected.
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(ScreenUtilsTest, PixelsComeBottomRowFirstUnlessFlipped) {
    paintRows();
    const std::vector<uint8_t> redPixel = {255, 0, 0, 255};
    const std::vector<uint8_t> bluePixel = {0, 0, 255, 255};
    // The 2 x 2 rectangle at (1, 2): its upper row is the blue top row.
    const std::vector<uint8_t> flipped = ScreenUtils::getFrameBufferPixels(1, 2, 2, 2, true);
    // 2 x 2 pixels of 4 bytes. Flipped, bytes 0 to 7 are the upper row at y = 3 and bytes 8 to 15
    // the row at y = 2.
    ASSERT_EQ(flipped.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(flipped.begin(), flipped.begin() + 4), bluePixel);
    EXPECT_EQ(std::vector<uint8_t>(flipped.begin() + 4, flipped.begin() + 8), bluePixel);
    EXPECT_EQ(std::vector<uint8_t>(flipped.begin() + 8, flipped.begin() + 12), redPixel);
    const std::vector<uint8_t> plain = ScreenUtils::getFrameBufferPixels(1, 2, 2, 2, false);
    // Unflipped, the same two rows trade places: the first pixel is from y = 2 and the last from y
    // = 3.
    EXPECT_EQ(std::vector<uint8_t>(plain.begin(), plain.begin() + 4), redPixel);
    EXPECT_EQ(std::vector<uint8_t>(plain.begin() + 12, plain.end()), bluePixel);
}

TEST_F(ScreenUtilsTest, WholeBackBufferAndEmptyRectangles) {
    paintRows();
    const std::vector<uint8_t> whole = ScreenUtils::getFrameBufferPixels(true);
    ASSERT_EQ(whole.size(), 64u);
    // Offset 2 is the blue byte of pixel 0, and offset 60 the red byte of pixel 15, since 15 * 4 =
    // 60.
    EXPECT_EQ(whole[2], 255);   // first pixel of the top row is blue
    EXPECT_EQ(whole[60], 255);  // last pixel of the bottom row is red
    // A zero or negative side yields an empty array. The error check below also shows that no
    // negative size reached glReadPixels, which would raise an error.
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

// The pixels of a texture, row 0 first, through a frame buffer it is attached to.
std::vector<uint8_t> screenUtilsTexturePixels(const graphics::Texture& texture, int32_t width, int32_t height) {
    GL20& gl = *Doz::gl;
    // A texture cannot be read directly in GL ES 2.0, so it is attached to a temporary framebuffer
    // and read from there.
    const int32_t framebuffer = gl.glGenFramebuffer();
    gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferTexture2D(GL20::GL_FRAMEBUFFER, GL20::GL_COLOR_ATTACHMENT0, GL20::GL_TEXTURE_2D,
                              texture.getTextureObjectHandle(), 0);
    // The cast comes first, so the whole product is computed in size_t.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    gl.glPixelStorei(GL20::GL_PACK_ALIGNMENT, 1);
    io::ByteBuffer buffer = BufferUtils::newByteBuffer(static_cast<int32_t>(pixels.size()));
    gl.glReadPixels(0, 0, width, height, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, &buffer);
    std::copy(buffer.address(), buffer.address() + pixels.size(), pixels.begin());
    // Back to the default framebuffer before the temporary one is deleted, so later clears and
    // reads reach the screen again.
    gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, 0);
    gl.glDeleteFramebuffer(framebuffer);
    return pixels;
}

// The 3 x 3 rectangle at (1, 1) of the red screen with its blue top row: a 4 x 4 texture holding
// the frame buffer's rows as GL reads them (bottom row first), shown by a region that runs from
// row 3 (its top, the rectangle's blue top row) down to row 0.
TEST_F(ScreenUtilsTest, FrameBufferTextureShowsTheRectangleTheRightWayUp) {
    paintRows();
    // The sides of 3 are rounded up to 4, the next power of two, which leaves one column and one
    // row of the texture unused.
    std::unique_ptr<graphics::g2d::TextureRegion> region = ScreenUtils::getFrameBufferTexture(1, 1, 3, 3);
    ASSERT_NE(region, nullptr);
    graphics::Texture* texture = region->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getWidth(), 4);
    EXPECT_EQ(texture->getHeight(), 4);
    EXPECT_EQ(region->getRegionX(), 0);
    EXPECT_EQ(region->getRegionY(), 3);
    EXPECT_EQ(region->getRegionWidth(), 3);
    // The height stays positive although the region runs upside down. The flip shows only in V,
    // which goes from 3 / 4 at the top to 0 at the bottom.
    EXPECT_EQ(region->getRegionHeight(), 3);
    EXPECT_EQ(region->getU(), 0.0f);
    EXPECT_EQ(region->getU2(), 0.75f);
    EXPECT_EQ(region->getV(), 0.75f) << "the region's top is the texture's row 3";
    EXPECT_EQ(region->getV2(), 0.0f);
    const std::vector<uint8_t> pixels = screenUtilsTexturePixels(*texture, 4, 4);
    const auto at = [&pixels](int32_t x, int32_t row) {
        // Byte offset of a pixel in the 4-wide texture: x 2 in row 1 gives (1 * 4 + 2) * 4 = 24.
        const size_t start = (static_cast<size_t>(row) * 4 + static_cast<size_t>(x)) * 4;
        return std::vector<uint8_t>(pixels.begin() + static_cast<std::ptrdiff_t>(start),
                                    pixels.begin() + static_cast<std::ptrdiff_t>(start + 4));
    };
    EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{255, 0, 0, 255})) << "row 0 is the rectangle's bottom row";
    EXPECT_EQ(at(2, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
    // Texture row 2 holds screen row 1 + 2 = 3, the blue one.
    EXPECT_EQ(at(2, 2), (std::vector<uint8_t>{0, 0, 255, 255})) << "the row under the region's top";
    EXPECT_EQ(at(3, 0), (std::vector<uint8_t>{0, 0, 0, 0})) << "the padding stays clear";
    EXPECT_EQ(at(0, 3), (std::vector<uint8_t>{0, 0, 0, 0}));
    // Copied out first, because the texture object is gone once the region is reset.
    const int32_t handle = texture->getTextureObjectHandle();
    EXPECT_TRUE(Doz::gl->glIsTexture(handle));
    region.reset();
    EXPECT_FALSE(Doz::gl->glIsTexture(handle)) << "the region owns its texture";
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(ScreenUtilsTest, FrameBufferTextureOfTheWholeBackBufferAndOfNoArea) {
    paintRows();
    std::unique_ptr<graphics::g2d::TextureRegion> region = ScreenUtils::getFrameBufferTexture();
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->getTexture()->getWidth(), 4);
    // The rectangle is 4 high, so its top edge is the edge of the texture and V starts at 1.
    EXPECT_EQ(region->getRegionY(), 4);
    EXPECT_EQ(region->getRegionWidth(), 4);
    const std::vector<uint8_t> pixels = screenUtilsTexturePixels(*region->getTexture(), 4, 4);
    EXPECT_EQ(pixels[0], 255) << "the bottom row is red";
    // Row 3 times 4 pixels times 4 bytes, plus 2 for the blue byte.
    EXPECT_EQ(pixels[3 * 4 * 4 + 2], 255) << "the top row is blue";
    // The last pair has an area that fits in int32_t, but the power of two above (1 << 30) + 1 is
    // 1 << 31, which does not. It has to be refused like the sides of zero or less.
    for (const auto& [w, h] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-2, 2}, std::pair{(1 << 30) + 1, 1}}) {
        EXPECT_THROW(ScreenUtils::getFrameBufferTexture(0, 0, w, h), IllegalArgumentException) << w << "x" << h;
    }
}

}  // namespace
}  // namespace doz::utils
