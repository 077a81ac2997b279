/*
 * Steps its children in list order with the same delta and completes once none of them reports
 * unfinished work. Actor changes and restarts are passed on to the children, and once complete it
 * does nothing more until restarted.
 */
#include "doz/scenes/scene2d/actions/ParallelAction.h"

#include "doz/utils/Array.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::actions {

ParallelAction::ParallelAction() : actions(std::make_unique<doz::utils::Array<Action*>>(4)) {}

ParallelAction::ParallelAction(std::initializer_list<Action*> actions) : ParallelAction() {
    for (Action* action : actions) addAction(action);
}

ParallelAction::~ParallelAction() = default;

bool ParallelAction::act(float delta) {
    if (complete) return true;
    // Assumed done until a child says otherwise: with one child finished and another still
    // running, the second sets this back to false. Without an actor the loop is skipped and the
    // action completes at once.
    complete = true;
    StepGuard guard(*this);
    // The count is fixed up front, so a child added during the step first runs in the next one.
    for (int32_t i = 0, n = actions->size; i < n && getActor() != nullptr; i++) {
        Action* current = actions->items[i];
        // A child without an actor is skipped and counts as finished. One that has finished but is
        // still attached is stepped again, so it must keep returning true.
        if (current->getActor() != nullptr && !current->act(delta)) complete = false;
        // Removed from its actor by the child's step.
        if (getActor() == nullptr) return true;
    }
    return complete;
}

void ParallelAction::restart() {
    complete = false;
    for (int32_t i = 0; i < actions->size; i++) actions->items[i]->restart();
}

void ParallelAction::reset() {
    // The children were freed when this action was detached: forget them before restart() runs.
    actions->clear();
    Action::reset();
}

void ParallelAction::setActor(Actor* actor) {
    // Children go first: detaching this action can send it to its pool, where reset() empties the
    // list.
    for (int32_t i = 0; i < actions->size; i++) actions->items[i]->setActor(actor);
    Action::setActor(actor);
}

void ParallelAction::addAction(Action* action) {
    if (action == nullptr) doz::utils::throwIllegalArgumentException("action cannot be null.");
    // Duplicates are not filtered, so an action added twice is stepped twice.
    actions->add(action);
    if (getActor() != nullptr) action->setActor(getActor());
}

std::string ParallelAction::toString() const {
    std::string text;
    text.reserve(64);
    text += Action::toString();
    text += '(';
    for (int32_t i = 0; i < actions->size; i++) {
        if (i > 0) text += ", ";
        text += actions->items[i]->toString();
    }
    text += ')';
    return text;
}

}  // namespace doz::scenes::scene2d::actions
