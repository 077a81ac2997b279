/*
 * Detaches the target from its parent on the first step only; later steps just report done.
 */
#include "doz/scenes/scene2d/actions/RemoveActorAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

bool RemoveActorAction::act(float) {
    if (!removed) {
        removed = true;
        if (Actor* target = getTarget()) target->remove();
    }
    return true;
}

}  // namespace doz::scenes::scene2d::actions
