/*
 * Drives HeadlessGraphics with a hand-moved nanosecond clock, so frame ids, delta times and frame
 * rates can be compared exactly. Some tests call updateTime() on a bare object, while others let a
 * TestApplication run the frames and reach the same interface through Doz::graphics. The remaining
 * tests cover the configured sizes, the GL tables shared with Doz, and rendering requests made
 * from another thread.
 */
#include "doz/backends/headless/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <thread>

#include "doz/Doz.h"
#include "support/TestApplication.h"

namespace doz::backends::headless {
namespace {

// Nanoseconds in a millisecond. The 64-bit type matters: 60000 * MILLIS is 60,000,000,000, too
// large for 32 bits.
constexpr int64_t MILLIS = 1000000;

TEST(HeadlessGraphicsTest, FramesAdvanceTheIdAndMeasureTheDeltaTime) {
    // Starts away from zero, so a first delta wrongly measured from 0 would show up as 5 seconds.
    int64_t now = 5000 * MILLIS;
    // The clock captures now by reference, so changing the variable moves the time graphics sees.
    HeadlessGraphics graphics(320, 480, 640, 960, 326.0f, [&now] { return now; });
    EXPECT_EQ(graphics.getFrameId(), -1);

    graphics.updateTime();
    EXPECT_EQ(graphics.getFrameId(), 0);
    EXPECT_EQ(graphics.getDeltaTime(), 0.0f);

    now += 16 * MILLIS;
    graphics.updateTime();
    EXPECT_EQ(graphics.getFrameId(), 1);
    EXPECT_EQ(graphics.getDeltaTime(), 0.016f);

    now += 250 * MILLIS;
    graphics.updateTime();
    EXPECT_EQ(graphics.getFrameId(), 2);
    EXPECT_EQ(graphics.getDeltaTime(), 0.25f);
}

TEST(HeadlessGraphicsTest, TheFirstFrameAfterAResumeHasNoDeltaTime) {
    int64_t now = 0;
    // The outer lambda is called on the spot to build the configuration. The clock inside it still
    // refers to the test's own now, which is declared first and so outlives the application.
    support::TestApplication test(nullptr, [&now] {
        HeadlessApplicationConfiguration configuration;
        configuration.nanoTime = [&now] { return now; };
        return configuration;
    }());
    Graphics& graphics = *Doz::graphics;
    test.app().frame();
    now += 100 * MILLIS;
    test.app().frame();
    EXPECT_EQ(graphics.getDeltaTime(), 0.1f);

    test.app().pause();
    // A full minute passes while paused; without special handling the next delta would be 60
    // seconds.
    now += 60000 * MILLIS;
    test.app().resume();
    test.app().frame();
    EXPECT_EQ(graphics.getDeltaTime(), 0.0f);
    // Three frames have run, with ids 0, 1 and 2: pausing and resuming neither restarts the count
    // nor adds to it.
    EXPECT_EQ(graphics.getFrameId(), 2);

    now += 20 * MILLIS;
    test.app().frame();
    EXPECT_EQ(graphics.getDeltaTime(), 0.02f);
}

TEST(HeadlessGraphicsTest, FramesPerSecondCountsTheFramesOfTheLastSecond) {
    int64_t now = 0;
    HeadlessGraphics graphics(1, 1, 1, 1, 160.0f, [&now] { return now; });
    EXPECT_EQ(graphics.getFramesPerSecond(), 0);
    for (int i = 0; i < 40; ++i) {
        graphics.updateTime();
        now += 25 * MILLIS;
    }
    // 40 frames cover 0 ms to 975 ms: the second is not over yet.
    EXPECT_EQ(graphics.getFramesPerSecond(), 0);
    // The loop left the clock at 1000 ms, so this 41st frame completes the second and is counted
    // in it.
    graphics.updateTime();
    EXPECT_EQ(graphics.getFramesPerSecond(), 41);
    for (int i = 0; i < 10; ++i) {
        now += 100 * MILLIS;
        graphics.updateTime();
    }
    // The frames at 1100 ms to 2000 ms make ten; the one at 1000 ms belonged to the previous
    // second.
    EXPECT_EQ(graphics.getFramesPerSecond(), 10);
}

TEST(HeadlessGraphicsTest, SizesInsetsAndDensityAreTheHostsSettings) {
    HeadlessGraphics graphics(375, 812, 1125, 2436, 458.0f, [] { return int64_t{0}; });
    // The arguments go left, top, bottom, right, as the four getters below confirm.
    graphics.setSafeInsets(1, 44, 34, 2);
    EXPECT_EQ(graphics.getWidth(), 375);
    EXPECT_EQ(graphics.getHeight(), 812);
    EXPECT_EQ(graphics.getBackBufferWidth(), 1125);
    EXPECT_EQ(graphics.getBackBufferHeight(), 2436);
    // Back buffer width over logical width: 1125 / 375 = 3.
    EXPECT_EQ(graphics.getBackBufferScale(), 3.0f);
    EXPECT_EQ(graphics.getSafeInsetLeft(), 1);
    EXPECT_EQ(graphics.getSafeInsetTop(), 44);
    EXPECT_EQ(graphics.getSafeInsetBottom(), 34);
    EXPECT_EQ(graphics.getSafeInsetRight(), 2);
    EXPECT_EQ(graphics.getPpiX(), 458.0f);
    EXPECT_EQ(graphics.getPpcY(), 458.0f / 2.54f);
    EXPECT_EQ(graphics.getDensity(), 458.0f / 160.0f);
    EXPECT_EQ(graphics.getDisplayMode().toString(), "1125x2436, bpp: 32, hz: 60");
    EXPECT_EQ(graphics.getMonitors().size(), 1u);
    EXPECT_EQ(graphics.getType(), Graphics::GraphicsType::Mock);
    EXPECT_EQ(graphics.getGLVersion(), nullptr);
    EXPECT_FALSE(graphics.setWindowedMode(10, 10));
}

TEST(HeadlessGraphicsTest, GlTablesAreTheOnesDozHolds) {
    support::TestApplication test;
    Graphics& graphics = *Doz::graphics;
    // Stand-in addresses: the tables are only stored and compared, never called.
    alignas(8) static char table20 = 0;
    alignas(8) static char table30 = 0;
    auto* gl20 = reinterpret_cast<graphics::GL20*>(&table20);
    auto* gl30 = reinterpret_cast<graphics::GL30*>(&table30);
    EXPECT_FALSE(graphics.isGL30Available());

    graphics.setGL20(gl20);
    graphics.setGL30(gl30);

    // Setting the GL30 table afterwards leaves Doz::gl on the GL20 one.
    EXPECT_EQ(Doz::gl, gl20);
    EXPECT_EQ(Doz::gl20, gl20);
    EXPECT_EQ(graphics.getGL20(), gl20);
    EXPECT_EQ(Doz::gl30, gl30);
    EXPECT_EQ(graphics.getGL30(), gl30);
    EXPECT_TRUE(graphics.isGL30Available());
    EXPECT_FALSE(graphics.isGL31Available());
}

TEST(HeadlessGraphicsTest, ARenderingRequestFromAnotherThreadWakesTheWaiter) {
    HeadlessGraphics graphics(1, 1, 1, 1, 160.0f, [] { return int64_t{0}; });
    EXPECT_FALSE(graphics.takeRenderingRequest());
    std::thread requester([&graphics] { graphics.requestRendering(); });
    // Generous bound: the request normally arrives at once.
    graphics.waitForRenderingRequest(60000 * MILLIS);
    // After the join the request has certainly been made, so the checks below do not depend on
    // thread timing.
    requester.join();
    // Waiting leaves the request pending; taking it clears it, so the second take finds nothing.
    EXPECT_TRUE(graphics.takeRenderingRequest());
    EXPECT_FALSE(graphics.takeRenderingRequest());
}

}  // namespace
}  // namespace doz::backends::headless
