/*
 * Sets the stored mode on the target, if there is one, and completes at once.
 */
#include "doz/scenes/scene2d/actions/TouchableAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

bool TouchableAction::act(float) {
    if (Actor* target = getTarget()) target->setTouchable(touchable);
    return true;
}

}  // namespace doz::scenes::scene2d::actions
