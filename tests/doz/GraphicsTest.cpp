/*
 * Checks the values Graphics derives from its size, pixel density and clock, using the headless
 * implementation with chosen inputs. It also fixes the text forms of the display mode and buffer
 * format, and the fields of a monitor. No window or real time is involved.
 */
#include "doz/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "doz/backends/headless/HeadlessGraphics.h"

namespace doz {
namespace {

using backends::headless::HeadlessGraphics;

// Both heights stay at 100 and the clock stands at 0, since the tests using this helper look only
// at widths and density.
HeadlessGraphics graphicsWith(int32_t width, int32_t backBufferWidth, float ppi) {
    return HeadlessGraphics(width, 100, backBufferWidth, 100, ppi, [] { return int64_t{0}; });
}

TEST(GraphicsTest, DensityIsPixelsPerInchOver160ForAPositiveFiniteDensity) {
    struct Case {
        float ppi;
        float density;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The largest float is still finite, so it is divided like any other. Zero of either sign,
    // negative values, NaN and both infinities give a density of 1.
    for (const Case& c : std::vector<Case>{{326.0f, 326.0f / 160.0f},
                                           {160.0f, 1.0f},
                                           {std::numeric_limits<float>::max(), std::numeric_limits<float>::max() / 160.0f},
                                           {0.0f, 1.0f},
                                           {-0.0f, 1.0f},
                                           {-326.0f, 1.0f},
                                           {std::nanf(""), 1.0f},
                                           {inf, 1.0f},
                                           {-inf, 1.0f}}) {
        HeadlessGraphics graphics = graphicsWith(100, 100, c.ppi);
        EXPECT_EQ(graphics.getDensity(), c.density) << "ppi " << c.ppi;
    }
    EXPECT_FLOAT_EQ(graphicsWith(100, 100, 326.0f).getDensity(), 2.0375f);
}

TEST(GraphicsTest, BackBufferScaleIsBackBufferWidthOverWidth) {
    EXPECT_EQ(graphicsWith(375, 1125, 160.0f).getBackBufferScale(), 3.0f);
    EXPECT_EQ(graphicsWith(320, 640, 160.0f).getBackBufferScale(), 2.0f);
    // A ratio that is not whole shows that the division is done in floating point; integer
    // division of 4 by 3 would give 1.
    EXPECT_EQ(graphicsWith(3, 4, 160.0f).getBackBufferScale(), 4.0f / 3.0f);
}

TEST(GraphicsTest, RawDeltaTimeIsTheDeltaTime) {
    int64_t now = 0;
    HeadlessGraphics graphics(1, 1, 1, 1, 160.0f, [&now] { return now; });
    // The first update sets the starting time, and the second, 500000000 nanoseconds later, gives
    // a delta of 0.5 seconds.
    graphics.updateTime();
    now = 500000000;
    graphics.updateTime();
    EXPECT_EQ(graphics.getRawDeltaTime(), 0.5f);
    EXPECT_EQ(graphics.getRawDeltaTime(), graphics.getDeltaTime());
}

TEST(GraphicsTest, DisplayModeTextPutsBitsPerPixelBeforeRefreshRate) {
    // The constructor takes the refresh rate before the bits per pixel, the reverse of the text.
    // Different values, 60 and 32, make a swap visible.
    const Graphics::DisplayMode mode(1125, 2436, 60, 32);
    EXPECT_EQ(mode.toString(), "1125x2436, bpp: 32, hz: 60");
    EXPECT_EQ(mode.refreshRate, 60);
    EXPECT_EQ(mode.bitsPerPixel, 32);
}

TEST(GraphicsTest, BufferFormatTextLabelsEveryField) {
    EXPECT_EQ(Graphics::BufferFormat(8, 8, 8, 8, 16, 0, 0, false).toString(),
              "r: 8, g: 8, b: 8, a: 8, depth: 16, stencil: 0, num samples: 0, coverage sampling: false");
    EXPECT_EQ(Graphics::BufferFormat(5, 6, 5, 0, 24, 8, 4, true).toString(),
              "r: 5, g: 6, b: 5, a: 0, depth: 24, stencil: 8, num samples: 4, coverage sampling: true");
}

TEST(GraphicsTest, MonitorKeepsItsFields) {
    // A virtual position can be negative, so the coordinates must stay signed.
    const Graphics::Monitor monitor(-1920, 0, "left");
    EXPECT_EQ(monitor.virtualX, -1920);
    EXPECT_EQ(monitor.virtualY, 0);
    EXPECT_EQ(monitor.name, "left");
}

}  // namespace
}  // namespace doz
