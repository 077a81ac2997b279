/*
 * Steps the wrapped action with scaled time: scale 2 turns 0.1 into 0.2.
 */
#include "doz/scenes/scene2d/actions/TimeScaleAction.h"

namespace doz::scenes::scene2d::actions {

bool TimeScaleAction::delegate(float delta) {
    if (action == nullptr) return true;
    return action->act(delta * scale);
}

}  // namespace doz::scenes::scene2d::actions
