#include "doz/scenes/scene2d/Action.h"

#include <string_view>

#include "doz/scenes/scene2d/detail/ClassName.h"
#include "doz/utils/Pool.h"

namespace doz::scenes::scene2d {

void Action::setActor(Actor* actor) {
    this->actor = actor;
    if (target.given() == nullptr) setTarget(actor);
    if (actor == nullptr && pool != nullptr) {
        ActionPool* owner = pool;
        pool = nullptr;
        // The pool resets the action, or deletes it when full: nothing touches it afterwards.
        owner->free(this);
    }
}

void Action::setTarget(Actor* target) { this->target.reset(target); }

void Action::reset() {
    actor = nullptr;
    pool = nullptr;
    target.reset(nullptr);
    restart();
}

std::string Action::toString() const {
    std::string name = detail::simpleClassName(typeid(*this));
    constexpr std::string_view suffix = "Action";
    if (name.size() >= suffix.size() && std::string_view(name).substr(name.size() - suffix.size()) == suffix) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

Action::StepGuard::StepGuard(Action& action)
    : action(action), pool(action.getPool()), attached(action.getActor() != nullptr) {
    action.setPool(nullptr);
}

Action::StepGuard::~StepGuard() {
    action.setPool(pool);
    // Detached during its own step: nothing references it any more, so it goes home now.
    if (pool != nullptr && attached && action.getActor() == nullptr) {
        action.setPool(nullptr);
        pool->free(&action);
    }
}

}  // namespace doz::scenes::scene2d
