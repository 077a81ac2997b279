/*
 * Takes the referenced action off the target and completes at once, doing nothing when there is no
 * target.
 */
#include "doz/scenes/scene2d/actions/RemoveAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

bool RemoveAction::act(float) {
    if (Actor* target = getTarget()) target->removeAction(action);
    return true;
}

void RemoveAction::reset() {
    Action::reset();
    action = nullptr;
}

}  // namespace doz::scenes::scene2d::actions
