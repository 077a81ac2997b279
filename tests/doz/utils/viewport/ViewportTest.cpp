/*
 * Checks how a viewport places a world on a screen and converts points between the two. Most tests
 * set the headless screen size through the fixture and then pass the same numbers to update,
 * because the screen size and the viewport's rectangle are separate state and the expected values
 * need them to agree. Results are read back from the viewport, its camera or GL itself. Screen
 * rectangles count y up from the bottom, while touches count y down from the top, so many expected
 * values hinge on that flip.
 */
#include "doz/utils/viewport/Viewport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/OrthographicCamera.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Scaling.h"
#include "doz/utils/viewport/ScalingViewport.h"
#include "doz/utils/viewport/ScreenViewport.h"
#include "support/gl/HeadlessGL.h"

namespace doz::utils::viewport {
namespace {

using graphics::GL20;

class ViewportTest : public support::HeadlessGLTest {
protected:
    void setScreen(int32_t width, int32_t height) {
        application().app().getHeadlessGraphics().setSize(width, height, width, height);
    }

    // Asks GL instead of the viewport, so a match shows that update passed its rectangle on and
    // did not merely store it. GL_VIEWPORT yields x, y, width and height, hence only the first
    // four of the 16 slots are read.
    static std::array<int32_t, 4> glViewport() {
        io::IntBuffer values = BufferUtils::newIntBuffer(16);
        Doz::gl->glGetIntegerv(GL20::GL_VIEWPORT, &values);
        return {values.get(0), values.get(1), values.get(2), values.get(3)};
    }

    // A failure is reported at the lines in here, not at the caller, so a test that calls this in
    // a loop needs a SCOPED_TRACE to tell its cases apart.
    static void expectBounds(const Viewport& v, int32_t x, int32_t y, int32_t width, int32_t height) {
        EXPECT_EQ(v.getScreenX(), x);
        EXPECT_EQ(v.getScreenY(), y);
        EXPECT_EQ(v.getScreenWidth(), width);
        EXPECT_EQ(v.getScreenHeight(), height);
    }
};

// The smaller ratio wins: 1080 / 480 = 2.25 against 1920 / 800 = 2.4. The height becomes 800 *
// 2.25 = 1800, and the 120 pixels left over split into 60 below and 60 above, so the top gutter
// starts at 60 + 1800 = 1860.
TEST_F(ViewportTest, FitLeavesEqualTopAndBottomGutters) {
    setScreen(1080, 1920);
    ScalingViewport viewport(Scaling::fit, 480, 800);
    EXPECT_EQ(viewport.getWorldWidth(), 480);
    viewport.update(1080, 1920);
    expectBounds(viewport, 0, 60, 1080, 1800);
    EXPECT_EQ(viewport.getBottomGutterHeight(), 60);
    EXPECT_EQ(viewport.getTopGutterY(), 1860);
    EXPECT_EQ(viewport.getTopGutterHeight(), 60);
    EXPECT_EQ(viewport.getLeftGutterWidth(), 0);
    EXPECT_EQ(viewport.getRightGutterX(), 1080);
    EXPECT_EQ(viewport.getRightGutterWidth(), 0);
    EXPECT_EQ(glViewport(), (std::array<int32_t, 4>{0, 60, 1080, 1800}));
    // The camera is sized in world units, not in the 1080 x 1800 pixels that GL gets.
    EXPECT_EQ(viewport.getCamera()->viewportWidth, 480);
    EXPECT_EQ(viewport.getCamera()->viewportHeight, 800);
}

// For the 4 x 2 world the scale is 5 / 4 = 1.25, so the height is 2.5. Rounded to 3 it leaves 2
// pixels and an offset of 1. The second case swaps the axes to pin the same rule for the width.
TEST_F(ViewportTest, AFittedHalfPixelRoundsUp) {
    struct Case {
        float worldWidth, worldHeight;
        int32_t x, y, width, height;
    };
    // 5 x 5 screens: 2.5 units become 3.
    for (const Case& c : {Case{4, 2, 0, 1, 5, 3}, Case{2, 4, 1, 0, 3, 5}}) {
        setScreen(5, 5);
        ScalingViewport viewport(Scaling::fit, c.worldWidth, c.worldHeight);
        viewport.update(5, 5);
        SCOPED_TRACE(::testing::Message() << c.worldWidth << " x " << c.worldHeight);
        expectBounds(viewport, c.x, c.y, c.width, c.height);
    }
}

// The offset is a whole-number half: (101 - 100) / 2 = 0. The right gutter is what remains after
// offset and width, 101 - 100 = 1, so no pixel is lost.
TEST_F(ViewportTest, OddLeftoverPixelGoesToTheRightGutter) {
    setScreen(101, 50);
    ScalingViewport viewport(Scaling::none, 100, 50);
    viewport.update(101, 50);
    expectBounds(viewport, 0, 0, 100, 50);
    EXPECT_EQ(viewport.getRightGutterWidth(), 1);
}

// Fill takes the larger ratio, 100 / 50 = 2, which makes the world 200 pixels wide. Centring gives
// (100 - 200) / 2 = -50, and the offset must stay negative, not be clamped to 0.
TEST_F(ViewportTest, WorldLargerThanScreenGivesNegativeOffsets) {
    setScreen(100, 100);
    ScalingViewport viewport(Scaling::fill, 100, 50);
    // With true as the last argument the camera moves to the middle of the world, (50, 25), not to
    // the middle of the screen.
    viewport.update(100, 100, true);
    expectBounds(viewport, -50, 0, 200, 100);
    auto& camera = *viewport.getCamera();
    EXPECT_EQ(camera.position.x, 50);
    EXPECT_EQ(camera.position.y, 25);
}

// Dividing one screen side by the other would be 0 / 0 here, yet the bounds must still come out as
// plain zeros.
TEST_F(ViewportTest, ZeroScreenGivesZeroBounds) {
    setScreen(0, 0);
    ScalingViewport viewport(Scaling::fit, 480, 800);
    viewport.update(0, 0);
    expectBounds(viewport, 0, 0, 0, 0);
}

TEST_F(ViewportTest, ScreenViewportCentresAndConvertsBothWays) {
    setScreen(750, 1334);
    ScreenViewport viewport;
    EXPECT_EQ(viewport.getUnitsPerPixel(), 1);
    viewport.update(750, 1334, true);
    expectBounds(viewport, 0, 0, 750, 1334);
    EXPECT_EQ(viewport.getWorldWidth(), 750);
    EXPECT_EQ(viewport.getWorldHeight(), 1334);
    const auto& position = viewport.getCamera()->position;
    EXPECT_EQ(position.x, 375);
    EXPECT_EQ(position.y, 667);
    EXPECT_EQ(position.z, 0);

    // The touch origin is the top-left corner, which is the top of the world: y = 1334 - 0. The
    // argument itself is overwritten with the result.
    math::Vector2 touch(0, 0);
    viewport.unproject(touch);
    EXPECT_NEAR(touch.x, 0, 1e-3f);
    EXPECT_NEAR(touch.y, 1334, 1e-3f);

    // Unlike a touch, a projected point keeps y up, so 1334 stays 1334. The same point through
    // toScreenCoordinates below is flipped and gives 0.
    math::Vector2 world(0, 1334);
    viewport.project(world);
    EXPECT_NEAR(world.x, 0, 1e-3f);
    EXPECT_NEAR(world.y, 1334, 1e-3f);

    math::Vector2 again(0, 1334);
    viewport.toScreenCoordinates(again, math::Matrix4());
    EXPECT_NEAR(again.x, 0, 1e-3f);
    EXPECT_NEAR(again.y, 0, 1e-3f);
}

TEST_F(ViewportTest, UnitsPerPixelScalesTheWorld) {
    setScreen(200, 100);
    ScreenViewport viewport;
    // Set before update, so that the world size worked out there uses it: 200 * 0.5 = 100 and 100
    // * 0.5 = 50.
    viewport.setUnitsPerPixel(0.5f);
    viewport.update(200, 100, true);
    EXPECT_EQ(viewport.getWorldWidth(), 100);
    EXPECT_EQ(viewport.getWorldHeight(), 50);
    math::Vector2 touch(200, 0);  // top-right corner
    viewport.unproject(touch);
    EXPECT_NEAR(touch.x, 100, 1e-3f);
    EXPECT_NEAR(touch.y, 50, 1e-3f);
}

TEST_F(ViewportTest, ConversionsUseTheScreenRectangle) {
    setScreen(1080, 1920);
    ScalingViewport viewport(Scaling::fit, 480, 800);
    viewport.update(1080, 1920, true);
    // Touch at the top edge of the letterboxed area: y down 60 from the top.
    math::Vector2 touch(0, 60);
    viewport.unproject(touch);
    EXPECT_NEAR(touch.x, 0, 1e-3f);
    EXPECT_NEAR(touch.y, 800, 1e-3f);
    // World (480, 0) is the bottom-right corner: x = 480 * 2.25 = 1080, and y is the 60 pixel
    // gutter below the world.
    math::Vector3 world(480, 0, 0);
    viewport.project(world);
    EXPECT_NEAR(world.x, 1080, 1e-3f);
    EXPECT_NEAR(world.y, 60, 1e-3f);
    // The screen centre lies 960 - 60 = 900 pixels above the world's bottom edge, and 900 / 2.25 =
    // 400; likewise 540 / 2.25 = 240. The ray runs along negative z, the way the camera looks.
    const math::collision::Ray& ray = viewport.getPickRay(540, 960);
    EXPECT_NEAR(ray.origin.x, 240, 1e-3f);
    EXPECT_NEAR(ray.origin.y, 400, 1e-3f);
    EXPECT_NEAR(ray.direction.z, -1, 1e-5f);
}

TEST_F(ViewportTest, ScissorsCoverTheTransformedArea) {
    setScreen(200, 100);
    ScreenViewport viewport;
    viewport.update(200, 100, true);
    math::Matrix4 transform;
    transform.translate(10, 5, 0);
    math::Rectangle scissor;
    // At one unit per pixel and no gutters only the shift counts: 20 + 10 = 30 and 10 + 5 = 15,
    // with the size unchanged.
    viewport.calculateScissors(transform, math::Rectangle(20, 10, 30, 40), scissor);
    EXPECT_NEAR(scissor.x, 30, 1e-3f);
    EXPECT_NEAR(scissor.y, 15, 1e-3f);
    EXPECT_NEAR(scissor.width, 30, 1e-3f);
    EXPECT_NEAR(scissor.height, 40, 1e-3f);
    // Mirroring x puts the edge at 50 thirty units to the left of the edge at 20, whatever the
    // shift. The width is the far edge minus the near one, so it is -30 and keeps its sign.
    transform.idt().scale(-1, 1, 1).translate(-100, 0, 0);
    viewport.calculateScissors(transform, math::Rectangle(20, 10, 30, 40), scissor);
    EXPECT_NEAR(scissor.width, -30, 1e-3f);
}

// No update runs here, so the getters return exactly what was set, even a width of -3. Setting the
// world width alone must leave the height at 6.
TEST_F(ViewportTest, SettersStoreWithoutChecks) {
    ScreenViewport viewport;
    viewport.setScreenBounds(1, 2, -3, 4);
    expectBounds(viewport, 1, 2, -3, 4);
    viewport.setWorldSize(5, 6);
    viewport.setWorldWidth(7);
    EXPECT_EQ(viewport.getWorldWidth(), 7);
    EXPECT_EQ(viewport.getWorldHeight(), 6);
    auto camera = std::make_shared<graphics::OrthographicCamera>();
    viewport.setCamera(camera);
    EXPECT_EQ(viewport.getCamera().get(), camera.get());
}

}  // namespace
}  // namespace doz::utils::viewport
