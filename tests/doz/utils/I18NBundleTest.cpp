/*
 * Loads .properties files from a temporary folder through I18NBundle::createBundle and checks
 * which file is picked, how a lookup falls through to its parents, and what happens to missing or
 * malformed input. The search goes from the requested locale to ever shorter forms of it, then the
 * same way through the default locale, and last to the base file. The default locale and the
 * bundle switches are shared by the whole process, so the fixture sets them before each test and
 * restores them afterwards.
 */
#include "doz/utils/I18NBundle.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"

namespace doz::utils {
namespace {

using support::TempFolder;

// Each test writes its bundle files into a fresh folder, and starts from the initial switches
// with a known default locale.
class I18NBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        I18NBundle::resetForTests();
        // The old default has to be saved before setDefault replaces it, since TearDown puts this
        // copy back for whatever runs next in the process.
        savedDefault_ = icu::Locale::getDefault();
        setDefault("en");
    }
    void TearDown() override {
        // ICU calls do nothing when the status passed in already holds a failure, so it has to
        // start at U_ZERO_ERROR.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(savedDefault_, status);
        I18NBundle::resetForTests();
    }

    static void setDefault(const char* locale) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // keeps running.
        ASSERT_TRUE(U_SUCCESS(status));
    }

    void write(const std::string& name, const std::string& text) const { TempFolder::writeFile(folder_ / name, text); }

    // The handle names no existing file: the locale suffix and ".properties" are added to it, as
    // in texts_de.properties.
    files::FileHandle base() const { return files::FileHandle(folder_ / "texts"); }

    std::shared_ptr<I18NBundle> create(const char* locale) const {
        return I18NBundle::createBundle(base(), icu::Locale(locale));
    }

    TempFolder folder_;
    icu::Locale savedDefault_;
};

TEST_F(I18NBundleTest, ChainsTheMostSpecificFileToTheBase) {
    write("texts.properties", "base=from base\nboth=base both\n");
    write("texts_de.properties", "both=de both\nde=from de\n");
    const auto bundle = create("de_AT");
    // No file exists for de_AT, so the bundle reports de, the locale of the file found, and not
    // the one requested.
    EXPECT_EQ(bundle->getLocale(), icu::Locale("de"));
    EXPECT_EQ(bundle->get("both"), "de both");
    EXPECT_EQ(bundle->get("de"), "from de");
    EXPECT_EQ(bundle->get("base"), "from base");
}

TEST_F(I18NBundleTest, EveryLevelOfTheLocale) {
    write("texts.properties", "k0=base\nk1=base\nk2=base\nk3=base\n");
    write("texts_de.properties", "k1=de\nk2=de\nk3=de\n");
    write("texts_de_AT.properties", "k2=de_AT\nk3=de_AT\n");
    write("texts_de_AT_X.properties", "k3=de_AT_X\n");
    // ICU stores the variant in upper case, so "x" looks for texts_de_AT_X.properties.
    const auto bundle = I18NBundle::createBundle(base(), icu::Locale("de", "AT", "x"));
    EXPECT_EQ(I18NBundle::localeText(bundle->getLocale()), "de_AT_X");
    // Each key is overridden one level deeper than the one before, so every file in the chain
    // supplies exactly one of the four answers.
    EXPECT_EQ(bundle->get("k0") + " " + bundle->get("k1") + " " + bundle->get("k2") + " " + bundle->get("k3"),
              "base de de_AT de_AT_X");
}

TEST_F(I18NBundleTest, FallsBackToTheDefaultLocaleBeforeTheBase) {
    const struct {
        const char* what;
        std::vector<std::string> files;
        const char* requested;
        const char* defaultLocale;
        std::string bundleLocale;
        std::string text;
    } cases[] = {
        {"only the base", {"texts.properties"}, "fr", "de", "", "texts.properties"},
        {"default locale's file", {"texts_en.properties"}, "fr", "en", "en", "texts_en.properties"},
        {"default before base", {"texts.properties", "texts_en.properties"}, "fr", "en_US", "en", "texts_en.properties"},
        {"requested before default", {"texts.properties", "texts_fr.properties", "texts_en.properties"}, "fr_FR", "en",
         "fr", "texts_fr.properties"},
        {"root requested", {"texts.properties", "texts_en.properties"}, "", "en", "", "texts.properties"},
        {"requested is the default", {"texts.properties"}, "de", "de", "", "texts.properties"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each row keeps files of earlier rows from being found.
        TempFolder folder;
        for (const std::string& file : c.files) TempFolder::writeFile(folder / file, "which=" + file + "\n");
        setDefault(c.defaultLocale);
        const auto bundle = I18NBundle::createBundle(files::FileHandle(folder / "texts"), icu::Locale(c.requested));
        EXPECT_EQ(I18NBundle::localeText(bundle->getLocale()), c.bundleLocale) << c.what;
        EXPECT_EQ(bundle->get("which"), c.text) << c.what;
    }
}

TEST_F(I18NBundleTest, DefaultLocaleBundleKeepsTheBaseAsParent) {
    write("texts.properties", "base=from base\n");
    write("texts_en.properties", "en=from en\n");
    const auto bundle = create("fr");
    EXPECT_EQ(bundle->getLocale(), icu::Locale("en"));
    // The bundle came from the default locale, yet keys it lacks must still be found in the base
    // file.
    EXPECT_EQ(bundle->get("base"), "from base");
}

TEST_F(I18NBundleTest, NoFileAtAll) {
    for (const char* locale : {"fr", "de_AT"}) {
        try {
            create(locale);
            ADD_FAILURE() << locale;
        } catch (const MissingResourceException& e) {
            const std::string path = folder_ / "texts";
            EXPECT_EQ(e.what(), "Can't find bundle for base file handle " + path + ", locale " + locale);
            // The class name joins path and requested locale, and the key is empty because the
            // failure concerns the whole bundle.
            EXPECT_EQ(e.getClassName(), path + "_" + locale);
            EXPECT_EQ(e.getKey(), "");
        }
    }
}

TEST_F(I18NBundleTest, MissingKeys) {
    write("texts.properties", "k=v\n");
    const auto bundle = create("de");
    try {
        bundle->get("nope");
        ADD_FAILURE() << "no failure";
    } catch (const MissingResourceException& e) {
        EXPECT_STREQ(e.what(), "Can't find bundle key nope");
        EXPECT_EQ(e.getKey(), "nope");
    }
    EXPECT_TRUE(I18NBundle::getExceptionOnMissingKey());
    // The switch is read at lookup: the bundle loaded before it was changed now answers with the
    // marked key instead of throwing.
    I18NBundle::setExceptionOnMissingKey(false);
    EXPECT_FALSE(I18NBundle::getExceptionOnMissingKey());
    EXPECT_EQ(bundle->get("nope"), "???nope???");
    EXPECT_EQ(bundle->get("k"), "v");
}

TEST_F(I18NBundleTest, LocalePartsThatAreNoNamesNeverReachTheFileSystem) {
    // A file outside the folder that a crafted variant would reach through "..".
    const icu::Locale crafted("x", "y", "/../../evil");
    // The next steps depend on ICU keeping this variant unchanged; if it altered the text, the
    // final check would prove nothing.
    ASSERT_EQ(std::string(crafted.getVariant()), "/../../evil");
    const std::string reachable = "texts_" + std::string(crafted.getLanguage()) + "_" + crafted.getCountry() + "_";
    TempFolder::makeFolder(folder_ / "sub");
    // The folder named like the start of the file name has to exist, because POSIX systems resolve
    // ".." only through existing folders. The path then climbs from texts_x_Y_ to sub and on to
    // the outer folder.
    TempFolder::makeFolder(folder_ / "sub" + "/" + reachable);
    TempFolder::writeFile(folder_ / "evil.properties", "k=evil\n");
    TempFolder::writeFile(folder_ / "sub" + "/texts.properties", "k=base\n");
    // Confirms that the composed path really opens the outer file, so that "base" below shows the
    // name was never tried.
    ASSERT_TRUE(TempFolder::exists(folder_ / "sub" + "/" + reachable + "/../../evil.properties"));
    const auto bundle = I18NBundle::createBundle(files::FileHandle(folder_ / "sub" + "/texts"), crafted);
    EXPECT_EQ(bundle->get("k"), "base");
}

TEST_F(I18NBundleTest, AFolderInPlaceOfAFileCountsAsAbsent) {
    write("texts.properties", "k=base\n");
    TempFolder::makeFolder(folder_ / "texts_de.properties");
    EXPECT_EQ(create("de")->get("k"), "base");
}

TEST_F(I18NBundleTest, ReadsTheNamedEncoding) {
    // The byte E9 is é in ISO-8859-1 but invalid alone in UTF-8. Values come back as UTF-8, hence
    // C3 A9 for each é.
    write("texts_de.properties", "k=\xE9t\xE9\n");
    EXPECT_EQ(I18NBundle::createBundle(base(), icu::Locale("de"), "ISO-8859-1")->get("k"), "\xC3\xA9t\xC3\xA9");
    setDefault("de");
    // The explicit std::string selects the encoding overload, since a plain literal would also
    // convert to icu::Locale.
    EXPECT_EQ(I18NBundle::createBundle(base(), std::string("ISO-8859-1"))->get("k"), "\xC3\xA9t\xC3\xA9");
}

TEST_F(I18NBundleTest, DefaultLocaleAndEncoding) {
    write("texts_de.properties", "k=\xC3\xA9\n");
    setDefault("de_CH");
    const auto bundle = I18NBundle::createBundle(base());
    EXPECT_EQ(bundle->getLocale(), icu::Locale("de"));
    // With no encoding named the file is read as UTF-8, so the two bytes return unchanged.
    EXPECT_EQ(bundle->get("k"), "\xC3\xA9");
}

TEST_F(I18NBundleTest, MalformedFileFailsOutOfCreate) {
    // The escape ends after two of its four hex digits. Such a file is an error for the caller and
    // must not be treated as absent.
    write("texts.properties", "k=\\u12");
    try {
        create("de");
        ADD_FAILURE() << "no failure";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Invalid Unicode sequence: expected format \\uxxxx");
    }
}

std::vector<std::string> sortedKeys(const I18NBundle& bundle) {
    // The keys are copied and sorted so that the comparison does not depend on the order in which
    // keys() yields them.
    OrderedSet<std::string> keys = bundle.keys();
    std::vector<std::string> list;
    for (const std::string& key : keys) list.push_back(key);
    std::sort(list.begin(), list.end());
    return list;
}

TEST_F(I18NBundleTest, KeysAndDebugTouchOnlyTheOwnFile) {
    write("texts.properties", "base=b\nshared=b\n");
    write("texts_de.properties", "shared=d\nown=d\n");
    const auto bundle = create("de");
    EXPECT_EQ(sortedKeys(*bundle), (std::vector<std::string>{"own", "shared"}));
    // debug overwrites the values of the bundle's own file only: own and shared become "#", while
    // base still comes from the parent as "b".
    bundle->debug("#");
    EXPECT_EQ(bundle->get("own") + bundle->get("shared") + bundle->get("base"), "##b");
    EXPECT_EQ(sortedKeys(*bundle), (std::vector<std::string>{"own", "shared"}));
}

TEST_F(I18NBundleTest, FormatsWithTheFormatterChosenWhenLoaded) {
    write("texts_de.properties", "count={0} von {1}\nquote=it's {0}\nbraces={{0}\n");
    const auto message = create("de");
    I18NBundle::setSimpleFormatter(true);
    EXPECT_TRUE(I18NBundle::getSimpleFormatter());
    const auto simple = create("de");
    // The switch is turned back before anything is formatted, so the differing results below can
    // only come from what each bundle took on at loading.
    I18NBundle::setSimpleFormatter(false);

    // The message formatter follows the bundle's locale, with German dots for thousands and a
    // decimal comma; the simple one inserts the numbers plainly.
    EXPECT_EQ(message->format("count", 1234567, 2.5), "1.234.567 von 2,5");
    EXPECT_EQ(simple->format("count", 1234567, 2.5), "1234567 von 2.5");
    for (const auto& bundle : {message, simple}) {
        // Both formatters treat a single apostrophe as ordinary text, although in ICU message
        // patterns it can start a quoted section. A doubled opening brace stands for one literal
        // brace.
        EXPECT_EQ(bundle->format("quote", "x"), "it's x");
        EXPECT_EQ(bundle->format("braces"), "{0}");
    }
    try {
        simple->format("absent", 1);
        ADD_FAILURE() << "no failure";
    } catch (const MissingResourceException& e) {
        EXPECT_STREQ(e.what(), "Can't find bundle key absent");
    }
}

}  // namespace
}  // namespace doz::utils
