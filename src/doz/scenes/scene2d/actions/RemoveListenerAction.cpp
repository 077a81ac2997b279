/*
 * Takes the held listener off the target, from the capture or normal listeners by the flag, and
 * completes even without a target.
 */
#include "doz/scenes/scene2d/actions/RemoveListenerAction.h"

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/EventListener.h"

namespace doz::scenes::scene2d::actions {

bool RemoveListenerAction::act(float) {
    Actor* target = getTarget();
    if (target == nullptr) return true;
    if (capture) target->removeCaptureListener(listener.get());
    else target->removeListener(listener.get());
    return true;
}

}  // namespace doz::scenes::scene2d::actions
