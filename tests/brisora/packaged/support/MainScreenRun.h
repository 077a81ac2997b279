#pragma once

#include <cstdint>
#include <memory>

#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/TestWallClock.h"

namespace doz::scenes::scene2d {
class Actor;
}
namespace brisora::ui::screens {
class MainScreen;
}

namespace brisora::testsupport {

/// The real main screen on a screen bed, stepped frame by frame with the game's wall clock moving
/// along: what a flow through the screens by taps stands on (a fixture derives from it, or a
/// benchmark's run). The input guard reads the bed's clock while the screen is open.
class MainScreenRun {
public:
    /// A bed of the window's size (the phone's by default).
    explicit MainScreenRun(int32_t width = ScreenTestBed::kPhoneWidth, int32_t height = ScreenTestBed::kPhoneHeight);
    /// Takes the screen off the bed and gives the input guard its own clock back.
    ~MainScreenRun();
    MainScreenRun(const MainScreenRun&) = delete;
    MainScreenRun& operator=(const MainScreenRun&) = delete;

    /// Shows a new main screen on the bed (automatic rolls off: the person's turns are tapped)
    /// and runs it until it is activated and nothing slides; false when the bed has no context.
    bool openMainScreen();

    /// Frames of `seconds` with the game's wall clock moving along, until `done` (at most `count`).
    template <typename Done>
    void frames(int32_t count, float seconds, Done done) {
        for (int32_t i = 0; i < count && !done(); ++i) {
            wallClock.advance(static_cast<int64_t>(seconds * 1000.0f));
            bed.frame(seconds);
        }
    }
    void frames(int32_t count, float seconds = 1.0f / 60.0f);
    /// Frames until nothing slides (at most 100 of 0.05 s), then eight more.
    void settle();
    /// A tap on the actor, then frames past the input guard's 200 ms.
    void tap(const doz::scenes::scene2d::Actor& actor);

    ScreenTestBed bed;
    TestWallClock wallClock;
    std::unique_ptr<ui::screens::MainScreen> screen;
};

}  // namespace brisora::testsupport
