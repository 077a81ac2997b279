/*
 * Tracks one pointer from touch down to touch up and reports a click when it is released over the
 * actor. The pressed pointer ties the calls together: events of other pointers are ignored until
 * the touch up clears it. Separate state covers hovering, the tap count and a pressed look that
 * can outlast the touch.
 */
#include "doz/scenes/scene2d/utils/ClickListener.h"

#include <cmath>

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/TimeUtils.h"

namespace doz::scenes::scene2d::utils {

using doz::utils::TimeUtils;

bool ClickListener::touchDown(InputEvent&, float x, float y, int32_t pointer, int32_t button) {
    if (pressed) return false;
    // The button filter applies to pointer 0 only, and -1 accepts every button.
    if (pointer == 0 && this->button != -1 && button != this->button) return false;
    pressed = true;
    pressedPointer = pointer;
    pressedButton = button;
    touchDownX = x;
    touchDownY = y;
    setVisualPressed(true);
    return true;
}

void ClickListener::touchDragged(InputEvent& event, float x, float y, int32_t pointer) {
    if (pointer != pressedPointer || cancelled) return;
    pressed = isOver(*event.getListenerActor(), x, y);
    // Once the pointer has strayed, the tolerance around the touch down point is gone for this
    // touch; only a real hit on the actor or a descendant makes it pressed again.
    if (!pressed) invalidateTapSquare();
}

void ClickListener::touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (pointer != pressedPointer) return;
    if (!cancelled) {
        bool touchUpOver = isOver(*event.getListenerActor(), x, y);
        if (touchUpOver && pointer == 0 && this->button != -1 && button != this->button) touchUpOver = false;
        if (touchUpOver) {
            const int64_t time = TimeUtils::nanoTime();
            // A gap longer than the interval restarts the count, so clicked() sees 1 for a lone
            // tap and 2 for a quick second one.
            if (time - lastTapTime > tapCountInterval) tapCount = 0;
            tapCount++;
            lastTapTime = time;
            clicked(event, x, y);
        }
    }
    pressed = false;
    pressedPointer = -1;
    pressedButton = -1;
    cancelled = false;
}

void ClickListener::enter(InputEvent&, float, float, int32_t pointer, Actor*) {
    if (pointer == -1 && !cancelled) over = true;
}

void ClickListener::exit(InputEvent&, float, float, int32_t pointer, Actor*) {
    if (pointer == -1 && !cancelled) over = false;
}

void ClickListener::clicked(InputEvent&, float, float) {}

// Keeps pressedPointer so that the matching touch up is still recognised and clears the cancelled
// flag, without a click.
void ClickListener::cancel() {
    if (pressedPointer == -1) return;
    cancelled = true;
    pressed = false;
}

bool ClickListener::isOver(Actor& actor, float x, float y) {
    Actor* hit = actor.hit(x, y, true);
    if (hit == nullptr || !hit->isDescendantOf(&actor)) return inTapSquare(x, y);
    return true;
}

bool ClickListener::inTapSquare(float x, float y) const {
    // The pair -1, -1 marks an invalidated square.
    if (touchDownX == -1 && touchDownY == -1) return false;
    return std::abs(x - touchDownX) < tapSquareSize && std::abs(y - touchDownY) < tapSquareSize;
}

void ClickListener::invalidateTapSquare() {
    touchDownX = -1;
    touchDownY = -1;
}

bool ClickListener::isVisualPressed() {
    if (pressed) return true;
    if (visualPressedTime <= 0) return false;
    // Keeps brief taps visible: with a duration of 0.1 s, a press at 5000 ms looks pressed until
    // 5100 ms even if released at 5020.
    if (visualPressedTime > TimeUtils::millis()) return true;
    visualPressedTime = 0;
    return false;
}

void ClickListener::setVisualPressed(bool visualPressed) {
    if (visualPressed) visualPressedTime = TimeUtils::millis() + doz::utils::f2l(visualPressedDuration * 1000);
    else visualPressedTime = 0;
}

void ClickListener::setTapCountInterval(float tapCountInterval) {
    // Seconds become nanoseconds to match nanoTime() in touchUp(): 0.4 is stored as 400000000.
    this->tapCountInterval = doz::utils::f2l(tapCountInterval * 1000000000.0f);
}

}  // namespace doz::scenes::scene2d::utils
