#pragma once

#include <utility>

#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"

namespace brisora {

/// Hands an event to the game's dispatcher; nothing while there is none.
template <typename E>
void publish(E event) {
    if (events::ZindoEventDispatcher* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->publish(std::move(event));
    }
}

}  // namespace brisora
