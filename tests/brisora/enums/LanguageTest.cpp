/*
 * Pins down the language table, that is ids, codes, native names, locales and number separators,
 * and the lookups that lead from an id or a code back to a language. Lookups by code end in a
 * fallback, while lookups by id either throw or take a fallback, depending on the overload. The
 * order of the editions is checked as well.
 */
#include "brisora/enums/Language.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <optional>
#include <string>
#include <vector>

#include "brisora/enums/Edition.h"
#include "doz/utils/Exceptions.h"

namespace brisora::enums {
namespace {

struct LanguageRow {
    Language language;
    int32_t id;
    const char* code;
    const char* nativeName;
    const char* country;
    const char* thousands;
    const char* decimal;
};

TEST(LanguageTest, EveryLanguageCarriesItsTable) {
    // The no-break space keeps a grouped number from being wrapped across lines. It is held as a
    // string because it takes more than one byte in UTF-8.
    const char* nbsp = "\u00A0";
    const std::vector<LanguageRow> table{
        {Language::English, 0, "en", "English", "US", ",", "."},
        {Language::Danish, 1, "da", "Dansk", "DK", ".", ","},
        {Language::German, 2, "de", "Deutsch", "DE", ".", ","},
        {Language::Spanish, 3, "es", "Espa\u00F1ol", "ES", ".", ","},
        {Language::French, 4, "fr", "Fran\u00E7ais", "FR", nbsp, ","},
        {Language::Russian, 5, "ru", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439", "RU", nbsp, ","},
        {Language::Swedish, 6, "sv", "Svenska", "SE", nbsp, ","},
        {Language::Turkish, 7, "tr", "T\u00FCrk\u00E7e", "TR", ".", ","},
    };
    // The size check makes a language added to the enum fail here until it has a row of its own.
    ASSERT_EQ(doz::utils::enumValues<Language>().size(), table.size());
    for (const LanguageRow& row : table) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(doz::utils::enumId(row.language), row.id);
        // Id and ordinal are the same number for languages, so reordering the declarations would
        // change the ids.
        EXPECT_EQ(doz::utils::ordinal(row.language), row.id);
        EXPECT_EQ(languageFromId(row.id), row.language);
        EXPECT_EQ(toStringISO_639_1(row.language), row.code);
        EXPECT_EQ(toString(row.language), row.nativeName);
        const icu::Locale locale = getLocale(row.language);
        EXPECT_STREQ(locale.getLanguage(), row.code);
        EXPECT_STREQ(locale.getCountry(), row.country);
        EXPECT_STREQ(locale.getVariant(), "");
        EXPECT_EQ(getThousandSeparator(row.language), row.thousands);
        EXPECT_EQ(getDecimalSeparator(row.language), row.decimal);
        EXPECT_TRUE(isLanguageSupported(row.language));
    }
    EXPECT_EQ(getDefaultLanguage(), Language::English);
}

TEST(LanguageTest, CodesAreFoundIgnoringCaseElseTheFallback) {
    struct Case {
        // The optional keeps a missing code apart from an empty one; both lead to the fallback.
        std::optional<std::string> code;
        Language fallback;
        Language expected;
    };
    // The whole code has to match, not a prefix: "deu" and "d" both give the English fallback and
    // not German, while "DE" finds German because case is ignored.
    const std::vector<Case> cases{
        {"DE", Language::English, Language::German},   {"sv", Language::English, Language::Swedish},
        {"Tr", Language::Danish, Language::Turkish},   {"", Language::German, Language::German},
        {"pt", Language::German, Language::German},    {std::nullopt, Language::French, Language::French},
        {"deu", Language::English, Language::English}, {"d", Language::English, Language::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.value_or("(none)"));
        EXPECT_EQ(languageFromISO_639_1Code(c.code, c.fallback), c.expected);
    }
}

TEST(LanguageTest, AnUnknownIdFailsWithTheIdOrGivesTheFallback) {
    // The valid ids are 0 to 7, so these are the nearest values on either side.
    for (const int32_t id : {8, -1}) {
        try {
            languageFromId(id);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the fallback overload is still checked for this id.
            ADD_FAILURE() << "no failure for " << id;
        } catch (const doz::utils::IllegalArgumentException& failure) {
            EXPECT_EQ(std::string(failure.what()), std::to_string(id));
        }
        EXPECT_EQ(languageFromId(id, Language::Danish), Language::Danish);
    }
}

TEST(LanguageTest, EditionsInDeclarationOrder) {
    EXPECT_EQ(doz::utils::enumValueOf<Edition>("Valentine"), Edition::Valentine);
    const std::vector<Edition> editions{Edition::Default, Edition::Christmas, Edition::Valentine};
    EXPECT_EQ(doz::utils::enumValues<Edition>(), editions);
}

}  // namespace
}  // namespace brisora::enums
