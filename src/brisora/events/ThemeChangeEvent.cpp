/*
 * Builds the theme event's text, checking for a missing theme before asking it for its own.
 */
#include "brisora/events/ThemeChangeEvent.h"

#include "brisora/global/Theme.h"

namespace brisora::events {

std::string ThemeChangeEvent::toString() const {
    return "ThemeChangeEvent[theme=" + (theme ? theme->toString() : std::string("null")) + "]";
}

}  // namespace brisora::events
