#pragma once

#include <unicode/uversion.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"

U_NAMESPACE_BEGIN
class Locale;
U_NAMESPACE_END

namespace brisora::enums {

/// The interface languages. The id (the constant's position) and the two-letter code are stored
/// in the settings; the locale picks the language's text bundles.
enum class Language { English, Danish, German, Spanish, French, Russian, Swedish, Turkish };

/// The language with that id; an unknown id is an IllegalArgumentException whose message is the id.
Language languageFromId(int32_t id);
/// The language with that id, else `fallback`.
Language languageFromId(int32_t id, Language fallback);
/// The first language whose two-letter code equals `code` ignoring case; `fallback` for a
/// missing, empty or unknown code.
Language languageFromISO_639_1Code(std::optional<std::string_view> code, Language fallback);

/// The two-letter code: "en", "da", ...
std::string_view toStringISO_639_1(Language language);
/// The language's own name in its own script: "English", "Dansk", "Deutsch", ...
std::string_view toString(Language language);
/// The locale of the language's bundles: its code and country ("sv", "SE"), no variant.
icu::Locale getLocale(Language language);
/// The separators of numbers in UTF-8; French, Russian and Swedish group with a no-break space.
std::string_view getThousandSeparator(Language language);
std::string_view getDecimalSeparator(Language language);
/// English.
constexpr Language getDefaultLanguage() { return Language::English; }
/// True for every language of the list.
bool isLanguageSupported(Language language);

}  // namespace brisora::enums

template <>
struct doz::utils::EnumTraits<brisora::enums::Language> {
    static constexpr std::string_view typeName = "Language";
    static constexpr std::array<std::string_view, 8> names{"English", "Danish",  "German",  "Spanish",
                                                           "French",  "Russian", "Swedish", "Turkish"};
    static constexpr std::array<int32_t, 8> ids{0, 1, 2, 3, 4, 5, 6, 7};
};
