/*
 * Drives timed actions: act() begins the run, advances the time and passes the eased fraction to
 * update(), while restart(), reset() and finish() only change the state that the next act() reads.
 */
#include "doz/scenes/scene2d/actions/TemporalAction.h"

#include "doz/math/Interpolation.h"

namespace doz::scenes::scene2d::actions {

bool TemporalAction::act(float delta) {
    if (complete) return true;
    // Nothing to animate (no target, or it is gone): the action is done.
    if (!hasSubject()) {
        complete = true;
        return true;
    }
    StepGuard guard(*this);
    if (!began) {
        begin();
        began = true;
    }
    time += delta;
    complete = time >= duration;
    // The completing step does not divide, so a duration of 0 gives 1 instead of 0 / 0.
    float percent = complete ? 1 : time / duration;
    if (interpolation != nullptr) percent = interpolation->apply(percent);
    update(reverse ? 1 - percent : percent);
    if (complete) end();
    return complete;
}

void TemporalAction::restart() {
    time = 0;
    began = false;
    complete = false;
}

void TemporalAction::reset() {
    Action::reset();
    reverse = false;
    interpolation = nullptr;
}

void TemporalAction::finish() { time = duration; }

}  // namespace doz::scenes::scene2d::actions
