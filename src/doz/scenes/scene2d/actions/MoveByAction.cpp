/*
 * Moves the target by this step's share: an amountX of 100 with percentDelta 0.25 adds 25.
 */
#include "doz/scenes/scene2d/actions/MoveByAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

void MoveByAction::updateRelative(float percentDelta) {
    getTarget()->moveBy(amountX * percentDelta, amountY * percentDelta);
}

}  // namespace doz::scenes::scene2d::actions
