/*
 * Answers questions about the interface languages from one constant table, indexed by the enum's
 * ordinal. Id lookups go through the enum traits instead, and code lookups compare each row's code
 * in turn. A new language therefore needs its row at the same position as its enumerator.
 */
#include "brisora/enums/Language.h"

#include <unicode/locid.h>

#include "doz/utils/detail/Throw.h"
#include "nubo/core/common/Texts.h"

namespace brisora::enums {

namespace {

struct LanguageRow {
    std::string_view code;
    std::string_view nativeName;
    const char* country;
    std::string_view thousandSeparator;
    std::string_view decimalSeparator;
};

// Takes two bytes in UTF-8, which is why the separators are strings and not single characters.
constexpr std::string_view kNoBreakSpace = "\u00A0";

// In declaration order.
constexpr std::array<LanguageRow, 8> kLanguages{{
    {"en", "English", "US", ",", "."},
    {"da", "Dansk", "DK", ".", ","},
    {"de", "Deutsch", "DE", ".", ","},
    {"es", "Espa\u00F1ol", "ES", ".", ","},
    {"fr", "Fran\u00E7ais", "FR", kNoBreakSpace, ","},
    {"ru", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439", "RU", kNoBreakSpace, ","},
    {"sv", "Svenska", "SE", kNoBreakSpace, ","},
    {"tr", "T\u00FCrk\u00E7e", "TR", ".", ","},
}};

// German has ordinal 2 and gets the "de" row. An ordinal outside the table makes at() throw
// std::out_of_range; a negative one turns into a huge index and is refused too.
const LanguageRow& row(Language language) { return kLanguages.at(static_cast<size_t>(doz::utils::ordinal(language))); }

}  // namespace

Language languageFromId(int32_t id) {
    if (const std::optional<Language> found = doz::utils::enumFromId<Language>(id)) return *found;
    doz::utils::throwIllegalArgumentException(std::to_string(id));
}

Language languageFromId(int32_t id, Language fallback) {
    return doz::utils::enumFromId<Language>(id).value_or(fallback);
}

Language languageFromISO_639_1Code(std::optional<std::string_view> code, Language fallback) {
    if (!code || code->empty()) return fallback;
    for (const Language language : doz::utils::enumValues<Language>()) {
        if (nubo::core::common::equalsIgnoreCase(row(language).code, *code)) return language;
    }
    return fallback;
}

std::string_view toStringISO_639_1(Language language) { return row(language).code; }

std::string_view toString(Language language) { return row(language).nativeName; }

icu::Locale getLocale(Language language) {
    const LanguageRow& r = row(language);
    // The code is a string_view, so it is copied to get a terminated C string; the temporary lives
    // until the constructor has returned.
    return icu::Locale(std::string(r.code).c_str(), r.country, "");
}

std::string_view getThousandSeparator(Language language) { return row(language).thousandSeparator; }

std::string_view getDecimalSeparator(Language language) { return row(language).decimalSeparator; }

// Checks the ordinal without touching the table, so a value cast from a stray integer gives false
// where row() would throw.
bool isLanguageSupported(Language language) {
    return doz::utils::ordinal(language) >= 0 && doz::utils::ordinal(language) < doz::utils::enumCount<Language>();
}

}  // namespace brisora::enums
