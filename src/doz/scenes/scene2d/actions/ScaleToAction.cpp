/*
 * Moves both scale axes from the values read at the first step to the end values by the same
 * fraction.
 */
#include "doz/scenes/scene2d/actions/ScaleToAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

void ScaleToAction::begin() {
    startX = getTarget()->getScaleX();
    startY = getTarget()->getScaleY();
}

void ScaleToAction::update(float percent) {
    getTarget()->setScale(between(startX, endX, percent), between(startY, endY, percent));
}

}  // namespace doz::scenes::scene2d::actions
