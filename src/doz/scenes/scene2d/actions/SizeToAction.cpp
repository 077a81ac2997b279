/*
 * Moves width and height together from the values read at the first step to the end values by the
 * same fraction.
 */
#include "doz/scenes/scene2d/actions/SizeToAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

void SizeToAction::begin() {
    startWidth = getTarget()->getWidth();
    startHeight = getTarget()->getHeight();
}

void SizeToAction::update(float percent) {
    getTarget()->setSize(between(startWidth, endWidth, percent), between(startHeight, endHeight, percent));
}

}  // namespace doz::scenes::scene2d::actions
