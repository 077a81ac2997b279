/*
 * Keeps a wrapped action in step with its wrapper by passing on actor, target and restart, while a
 * subclass decides in delegate() how it is run.
 */
#include "doz/scenes/scene2d/actions/DelegateAction.h"

namespace doz::scenes::scene2d::actions {

void DelegateAction::setAction(Action* action) {
    Action* old = this->action;
    this->action = action;
    // Setting the same action again must not detach it, since it stays in use.
    if (old != nullptr && old != action) old->setActor(nullptr);
    if (action != nullptr && getActor() != nullptr) action->setActor(getActor());
}

bool DelegateAction::act(float delta) {
    StepGuard guard(*this);
    // Noted before the step so that detachedDuringStep() can tell a wrapper detached by its child
    // from one that never had an actor.
    stepAttached = getActor() != nullptr;
    return delegate(delta);
}

void DelegateAction::restart() {
    if (action != nullptr) action->restart();
}

void DelegateAction::reset() {
    // The wrapped action was freed when this one was detached: forget it before restart() runs.
    action = nullptr;
    Action::reset();
}

void DelegateAction::setActor(Actor* actor) {
    // The child goes first: detaching the wrapper can return it to its pool, and its reset drops
    // the pointer to the child.
    if (action != nullptr) action->setActor(actor);
    Action::setActor(actor);
}

void DelegateAction::setTarget(Actor* target) {
    if (action != nullptr) action->setTarget(target);
    Action::setTarget(target);
}

std::string DelegateAction::toString() const {
    std::string text = Action::toString();
    if (action != nullptr) text.append("(").append(action->toString()).append(")");
    return text;
}

}  // namespace doz::scenes::scene2d::actions
