/*
 * Runs PlatformDataMigrator against a property list written to the test bed's folder and checks
 * three things: the static Settings, the log, and the bytes left in the file. A test usually
 * writes the store, builds a migrator on its path, calls migrate() for the token and options, then
 * migrateSecondPhase() for levels, variants, training line-up and theme. The later tests feed it
 * stores it must refuse, where the settings have to come out as they went in. Since Settings is
 * shared static state, tests set the values they compare against before building the migrator.
 */
#include "brisora/launcher/PlatformDataMigrator.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "brisora/enums/PlayerType.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameTestBed.h"
#include "doz/utils/Enums.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/zindo/enums/ZindoVariation.h"
#include "support/FullDisk.h"
#include "support/PropertyListFiles.h"
#include "support/TempFolder.h"

namespace brisora::launcher {
namespace {

using gamesettings::Settings;
using platform::uikit::PropertyDictionary;

class PlatformDataMigratorTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the test bed is already in place when the settings
    // load.
    void SetUp() override { Settings::load(); }

    // The temporary stream closes at the end of its statement, so the file is complete before the
    // path is returned and a migrator can be built straight from the call. Each call replaces the
    // whole file.
    std::string writeDefaults(const PropertyDictionary& values) {
        std::ofstream(file) << platform::uikit::PropertyList::toXml(values);
        return file;
    }
    // Takes the parsed value without checking it, so this suits only tests in which the file must
    // still be a readable property list.
    PropertyDictionary readDefaults() {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return platform::uikit::PropertyList::parse(text.str()).value();
    }

    testsupport::GameTestBed host;
    // Declared after host because its initializer asks host for the folder, and members are
    // initialized in declaration order.
    std::string file = host.folder() / "older-defaults.plist";
};

TEST_F(PlatformDataMigratorTest, TheTokenAndOptionsAreTakenOverAndTheOldTokenRemoved) {
    // Switched on first, so that the off seen after migrate() can only have come from the store.
    Settings::enableSounds = true;
    PlatformDataMigrator migrator(writeDefaults({{"PlexaToken", std::string("old-account-token")},
                                                 {"setting.sound", false},
                                                 {"setting.autoroll", true},
                                                 {"pushNotificationToken", std::string("abcd")},
                                                 {"SavedInfo", std::string("0.9.0.1")},
                                                 {"currentTheme", std::string("Gray")}}));
    EXPECT_TRUE(migrator.migrate());
    EXPECT_EQ(Settings::authToken, "old-account-token");
    EXPECT_EQ(Settings::authProvider, nubo::core::enums::TokenProvider::Default);
    EXPECT_FALSE(Settings::enableSounds);
    EXPECT_TRUE(Settings::enableAutoRoll);
    // The store has no entry for this switch: a push token that is not empty turns it on.
    EXPECT_TRUE(Settings::enablePushNotifications);
    EXPECT_EQ(Settings::pushNotificationsToken, "abcd");
    ASSERT_TRUE(Settings::lastStartedVersion.has_value());
    EXPECT_EQ(Settings::lastStartedVersion->toString(), "0.9.0.1");
    EXPECT_FALSE(host.log().contains("old-account-token"));

    const PropertyDictionary left = readDefaults();
    EXPECT_FALSE(left.contains("PlexaToken")) << "the secret does not stay behind";
    // The theme belongs to the second phase, so its entry has to outlive the removal of the token.
    EXPECT_TRUE(left.contains("currentTheme"));

    // A later start finds no token: a newer sign-in is never overwritten.
    Settings::saveCredentials("newer-token", nubo::core::enums::TokenProvider::Apple);
    // A fresh migrator reads the file again. With the token's entry gone, migrate() returns false
    // and the Apple sign-in saved just above stays.
    EXPECT_FALSE(PlatformDataMigrator(file).migrate());
    EXPECT_EQ(Settings::authToken, "newer-token");
}

TEST_F(PlatformDataMigratorTest, ATokenThatCannotBeStoredStaysInTheEarlierStore) {
    // The disk is full while the token is taken over: it cannot be written.
    const std::filesystem::path credentials = host.local() + "/Brisora.credentials";
    // The store is written before the disk fills up, so only the migrator's own writing meets the
    // full disk.
    PlatformDataMigrator migrator(writeDefaults({{"PlexaToken", std::string("old-account-token")}}));
    {
        // Lives only within this block. The log check, the file reads and the second run below
        // need the disk to have room again.
        const doz::support::FullDisk full(4);
        // True says that the token was taken over for this run, not that it reached the
        // credentials file.
        EXPECT_TRUE(migrator.migrate());
    }
    EXPECT_EQ(Settings::authToken, "old-account-token") << "this run goes on with the account";
    EXPECT_TRUE(host.log().contains("PlatformDataMigrator. Token not stored: the earlier store keeps it"));
    EXPECT_EQ(readDefaults().count("PlexaToken"), 1u) << "the only copy of the token was removed";

    // The next start, with room on the disk, takes it over and only then removes it.
    Settings::load();
    // Because the entry was kept, a new migrator finds the token again. This time the write
    // succeeds, and the two checks below show both halves: the token is in the credentials file
    // and gone from the store.
    EXPECT_TRUE(PlatformDataMigrator(file).migrate());
    EXPECT_EQ(doz::support::TempFolder::readFile(credentials.string()), "old-account-token");
    EXPECT_FALSE(readDefaults().contains("PlexaToken"));
}

TEST_F(PlatformDataMigratorTest, WithoutATokenOnlyTheSecondPhaseTakesOver) {
    // Good and bad values are mixed on purpose: a bad one must be skipped on its own without
    // stopping those after it.
    PlatformDataMigrator migrator(writeDefaults({{"zindo_level_selected_Bet", int64_t{7}},
                                                 {"zindo_level_selected_Online", int64_t{8}},
                                                 {"zindo_level_selected_PlayAndWait", int64_t{0}},
                                                 {"zindo_type_selected_3", int64_t{3}},
                                                 {"zindo_type_selected_0", int64_t{99}},
                                                 {"number_of_players_training", int64_t{3}},
                                                 {"kPlayer0", int64_t{0}},
                                                 {"kPlayer1", int64_t{3}},
                                                 {"kPlayer2", int64_t{9}},
                                                 {"playername_prefix_training1", std::string("Bot Bob")},
                                                 {"playername_prefix_training2", std::string("")},
                                                 {"com.korvane.gaming.Zindo.theme", std::string("Plaid")},
                                                 {"currentTheme", std::string("RED1")},
                                                 {"SavedInfo", std::string("99.0.0.0")}}));
    // Remembered before the run, because the rejected entries must leave exactly these values,
    // whatever they were.
    const int32_t onlineLevel = Settings::onlineModeLevelId;
    const int32_t pawLevel = Settings::playAndWaitModeLevelId;
    const auto thirdType = Settings::training->playerTypes[2];
    const std::string thirdName = Settings::training->playerNames[2];
    EXPECT_FALSE(migrator.migrate());
    EXPECT_TRUE(host.log().contains("PlatformDataMigrator. No Plexa token"));
    // The second phase does not depend on the first: migrate() has just returned false for want of
    // a token, yet levels, variants, names and theme are still taken over.
    EXPECT_TRUE(migrator.migrateSecondPhase());
    EXPECT_EQ(Settings::betModeLevelId, 7);
    EXPECT_EQ(Settings::onlineModeLevelId, onlineLevel) << "8 is no level";
    EXPECT_EQ(Settings::playAndWaitModeLevelId, pawLevel) << "0 is no level";
    // The number ending the key picks the mode and the value picks the variant:
    // zindo_type_selected_3 with value 3 sets the online mode to Maxi. Key 0 is training, where 99
    // matches no variant and the default is what remains.
    EXPECT_EQ(Settings::onlineModeVariation, nubo::zindo::enums::ZindoVariation::Maxi);
    EXPECT_EQ(Settings::training->variation, Settings::DEFAULT_ZINDO_VARIATION);
    EXPECT_EQ(Settings::training->numberOfPlayers, 3);
    EXPECT_EQ(Settings::training->playerTypes[0], enums::PlayerType::LocalHuman);
    EXPECT_EQ(Settings::training->playerTypes[1], enums::PlayerType::LocalBotHard);
    // Types are checked seat by seat: 0 and 3 are taken for the first two seats, while 9 is logged
    // and the third seat keeps its type.
    EXPECT_EQ(Settings::training->playerTypes[2], thirdType);
    EXPECT_TRUE(host.log().contains("PlatformDataMigrator. Invalid training player type: 9"));
    EXPECT_EQ(Settings::training->playerNames[1], "Bot Bob");
    // An empty stored name counts as no name, so the seat keeps the one it had.
    EXPECT_EQ(Settings::training->playerNames[2], thirdName);
    // Two keys can hold the theme. Plaid under the first is unknown and logged, so the second is
    // tried, and RED1 becomes Red.
    EXPECT_EQ(Settings::theme, "Red");
    EXPECT_TRUE(host.log().contains("TranslateThemeName. Unknown theme: Plaid"));
}

TEST_F(PlatformDataMigratorTest, PlayerCountsAreTakenOverWithinTheSeats) {
    struct Case {
        int64_t stored;
        int32_t taken;
    };
    // There are four seats, so 1 and 4 are the outermost counts accepted. For 0 and 5 the expected
    // 2 is simply the value set at the top of the loop, meaning nothing was taken.
    for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{4, 4}, Case{5, 2}}) {
        Settings::training->numberOfPlayers = 2;
        PlatformDataMigrator(writeDefaults({{"number_of_players_training", c.stored}})).migrateSecondPhase();
        EXPECT_EQ(Settings::training->numberOfPlayers, c.taken) << c.stored;
    }
}

TEST_F(PlatformDataMigratorTest, EachStoredValueIsTakenOverByItsRule) {
    using enums::PlayerType;
    using nubo::zindo::enums::ZindoVariation;
    const int64_t maxi = doz::utils::enumId(ZindoVariation::Maxi);
    // Asked of the platform helper instead of being written out, so the case stays on the exact
    // boundary whatever version is running.
    const std::string running = global::Zindo::getPlatformHelper()->getVersion().toString();
    const auto types = [] {
        std::string text;
        // Adds a space after each name, the last included, which is why the expected strings end
        // in one.
        for (const PlayerType type : Settings::training->playerTypes) text += std::string(doz::utils::enumName(type)) + " ";
        return text;
    };
    const std::string defaultTypes = "LocalHuman LocalBotEasy LocalBotMedium LocalBotHard ";
    // 4096 characters is exactly the 4 KiB limit and is accepted; adding one "x" makes 4097, which
    // is refused.
    const std::string longest(4096, 'x');
    struct Case {
        const char* rule;
        PropertyDictionary stored;
        // A function, not a value: the table is built before any migration runs, so the setting
        // has to be read later, inside the loop.
        std::function<std::string()> taken;
        std::string expected;
        // Left null where the case expects no particular message; the loop then skips the log
        // check.
        const char* logged = nullptr;
    };
    // The inner lambda keeps a reference to the setting itself, not to the parameter. That stays
    // valid after flag returns because the settings passed in are static, and it gives the value
    // at the time of the call.
    const auto flag = [](const bool& setting) { return [&setting] { return std::string(setting ? "on" : "off"); }; };
    // Joins switch and token so that one comparison covers both: "0|" means off with no token.
    const auto push = [] { return std::to_string(Settings::enablePushNotifications) + "|" + Settings::pushNotificationsToken; };
    const auto version = [] { return Settings::lastStartedVersion ? Settings::lastStartedVersion->toString() : "none"; };
    const auto secondName = [] { return Settings::training->playerNames[1]; };
    // Each row holds one rule. A stored version equal to the running one is refused like a newer
    // one, so only an older one is remembered. Of two usable themes the first key wins: purple
    // gives Purple and Gray is ignored.
    const Case cases[] = {
        {"the chat switch", {{"setting.chat", false}}, flag(Settings::enableChat), "off"},
        {"the zero score question", {{"setting.zero", false}}, flag(Settings::enableZeroScoreConfirmation), "off"},
        {"an empty push token", {{"pushNotificationToken", std::string()}}, push, "0|"},
        {"a push token longer than a setting", {{"pushNotificationToken", longest + "x"}}, push, "0|",
         "ERRO PlatformDataMigrator. Value of pushNotificationToken longer than 4 KiB: not taken over"},
        {"the running version", {{"SavedInfo", running}}, version, "none", "PlatformDataMigrator. Version greater than current: "},
        {"no version", {{"SavedInfo", std::string("twelve")}}, version, "none", "PlatformDataMigrator. LoadLastStartedVersion exception: "},
        {"level 1", {{"zindo_level_selected_PlayAndWait", int64_t{1}}}, [] { return std::to_string(Settings::playAndWaitModeLevelId); },
         "1"},
        {"the training variant", {{"zindo_type_selected_0", maxi}},
         [] { return std::string(doz::utils::enumName(Settings::training->variation)); }, "Maxi"},
        {"the nearby variant", {{"zindo_type_selected_1", maxi}},
         [] { return std::string(doz::utils::enumName(Settings::nearby->variation)); }, "Maxi"},
        {"every player type by its number",
         {{"kPlayer0", int64_t{3}}, {"kPlayer1", int64_t{2}}, {"kPlayer2", int64_t{1}}, {"kPlayer3", int64_t{0}}}, types,
         "LocalBotHard LocalBotMedium LocalBotEasy LocalHuman "},
        {"a negative player type", {{"kPlayer1", int64_t{-1}}}, types, defaultTypes,
         "PlatformDataMigrator. Invalid training player type: -1"},
        {"a name of the most a setting holds", {{"playername_prefix_training1", longest}}, secondName, longest},
        {"a longer name", {{"playername_prefix_training1", longest + "x"}}, secondName, "",
         "ERRO PlatformDataMigrator. Value of playername_prefix_training1 longer than 4 KiB: not taken over"},
        {"the first theme key before the second",
         {{"com.korvane.gaming.Zindo.theme", std::string("purple")}, {"currentTheme", std::string("Gray")}},
         [] { return Settings::theme; }, "Purple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Settings::load();
        // From here to the level, the settings get the starting values that the expectations rely
        // on, such as "0|" and "none", so that no case passes on what the one before it left
        // behind.
        Settings::enablePushNotifications = false;
        Settings::pushNotificationsToken.clear();
        Settings::lastStartedVersion.reset();
        // Any level other than 1 would do: the level 1 case must show a change.
        Settings::playAndWaitModeLevelId = 5;
        // Cleared for each case, or a message logged by an earlier one could satisfy the check
        // below.
        host.log().clear();
        PropertyDictionary stored = c.stored;
        // Added to a copy of every case's entries, because migrate() returns true only when it
        // finds a token, and the loop expects true throughout.
        stored.emplace("PlexaToken", std::string("old-account-token"));
        PlatformDataMigrator migrator(writeDefaults(stored));
        EXPECT_TRUE(migrator.migrate());
        EXPECT_TRUE(migrator.migrateSecondPhase());
        EXPECT_EQ(c.taken(), c.expected);
        if (c.logged != nullptr) {
            EXPECT_TRUE(host.log().contains(c.logged)) << c.logged;
        }
    }
}

TEST_F(PlatformDataMigratorTest, AnEmptyTokenIsNotTakenOver) {
    Settings::saveCredentials("stored-token", nubo::core::enums::TokenProvider::Apple);
    PlatformDataMigrator migrator(writeDefaults({{"PlexaToken", std::string()}, {"setting.sound", false}}));
    EXPECT_FALSE(migrator.migrate());
    // An empty token gets its own warning, apart from the "No Plexa token" logged when the entry
    // is missing, but the result is the same: false, with the stored credentials and their
    // provider untouched.
    EXPECT_TRUE(host.log().contains("WARN PlatformDataMigrator. Empty Plexa token"));
    EXPECT_EQ(Settings::authToken, "stored-token");
    EXPECT_EQ(Settings::authProvider, nubo::core::enums::TokenProvider::Apple);
}

TEST_F(PlatformDataMigratorTest, TheTokenLeavesTheEarlierStoreAndEveryOtherEntryStaysInTheFilesOwnForm) {
    // The earlier program's store, with the token and entries of every kind it may hold: an array,
    // a date, data, a nested dictionary, a text with a NUL inside, in XML with its comments and
    // layout.
    const auto xml = [](bool withToken) {
        // With and without the token, the text differs only by that key and its string, so the
        // second form is the exact result expected. The PlexaToken inside the inner dictionary is
        // in both: only the top-level entry may go. The NUL is added as a one-character string
        // because a plain literal would end there.
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n"
                           "<!-- the earlier program's -->\n<dict>\n\t<key>list</key>\n\t<array><integer>1</integer>"
                           "<string>two</string></array>\n") +
               (withToken ? "\t<key>PlexaToken</key>\n\t<string>old-account-token</string>\n" : "") +
               "\t<key>when</key>\n\t<date>2020-01-01T00:00:00.5Z</date>\n\t<key>blob</key>\n\t<data>AAH/</data>\n"
               "\t<key>inner</key>\n\t<dict><key>PlexaToken</key><string>another</string></dict>\n\t<key>nul</key>\n\t<string>ab" +
               std::string(1, '\0') + "cd</string>\n\t<key>setting.sound</key>\n\t<false/>\n</dict>\n</plist>\n";
    };
    // The same in the binary form, with a text holding a NUL in each of its encodings; without the
    // token, its text's bytes are gone (an empty text in their place).
    const auto binary = [](bool withToken) {
        using doz::support::BinaryPropertyList;
        BinaryPropertyList list;
        const auto text = [&list](std::string_view ascii) { return list.add(BinaryPropertyList::text(ascii)); };
        // add() returns the object's index, and the dictionary is built from two lists of such
        // indexes, so keys and values must stay in the same order.
        std::vector<size_t> keys{text("list"), text("when"), text("blob"), text("inner"), text("nul"), text("nul16"), text("setting.sound")};
        const size_t two = text("two");
        const size_t one = list.add(BinaryPropertyList::integer(1));
        // One key object serves both the inner dictionary and, when the token is present, the
        // top-level one. It must therefore survive the removal of the token's entry.
        const size_t innerKey = text("PlexaToken");
        const size_t another = text("another");
        // Lengths are passed explicitly because some of these byte strings contain a NUL, at which
        // a plain literal would be cut off.
        std::vector<size_t> values{list.add(list.array({one, two})), list.add(std::string("\x33\x41\xc2\xcf\x4e\xc0\x0f\xcd\x6f", 9)),
                                   list.add(std::string("\x43\x00\x01\xff", 4)), list.add(list.dictionary({innerKey}, {another})),
                                   list.add(std::string("\x55" "ab\0cd", 6)),
                                   list.add(BinaryPropertyList::utf16Text(std::u16string(u"a\0b", 3))), list.add("\x08")};
        // Without the token an empty text takes this slot, so the number of objects and their
        // indexes are the same in both forms.
        const size_t token = list.add(withToken ? BinaryPropertyList::text("old-account-token") : std::string("\x50"));
        if (withToken) {
            // Key and value go in at the same position, second in each list, to keep the pairs
            // aligned and to have the token removed from among other entries, not from an end.
            keys.insert(keys.begin() + 1, innerKey);
            values.insert(values.begin() + 1, token);
        }
        return list.file(list.add(list.dictionary(keys, values)));
    };
    for (const std::function<std::string(bool)>& form : {std::function<std::string(bool)>(xml), std::function<std::string(bool)>(binary)}) {
        const std::string before = form(true);
        doz::support::TempFolder::writeFile(file, before);
        // Set explicitly so that a rewritten file that merely took a default mode would be
        // noticed.
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        Settings::load();
        EXPECT_TRUE(PlatformDataMigrator(file).migrate());
        EXPECT_EQ(Settings::authToken, "old-account-token");
        EXPECT_FALSE(Settings::enableSounds);
        // Compared inside EXPECT_TRUE so that a failure prints at most 2000 bytes of the file
        // instead of both byte strings in full.
        EXPECT_TRUE(doz::support::TempFolder::readFile(file) == form(false))
            << "only the token's entry is gone:\n" << doz::support::TempFolder::readFile(file).substr(0, 2000);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The mask drops the file type bits, leaving only the permissions to compare.
        EXPECT_EQ(info.st_mode & 0777, 0640u) << "the file keeps its mode";
    }
}

TEST_F(PlatformDataMigratorTest, ThemeNamesTranslateIgnoringCase) {
    EXPECT_EQ(PlatformDataMigrator::translateThemeName("GRAY"), "Grey");
    EXPECT_EQ(PlatformDataMigrator::translateThemeName("metal1"), "Metal");
    EXPECT_EQ(PlatformDataMigrator::translateThemeName("Wooden1"), "Wooden");
    // Only the earlier names are translated. Wooden is a result of the translation, not an input
    // to it, so it gives nothing, just like an empty or absent name.
    EXPECT_EQ(PlatformDataMigrator::translateThemeName("Wooden"), std::nullopt);
    EXPECT_EQ(PlatformDataMigrator::translateThemeName(""), std::nullopt);
    EXPECT_EQ(PlatformDataMigrator::translateThemeName(std::nullopt), std::nullopt);
}

TEST_F(PlatformDataMigratorTest, NoOrBrokenDefaultsChangeNothing) {
    const std::string theme = Settings::theme;
    EXPECT_FALSE(PlatformDataMigrator("").migrate());
    EXPECT_TRUE(host.log().contains("PlatformDataMigrator - no user defaults"));
    std::ofstream(file) << "not a property list";
    PlatformDataMigrator broken(file);
    EXPECT_FALSE(broken.migrate());
    // True even though nothing could be read: the second phase's result does not tell whether
    // anything was taken over.
    EXPECT_TRUE(broken.migrateSecondPhase());
    EXPECT_EQ(Settings::theme, theme);
    EXPECT_TRUE(host.log().contains("PlatformDataMigrator. Initialization failed."));
}

// What a refused store must leave as it was: the account, the options, the levels and variants,
// the training line-up and the theme.
std::string migratedSettingsText() {
    // Joins the settings into one string, so a single comparison before and after a run shows any
    // change. The sign-in provider is not part of it, which is why callers check that separately.
    return Settings::authToken + "|" + std::to_string(Settings::enableSounds) + std::to_string(Settings::enableAutoRoll) +
           std::to_string(Settings::enablePushNotifications) + "|" + Settings::theme + "|" +
           std::to_string(Settings::betModeLevelId) + "|" + std::to_string(Settings::onlineModeLevelId) + "|" +
           std::string(doz::utils::enumName(Settings::training->variation)) + "|" +
           std::string(doz::utils::enumName(Settings::onlineModeVariation)) + "|" + Settings::training->playerNames[1];
}

TEST_F(PlatformDataMigratorTest, AnythingButASmallRegularFileIsRefusedAtOnceNamedAndChangesNothing) {
    // Over the cap: a store whose token, options and theme would all be taken over if it were read.
    const std::string oversized = host.folder() / "oversized.plist";
    std::ofstream(oversized) << platform::uikit::PropertyList::toXml(
        {{"PlexaToken", std::string("old-account-token")},
         {"setting.sound", false},
         {"currentTheme", std::string("Gray")},
         {"zindo_level_selected_Bet", int64_t{7}},
         {"padding", std::string(PlatformDataMigrator::MAX_DEFAULTS_BYTES, 'x')}});
    const std::string oversizedBytes = doz::support::TempFolder::readFile(oversized);
    const std::string pipe = host.folder() / "no-writer";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. A migrator
    // that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = host.folder() / "a-folder";
    doz::support::TempFolder::makeFolder(folder);

    struct Case {
        std::string path;
        std::string problem;
    };
    const Case cases[] = {
        {"/dev/zero", "is a device"},
        {pipe, "is a pipe"},
        {folder, "is a directory"},
        {oversized, "is larger than 1 MiB"},
        // Its first page fails to read with an I/O error.
        {"/proc/self/mem", "cannot be read: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Settings::saveCredentials("stored-token", nubo::core::enums::TokenProvider::Apple);
        // These values differ from those in the oversized store, where sound is off, the theme is
        // Gray and the bet level is 7, so anything taken from it would show in the comparison.
        Settings::enableSounds = true;
        Settings::theme = "Metal";
        Settings::betModeLevelId = 2;
        Settings::training->variation = nubo::zindo::enums::ZindoVariation::Maxi;
        Settings::training->playerNames[1] = "Stored Name";
        const std::string before = migratedSettingsText();

        PlatformDataMigrator migrator(c.path);
        EXPECT_FALSE(migrator.migrate());
        EXPECT_TRUE(migrator.migrateSecondPhase()) << "the start goes on";
        EXPECT_TRUE(host.log().contains("ERRO PlatformDataMigrator. The user defaults " + c.path + " " + c.problem));
        EXPECT_TRUE(host.log().contains("WARN PlatformDataMigrator. Initialization failed."));
        EXPECT_EQ(migratedSettingsText(), before);
        EXPECT_EQ(Settings::authProvider, nubo::core::enums::TokenProvider::Apple);
    }
    EXPECT_TRUE(doz::support::TempFolder::readFile(oversized) == oversizedBytes) << "the refused store keeps its token";
    EXPECT_FALSE(host.log().contains("old-account-token"));

    // The name a person gave is logged masked, as a file's text is.
    const std::string hostile = host.folder() / "\x1b[2J\x1b]0;owned\x07\x9b" "1m";
    doz::support::TempFolder::makeFolder(hostile);
    EXPECT_FALSE(PlatformDataMigrator(hostile).migrate());
    EXPECT_TRUE(host.log().contains("ERRO PlatformDataMigrator. The user defaults " + host.folder().path() + "/?[2J?]0;owned??1m is a directory"));
    doz::support::TempFolder::writeFile(hostile + "/\x1b[2J.plist", "not a property list");
    EXPECT_FALSE(PlatformDataMigrator(hostile + "/\x1b[2J.plist").migrate());
    // This file is small and regular, so it gets as far as the parser. The masking has to hold in
    // that message too, for the folder's name and the file's.
    EXPECT_TRUE(host.log().contains("ERRO PlatformDataMigrator. Unreadable user defaults " + host.folder().path() +
                                    "/?[2J?]0;owned??1m/?[2J.plist: not a property list"));
    EXPECT_FALSE(host.log().contains("\x1b")) << "no escape reaches the log";
}

TEST_F(PlatformDataMigratorTest, AStoreNestedDeeperThanSettingsEverAreIsRefusedUnreadAndChangesNothing) {
    // Each holds a token and options that would be taken over if it were read, beside a value
    // nested tens of thousands of levels deep, within the 1 MiB the earlier store may take.
    std::string xml = platform::uikit::PropertyList::toXml(
        {{"PlexaToken", std::string("old-account-token")}, {"setting.sound", false}, {"currentTheme", std::string("Gray")}});
    std::string deepXml = "<key>deep</key>";
    // Each level costs 15 bytes, 7 to open and 8 to close, so 60000 levels take 900,000 bytes and
    // stay under the 1 MiB cap.
    for (int i = 0; i < 60000; ++i) deepXml += "<array>";
    for (int i = 0; i < 60000; ++i) deepXml += "</array>";
    // Inserted before the last closing tag, which makes the deep value an entry of the top-level
    // dictionary.
    xml.insert(xml.rfind("</dict>"), deepXml);
    // The binary one of 116,000 levels: the library would take seconds over it, then overflow its
    // stack.
    using doz::support::BinaryPropertyList;
    BinaryPropertyList binary;
    const size_t tokenKey = binary.add(BinaryPropertyList::text("PlexaToken"));
    const size_t token = binary.add(BinaryPropertyList::text("old-account-token"));
    const size_t soundKey = binary.add(BinaryPropertyList::text("setting.sound"));
    const size_t off = binary.add("\x08");
    const size_t deepKey = binary.add(BinaryPropertyList::text("deep"));
    constexpr size_t kLevels = 116000;
    // Indexes are handed out in order, so the next object added after deepKey gets this one.
    // Nothing else may be added in between.
    const size_t first = deepKey + 1;
    // Array i gets index first + i and holds only first + i + 1, an object not yet added; the last
    // one is empty and ends the chain.
    for (size_t i = 0; i < kLevels; ++i) binary.add(i + 1 < kLevels ? binary.array({first + i + 1}) : binary.array({}));
    const size_t top = binary.add(binary.dictionary({tokenKey, soundKey, deepKey}, {token, off, first}));

    for (const std::string& bytes : {xml, binary.file(top)}) {
        // Above the cap the file would be refused for its size, and the check of its depth would
        // never be reached.
        ASSERT_LT(bytes.size(), static_cast<size_t>(PlatformDataMigrator::MAX_DEFAULTS_BYTES));
        doz::support::TempFolder::writeFile(file, bytes);
        Settings::saveCredentials("stored-token", nubo::core::enums::TokenProvider::Apple);
        Settings::enableSounds = true;
        Settings::theme = "Metal";
        const std::string before = migratedSettingsText();

        PlatformDataMigrator migrator(file);
        EXPECT_FALSE(migrator.migrate());
        EXPECT_TRUE(migrator.migrateSecondPhase()) << "the start goes on";
        EXPECT_TRUE(host.log().contains("ERRO PlatformDataMigrator. Unreadable user defaults " + file + ": nested deeper than 32 levels"));
        EXPECT_TRUE(host.log().contains("WARN PlatformDataMigrator. Initialization failed."));
        EXPECT_EQ(migratedSettingsText(), before);
        EXPECT_EQ(Settings::authProvider, nubo::core::enums::TokenProvider::Apple);
        // The token's entry is still there as well: a store that is refused is not rewritten.
        EXPECT_TRUE(doz::support::TempFolder::readFile(file) == bytes) << "the earlier store is only read";
    }
}

}  // namespace
}  // namespace brisora::launcher
