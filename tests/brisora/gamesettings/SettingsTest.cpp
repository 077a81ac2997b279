#include "brisora/gamesettings/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "brisora/global/Zindo.h"
#include "brisora/support/GameTestBed.h"
#include "support/FullDisk.h"
#include "nubo/core/net/HostAndPort.h"

namespace brisora::gamesettings {
namespace {

using doz::support::TempFolder;
using enums::Language;
using enums::PlayerType;
using enums::VideoRewardType;
using nubo::core::common::ConnType;
using nubo::core::common::Version;
using nubo::core::enums::CompressionType;
using nubo::core::enums::TokenProvider;
using nubo::zindo::enums::ConsentState;
using nubo::zindo::enums::ZindoVariation;
using testsupport::GameTestBed;
using testsupport::PackagedFiles;

const std::vector<int32_t> kDefaultRewards{100, 100, 350, 500, 1000, 5000, 10000, 20000};

class SettingsTest : public ::testing::Test {
protected:
    testsupport::CountingPreferences& store() { return host.helper().store("Brisora"); }
    std::string credentialFile() const { return host.local() + "/Brisora.credentials"; }
    std::string preferencesText() { return TempFolder::readFile(host.folder() / "preferences/Brisora"); }
    static mode_t modeOf(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }
    bool logged(const std::string& fragment) { return host.log().contains(fragment); }

    GameTestBed host{PackagedFiles{}};
};

TEST_F(SettingsTest, AFirstStartGivesEveryDefault) {
    ASSERT_FALSE(Settings::loaded);
    Settings::load();
    EXPECT_TRUE(Settings::loaded);
    EXPECT_FALSE(Settings::dataJustMigrated);
    EXPECT_EQ(Settings::language, Language::English);
    EXPECT_EQ(Settings::lastStartedVersion->toString(), "0.0.0.0");
    EXPECT_EQ(Settings::themeChangedVersion->toString(), "1.0.0.0");
    EXPECT_EQ(Settings::theme, "Blue");
    EXPECT_EQ(Settings::personalizedAdsConsentState, ConsentState::Unknown);
    EXPECT_TRUE(Settings::showCrossPromotionPopup && Settings::showWelcomeScreen && Settings::showGameHints);
    EXPECT_TRUE(Settings::enableSounds && Settings::enableAutoRoll && Settings::enableZeroScoreConfirmation &&
                Settings::enableChat);
    EXPECT_FALSE(Settings::enablePushNotifications) << "the Linux host has no push";
    EXPECT_FALSE(Settings::privacyPolicyAccepted || Settings::gameReviewed);
    EXPECT_EQ(Settings::onlineModeVariation, ZindoVariation::American);
    EXPECT_EQ(Settings::videoRewardType, VideoRewardType::Default);
    EXPECT_EQ(Settings::videoRewardsPerLevel, kDefaultRewards);
    EXPECT_TRUE(testsupport::isLowerCaseUuid(Settings::deviceID)) << Settings::deviceID;
    ASSERT_NE(Settings::training, nullptr);
    EXPECT_EQ(Settings::training->numberOfPlayers, 2);
    const std::array<PlayerType, 4> seats{PlayerType::LocalHuman, PlayerType::LocalBotEasy, PlayerType::LocalBotMedium,
                                          PlayerType::LocalBotHard};
    EXPECT_EQ(Settings::training->playerTypes, seats);
    EXPECT_EQ(Settings::training->variation, ZindoVariation::American);
    ASSERT_NE(Settings::nearby, nullptr);
    EXPECT_EQ(Settings::nearby->variation, ZindoVariation::American);
    EXPECT_EQ(Settings::languageLastModifiedMap.size(), 8u);
    EXPECT_EQ(Settings::authToken, "");
    EXPECT_EQ(Settings::authProvider, TokenProvider::Default);
    EXPECT_EQ(host.helper().migratorsMade, 1);
    EXPECT_FALSE(logged("Settings not loaded")) << "English needs no switch";
}

TEST_F(SettingsTest, TheStoredLanguageReachesTheTranslator) {
    store().putString("language", "SV");
    Settings::load();
    EXPECT_EQ(Settings::language, Language::Swedish);
    EXPECT_EQ(global::Zindo::getCurrentLanguage(), Language::Swedish);
    EXPECT_TRUE(logged("WARN Settings not loaded")) << "the switch saves before the first load ends";
    EXPECT_EQ(store().getString("language"), "SV") << "written by the next save";
    Settings::save();
    EXPECT_EQ(store().getString("language"), "sv");
}

TEST_F(SettingsTest, SavedValuesLoadBackWithVersionsInFourParts) {
    host.helper().push = true;
    Settings::load();
    Settings::gameStartCount = 12;
    Settings::theme = "Red";
    Settings::personalizedAdsConsentState = ConsentState::Declined;
    Settings::onlineModeVariation = ZindoVariation::Maxi;
    Settings::videoRewardType = VideoRewardType::MarketFreeChips;
    Settings::lastWonGameDate = "2024-05-01";
    Settings::lastStartedVersion = Version(2, 3, 0, 0);
    Settings::languageLastModifiedMap[Language::Swedish] = 1700000000123;
    Settings::training->playerNames[2] = "Ana";
    Settings::training->playerTypes[1] = PlayerType::LocalHuman;
    Settings::training->numberOfPlayers = 4;
    Settings::nearby->variation = ZindoVariation::Standard;
    const std::string device = Settings::deviceID;
    Settings::save();
    EXPECT_EQ(store().getString("ls_version"), "2.3.0.0");
    EXPECT_EQ(store().getLong("rwd_typ"), 33008);
    EXPECT_EQ(store().getString("video_rewards_per_level"), "100,100,350,500,1000,5000,10000,20000");

    Settings::resetForTests();
    Settings::load();
    EXPECT_TRUE(Settings::enablePushNotifications);
    EXPECT_EQ(Settings::gameStartCount, 12);
    EXPECT_EQ(Settings::theme, "Red");
    EXPECT_EQ(Settings::personalizedAdsConsentState, ConsentState::Declined);
    EXPECT_EQ(Settings::onlineModeVariation, ZindoVariation::Maxi);
    EXPECT_EQ(Settings::videoRewardType, VideoRewardType::MarketFreeChips);
    EXPECT_EQ(Settings::lastWonGameDate, "2024-05-01");
    EXPECT_EQ(Settings::lastStartedVersion, Version(2, 3, 0, 0));
    EXPECT_EQ(Settings::languageLastModifiedMap[Language::Swedish], 1700000000123);
    EXPECT_EQ(Settings::training->playerNames[2], "Ana");
    EXPECT_EQ(Settings::training->playerTypes[1], PlayerType::LocalHuman);
    EXPECT_EQ(Settings::training->numberOfPlayers, 4);
    EXPECT_EQ(Settings::nearby->variation, ZindoVariation::Standard);
    EXPECT_EQ(Settings::deviceID, device);
    EXPECT_EQ(host.helper().migratorsMade, 1) << "a stored player id means nothing to import";
}

TEST_F(SettingsTest, TrainingNamesAreReadBackTrimmed) {
    store().putString("training_player_name_1", " \t Ana \n");
    Settings::load();
    EXPECT_EQ(Settings::training->playerNames[0], "Ana");
}

TEST_F(SettingsTest, AnImportedInstallationKeepsItsThemeAtTheFirstSignInOnly) {
    host.helper().olderInstallation = [] {
        Settings::theme = "Green";
        Settings::themeChangedVersion = Version(3, 1, 0, 0);
        return true;
    };
    Settings::load();
    EXPECT_TRUE(Settings::dataJustMigrated);
    EXPECT_FALSE(Settings::showWelcomeScreen);
    EXPECT_EQ(host.helper().secondPhases, 1);
    Settings::setPlayerID(77);
    EXPECT_FALSE(Settings::dataJustMigrated);
    EXPECT_EQ(Settings::theme, "Green");
    EXPECT_EQ(Settings::themeChangedVersion, Version(3, 1, 0, 0));
    EXPECT_EQ(store().getLong("clid"), 77);
    Settings::setPlayerID(78);
    EXPECT_EQ(Settings::theme, "Blue");
    EXPECT_EQ(Settings::themeChangedVersion, Version(1, 0, 0, 0));
}

TEST_F(SettingsTest, SigningInAgainAsTheSamePlayerKeepsTheChosenTheme) {
    Settings::load();
    Settings::setPlayerID(5);
    Settings::theme = "Red";
    Settings::themeChangedVersion = Version(12, 9, 0, 0);
    Settings::setPlayerID(5);
    EXPECT_EQ(Settings::theme, "Red");
    EXPECT_EQ(Settings::themeChangedVersion, Version(12, 9, 0, 0));
    Settings::resetForTests();
    Settings::load();
    Settings::setPlayerID(5);
    EXPECT_EQ(Settings::theme, "Red") << "after a restart too";
    Settings::setPlayerID(6);
    EXPECT_EQ(Settings::theme, "Blue");
}

TEST(SettingsRewardsTest, ARewardsTableNeedsEightPositiveIntegers) {
    struct Case {
        const char* text;
        std::vector<int32_t> expected;
    };
    const std::vector<Case> cases{
        {"", {}},
        {"1,2,3,4,5,6,7", {}},
        {"1,2,3,4,5,6,7,8", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1,2,3,4,5,6,7,8,9", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"1,2,3,4,5,6,7,8,,", {1, 2, 3, 4, 5, 6, 7, 8}},
        {",1,2,3,4,5,6,7,8", {}},
        {"1,2,3,4,5,6,7,0", {}},
        {"1,2,3,4,5,6,7,-8", {}},
        {"1,2,3,4,5,6,7,x", {}},
        {"1,2,3,4,5,6,7, 8", {}},
        {"+1,2,3,4,5,6,7,8", {}},
        {"1,2,3,4,5,6,7,2147483647", {1, 2, 3, 4, 5, 6, 7, 2147483647}},
        {"1,2,3,4,5,6,7,2147483648", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Settings::parseVideoRewardsPerLevel(c.text), c.expected) << c.text;
}

TEST_F(SettingsTest, ABadRewardsTableFallsBackToTheTableInMemory) {
    struct Case {
        const char* stored;
        std::vector<int32_t> inMemory;
        std::vector<int32_t> expected;
    };
    const std::vector<int32_t> eight{5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<int32_t> custom{9, 9, 9, 9, 9, 9, 9, 9};
    const std::vector<Case> cases{
        {"1,2,3,4,5,6,7", {}, kDefaultRewards},     {"5,6,7,8,9,10,11,12", {}, eight},
        {"5,6,7,8,9,10,11,x", {}, kDefaultRewards}, {"5,6,7,8,9,10,11,0", {}, kDefaultRewards},
        {"5,6,7,8,9,10,11,0", custom, custom},      {"5,6,7,8,9,10,11,12", custom, eight},
    };
    for (const Case& c : cases) {
        Settings::resetForTests();
        Settings::videoRewardsPerLevel = c.inMemory;
        store().putString("video_rewards_per_level", c.stored);
        Settings::load();
        EXPECT_EQ(Settings::videoRewardsPerLevel, c.expected) << c.stored;
    }
}

TEST_F(SettingsTest, ABetPopupRemembersItsChoicesPerLevel) {
    Settings::load();
    const Settings::BetPopupSettings empty = Settings::getBetPopupSettings(7);
    EXPECT_EQ(empty.levelId, 7);
    EXPECT_EQ(empty.betIndex, -1);
    EXPECT_EQ(empty.mulIndex, -1);
    EXPECT_EQ(empty.variation, ZindoVariation::American);
    const int32_t flushes = store().flushes;
    Settings::setBetPopupSettings({ZindoVariation::Maxi, 2, 7, 1});
    EXPECT_EQ(store().flushes, flushes + 1);
    EXPECT_EQ(store().getInteger("bet_popup_7_bid"), 2);
    EXPECT_EQ(store().getInteger("bet_popup_7_mid"), 1);
    EXPECT_EQ(store().getInteger("bet_popup_7_var"), 3);
    const Settings::BetPopupSettings read = Settings::getBetPopupSettings(7);
    EXPECT_EQ(read.betIndex, 2);
    EXPECT_EQ(read.mulIndex, 1);
    EXPECT_EQ(read.variation, ZindoVariation::Maxi);
    EXPECT_EQ(Settings::getBetPopupSettings(8).betIndex, -1);
}

TEST_F(SettingsTest, DeclinedGamesAreOneJoinedText) {
    Settings::load();
    const int32_t flushes = store().flushes;
    Settings::setDeclinedUnfinishedActiveGames({});
    EXPECT_EQ(store().flushes, flushes) << "nothing to remove, nothing flushed";
    Settings::setDeclinedUnfinishedActiveGames({"g2", "g1"});
    EXPECT_EQ(store().getString("uag_cancelled"), "g1,g2");
    EXPECT_EQ(Settings::getDeclinedUnfinishedActiveGames(), (std::set<std::string>{"g1", "g2"}));
    Settings::setDeclinedUnfinishedActiveGames({});
    EXPECT_FALSE(store().contains("uag_cancelled"));
    EXPECT_EQ(store().flushes, flushes + 2);
    store().putString("uag_cancelled", "x,,y,,");
    EXPECT_EQ(Settings::getDeclinedUnfinishedActiveGames(), (std::set<std::string>{"x", "", "y"}));
    store().putInteger("uag_cancelled", 4);
    EXPECT_TRUE(Settings::getDeclinedUnfinishedActiveGames().empty());
}

// Stored values that cannot be read back: each gives its default and one warning naming its
// key, and every other value is kept.
TEST_F(SettingsTest, AnUnreadableValueGivesItsDefaultAndKeepsTheOthers) {
    struct Case {
        const char* key;
        doz::PreferenceValue value;
        std::function<bool()> holdsDefault;
    };
    const std::vector<Case> cases{
        {"h2h_sel_var", int32_t{99}, [] { return Settings::onlineModeVariation == ZindoVariation::American; }},
        {"ad_consent", int32_t{0}, [] { return Settings::personalizedAdsConsentState == ConsentState::Unknown; }},
        {"rwd_typ", int64_t{33002}, [] { return Settings::videoRewardType == VideoRewardType::Default; }},
        {"rwd_typ", int64_t{33000} + (int64_t{1} << 32),
         [] { return Settings::videoRewardType == VideoRewardType::Default; }},
        {"language", std::string("pt"), [] { return Settings::language == Language::English; }},
        {"language", int32_t{2}, [] { return Settings::language == Language::English; }},
        {"ls_version", std::string("1.x"), [] { return Settings::lastStartedVersion == Version(0, 0, 0, 0); }},
        {"theme_ver", std::string("1.2.3.4.5"), [] { return Settings::themeChangedVersion == Version(1, 0, 0, 0); }},
        {"clid", std::string("12"), [] { return Settings::clid == 0; }},
        {"enable_sounds", int32_t{0}, [] { return Settings::enableSounds; }},
        {"theme", 3.5f, [] { return Settings::theme == "Blue"; }},
        {"bet_sel_level", int64_t{1} << 40, [] { return Settings::betModeLevelId == 0; }},
        {"training_variation", int32_t{0}, [] { return Settings::training->variation == ZindoVariation::American; }},
        {"training_num_players", int32_t{9}, [] { return Settings::training->numberOfPlayers == 2; }},
        {"training_num_players", int32_t{0}, [] { return Settings::training->numberOfPlayers == 2; }},
        {"training_player_type_4", int32_t{-1},
         [] { return Settings::training->playerTypes[3] == PlayerType::LocalBotHard; }},
        {"nearby_variation", std::string("1"), [] { return Settings::nearby->variation == ZindoVariation::American; }},
        {"auth_prov", int32_t{99}, [] { return Settings::authProvider == TokenProvider::Default; }},
        {"lang_last_mod_de", true, [] { return Settings::languageLastModifiedMap[Language::German] == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Settings::resetForTests();
        store().clear();
        store().putInteger("h2h_sel_level", 6);
        store().putString("theme", "Red");
        store().put({{c.key, c.value}});
        const std::string warning = std::string("WARN Settings. Unreadable value of \"") + c.key + "\"";
        const int32_t before = host.log().count(warning);
        Settings::load();
        EXPECT_TRUE(c.holdsDefault());
        EXPECT_EQ(host.log().count(warning), before + 1);
        EXPECT_EQ(Settings::onlineModeLevelId, 6);
        if (std::string(c.key) != "theme") {
            EXPECT_EQ(Settings::theme, "Red");
        }
    }
}

TEST_F(SettingsTest, ATokenLeftInThePreferencesMovesToThePrivateCredentialFile) {
    const std::string token = "legacy-token-3f9a2c";
    store().putString("auth_token", token);
    store().putInteger("auth_prov", 10);
    store().flush();
    ASSERT_NE(preferencesText().find(token), std::string::npos);
    Settings::load();
    EXPECT_EQ(Settings::authToken, token);
    EXPECT_EQ(Settings::authProvider, TokenProvider::Apple);
    EXPECT_FALSE(store().contains("auth_token"));
    EXPECT_EQ(preferencesText().find(token), std::string::npos);
    EXPECT_EQ(TempFolder::readFile(credentialFile()), token);
    EXPECT_EQ(modeOf(credentialFile()), 0600u);
    Settings::save();
    EXPECT_EQ(preferencesText().find(token), std::string::npos);
    EXPECT_EQ(store().getInteger("auth_prov"), 10);
    for (const std::string& line : host.log().lines())
        EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(SettingsTest, ALegacyTokenOfAnotherKindIsDroppedWithoutTouchingTheStoredOne) {
    TempFolder::writeFile(credentialFile(), "kept-token");
    store().putInteger("auth_token", 5);
    Settings::load();
    EXPECT_EQ(Settings::authToken, "kept-token");
    EXPECT_FALSE(store().contains("auth_token"));
    EXPECT_EQ(TempFolder::readFile(credentialFile()), "kept-token");
}

TEST_F(SettingsTest, NewCredentialsAreStoredAtOnceAndTheSameOnesWriteNothing) {
    Settings::load();
    const int32_t flushes = store().flushes;
    EXPECT_TRUE(Settings::saveCredentials("fresh-token-77", TokenProvider::Facebook));
    EXPECT_EQ(store().flushes, flushes + 1);
    EXPECT_EQ(Settings::authToken, "fresh-token-77");
    EXPECT_EQ(store().getInteger("auth_prov"), 1);
    EXPECT_EQ(TempFolder::readFile(credentialFile()), "fresh-token-77");
    EXPECT_EQ(modeOf(credentialFile()), 0600u);
    EXPECT_EQ(preferencesText().find("fresh-token-77"), std::string::npos);
    EXPECT_EQ(host.log().count("DEBG Provider: Facebook"), 1);

    const int32_t saving = host.log().count("INFO Saving");
    EXPECT_TRUE(Settings::saveCredentials("fresh-token-77", TokenProvider::Facebook)) << "already stored";
    EXPECT_EQ(store().flushes, flushes + 1);
    EXPECT_EQ(host.log().count("INFO Saving"), saving + 1);
    EXPECT_EQ(host.log().count("DEBG Provider: Facebook"), 1);
    for (const std::string& line : host.log().lines()) {
        EXPECT_EQ(line.find("fresh-token-77"), std::string::npos) << line;
    }
}

TEST_F(SettingsTest, TheCredentialFileIsMadeOwnerOnlyBeforeTheTokenIsWritten) {
    TempFolder::writeFile(credentialFile(), "old");
    ASSERT_EQ(::chmod(credentialFile().c_str(), 0644), 0);
    Settings::load();
    Settings::saveCredentials("new-token", TokenProvider::Google);
    EXPECT_EQ(TempFolder::readFile(credentialFile()), "new-token");
    EXPECT_EQ(modeOf(credentialFile()), 0600u);
}

TEST_F(SettingsTest, ACredentialWriteThatFailsLeavesTheStoredTokenWhole) {
    TempFolder::writeFile(credentialFile(), "old-token");
    ASSERT_EQ(::chmod(credentialFile().c_str(), 0600), 0);
    store().putInteger("auth_prov", 1);
    store().flush();
    Settings::load();
    // Files may not grow past 4 bytes while the new token is written, as on a full disk.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{4, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool stored = Settings::saveCredentials("a-token-longer-than-four-bytes", TokenProvider::Apple);
    Settings::save();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(stored) << "a token that was not written is reported";
    EXPECT_EQ(TempFolder::readFile(credentialFile()), "old-token");
    EXPECT_TRUE(logged("ERRO Credentials. Cannot write"));
    EXPECT_EQ(store().getInteger("auth_prov"), 1) << "the provider stays with the token it belongs to, also when saving all";
    EXPECT_EQ(Settings::authToken, "a-token-longer-than-four-bytes") << "this run goes on with the new token";
    for (const std::string& line : host.log().lines()) {
        EXPECT_EQ(line.find("a-token-longer"), std::string::npos) << line;
    }
}

// An imported token that cannot be written (the disk is full while it is imported) stays for the
// run the import happens in, and the next save writes it once it can.
TEST_F(SettingsTest, AnImportedTokenThatCannotBeWrittenStaysForTheRun) {
    host.helper().olderInstallation = [] {
        const doz::support::FullDisk full(4);
        return !Settings::saveCredentials("imported-token", TokenProvider::Default);
    };
    Settings::load();
    EXPECT_TRUE(Settings::dataJustMigrated) << "the token could be written";
    EXPECT_EQ(Settings::authToken, "imported-token");
    Settings::save();
    EXPECT_EQ(TempFolder::readFile(credentialFile()), "imported-token");
}

// A credential file that is no small regular file (a pipe no one writes to, a huge sparse file, a
// folder) is never waited on nor read: it is kept aside as
// it was, the game starts signed out, and the next sign-in writes a new file.
TEST_F(SettingsTest, ACredentialFileThatIsNoSmallRegularFileIsKeptAsideAndTheGameStartsSignedOut) {
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> make;
        std::function<bool(const std::string&)> keptAsItWas;
        const char* problem;
    };
    const auto status = [](const std::string& path) { return std::filesystem::symlink_status(path); };
    const Case cases[] = {
        {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         [&](const std::string& path) { return std::filesystem::is_fifo(status(path)); }, "is a pipe"},
        {"2 GiB", [](const std::string& path) { TempFolder::writeSparseFile(path, int64_t{2} << 30); },
         [](const std::string& path) { return std::filesystem::file_size(path) == uint64_t{2} << 30; },
         "is larger than 64 KiB"},
        {"a byte too many", [](const std::string& path) { TempFolder::writeFile(path, std::string(64 * 1024 + 1, 't')); },
         [](const std::string& path) { return std::filesystem::file_size(path) == 64 * 1024 + 1; },
         "is larger than 64 KiB"},
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         [](const std::string& path) { return std::filesystem::is_directory(path); }, "is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::filesystem::remove_all(credentialFile());
        std::filesystem::remove_all(credentialFile() + ".corrupt");
        c.make(credentialFile());
        Settings::authToken = "a token of another run";
        Settings::load();
        EXPECT_EQ(Settings::authToken, "");
        EXPECT_TRUE(c.keptAsItWas(credentialFile() + ".corrupt"));
        EXPECT_TRUE(logged("ERRO Credentials. " + credentialFile() + " " + c.problem + "; kept as " + credentialFile() +
                           ".corrupt, signed out"));
        EXPECT_TRUE(Settings::saveCredentials("new-token", TokenProvider::Google));
        ASSERT_TRUE(std::filesystem::is_regular_file(status(credentialFile())));
        EXPECT_EQ(TempFolder::readFile(credentialFile()), "new-token");
    }
}

// What the store writes it reads back: a token larger than its file may be is refused, and the
// stored one stays.
TEST_F(SettingsTest, ATokenLargerThanTheCredentialFileMayBeIsRefused) {
    TempFolder::writeFile(credentialFile(), "old-token");
    Settings::load();
    EXPECT_FALSE(Settings::saveCredentials(std::string(64 * 1024 + 1, 't'), TokenProvider::Google));
    EXPECT_EQ(TempFolder::readFile(credentialFile()), "old-token");
    EXPECT_TRUE(logged("ERRO Credentials. Not written: the token is larger than 64 KiB"));
    EXPECT_TRUE(Settings::saveCredentials(std::string(64 * 1024, 't'), TokenProvider::Google)) << "the limit itself";
    Settings::load();
    EXPECT_EQ(Settings::authToken.size(), 64u * 1024);
}

TEST_F(SettingsTest, TheTestServersHaveTheirOwnStore) {
    Settings::BuildSettings build;
    build.useProductionServers = false;
    Settings::setBuildSettings(build);
    Settings::load();
    Settings::gameStartCount = 3;
    Settings::save();
    EXPECT_EQ(host.helper().store("BrisoraTL").getLong("game_start_count"), 3);
    EXPECT_FALSE(store().contains("game_start_count"));
}

TEST_F(SettingsTest, EndpointsFollowTheHostTheServersAndTheBuild) {
    using Type = doz::Application::ApplicationType;
    struct Case {
        const char* name;
        bool production;
        bool plain;
        bool bypass;
        ConnType type;
        int32_t port;
        const char* host;
    };
    const std::vector<Case> cases{
        {"production", true, false, false, ConnType::TcpSsl, 8002, "platform.brisora.example"},
        {"production bypassing the balancer", true, false, true, ConnType::TcpSsl, 8422, "platform.brisora.example"},
        {"production asked for plain", true, true, false, ConnType::TcpSsl, 8002, "platform.brisora.example"},
        {"test servers", false, false, false, ConnType::TcpSsl, 8002, "127.0.0.1"},
        {"test servers asked for plain", false, true, false, ConnType::Tcp, 8001, "127.0.0.1"},
        {"test servers bypassing, plain", false, true, true, ConnType::Tcp, 8421, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::BuildSettings build;
        build.useProductionServers = c.production;
        build.plainTestTransports = c.plain;
        build.testPlatformHost = "127.0.0.1";
        Settings::setBuildSettings(build);
        host.helper().bypass = c.bypass;
        Settings::load();
        EXPECT_EQ(Settings::connectionType, c.type);
        EXPECT_EQ(Settings::nuboAddress.port, c.port);
        EXPECT_EQ(Settings::nuboAddress.host, c.host);
        EXPECT_EQ(Settings::compressionType, CompressionType::zlib);
    }
    EXPECT_EQ(Type::iOS, host.app().getType());
}

TEST_F(SettingsTest, WebAddressesAreBuiltFromTheHosts) {
    Settings::load();
    EXPECT_EQ(Settings::sosFileUrl, "https://www2.brisora.example/zindo/sos.php");
    EXPECT_EQ(Settings::videoRewardsPerLevelFileUrl, "https://www2.brisora.example/zindo/video_rewards_per_level.php");
    EXPECT_EQ(Settings::restReportUrl, "https://www.brisora.example/zindo/rest/report.php");
    EXPECT_EQ(Settings::backofficeUrl, "https://backoffice.brisora.example/Plexa.WebServices/");
    EXPECT_EQ(Settings::getRewardedAdCallbackUrl(), "https://www.brisora.example/callbacks/zindo/admob/zindo_rv.php");

    Settings::BuildSettings build;
    build.useProductionServers = false;
    build.testWebHost = "127.0.0.1:8443";
    build.testBackofficeHost = "127.0.0.1:9443";
    Settings::setBuildSettings(build);
    Settings::load();
    EXPECT_EQ(Settings::sosFileUrl, "https://127.0.0.1:8443/zindo/sos.php");
    EXPECT_EQ(Settings::restReportUrl, "https://127.0.0.1:8443/zindo/rest/report.php");
    EXPECT_EQ(Settings::backofficeUrl, "https://127.0.0.1:9443/Plexa.WebServices/");
    EXPECT_EQ(Settings::getRewardedAdCallbackUrl(), "https://127.0.0.1:8443/callbacks/zindo/admob/zindo_rv.php");

    build.plainTestTransports = true;
    Settings::setBuildSettings(build);
    Settings::load();
    EXPECT_EQ(Settings::sosFileUrl, "http://127.0.0.1:8443/zindo/sos.php");
    EXPECT_EQ(Settings::backofficeUrl, "http://127.0.0.1:9443/Plexa.WebServices/");
    EXPECT_EQ(Settings::getRewardedAdCallbackUrl(), "http://127.0.0.1:8443/callbacks/zindo/admob/zindo_rv.php");
}

TEST_F(SettingsTest, AnUnknownTransportHasNoPort) {
    EXPECT_EQ(Settings::getDefaultNuboPort(ConnType::Invalid, false), 0);
    EXPECT_EQ(Settings::getDefaultNuboPort(ConnType::Invalid, true), 0);
    EXPECT_EQ(host.log().count("WARN ConnectionType: Invalid"), 2);
    EXPECT_EQ(Settings::getDefaultNuboPort(ConnType::WebSocketTls, true), 8424);
}

TEST_F(SettingsTest, OnlyAProductionBuildHidesTestAds) {
    EXPECT_FALSE(Settings::forceShowTestAds());
    EXPECT_FALSE(Settings::debugBannerLayout());
    Settings::BuildSettings build;
    build.buildTarget = Settings::BuildTarget::BETA;
    Settings::setBuildSettings(build);
    EXPECT_TRUE(Settings::forceShowTestAds());
    EXPECT_TRUE(Settings::debugBannerLayout());
}

TEST(SettingsWebTest, ABrowserHostUsesWebSocketsWithoutCompression) {
    struct Case {
        bool plain;
        ConnType type;
        int32_t port;
    };
    for (const Case& c : {Case{true, ConnType::WebSocket, 8003}, Case{false, ConnType::WebSocketTls, 8004}}) {
        doz::backends::headless::HeadlessApplicationConfiguration configuration;
        configuration.type = doz::Application::ApplicationType::WebGL;
        GameTestBed host(PackagedFiles{}, configuration);
        Settings::BuildSettings build;
        build.useProductionServers = false;
        build.plainTestTransports = c.plain;
        Settings::setBuildSettings(build);
        EXPECT_TRUE(Settings::isWebBackend());
        EXPECT_EQ(Settings::getConnectionType(), c.type);
        EXPECT_EQ(Settings::getDefaultNuboPort(Settings::getConnectionType(), false), c.port);
        EXPECT_EQ(Settings::getDefaultCompressionType(), CompressionType::none);
    }
}

}  // namespace
}  // namespace brisora::gamesettings
