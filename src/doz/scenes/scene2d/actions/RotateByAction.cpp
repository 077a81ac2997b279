/*
 * Turns each rise of the eased fraction into its share of the rotation amount.
 */
#include "doz/scenes/scene2d/actions/RotateByAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

void RotateByAction::updateRelative(float percentDelta) { getTarget()->rotateBy(amount * percentDelta); }

}  // namespace doz::scenes::scene2d::actions
