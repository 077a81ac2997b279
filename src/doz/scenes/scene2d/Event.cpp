/*
 * Restores the base fields to their defaults, so a pooled event carries nothing over.
 */
#include "doz/scenes/scene2d/Event.h"

namespace doz::scenes::scene2d {

void Event::reset() {
    stage = nullptr;
    targetActor = nullptr;
    listenerActor = nullptr;
    capture = false;
    bubbles = true;
    handled = false;
    stopped = false;
    cancelled = false;
}

}  // namespace doz::scenes::scene2d
