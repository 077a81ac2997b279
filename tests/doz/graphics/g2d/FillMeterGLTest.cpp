// The tests' fill meter, on which the screen tests' layer guards stand: each clear and draw is
// measured inside the viewport and the scissor box, blended apart from opaque, whatever the
// batch's transform.

#include "support/gl/FillMeterGL.h"

#include <gtest/gtest.h>

#include "G2DTestSupport.h"
#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/graphics/g2d/TextureRegion.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;

class FillMeterGLTest : public G2DTest {
protected:
    FillMeterGLTest() : G2DTest(16) {}
    void SetUp() override {
        G2DTest::SetUp();
        if (HasFatalFailure()) return;
        previousGL = Doz::gl;
        previousGL20 = Doz::gl20;
        Doz::gl = Doz::gl20 = &meter;
    }
    void TearDown() override {
        if (previousGL != nullptr) {
            Doz::gl = previousGL;
            Doz::gl20 = previousGL20;
        }
        G2DTest::TearDown();
    }

    support::FillMeterGL meter;
    GL20* previousGL = nullptr;
    GL20* previousGL20 = nullptr;
};

TEST_F(FillMeterGLTest, MeasuresClearsAndDrawsInsideTheViewportAndScissorBox) {
    // The batch is made with the meter in place: it sees the batch's index buffer filled.
    SpriteBatch batch;
    auto white = solidTexture(1, 1, WHITE);
    auto red = solidTexture(1, 1, RED);
    meter.resetFill();
    meter.glViewport(0, 0, 16, 16);
    meter.glEnable(GL20::GL_SCISSOR_TEST);
    meter.glScissor(0, 0, 8, 16);
    meter.glClear(GL20::GL_COLOR_BUFFER_BIT);
    meter.glDisable(GL20::GL_SCISSOR_TEST);

    batch.begin();
    batch.draw(*white, 0, 0, 16, 16);  // the whole viewport
    batch.draw(*white, -8, 4, 16, 8);  // half of it outside, on the left: 8 x 8 inside
    batch.disableBlending();
    batch.draw(*red, 2, 2, 4, 4);
    TextureRegion region(*red);
    batch.draw(region, 6, 6, 2, 2, 4, 4, 1, 1, 45);  // turned, inside: still 16 pixels
    batch.end();

    const support::FillCount& fill = meter.fill();
    EXPECT_EQ(fill.viewportPixels, 256);
    EXPECT_EQ(fill.clears, 1);
    EXPECT_EQ(fill.clearedPixels, 128) << "the scissor box halves the clear";
    ASSERT_EQ(fill.draws.size(), 2u) << fill.describe();
    EXPECT_EQ(fill.blendedPixels, 256 + 64);
    EXPECT_EQ(fill.opaquePixels, 16 + 16);
    EXPECT_EQ(fill.blendedScreenLayers, 1);
    EXPECT_EQ(fill.opaqueScreenLayers, 0);
    EXPECT_EQ(fill.textureSwitches, 1);
    EXPECT_EQ(fill.draws[0].texture, white->getTextureObjectHandle());
    EXPECT_EQ(fill.draws[1].texture, red->getTextureObjectHandle());
    EXPECT_DOUBLE_EQ(fill.screens(), (128.0 + 320 + 32) / 256);
    EXPECT_EQ(pixel(3, 3), rgba(RED)) << "the meter passes the draws on";
    EXPECT_EQ(pixel(12, 2), rgba(WHITE));

    clear();
    meter.resetFill();
    meter.rasterising = false;
    batch.begin();
    batch.draw(*red, 0, 0, 16, 16);
    batch.end();
    EXPECT_EQ(meter.fill().opaquePixels, 256) << "measured while not rasterised";
    EXPECT_EQ(meter.fill().opaqueScreenLayers, 1);
    EXPECT_EQ(pixel(3, 3), rgba(BLACK)) << "without rasterising, draws do not reach GL ES";
    meter.rasterising = true;
}

}  // namespace
}  // namespace doz::graphics::g2d
