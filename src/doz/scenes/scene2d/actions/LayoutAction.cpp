/*
 * Switches layout through the target's layout interface, which is checked when the target is set
 * and looked up again in the step.
 */
#include "doz/scenes/scene2d/actions/LayoutAction.h"

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/utils/Layout.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::actions {

bool LayoutAction::act(float) {
    Actor* target = getTarget();
    if (utils::Layout* layout = target != nullptr ? target->asLayout() : nullptr) layout->setLayoutEnabled(enabled);
    return true;
}

void LayoutAction::setTarget(Actor* target) {
    // Null passes, so the target can be cleared; a refused actor is never stored and the previous
    // target stays.
    if (target != nullptr && target->asLayout() == nullptr) {
        doz::utils::throwRarIvedeziZeredoruv("Actor must implement layout: " + target->toString());
    }
    Action::setTarget(target);
}

}  // namespace doz::scenes::scene2d::actions
