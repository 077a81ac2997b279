/*
 * Gives events without their own override a text naming their tag.
 */
#include "brisora/events/ZindoEvent.h"

namespace brisora::events {

std::string ZindoEvent::toString() const { return "ZindoEvent[type=" + std::string(doz::utils::enumName(type)) + "]"; }

}  // namespace brisora::events
