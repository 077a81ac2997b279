/*
 * Runs the translator over small packaged bundles and over the texts a server sends, which are
 * stored as separate files in local storage. Lookups try the current language, then English, then
 * the caller's fallback or an exception. Stored server texts take no part in these lookups, so
 * their tests read the files directly. Several tests rewrite or link files under the running host
 * to see when the translator reads them and which places it refuses.
 */
#include "brisora/global/Translator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "brisora/support/GameTestBed.h"
#include "brisora/global/TestBundles.h"
#include "doz/io/Reader.h"
#include "doz/utils/I18NBundle.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/PropertiesUtils.h"

namespace brisora::global {
namespace {

using doz::support::TempFolder;
using enums::Language;
using testsupport::GameTestBed;
using testsupport::PackagedFiles;

// The part after the last line feed is kept too, so "a\nb\n" gives "a", "b" and an empty string.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

class TranslatorTest : public ::testing::Test {
protected:
    // Full path of a stored server bundle, in the i18n folder of local storage and not among the
    // packaged files.
    std::string serverBundle(const std::string& name) const { return host.local() + "/i18n/" + name; }

    GameTestBed host{testBundles()};
};

TEST_F(TranslatorTest, TheCurrentLanguageAnswersFirstThenEnglish) {
    Translator translator;
    EXPECT_EQ(translator.getCurrentLanguage(), Language::English);
    EXPECT_EQ(translator.get("HELLO"), "Hello");
    translator.setCurrentLanguage(Language::German);
    EXPECT_EQ(translator.get("HELLO"), "Hallo");
    EXPECT_EQ(host.log().count("ERRO Can't find bundle key"), 0);
    EXPECT_EQ(translator.get("ONLY_EN"), "Only English");
    // The miss in the German bundle is logged even though English then supplies the text.
    EXPECT_EQ(host.log().count("ERRO Can't find bundle key ONLY_EN"), 1);
}

TEST_F(TranslatorTest, AKeyNoBundleHasFailsOrGivesTheFallback) {
    Translator translator;
    translator.setCurrentLanguage(Language::French);
    // With a fallback the miss is no failure; the call without one below must throw.
    EXPECT_EQ(translator.get("NOPE", "x"), "x");
    try {
        translator.get("NOPE");
        ADD_FAILURE() << "no failure";
    } catch (const doz::utils::MissingResourceException& missing) {
        EXPECT_STREQ(missing.what(), "Can't find bundle key NOPE");
    }
}

TEST_F(TranslatorTest, OnlyALanguageChangeLoadsItsBundleAgain) {
    Translator translator;
    translator.setCurrentLanguage(Language::German);
    // The file changes while German is current. Setting German again must not read it, so the old
    // text stays until the language has really changed.
    TempFolder::writeFile(host.assets() + "/i18n/translations_de.properties", "HELLO=Servus\n");
    translator.setCurrentLanguage(Language::German);
    EXPECT_EQ(translator.get("HELLO"), "Hallo");
    translator.setCurrentLanguage(Language::English);
    EXPECT_EQ(translator.get("HELLO"), "Hello");
    translator.setCurrentLanguage(Language::German);
    // Coming back from English reads the file anew, which shows that the earlier German bundle was
    // not kept.
    EXPECT_EQ(translator.get("HELLO"), "Servus");
}

TEST_F(TranslatorTest, FormatsWithTheSimpleFormatterInLookupOrder) {
    // The simple formatter fills in the placeholders plainly, so 1500 appears without a thousands
    // separator in either language.
    doz::utils::I18NBundle::setSimpleFormatter(true);
    Translator translator;
    translator.setCurrentLanguage(Language::German);
    EXPECT_EQ(translator.format("GREETING", "Ana", 1500), "Hallo Ana, du hast 1500 Chips");
    translator.setCurrentLanguage(Language::French);
    // French has no GREETING, so the English pattern is used with the same arguments.
    EXPECT_EQ(translator.format("GREETING", "Ana", 1500), "Hi Ana, you have 1500 chips");
}

TEST_F(TranslatorTest, ServerTextsAreStoredButNotShown) {
    Translator translator;
    translator.setCurrentLanguage(Language::French);
    ASSERT_TRUE(translator.updateLanguageData(Language::French, {{"play", "Jouer"}, {"rules", "one\ntwo"}}));
    // Keys are stored in upper case, and the line feed inside a value becomes a back-slash and an
    // n, which keeps each entry on one line.
    const std::string stored = TempFolder::readFile(serverBundle("NuboBundle_fr_FR.properties"));
    // One line per entry, each ending in a line feed; no date, no blank line.
    EXPECT_EQ(stored, "PLAY=Jouer\nRULES=one\\ntwo\n");
    const std::vector<std::string> lines = linesOf(stored);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PLAY=Jouer"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "RULES=one\\ntwo"), lines.end());
    EXPECT_TRUE(translator.hasLanguageData(Language::French));
    EXPECT_FALSE(translator.hasLanguageData(Language::German));
    EXPECT_EQ(translator.get("HELLO"), "Bonjour");
    // PLAY is in the file just written, yet the lookup does not find it, because only the packaged
    // bundles are asked.
    EXPECT_EQ(translator.get("PLAY", "none"), "none");
}

TEST_F(TranslatorTest, AServerBundleLinkedOutOfTheStorageCountsAsNone) {
    TempFolder outside;
    TempFolder::writeFile(outside / "texts.properties", "PLAY=Jouer\n");
    // No server text has been stored yet, so the test makes the folders itself before it can place
    // the link.
    if (!TempFolder::isFolder(host.local())) TempFolder::makeFolder(host.local());
    TempFolder::makeFolder(host.local() + "/i18n");
    ASSERT_EQ(::symlink((outside / "texts.properties").c_str(), serverBundle("NuboBundle_fr_FR.properties").c_str()), 0);
    Translator translator;
    // The link leads to a readable file with a valid entry, so the answer comes from where it
    // leads and not from a failed read.
    EXPECT_FALSE(translator.hasLanguageData(Language::French));
    EXPECT_TRUE(host.log().contains("ERRO HasLanguageData. Path leaves its root"));
}

TEST_F(TranslatorTest, StoredServerTextsReadBackExactly) {
    // Keys and values that mean something in properties text; written raw they would come back
    // split at the wrong place, as comments, or without their blanks and backslashes.
    const std::map<std::string, std::string> entries{
        {"a=b", "x:y=z"},   {"#c", "!v"}, {" lead", "trail "}, {"back\\slash", "\\"}, {"\u00fcber", "\u00e9\r\n\tz"},
        {"colon:key", " "},
    };
    Translator translator;
    ASSERT_TRUE(translator.updateLanguageData(Language::German, entries));
    const doz::files::FileHandle file =
        doz::files::FileHandle(serverBundle("NuboBundle_de_DE.properties"), doz::Files::FileType::Absolute);
    // Escaped where properties text needs it, one line per entry in the entries' order.
    EXPECT_EQ(TempFolder::readFile(file.path()),
              "\\ LEAD=trail \n\\#C=\\!v\nA\\=B=x\\:y\\=z\nBACK\\\\SLASH=\\\\\nCOLON\\:KEY=\\ \n"
              "\u00dcBER=\u00e9\\r\\n\\tz\n");
    doz::utils::ObjectMap<std::string, std::string> read;
    // Reading back with the general properties loader checks the escaping apart from the exact
    // text above.
    doz::utils::PropertiesUtils::load(read, *file.reader("UTF-8"));
    const std::map<std::string, std::string> expected{
        {"A=B", "x:y=z"},   {"#C", "!v"}, {" LEAD", "trail "}, {"BACK\\SLASH", "\\"}, {"\u00dcBER", "\u00e9\r\n\tz"},
        {"COLON:KEY", " "},
    };
    // Comparing the sizes first rules out extra entries, such as a value split in two, which the
    // loop over the expected keys would miss.
    EXPECT_EQ(read.size, static_cast<int32_t>(expected.size()));
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(read.containsKey(key)) << key;
        EXPECT_EQ(read.get(key), value) << key;
    }
}

TEST(TranslatorStorageTest, WithoutLocalStorageServerTextsAreRefused) {
    // The private storage's root is a plain file, so no folder can be made there.
    doz::support::TempFolder elsewhere;
    TempFolder::writeFile(elsewhere / "storage", "not a folder");
    doz::backends::headless::HeadlessApplicationConfiguration configuration;
    configuration.localRoot = elsewhere / "storage";
    GameTestBed host(testBundles(), configuration);
    Translator translator;
    EXPECT_FALSE(translator.updateLanguageData(Language::Danish, {{"play", "Spil"}}));
    EXPECT_TRUE(host.log().contains("ERRO UpdateLanguageData. No local storage available!"));
    // The refusal must also leave the file that stands in the way unchanged.
    EXPECT_EQ(TempFolder::readFile(elsewhere / "storage"), "not a folder");
    EXPECT_FALSE(translator.hasLanguageData(Language::Danish));
}

TEST(TranslatorStorageTest, ServerTextsNeverGoIntoThePackagedFiles) {
    // In a browser the storage handles are packaged (internal) files, which stay read-only.
    doz::backends::headless::HeadlessApplicationConfiguration configuration;
    // The application type alone switches the storage handles; the host still runs headless.
    configuration.type = doz::Application::ApplicationType::WebGL;
    GameTestBed host(testBundles(), configuration);
    Translator translator;
    EXPECT_FALSE(translator.updateLanguageData(Language::French, {{"play", "Jouer"}}));
    EXPECT_TRUE(host.log().contains("ERRO UpdateLanguageData. Cannot write to a packaged file"));
    // The log line could appear after a partial write, so the folder is checked as well.
    EXPECT_FALSE(TempFolder::exists(host.assets() + "/i18n/NuboBundle_fr_FR.properties"));
}

TEST(TranslatorStorageTest, WithoutBundlesLookupsFailButNothingCrashes) {
    GameTestBed host{PackagedFiles{}};
    Translator translator;
    // Setting a language without a bundle only logs, and the translator stays usable afterwards.
    translator.setCurrentLanguage(Language::Turkish);
    EXPECT_TRUE(host.log().contains("ERRO LoadBundle. Can't find bundle"));
    EXPECT_EQ(translator.get("HELLO", "fallback"), "fallback");
    EXPECT_THROW(translator.get("HELLO"), doz::utils::MissingResourceException);
}

}  // namespace
}  // namespace brisora::global
