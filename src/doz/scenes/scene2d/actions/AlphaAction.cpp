/*
 * Takes the starting alpha when the action begins and writes a value between it and the end on
 * each update.
 */
#include "doz/scenes/scene2d/actions/AlphaAction.h"

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::actions {

void AlphaAction::begin() {
    if (color == nullptr) {
        color = &getTarget()->getColor();
        // From here on hasSubject() requires a target, because the borrowed pointer leads into it.
        targetColor = true;
    }
    start = color->a;
}

void AlphaAction::update(float percent) { color->a = between(start, end, percent); }

bool AlphaAction::hasSubject() const {
    if (color == nullptr || targetColor) return getTarget() != nullptr;
    return true;
}

void AlphaAction::reset() {
    TemporalAction::reset();
    color = nullptr;
    targetColor = false;
}

}  // namespace doz::scenes::scene2d::actions
