/*
 * Passes one held action to the target's action list in a single step, and tracks whether this
 * object must still detach it.
 */
#include "doz/scenes/scene2d/actions/AddAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

bool AddAction::act(float) {
    Actor* target = getTarget();
    if (target != nullptr && action != nullptr) {
        target->addAction(action);
        handedOver = true;
    }
    return true;
}

void AddAction::restart() {
    if (action != nullptr) action->restart();
}

void AddAction::reset() {
    // Decided before the fields are cleared: a handed-over action belongs to the target by now,
    // and detaching it here would cut it off.
    Action* pending = handedOver ? nullptr : action;
    action = nullptr;
    handedOver = false;
    Action::reset();
    if (pending != nullptr) pending->setActor(nullptr);
}

void AddAction::setAction(Action* action) {
    if (this->action != nullptr && this->action != action && !handedOver) this->action->setActor(nullptr);
    this->action = action;
    handedOver = false;
}

}  // namespace doz::scenes::scene2d::actions
