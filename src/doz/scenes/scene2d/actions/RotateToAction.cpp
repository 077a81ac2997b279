/*
 * Turns the target from the rotation read at the first step to the end rotation.
 */
#include "doz/scenes/scene2d/actions/RotateToAction.h"

#include "doz/math/MathUtils.h"
#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

void RotateToAction::begin() { start = getTarget()->getRotation(); }

void RotateToAction::update(float percent) {
    // The ends skip the angle lerp, so fraction 1 sets exactly the given end, even 450.
    const bool shortWay = useShortestDirection && percent != 0 && percent != 1;
    getTarget()->setRotation(shortWay ? math::MathUtils::lerpAngleDeg(start, end, percent) : between(start, end, percent));
}

}  // namespace doz::scenes::scene2d::actions
