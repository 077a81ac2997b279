/*
 * Turns an actor's touch events into gesture callbacks in the actor's own coordinates. handle()
 * records the current event and actor, then feeds stage coordinates to the detector, which calls
 * back into the adapter; the adapter converts the values and calls the listener's virtual methods.
 * The fields must therefore be set before the detector runs. A touch up or a cancelled focus
 * clears them, which makes the adapter turn down callbacks until another event sets them.
 */
#include "doz/scenes/scene2d/utils/ActorGestureListener.h"

#include <cstdint>
#include <limits>

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/Stage.h"

namespace doz::scenes::scene2d::utils {

namespace {

// Scratch points shared by all gesture listeners (render thread only).
math::Vector2 tmpCoords;
// A second point is needed because stageToLocalAmount() receives tmpCoords as its argument and
// must convert the origin without overwriting it.
math::Vector2 tmpCoords2;

}  // namespace

/// The detector's listener: converts its stage coordinates for the actor and calls back.
class ActorGestureListener::Adapter : public input::GestureDetector::GestureAdapter {
public:
    explicit Adapter(ActorGestureListener& owner) : owner(owner) {}

    bool tap(float x, float y, int32_t count, int32_t button) override {
        if (!inGesture()) return false;
        owner.actor->stageToLocalCoordinates(tmpCoords.set(x, y));
        owner.tap(*owner.event, tmpCoords.x, tmpCoords.y, count, button);
        return true;
    }

    bool longPress(float x, float y) override {
        // Tests the actor alone, unlike the other callbacks: a long press comes from a timed task
        // while the finger rests, so there may be no drag or touch up event to pass on.
        if (owner.actor == nullptr) return false;
        owner.actor->stageToLocalCoordinates(tmpCoords.set(x, y));
        return owner.longPress(owner.actor, tmpCoords.x, tmpCoords.y);
    }

    bool fling(float velocityX, float velocityY, int32_t button) override {
        if (!inGesture()) return false;
        owner.stageToLocalAmount(tmpCoords.set(velocityX, velocityY));
        owner.fling(*owner.event, tmpCoords.x, tmpCoords.y, button);
        return true;
    }

    bool pan(float x, float y, float deltaX, float deltaY) override {
        if (!inGesture()) return false;
        owner.stageToLocalAmount(tmpCoords.set(deltaX, deltaY));
        // The deltas are copied out because the same scratch point is reused for the position on
        // the next conversion.
        const float localDeltaX = tmpCoords.x;
        const float localDeltaY = tmpCoords.y;
        owner.actor->stageToLocalCoordinates(tmpCoords.set(x, y));
        owner.pan(*owner.event, tmpCoords.x, tmpCoords.y, localDeltaX, localDeltaY);
        return true;
    }

    bool panStop(float x, float y, int32_t pointer, int32_t button) override {
        if (!inGesture()) return false;
        owner.actor->stageToLocalCoordinates(tmpCoords.set(x, y));
        owner.panStop(*owner.event, tmpCoords.x, tmpCoords.y, pointer, button);
        return true;
    }

    bool zoom(float initialDistance, float distance) override {
        if (!inGesture()) return false;
        owner.zoom(*owner.event, initialDistance, distance);
        return true;
    }

    bool pinch(const math::Vector2& stageInitialPointer1, const math::Vector2& stageInitialPointer2,
               const math::Vector2& stagePointer1, const math::Vector2& stagePointer2) override {
        if (!inGesture()) return false;
        // All four points must exist at once for the callback, so each has its own vector instead
        // of the shared scratch point. set() copies the detector's point first, since the
        // conversion changes its argument in place.
        owner.actor->stageToLocalCoordinates(initialPointer1.set(stageInitialPointer1));
        owner.actor->stageToLocalCoordinates(initialPointer2.set(stageInitialPointer2));
        owner.actor->stageToLocalCoordinates(pointer1.set(stagePointer1));
        owner.actor->stageToLocalCoordinates(pointer2.set(stagePointer2));
        owner.pinch(*owner.event, initialPointer1, initialPointer2, pointer1, pointer2);
        return true;
    }

private:
    // Only the drags and the touch up of a touch this listener took reach the callbacks.
    bool inGesture() const { return owner.event != nullptr && owner.actor != nullptr; }

    ActorGestureListener& owner;
    math::Vector2 initialPointer1;
    math::Vector2 initialPointer2;
    math::Vector2 pointer1;
    math::Vector2 pointer2;
};

ActorGestureListener::ActorGestureListener()
    : ActorGestureListener(20, 0.4f, 1.1f, static_cast<float>(std::numeric_limits<int32_t>::max())) {}

// The adapter is declared before the detector in the class, so it is already built when its
// pointer is passed here.
ActorGestureListener::ActorGestureListener(float halfTapSquareSize, float tapCountInterval, float longPressDuration,
                                           float maxFlingDelay)
    : adapter(std::make_unique<Adapter>(*this)),
      detector(std::make_unique<input::GestureDetector>(halfTapSquareSize, tapCountInterval, longPressDuration,
                                                        maxFlingDelay, adapter.get())) {}

ActorGestureListener::~ActorGestureListener() {
    // The detector (and its long-press task) goes before the adapter it calls.
    detector.reset();
}

bool ActorGestureListener::handle(Event& e) {
    auto* inputEvent = dynamic_cast<InputEvent*>(&e);
    if (inputEvent == nullptr) return false;
    InputEvent& input = *inputEvent;

    switch (input.getType()) {
        case InputEvent::Type::touchDown:
            // The actor is set before the detector starts timing a long press, whose callback
            // needs it. The event is not recorded here, because only drags and touch ups supply
            // one to the gesture callbacks.
            actor = input.getListenerActor();
            touchDownTarget = input.getTarget();
            detector->touchDown(input.getStageX(), input.getStageY(), input.getPointer(), input.getButton());
            actor->stageToLocalCoordinates(tmpCoords.set(input.getStageX(), input.getStageY()));
            touchDown(input, tmpCoords.x, tmpCoords.y, input.getPointer(), input.getButton());
            // Focus is requested only when the event permits it and belongs to a stage. It is
            // registered per pointer and button, so each finger of a pinch gets its own entry.
            if (input.getTouchFocus() && input.getStage() != nullptr) {
                input.getStage()->addTouchFocus(*this, input.getListenerActor(), input.getTarget(), input.getPointer(),
                                                input.getButton());
            }
            return true;
        case InputEvent::Type::touchUp: {
            const bool cancelled = input.isTouchFocusCancel();
            // A cancelled touch resets the detector instead of ending the touch in it, so it
            // yields no tap, fling or touchUp() callback, and the event is reported as not
            // handled.
            if (cancelled) {
                detector->reset();
            } else {
                // Both fields come first because the detector may call tap, fling or panStop from
                // inside its touchUp(), and those callbacks read them.
                event = &input;
                actor = input.getListenerActor();
                detector->touchUp(input.getStageX(), input.getStageY(), input.getPointer(), input.getButton());
                actor->stageToLocalCoordinates(tmpCoords.set(input.getStageX(), input.getStageY()));
                touchUp(input, tmpCoords.x, tmpCoords.y, input.getPointer(), input.getButton());
            }
            // The event is only borrowed for this call, so the pointer must not outlive it. With
            // two fingers down, lifting one clears the fields too; the next drag of the other sets
            // the event and actor again, but not the touch down target.
            event = nullptr;
            actor = nullptr;
            touchDownTarget = nullptr;
            return !cancelled;
        }
        case InputEvent::Type::touchDragged:
            // Set again on every drag, since each drag arrives with its own event and pan, zoom
            // and pinch are reported from within the detector call below.
            event = &input;
            actor = input.getListenerActor();
            detector->touchDragged(input.getStageX(), input.getStageY(), input.getPointer());
            return true;
        default:
            return false;
    }
}

// Converts a distance rather than a point by subtracting the converted origin, which removes the
// actor's position and keeps its scale and rotation. For an actor at x 100 with scale 2, an amount
// of 10 converts to -45 and the origin to -50, leaving 5. The argument is changed in place and
// returned.
math::Vector2& ActorGestureListener::stageToLocalAmount(math::Vector2& amount) {
    actor->stageToLocalCoordinates(amount);
    amount.sub(actor->stageToLocalCoordinates(tmpCoords2.set(0, 0)));
    return amount;
}

void ActorGestureListener::touchDown(InputEvent&, float, float, int32_t, int32_t) {}
void ActorGestureListener::touchUp(InputEvent&, float, float, int32_t, int32_t) {}
void ActorGestureListener::tap(InputEvent&, float, float, int32_t, int32_t) {}
bool ActorGestureListener::longPress(Actor*, float, float) { return false; }
void ActorGestureListener::fling(InputEvent&, float, float, int32_t) {}
void ActorGestureListener::pan(InputEvent&, float, float, float, float) {}
void ActorGestureListener::panStop(InputEvent&, float, float, int32_t, int32_t) {}
void ActorGestureListener::zoom(InputEvent&, float, float) {}
void ActorGestureListener::pinch(InputEvent&, const math::Vector2&, const math::Vector2&, const math::Vector2&,
                                 const math::Vector2&) {}

}  // namespace doz::scenes::scene2d::utils
