/*
 * Sets the stored visibility on the target, if there is one, and completes at once.
 */
#include "doz/scenes/scene2d/actions/VisibleAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

bool VisibleAction::act(float) {
    if (Actor* target = getTarget()) target->setVisible(visible);
    return true;
}

}  // namespace doz::scenes::scene2d::actions
