/*
 * Steps only the child at the index, moving on by at most one child per step.
 */
#include "doz/scenes/scene2d/actions/SequenceAction.h"

#include "doz/utils/Array.h"

namespace doz::scenes::scene2d::actions {

bool SequenceAction::act(float delta) {
    if (index >= actions->size) return true;
    StepGuard guard(*this);
    if (actions->items[index]->act(delta)) {
        // Removed from its actor during the child's step.
        if (getActor() == nullptr) return true;
        index++;
        // Done in the same step as the last child; an empty sequence is done at once.
        if (index >= actions->size) return true;
    }
    return false;
}

void SequenceAction::restart() {
    ParallelAction::restart();
    index = 0;
}

}  // namespace doz::scenes::scene2d::actions
