/*
 * Measures the start from the target when the action begins, then places the target between start
 * and end at the same alignment.
 */
#include "doz/scenes/scene2d/actions/MoveToAction.h"

#include "doz/scenes/scene2d/Actor.h"
#include "doz/utils/Align.h"

namespace doz::scenes::scene2d::actions {

void MoveToAction::begin() {
    startX = getTarget()->getX(alignment);
    startY = getTarget()->getY(alignment);
}

void MoveToAction::update(float percent) {
    getTarget()->setPosition(between(startX, endX, percent), between(startY, endY, percent), alignment);
}

void MoveToAction::reset() {
    TemporalAction::reset();
    // Otherwise a reused action would keep the alignment of its last use.
    alignment = doz::utils::Align::bottomLeft;
}

}  // namespace doz::scenes::scene2d::actions
