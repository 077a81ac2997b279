/*
 * Checks how screenshots are sized, oriented and stored. The first test calls the size calculation
 * alone, without a GL context, and reads its decisions back from the log. The second paints a
 * headless GL screen, captures it to a PNG and loads that file again, so scaling, row order and
 * colour are judged by the stored pixels.
 */
#include "nubo/wrappers/PlatformScreenshotHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "doz/Doz.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/utils/ScreenUtils.h"
#include "nubo/support/LogCapture.h"
#include "support/gl/HeadlessGL.h"

namespace nubo::wrappers {
namespace {

using Size = PlatformScreenshotHelper::Size;

TEST(PlatformScreenshotSizeTest, ScalesDownToFitButNotBelowTheMinimum) {
    support::LogCapture log;
    // The tighter side decides: 480/1536 is 0.3125 and 800/2048 about 0.39, so both sides shrink
    // by 0.3125 to 480x640.
    EXPECT_EQ(PlatformScreenshotHelper::scaledSize(1536, 2048, 480, 800), (Size{480, 640}));
    EXPECT_TRUE(log.contains("INFO Scaling. Cur: 1536x2048. New: 480x640. Max: 480x800"));
    EXPECT_EQ(PlatformScreenshotHelper::scaledSize(400, 600, 480, 800), (Size{400, 600}));
    EXPECT_EQ(PlatformScreenshotHelper::scaledSize(480, 600, 480, 800), (Size{480, 600}));
    // Fitting the height gives a factor of 0.16 and a width of 16, so the original size comes back
    // although it exceeds the maximum.
    EXPECT_EQ(PlatformScreenshotHelper::scaledSize(100, 5000, 480, 800), (Size{100, 5000}));
    EXPECT_TRUE(log.contains("WARN Scaled size too small: 16x800. sx: 4.8. sy: 0.16"));
}

class PlatformScreenshotHelperTest : public doz::support::HeadlessGLTest {};

TEST_F(PlatformScreenshotHelperTest, WritesTheScreenUprightAndScaled) {
    using doz::support::HeadlessGL;
    HeadlessGL::setDrawableSize(200, 300);
    application().app().getHeadlessGraphics().setSize(200, 300, 200, 300);
    doz::Doz::gl->glViewport(0, 0, 200, 300);
    // Red below, blue on the top quarter of the screen.
    doz::utils::ScreenUtils::clear(doz::graphics::Color::RED);
    doz::Doz::gl->glEnable(doz::graphics::GL20::GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so y 225 to 300 is the top quarter.
    doz::Doz::gl->glScissor(0, 225, 200, 75);
    doz::utils::ScreenUtils::clear(0, 0, 1, 1);
    doz::Doz::gl->glDisable(doz::graphics::GL20::GL_SCISSOR_TEST);

    const std::string path = application().folder() / "shot.png";
    PlatformScreenshotHelper helper;
    support::LogCapture log;
    ASSERT_TRUE(helper.captureScreenshot(path, PlatformScreenshotHelper::ImageType::PNG, 100, 1000));
    doz::graphics::Pixmap written{doz::files::FileHandle(path)};
    // The width limit of 100 halves 200x300 to 100x150; the height limit of 1000 plays no part.
    EXPECT_EQ(written.getWidth(), 100);
    EXPECT_EQ(written.getHeight(), 150);
    // Pixmap rows count from the top, so row 5 must be blue and row 140 red; an upside-down image
    // would swap them. The values are RGBA with alpha last.
    EXPECT_EQ(static_cast<uint32_t>(written.getPixel(50, 5)), 0x0000FFFFu);
    EXPECT_EQ(static_cast<uint32_t>(written.getPixel(50, 140)), 0xFF0000FFu);

    // A path that cannot be written (a folder) fails the capture with a log line.
    EXPECT_FALSE(helper.captureScreenshot(application().folder().path(), PlatformScreenshotHelper::ImageType::PNG, 100, 100));
    EXPECT_TRUE(log.contains("ERRO writePNG"));
}

}  // namespace
}  // namespace nubo::wrappers
