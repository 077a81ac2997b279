/*
 * Formats the event as text; German gives "LanguageChangeEvent[language=Deutsch]".
 */
#include "brisora/events/LanguageChangeEvent.h"

namespace brisora::events {

std::string LanguageChangeEvent::toString() const {
    return "LanguageChangeEvent[language=" + std::string(enums::toString(language)) + "]";
}

}  // namespace brisora::events
