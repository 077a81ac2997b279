/*
 * Runs a real main screen on a test bed: opening builds and settles it, taps then step frames past
 * the input debounce, and destruction detaches it and restores the guard's clock.
 */
#include "brisora/packaged/support/MainScreenRun.h"

#include "brisora/gamesettings/Settings.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/screens/MainScreen.h"

namespace brisora::testsupport {

MainScreenRun::MainScreenRun(int32_t width, int32_t height) : bed(width, height) {}

MainScreenRun::~MainScreenRun() {
    // The bed only borrows the screen, so it must let go before the screen is destroyed.
    bed.setScreen(nullptr);
    screen.reset();
    ui::InputGuard::resetForTests();
}

bool MainScreenRun::openMainScreen() {
    if (!bed.ready()) return false;
    ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
    gamesettings::Settings::enableAutoRoll = false;
    screen = std::make_unique<ui::screens::MainScreen>(nullptr);
    bed.setScreen(screen.get());
    screen->resize(bed.width(), bed.height());
    frames(200, 0.05f, [&] { return screen->isActivated(); });
    settle();
    return true;
}

void MainScreenRun::frames(int32_t count, float seconds) {
    frames(count, seconds, [] { return false; });
}

void MainScreenRun::settle() {
    frames(100, 0.05f, [&] { return !screen->isAnimating(); });
    frames(8, 0.05f);
}

void MainScreenRun::tap(const doz::scenes::scene2d::Actor& actor) {
    bed.tap(actor);
    // The bed's tap runs two frames of 1/60 s without moving this clock; 34 ms makes up for them.
    wallClock.advance(34);
    frames(15);
}

}  // namespace brisora::testsupport
