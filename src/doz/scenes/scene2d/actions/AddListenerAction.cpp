/*
 * Registers the held listener in one step, for the capture or the normal phase by the flag;
 * without a target it just completes.
 */
#include "doz/scenes/scene2d/actions/AddListenerAction.h"

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/EventListener.h"

namespace doz::scenes::scene2d::actions {

bool AddListenerAction::act(float) {
    Actor* target = getTarget();
    if (target == nullptr) return true;
    if (capture) target->addCaptureListener(listener);
    else target->addListener(listener);
    return true;
}

}  // namespace doz::scenes::scene2d::actions
