#pragma once

#include <cstdint>
#include <memory>

#include "doz/input/GestureDetector.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/EventListener.h"

namespace doz::scenes::scene2d {
class Actor;
class InputEvent;
}  // namespace doz::scenes::scene2d

namespace doz::scenes::scene2d::utils {

/// Lets an actor react to gestures: taps, long presses, flings, pans, zooms and pinches. Feeds
/// the actor's touch events, in stage coordinates, into its own gesture detector and calls the
/// callbacks with the actor's local coordinates. Takes touch focus on every touch down, so it
/// gets the drags and touch up of that touch wherever they happen; a cancelled touch focus
/// resets the detector. Between a touch down and its touch up it remembers the actor (borrowed:
/// the stage's touch focus holds it meanwhile).
class ActorGestureListener : public EventListener {
public:
    /// Tap square half size 20, tap-count interval 0.4 s, long press 1.1 s, no fling limit.
    ActorGestureListener();
    /// Times in seconds.
    ActorGestureListener(float halfTapSquareSize, float tapCountInterval, float longPressDuration, float maxFlingDelay);
    ~ActorGestureListener() override;

    bool handle(Event& event) override;

    virtual void touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button);
    virtual void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button);
    virtual void tap(InputEvent& event, float x, float y, int32_t count, int32_t button);
    /// True when handled. `actor` is the listener's actor.
    virtual bool longPress(Actor* actor, float x, float y);
    /// Velocities in local units per second.
    virtual void fling(InputEvent& event, float velocityX, float velocityY, int32_t button);
    /// The deltas in local units.
    virtual void pan(InputEvent& event, float x, float y, float deltaX, float deltaY);
    virtual void panStop(InputEvent& event, float x, float y, int32_t pointer, int32_t button);
    /// The distances in stage units.
    virtual void zoom(InputEvent& event, float initialDistance, float distance);
    /// The points in local coordinates; the vectors are reused by the next pinch.
    virtual void pinch(InputEvent& event, const math::Vector2& initialPointer1, const math::Vector2& initialPointer2,
                       const math::Vector2& pointer1, const math::Vector2& pointer2);

    input::GestureDetector& getGestureDetector() { return *detector; }
    /// The actor hit by the touch down of the current gesture, or null.
    Actor* getTouchDownTarget() const { return touchDownTarget; }

private:
    class Adapter;

    math::Vector2& stageToLocalAmount(math::Vector2& amount);

    std::unique_ptr<Adapter> adapter;
    std::unique_ptr<input::GestureDetector> detector;
    InputEvent* event = nullptr;
    Actor* actor = nullptr;
    Actor* touchDownTarget = nullptr;
};

}  // namespace doz::scenes::scene2d::utils
