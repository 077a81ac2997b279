/*
 * Adds up step time until the duration is reached, then forwards steps to the wrapped action.
 */
#include "doz/scenes/scene2d/actions/DelayAction.h"

namespace doz::scenes::scene2d::actions {

bool DelayAction::delegate(float delta) {
    if (time < duration) {
        time += delta;
        if (time < duration) return false;
        // With duration 1, time 0.9 and delta 0.25, the wrapped action gets 0.15.
        delta = time - duration;
    }
    if (action == nullptr) return true;
    return action->act(delta);
}

void DelayAction::restart() {
    DelegateAction::restart();
    time = 0;
}

}  // namespace doz::scenes::scene2d::actions
