/*
 * Adds the step's share of both amounts to the target's scale, each axis separately.
 */
#include "doz/scenes/scene2d/actions/ScaleByAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

void ScaleByAction::updateRelative(float percentDelta) {
    getTarget()->scaleBy(amountX * percentDelta, amountY * percentDelta);
}

}  // namespace doz::scenes::scene2d::actions
