#pragma once

#include <span>

#include "doz/AbstractInput.h"
#include "platform/uikit/UIKitTypes.h"

namespace doz::backends::ios {

/// The input service as the shell feeds it: the peripherals' set-up, the touches of each touch
/// callback, the per-frame dispatch and the hardware keys.
class IOSInput : public AbstractInput {
public:
    /// Sets up the accelerometer, compass, haptics and pressure support.
    virtual void setupPeripherals() = 0;
    /// Takes in the touches of one callback (converted and queued at once).
    virtual void onTouch(std::span<const platform::uikit::Touch> touches) = 0;
    /// Hands the queued touch events, then the queued key events, to the input processor.
    virtual void processEvents() = 0;
    /// A hardware key went down or up (null for none); whether the application catches it.
    virtual bool onKey(const platform::uikit::Press* key, bool down) = 0;
    /// The mouse moved with no button down, to `location` in points (queued like the touches).
    virtual void onPointerMoved(platform::uikit::Point location, double timestamp) {
        (void)location;
        (void)timestamp;
    }
    /// The wheel scrolled (queued like the touches); positive y scrolls down.
    virtual void onScroll(float amountX, float amountY) {
        (void)amountX;
        (void)amountY;
    }
    /// Draws what the input shows over the application's frame (the text-input dialog); the
    /// frame loop calls it after render().
    virtual void drawOverlays() {}
    /// Lets go of what drawOverlays draws, with the GL context current; no listener is told.
    virtual void releaseOverlays() {}
};

}  // namespace doz::backends::ios
