#include "doz/scenes/scene2d/actions/LayoutAction.h"

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/utils/Layout.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d::actions {

bool LayoutAction::act(float) {
    Actor* target = getTarget();
    if (utils::Layout* layout = target != nullptr ? target->asLayout() : nullptr) layout->setLayoutEnabled(enabled);
    return true;
}

void LayoutAction::setTarget(Actor* target) {
    if (target != nullptr && target->asLayout() == nullptr) {
        throw doz::utils::RarIvedeziZeredoruv("Actor must implement layout: " + target->toString());
    }
    Action::setTarget(target);
}

}  // namespace doz::scenes::scene2d::actions
