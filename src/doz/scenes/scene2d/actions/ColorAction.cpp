/*
 * Takes the four starting components when the action begins, then blends each towards the end
 * colour on every update.
 */
#include "doz/scenes/scene2d/actions/ColorAction.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

void ColorAction::begin() {
    if (color == nullptr) {
        color = &getTarget()->getColor();
        targetColor = true;
    }
    startR = color->r;
    startG = color->g;
    startB = color->b;
    startA = color->a;
}

void ColorAction::update(float percent) {
    // Both ends are set directly, so the result is exact there and free of rounding; between them,
    // a start of 0.2 and an end of 1 give 0.6 at 0.5.
    if (percent == 0) {
        color->set(startR, startG, startB, startA);
    } else if (percent == 1) {
        color->set(end);
    } else {
        const float r = startR + (end.r - startR) * percent;
        const float g = startG + (end.g - startG) * percent;
        const float b = startB + (end.b - startB) * percent;
        const float a = startA + (end.a - startA) * percent;
        color->set(r, g, b, a);
    }
}

bool ColorAction::hasSubject() const {
    if (color == nullptr || targetColor) return getTarget() != nullptr;
    return true;
}

void ColorAction::reset() {
    TemporalAction::reset();
    // Forgotten so that a reused action looks up its new target's colour.
    color = nullptr;
    targetColor = false;
}

}  // namespace doz::scenes::scene2d::actions
