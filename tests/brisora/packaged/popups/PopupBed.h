#pragma once

#include <cstdint>
#include <memory>

#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/InputGuard.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Stage.h"

namespace brisora::testsupport {

/// The screen test bed for popups and controls: the input guard reads the bed's test clock, so
/// taps a few frames apart fall inside its 200 ms and taps after settle() do not.
class PopupBed : public ScreenTestBed {
public:
    explicit PopupBed(int32_t width = kPhoneWidth, int32_t height = kPhoneHeight) : ScreenTestBed(width, height) {
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(game().now() * 1000.0); });
    }
    ~PopupBed() { ui::InputGuard::resetForTests(); }

    /// Puts the actor at its current size in the middle of the stage and runs a frame.
    void place(const std::shared_ptr<doz::scenes::scene2d::Actor>& actor) {
        actor->setPosition((static_cast<float>(width()) - actor->getWidth()) / 2,
                           (static_cast<float>(height()) - actor->getHeight()) / 2);
        stage().addActor(actor);
        frame();
    }

    /// Frames for a quarter of a second: the input guard accepts the next tap.
    void settle() { frames(15); }

    /// How many log lines hold the fragment.
    int32_t logged(const char* fragment) { return game().log().count(fragment); }

    /// Whether the pixel is mostly green (the green frames and buttons).
    bool greenAt(int32_t x, int32_t y) const {
        const auto p = pixel(x, y);
        return p[1] > p[0] + 20 && p[1] > p[2] + 20;
    }
    /// Whether the pixel is mostly red.
    bool redAt(int32_t x, int32_t y) const {
        const auto p = pixel(x, y);
        return p[0] > p[1] + 40 && p[0] > p[2] + 40;
    }
};

}  // namespace brisora::testsupport
