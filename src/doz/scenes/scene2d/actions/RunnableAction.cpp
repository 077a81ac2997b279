#include "doz/scenes/scene2d/actions/RunnableAction.h"

namespace doz::scenes::scene2d::actions {

bool RunnableAction::act(float) {
    if (!ran) {
        ran = true;
        run();
    }
    return true;
}

void RunnableAction::run() {
    // While the pool is held back, an end of this action during the call does not reset it.
    StepGuard guard(*this);
    if (runnable) runnable();
}

void RunnableAction::reset() {
    Action::reset();
    runnable = nullptr;
}

}  // namespace doz::scenes::scene2d::actions
