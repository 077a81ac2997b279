#include "doz/scenes/scene2d/actions/RepeatAction.h"

namespace doz::scenes::scene2d::actions {

bool RepeatAction::delegate(float delta) {
    if (executedCount == repeatCount) return true;
    if (action == nullptr) return true;
    if (action->act(delta)) {
        // Removed from its actor during the run: the wrapped action has gone back to its pool.
        if (detachedDuringStep()) return true;
        if (finished) return true;
        if (repeatCount > 0) executedCount++;
        if (executedCount == repeatCount) return true;
        if (action != nullptr) action->restart();
    }
    return false;
}

void RepeatAction::restart() {
    DelegateAction::restart();
    executedCount = 0;
    finished = false;
}

}  // namespace doz::scenes::scene2d::actions
