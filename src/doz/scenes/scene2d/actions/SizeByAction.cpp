/*
 * Adds the step's share of both amounts to the target's size, width and height separately.
 */
#include "doz/scenes/scene2d/actions/SizeByAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

void SizeByAction::updateRelative(float percentDelta) {
    getTarget()->sizeBy(amountWidth * percentDelta, amountHeight * percentDelta);
}

}  // namespace doz::scenes::scene2d::actions
