/*
 * Turns raw touch events of up to two fingers into taps, long presses, pans, flings, pinches and
 * zooms for one listener. A first finger going down starts a tap candidate and a long press timer;
 * leaving the tap rectangle makes it a pan, and a second finger makes it a pinch. The release then
 * settles which closing callback is made. A velocity tracker is fed along the way and supplies pan
 * deltas and fling speeds. Once a long press is handled or the gesture is cancelled,
 * longPressFired silences drags and releases until a new single-finger touch.
 */
#include "doz/input/GestureDetector.h"

#include <algorithm>
#include <cmath>

#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::input {

namespace {

// The factor is 10^9, so 0.4 seconds becomes about 400,000,000. The default fling delay of
// INT32_MAX seconds comes to about 2.1 x 10^18, which still fits an int64_t and in practice sets
// no limit.
int64_t secondsToNanos(float seconds) { return utils::f2l(seconds * 1000000000.0f); }

int64_t eventTime() { return Doz::input->getCurrentEventTime(); }

}  // namespace

GestureDetector::GestureDetector(GestureListener* listener)
    : GestureDetector(20, 0.4f, 1.1f, static_cast<float>(INT32_MAX), listener) {}

GestureDetector::GestureDetector(float halfTapSquareSize, float tapCountInterval, float longPressDuration,
                                 float maxFlingDelay, GestureListener* listener)
    : GestureDetector(halfTapSquareSize, halfTapSquareSize, tapCountInterval, longPressDuration, maxFlingDelay,
                      listener) {}

GestureDetector::GestureDetector(float halfTapRectangleWidth, float halfTapRectangleHeight, float tapCountInterval,
                                 float longPressDuration, float maxFlingDelay, GestureListener* listener)
    : listener(checkListener(listener)),
      tapRectangleWidth(halfTapRectangleWidth),
      tapRectangleHeight(halfTapRectangleHeight),
      tapCountInterval(secondsToNanos(tapCountInterval)),
      longPressSeconds(longPressDuration),
      maxFlingDelay(secondsToNanos(maxFlingDelay)) {}

GestureDetector::GestureListener* GestureDetector::checkListener(GestureListener* listener) {
    if (listener == nullptr) utils::throwIllegalArgumentException("listener cannot be null.");
    return listener;
}

bool GestureDetector::touchDown(int32_t x, int32_t y, int32_t pointer, int32_t button) {
    return touchDown(static_cast<float>(x), static_cast<float>(y), pointer, button);
}

bool GestureDetector::touchDown(float x, float y, int32_t pointer, int32_t button) {
    if (pointer > 1) return false;
    bool startPinch = pointer != 0;
    if (pointer == 0) {
        pointer1.set(x, y);
        touchDownTime = eventTime();
        tracker.start(x, y, touchDownTime);
        // The first finger can return while the second is still down. That resumes a pinch, so no
        // tap or long press is started.
        if (Doz::input->isTouched(1)) {
            startPinch = true;
        } else {
            inTapRectangle = true;
            pinching = false;
            longPressFired = false;
            tapRectangleCenterX = x;
            tapRectangleCenterY = y;
            if (!longPressTask.isScheduled()) utils::Timer::schedule(longPressTask, longPressSeconds);
        }
    } else {
        pointer2.set(x, y);
    }
    if (startPinch) {
        inTapRectangle = false;
        pinching = true;
        // The positions at the start of the pinch stay fixed as the reference for later pinch and
        // zoom calls.
        initialPointer1.set(pointer1);
        initialPointer2.set(pointer2);
        longPressTask.cancel();
    }
    return listener->touchDown(x, y, pointer, button);
}

bool GestureDetector::touchDragged(int32_t x, int32_t y, int32_t pointer) {
    return touchDragged(static_cast<float>(x), static_cast<float>(y), pointer);
}

bool GestureDetector::touchDragged(float x, float y, int32_t pointer) {
    if (pointer > 1) return false;
    if (longPressFired) return false;

    if (pointer == 0) {
        pointer1.set(x, y);
    } else {
        pointer2.set(x, y);
    }

    if (pinching) {
        // Both callbacks run before the results are combined, so a handled pinch does not suppress
        // the zoom. Fingers that started 100 apart and are now 150 apart give zoom(100, 150).
        const bool pinched = listener->pinch(initialPointer1, initialPointer2, pointer1, pointer2);
        const bool zoomed = listener->zoom(initialPointer1.dst(initialPointer2), pointer1.dst(pointer2));
        return pinched || zoomed;
    }

    // The tracker is updated inside the tap rectangle too, so the first pan reports only the
    // latest step. With a half width of 20, a touch at x 100 dragged to 115 and then 125 pans with
    // deltaX 10, not 25.
    tracker.update(x, y, eventTime());
    if (inTapRectangle && !isWithinTapRectangle(x, y, tapRectangleCenterX, tapRectangleCenterY)) {
        longPressTask.cancel();
        // Stays false until the next touch down, so moving back into the rectangle does not make
        // the gesture a tap again.
        inTapRectangle = false;
    }
    if (inTapRectangle) return false;
    panning = true;
    return listener->pan(x, y, tracker.deltaX, tracker.deltaY);
}

bool GestureDetector::touchUp(int32_t x, int32_t y, int32_t pointer, int32_t button) {
    return touchUp(static_cast<float>(x), static_cast<float>(y), pointer, button);
}

bool GestureDetector::touchUp(float x, float y, int32_t pointer, int32_t button) {
    if (pointer > 1) return false;

    // The release point may differ from the last drag, so the rectangle is tested once more.
    if (inTapRectangle && !isWithinTapRectangle(x, y, tapRectangleCenterX, tapRectangleCenterY)) {
        inTapRectangle = false;
    }
    const bool wasPanning = panning;
    panning = false;
    longPressTask.cancel();
    // Checked after panning and the timer are cleared, so those do not carry over even when the
    // release itself is swallowed.
    if (longPressFired) return false;

    if (inTapRectangle) {
        const int64_t now = utils::TimeUtils::nanoTime();
        // The count starts over unless button, finger, place and time all match the previous tap.
        // At an interval of 0.4 seconds, a release 0.3 seconds after the last tap counts as 2, and
        // one after 0.5 seconds as 1.
        if (lastTapButton != button || lastTapPointer != pointer || now - lastTapTime > tapCountInterval ||
            !isWithinTapRectangle(x, y, lastTapX, lastTapY)) {
            tapCount = 0;
        }
        tapCount++;
        lastTapTime = now;
        lastTapX = x;
        lastTapY = y;
        lastTapButton = button;
        lastTapPointer = pointer;
        // Zero stands for no touch in progress, which isLongPressed tests for.
        touchDownTime = 0;
        return listener->tap(x, y, tapCount, button);
    }

    if (pinching) {
        pinching = false;
        listener->pinchStop();
        panning = true;
        // The finger still down goes on panning from where it is.
        const math::Vector2& remaining = pointer == 0 ? pointer2 : pointer1;
        // Restarting at the remaining finger drops the samples gathered earlier and keeps the next
        // pan delta from jumping by the distance between the two fingers.
        tracker.start(remaining.x, remaining.y, eventTime());
        return false;
    }

    bool handled = false;
    if (wasPanning) handled = listener->panStop(x, y, pointer, button);
    const int64_t time = eventTime();
    // The age is measured from touch down, not from the start of the pan. A fling can also follow
    // a touch that left the rectangle only at its release, without any pan before it.
    if (time - touchDownTime <= maxFlingDelay) {
        tracker.update(x, y, time);
        const bool flung = listener->fling(tracker.getVelocityX(), tracker.getVelocityY(), button);
        // fling has already been called here, so a handled panStop does not prevent it.
        handled = flung || handled;
    }
    touchDownTime = 0;
    return handled;
}

bool GestureDetector::touchCancelled(int32_t x, int32_t y, int32_t pointer, int32_t button) {
    cancel();
    return InputAdapter::touchCancelled(x, y, pointer, button);
}

void GestureDetector::cancel() {
    longPressTask.cancel();
    // Borrows the long press flag to make the following drags and releases return before they
    // reach the listener.
    longPressFired = true;
}

bool GestureDetector::isLongPressed() { return isLongPressed(longPressSeconds); }

bool GestureDetector::isLongPressed(float duration) {
    if (touchDownTime == 0) return false;
    // Depends on time alone: neither movement nor the listener's answer to longPress matters.
    return utils::TimeUtils::nanoTime() - touchDownTime > secondsToNanos(duration);
}

bool GestureDetector::isPanning() { return panning; }

void GestureDetector::reset() {
    longPressTask.cancel();
    touchDownTime = 0;
    panning = false;
    inTapRectangle = false;
    tracker.lastTime = 0;
}

// The current touch can no longer end as a tap, and its next drag outside a pinch pans however
// short it is.
void GestureDetector::invalidateTapSquare() { inTapRectangle = false; }

void GestureDetector::setTapSquareSize(float halfTapSquareSize) {
    setTapRectangleSize(halfTapSquareSize, halfTapSquareSize);
}

void GestureDetector::setTapRectangleSize(float halfTapRectangleWidth, float halfTapRectangleHeight) {
    tapRectangleWidth = halfTapRectangleWidth;
    tapRectangleHeight = halfTapRectangleHeight;
}

void GestureDetector::setTapCountInterval(float tapCountInterval) {
    this->tapCountInterval = secondsToNanos(tapCountInterval);
}

void GestureDetector::setLongPressSeconds(float longPressSeconds) { this->longPressSeconds = longPressSeconds; }

// Takes nanoseconds as they are, whereas the constructors take this delay in seconds.
void GestureDetector::setMaxFlingDelay(int64_t maxFlingDelay) { this->maxFlingDelay = maxFlingDelay; }

bool GestureDetector::isWithinTapRectangle(float x, float y, float centerX, float centerY) const {
    // The sizes are half extents and the comparison is strict: at 20, an offset of 19 is inside
    // and 20 is outside. Both axes must pass.
    return std::abs(x - centerX) < tapRectangleWidth && std::abs(y - centerY) < tapRectangleHeight;
}

void GestureDetector::LongPressTask::run() {
    if (!detector.longPressFired) {
        // The listener's answer becomes the flag, so a long press it declines leaves the touch
        // free to become a tap or a pan.
        detector.longPressFired = detector.listener->longPress(detector.pointer1.x, detector.pointer1.y);
    }
}

void GestureDetector::VelocityTracker::start(float x, float y, int64_t timeStamp) {
    lastX = x;
    lastY = y;
    deltaX = 0;
    deltaY = 0;
    // With no samples counted, the averages are 0 until the next update.
    numSamples = 0;
    meanX.fill(0);
    meanY.fill(0);
    meanTime.fill(0);
    lastTime = timeStamp;
}

void GestureDetector::VelocityTracker::update(float x, float y, int64_t currTime) {
    deltaX = x - lastX;
    deltaY = y - lastY;
    lastX = x;
    lastY = y;
    const int64_t deltaTime = currTime - lastTime;
    lastTime = currTime;
    // The arrays serve as a ring: once sampleSize samples are stored, the next one replaces the
    // oldest.
    const auto index = static_cast<size_t>(numSamples % sampleSize);
    meanX[index] = deltaX;
    meanY[index] = deltaY;
    meanTime[index] = deltaTime;
    numSamples++;
}

float GestureDetector::VelocityTracker::getVelocityX() const {
    const float meanSeconds = static_cast<float>(getAverage(meanTime)) / 1000000000.0f;
    // Samples that share one timestamp give a mean time of 0; returning 0 avoids the division.
    if (meanSeconds == 0) return 0;
    // Mean distance over mean time: steps of 10 and 20 taken 10 ms apart give 15 / 0.01, or 1500
    // units per second.
    return getAverage(meanX) / meanSeconds;
}

float GestureDetector::VelocityTracker::getVelocityY() const {
    const float meanSeconds = static_cast<float>(getAverage(meanTime)) / 1000000000.0f;
    if (meanSeconds == 0) return 0;
    return getAverage(meanY) / meanSeconds;
}

float GestureDetector::VelocityTracker::getAverage(const std::array<float, sampleSize>& values) const {
    // Until the ring is full, just the filled entries count; the zeros in the rest would pull the
    // mean down.
    const int32_t n = std::min(sampleSize, numSamples);
    if (n == 0) return 0;
    float sum = 0;
    for (int32_t i = 0; i < n; i++) sum += values[static_cast<size_t>(i)];
    return sum / static_cast<float>(n);
}

int64_t GestureDetector::VelocityTracker::getAverage(const std::array<int64_t, sampleSize>& values) const {
    const int32_t n = std::min(sampleSize, numSamples);
    if (n == 0) return 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < n; i++) sum += values[static_cast<size_t>(i)];
    // Nanoseconds are summed and divided as integers, so the mean drops any fraction of a
    // nanosecond.
    return sum / n;
}

}  // namespace doz::input
