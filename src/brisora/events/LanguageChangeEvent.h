#pragma once

#include <string>

#include "brisora/enums/Language.h"
#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora::events {

/// Published when the interface language changes, and when the server's texts for the current
/// language were taken; every texted view sets its texts again.
class LanguageChangeEvent final : public ZindoEvent {
public:
    explicit LanguageChangeEvent(enums::Language language) : ZindoEvent(Type::LanguageChange), language(language) {}

    enums::Language getLanguage() const { return language; }
    /// "LanguageChangeEvent[language=" + the language's own name (English, Deutsch, ...) + "]".
    std::string toString() const override;

private:
    enums::Language language;
};

using LanguageChangeListener = EventListener<LanguageChangeEvent>;

}  // namespace brisora::events
