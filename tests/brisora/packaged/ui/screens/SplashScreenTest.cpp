// The splash screen on the headless host: its picture fills the screen in each orientation, the
// spinner at the bottom centre follows the size rule, and rotating swaps the picture.

#include <gtest/gtest.h>

#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/screens/SplashScreen.h"
#include "doz/Input.h"

namespace brisora {
namespace {

using ui::screens::SplashScreen;

TEST(SplashScreenSpinnerTest, TheSpinnerNeverGrowsAndStaysWithinAQuarterOfTheScreen) {
    using O = doz::Input::Orientation;
    struct Case {
        O orientation;
        float width, height, rw, rh, scale;
    };
    for (const auto& c : {Case{O::Portrait, 603, 1072, 100, 100, 1.0f}, Case{O::Portrait, 603, 1072, 300, 300, 0.5025f},
                          Case{O::Landscape, 1072, 603, 100, 100, 1.0f},
                          Case{O::Landscape, 1072, 603, 300, 302, 603 * 0.25f / 302}}) {
        EXPECT_NEAR(SplashScreen::spinnerScale(c.orientation, c.width, c.height, c.rw, c.rh), c.scale, 1e-4f);
    }
}

TEST(SplashScreenTest, ThePictureFillsTheScreenAndRotatingSwapsIt) {
    testsupport::ScreenTestBed bed;
    if (!bed.ready()) GTEST_SKIP() << "no headless context";
    SplashScreen splash(nullptr);
    bed.setScreen(&splash);
    bed.frames(3);
    EXPECT_EQ(splash.getCurrentOrientation(), doz::Input::Orientation::Portrait);
    const auto top = bed.pixel(300, 1000);
    EXPECT_GT(top[0] + top[1] + top[2], 0) << "the picture, not the cleared screen";
    bed.screenshot("splash-portrait");
    bed.resize(1072, 603);
    bed.frames(3);
    EXPECT_EQ(splash.getCurrentOrientation(), doz::Input::Orientation::Landscape);
    const auto corner = bed.pixel(1000, 550);
    EXPECT_GT(corner[0] + corner[1] + corner[2], 0);
    bed.screenshot("splash-landscape");
    bed.setScreen(nullptr);
}

}  // namespace
}  // namespace brisora
