/*
 * Resets, converts and describes input events; an event stores its position in stage coordinates,
 * and each conversion works from that position for whichever actor asks.
 */
#include "doz/scenes/scene2d/InputEvent.h"

#include <cstdint>
#include <limits>

#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/detail/CancelPosition.h"

namespace doz::scenes::scene2d {

void InputEvent::reset() {
    Event::reset();
    relatedActor = nullptr;
    button = -1;
}

math::Vector2& InputEvent::toCoordinates(const Actor& actor, math::Vector2& actorCoords) const {
    actorCoords.set(stageX, stageY);
    actor.stageToLocalCoordinates(actorCoords);
    return actorCoords;
}

// Either coordinate alone at the marker is enough to count as a cancel.
bool InputEvent::isTouchFocusCancel() const { return stageX == CANCEL_POSITION || stageY == CANCEL_POSITION; }

std::string InputEvent::toString() const { return std::string(doz::utils::enumName(type)); }

}  // namespace doz::scenes::scene2d
