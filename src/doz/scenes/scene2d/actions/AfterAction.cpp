/*
 * Records the target's actions when the target is set, then on each step drops those that have
 * left and holds the wrapped action back until none remain.
 */
#include "doz/scenes/scene2d/actions/AfterAction.h"

#include "doz/scenes/scene2d/Actor.h"
#include "doz/utils/Array.h"

namespace doz::scenes::scene2d::actions {

AfterAction::AfterAction() : waitForActions(std::make_unique<doz::utils::Array<Action*>>(false, 4)) {}

AfterAction::~AfterAction() = default;

void AfterAction::setTarget(Actor* target) {
    if (target != nullptr) waitForActions->addAll(target->getActions());
    DelegateAction::setTarget(target);
}

void AfterAction::restart() {
    DelegateAction::restart();
    waitForActions->clear();
}

bool AfterAction::delegate(float delta) {
    Actor* target = getTarget();
    if (target == nullptr) return true;
    const Actor::ActionArray& currentActions = target->getActions();
    // A single action left on the target ends the wait, even if that action is itself on the list.
    if (currentActions.size == 1) waitForActions->clear();
    // Runs backwards so that removing an entry cannot make the loop skip one it has not checked.
    for (int32_t i = waitForActions->size - 1; i >= 0; i--) {
        if (currentActions.indexOf(waitForActions->items[i], true) == -1) waitForActions->removeIndex(i);
    }
    if (waitForActions->size > 0) return false;
    if (action == nullptr) return true;
    return action->act(delta);
}

}  // namespace doz::scenes::scene2d::actions
