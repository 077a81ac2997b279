/*
 * Drives the static facade inside a headless test bed and checks what it returns, stores, logs and
 * announces. The facade and `Settings` hold their state in statics, so a test builds a bed to
 * start from a known state, and a second `Zindo::initialize()` or `resetForTests()` is used where
 * that state must be renewed or taken away. Calls act at once, but events are queued and reach
 * listeners in the next `app().frame()`, so listener checks follow a frame. Where there is no
 * screen to show something, the recorded interface requests stand in for it.
 */
#include "brisora/global/Zindo.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/enums/Language.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ThemeChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/TestBundles.h"
#include "brisora/global/Theme.h"
#include "brisora/support/GameTestBed.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/Exceptions.h"
#include "nubo/core/backoffice/enums/ResponseStatus.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/common/LeaderboardData.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/bluetooth/NearbyRadio.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace brisora::global {
namespace {

using enums::ErrorCode;
using enums::Language;
using events::LanguageChangeEvent;
using gamesettings::Settings;
using testsupport::GameTestBed;
using testsupport::PackagedFiles;

// For tests that need texts in several languages; it gathers the language of each change event in
// the order of delivery.
class ZindoTest : public ::testing::Test {
protected:
    // The bed is a member and therefore complete by now, which matters because there is no
    // dispatcher to add to before the facade is initialised.
    void SetUp() override {
        languageChanges = events::LambdaEventListener<LanguageChangeEvent>::create(
            [this](const LanguageChangeEvent& event) { heard.push_back(event.getLanguage()); });
        ASSERT_TRUE(Zindo::getEventDispatcher()->addListener(languageChanges));
    }

    GameTestBed host{testBundles()};
    std::shared_ptr<events::LanguageChangeListener> languageChanges;
    std::vector<Language> heard;
};

TEST_F(ZindoTest, ChangingTheLanguageSwitchesStoresAndAnnouncesOnce) {
    Settings::load();
    ASSERT_EQ(Zindo::getCurrentLanguage(), Language::English);
    Zindo::changeLanguage(Language::German);
    EXPECT_EQ(Zindo::getCurrentLanguage(), Language::German);
    EXPECT_EQ(Settings::language, Language::German);
    // The store keeps the short language code and not the enum's name.
    EXPECT_EQ(host.helper().store("Brisora").getString("language"), "de");
    EXPECT_EQ(Zindo::getText("HELLO"), "Hallo");
    // The switch itself is already visible at this point, while listeners hear of it only in the
    // frame below.
    EXPECT_TRUE(heard.empty()) << "announced inside the call";
    host.app().frame();
    EXPECT_EQ(heard, std::vector<Language>{Language::German});

    // Choosing the current language again must be free of effects; the remembered flush count
    // shows that nothing is written, besides there being no second event or log line.
    const int32_t flushes = host.helper().store("Brisora").flushes;
    Zindo::changeLanguage(Language::German);
    host.app().frame();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(host.helper().store("Brisora").flushes, flushes);
    EXPECT_EQ(host.log().count("INFO Language: German"), 1);
}

TEST_F(ZindoTest, ServerTextsOfTheCurrentLanguageAreAnnounced) {
    Zindo::changeLanguage(Language::French);
    host.app().frame();
    // Delivers and then forgets the event of the switch to French, so what is heard below comes
    // from the server texts alone.
    heard.clear();
    // Both updates are accepted, but only texts of the language in use can change what is on
    // screen, so the German ones cause no event.
    EXPECT_TRUE(Zindo::updateLanguageData(Language::German, {{"hello", "Servus"}}));
    EXPECT_TRUE(Zindo::updateLanguageData(Language::French, {{"hello", "Salut"}}));
    host.app().frame();
    EXPECT_EQ(heard, std::vector<Language>{Language::French});
    EXPECT_TRUE(Zindo::hasLanguageData(Language::German));
    EXPECT_FALSE(Zindo::hasLanguageData(Language::Swedish));
}

TEST_F(ZindoTest, NearbyPlayKnowsThePhoneByTheSettingsDeviceIdUnlessAnotherCopyHoldsIt) {
    doz::support::TempFolder runtime;
    ::chmod(runtime.path().c_str(), 0700);
    // Puts the radio's socket in a private temporary folder, before anything asks for the device
    // id, so the test doesn't meet a running game.
    nubo::core::p2p::NearbyRadio::useSocketForTests(runtime / "brisora-air.sock");
    Settings::deviceID = "desk-1";
    EXPECT_EQ(nubo::core::p2p::P2PContext::process()->deviceId(), "desk-1");

    // A second copy of the game, while the first holds the id.
    const int first = ::open(nubo::core::p2p::NearbyRadio::addressLockPath("device-desk-2").c_str(), O_RDWR | O_CREAT, 0600);
    // A `flock` lock belongs to the opened file and not to the process, so a second open of the
    // same path conflicts even within this test. That lets one process play both copies of the
    // game. `LOCK_NB` makes a lock already taken fail here instead of hanging.
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    Settings::deviceID = "desk-2";
    // The earlier id was already settled for this run, so the facade is initialised again after
    // the setting changes and before the id is asked for.
    Zindo::initialize();
    const std::string second = nubo::core::p2p::P2PContext::process()->deviceId();
    // With "desk-2" taken, another id has to be used, and it must not be empty.
    EXPECT_NE(second, "desk-2");
    EXPECT_FALSE(second.empty());
    // Asking twice guards against a substitute made afresh on each call, which would make one
    // phone look like several.
    EXPECT_EQ(nubo::core::p2p::P2PContext::process()->deviceId(), second) << "one id for the run";
    ::close(first);
    nubo::core::p2p::NearbyRadio::shutdown();
}

TEST_F(ZindoTest, TheGeneralErrorTextEndsWithTheCode) {
    // The number after "Code:" is the enum's numeric value, so reordering `ErrorCode` would change
    // what players see.
    EXPECT_EQ(Zindo::getGeneralErrorText(ErrorCode::AddBuddyFailedToSendRequest), "Something went wrong\n\nCode: 15");
    EXPECT_EQ(Zindo::getText("NOPE", "default"), "default");
    EXPECT_EQ(Zindo::getFormattedText("GREETING", "Ana", 3), "Hi Ana, you have 3 chips");
}

TEST_F(ZindoTest, ChipAmountsAreGroupedInThreesWithTheLanguagesSeparator) {
    // A no-break space, which looks like an ordinary one in a failure message but doesn't compare
    // equal to it.
    const std::string nbsp = "\u00A0";
    const struct {
        Language language;
        std::string fiveThousand;
        std::string large;
    } cases[] = {
        {Language::English, "5,000", "-1,234,567"},           {Language::Danish, "5.000", "-1.234.567"},
        {Language::German, "5.000", "-1.234.567"},            {Language::Spanish, "5.000", "-1.234.567"},
        {Language::French, "5" + nbsp + "000", "-1" + nbsp + "234" + nbsp + "567"},
        {Language::Russian, "5" + nbsp + "000", "-1" + nbsp + "234" + nbsp + "567"},
        {Language::Swedish, "5" + nbsp + "000", "-1" + nbsp + "234" + nbsp + "567"},
        {Language::Turkish, "5.000", "-1.234.567"},
    };
    for (const auto& c : cases) {
        Zindo::changeLanguage(c.language);
        ASSERT_EQ(Zindo::getCurrentLanguage(), c.language);
        const std::string name(enums::toString(c.language));
        EXPECT_EQ(Zindo::getFormattedNumber(5000), c.fiveThousand) << name;
        // The sign is no digit and isn't counted: 1234567 splits from the right into 567, 234 and
        // 1, with the minus in front and no separator after it.
        EXPECT_EQ(Zindo::getFormattedNumber(-1234567), c.large) << name;
        // Three digits are the most that go without a separator; this catches one placed in front
        // of a full group.
        EXPECT_EQ(Zindo::getFormattedNumber(999), "999") << name;
        EXPECT_EQ(Zindo::getFormattedNumber(0), "0") << name;
    }
}

TEST_F(ZindoTest, LeaderboardPagesAreStoredAsGivenOrOnePerIndex) {
    using nubo::core::common::LeaderboardData;
    const auto page = [](int32_t index) {
        auto data = std::make_shared<LeaderboardData>();
        data->index = index;
        return data;
    };
    // The indexes of the pages held, in order.
    const auto held = [] {
        std::vector<int32_t> indexes;
        for (const auto& data : Zindo::getLeaderboardDatas()) indexes.push_back(data->index);
        return indexes;
    };
    EXPECT_TRUE(held().empty());
    const auto first = page(3);
    Zindo::setLeaderboardDatas({first, page(1), page(3)});
    // Setting the whole list neither sorts it nor removes the repeated index.
    EXPECT_EQ(held(), (std::vector<int32_t>{3, 1, 3})) << "as given";
    // Compares pointers, so the list shares the page it was given and doesn't hold a copy.
    EXPECT_EQ(Zindo::getLeaderboardDatas().front(), first);
    // From 3, 1, 3 both pages with index 3 go, leaving 1, and the new page is added at the end,
    // which gives 1, 3.
    Zindo::setLeaderboardData(page(3));
    EXPECT_EQ(held(), (std::vector<int32_t>{1, 3})) << "a received page replaces those of its index";
    Zindo::setLeaderboardDatas({});
    EXPECT_TRUE(held().empty());
}

TEST_F(ZindoTest, ChangingTheThemeStoresItWhenAskedAndAnnouncesItEveryTime) {
    Settings::load();
    std::vector<std::string> themesHeard;
    const auto themeChanges = events::LambdaEventListener<events::ThemeChangeEvent>::create(
        [&](const events::ThemeChangeEvent& event) { themesHeard.push_back(event.getTheme()->getName()); });
    ASSERT_TRUE(Zindo::getEventDispatcher()->addListener(themeChanges));
    ThemeInfo green;
    green.name = "Green";
    const auto theme = std::make_shared<Theme>(green);
    // A stored name that differs from the new theme's, so that a save made against the flag would
    // show.
    Settings::theme = "Blue";
    Zindo::changeTheme(theme, false);
    EXPECT_EQ(Zindo::getTheme(), theme);
    EXPECT_EQ(Settings::theme, "Blue") << "not saved";
    Zindo::changeTheme(theme, true);
    EXPECT_EQ(Settings::theme, "Green");
    EXPECT_EQ(host.helper().store("Brisora").getString("theme"), "Green");
    host.app().frame();
    // Unlike the language, a theme that is already current is announced again, so two calls give
    // two events and two log lines.
    EXPECT_EQ(themesHeard, (std::vector<std::string>{"Green", "Green"}));
    EXPECT_EQ(host.log().count("INFO Theme: Green"), 2);
    // A null theme is refused with an error line and the current one stays, even though saving was
    // asked for.
    Zindo::changeTheme(nullptr, true);
    EXPECT_EQ(Zindo::getTheme(), theme);
    EXPECT_EQ(host.log().count("ERRO ChangeTheme. No theme"), 1);
}

TEST(ZindoFacadeTest, TheOrientationIsLandscapeUnlessNarrowerThanTall) {
    // The square is the boundary case: equal sides count as landscape, and a width one less than
    // the height is enough for portrait.
    EXPECT_EQ(Zindo::getOrientation(800, 800), doz::Input::Orientation::Landscape);
    EXPECT_EQ(Zindo::getOrientation(801, 800), doz::Input::Orientation::Landscape);
    EXPECT_EQ(Zindo::getOrientation(799, 800), doz::Input::Orientation::Portrait);
    doz::backends::headless::HeadlessApplicationConfiguration tall;
    tall.width = 400;
    tall.height = 700;
    GameTestBed bed(GameTestBed::assetsFolder(), tall);
    // Without arguments the size comes from the running application, here 400 by 700.
    EXPECT_EQ(Zindo::getOrientation(), doz::Input::Orientation::Portrait);
    EXPECT_FALSE(Zindo::isAppleSignInAvailable()) << "the test host offers none";
    EXPECT_FALSE(Zindo::isGoogleSignInAvailable());
}

// With no language files packaged, the built-in English words are used and the code is still
// added, so the message stays useful when texts can't be found.
TEST(ZindoFacadeTest, WithoutTextsTheGeneralErrorIsPlain) {
    GameTestBed host{PackagedFiles{}};
    EXPECT_EQ(Zindo::getGeneralErrorText(ErrorCode::None), "General error\n\nCode: 0");
    EXPECT_EQ(Zindo::getGeneralErrorText(ErrorCode::RegisterAccountRequestCancelled), "General error\n\nCode: 35");
}

TEST(ZindoFacadeTest, BeforeInitializeTextsFailAndTheLanguageIsTheSettings) {
    GameTestBed host{PackagedFiles{}};
    // The bed has already initialised the facade; this takes it back to the state before that.
    Zindo::resetForTests();
    EXPECT_EQ(Zindo::getEventDispatcher(), nullptr);
    EXPECT_THROW(Zindo::getText("HELLO"), doz::utils::IllegalStateException);
    Settings::language = Language::Danish;
    // Without loaded texts the answer comes straight from `Settings`, so the language can be asked
    // for early, whereas asking for a text throws.
    EXPECT_EQ(Zindo::getCurrentLanguage(), Language::Danish);
    // Too early a change is reported in the log and doesn't throw, unlike `getText` above.
    Zindo::changeLanguage(Language::German);
    EXPECT_TRUE(host.log().contains("ERRO ChangeLanguage. Not initialized"));
}

TEST(ZindoFacadeTest, PrivateFilesFollowTheApplicationType) {
    using Type = doz::Application::ApplicationType;
    // One row for each application type: the expected storage path and the kind of file handle
    // that goes with it.
    struct Case {
        Type type;
        const char* path;
        doz::Files::FileType fileType;
    };
    for (const Case& c : {Case{Type::iOS, "", doz::Files::FileType::Local},
                          Case{Type::Desktop, ".brisora/", doz::Files::FileType::External},
                          Case{Type::WebGL, "", doz::Files::FileType::Internal},
                          Case{Type::Android, "", doz::Files::FileType::Local}}) {
        // The application type is part of the configuration a bed starts with, so each row gets
        // its own bed, gone again at the end of the pass.
        doz::backends::headless::HeadlessApplicationConfiguration configuration;
        configuration.type = c.type;
        GameTestBed host(PackagedFiles{}, configuration);
        SCOPED_TRACE(doz::utils::enumName(c.type));
        EXPECT_EQ(Zindo::getStoragePath(), c.path);
        const std::optional<doz::files::FileHandle> file = Zindo::getStorageFileHandle("history.json");
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->type(), c.fileType);
        // The handle's path is the bare name in all four cases, on the desktop too, where the
        // storage path isn't empty.
        EXPECT_EQ(file->path(), "history.json");
    }
}

TEST(ZindoOnlineTest, TheSignedInAccountIsAlwaysThereAndItsIdIsZeroWithout) {
    GameTestBed host{PackagedFiles{}};
    ASSERT_NE(Zindo::getUser(), nullptr) << "a new account after initialize";
    EXPECT_EQ(Zindo::getUserId(), 0);
    // The line comes from the `getUserId` call just above, which logs the id it returns.
    EXPECT_TRUE(host.log().contains("DEBG UserID: 0"));
    auto user = std::make_shared<User>();
    user->id = 12;
    Zindo::setUser(user);
    // The refusal must happen before the account is replaced; the next line would otherwise not
    // find 12.
    EXPECT_THROW(Zindo::setUser(nullptr), doz::utils::NullPointerException);
    EXPECT_EQ(Zindo::getUserId(), 12) << "a null account is refused and the account kept";
    // Only after a reset is there no account at all, and then the id is 0 with a warning in the
    // log, the same number a new account has.
    Zindo::resetForTests();
    EXPECT_EQ(Zindo::getUserId(), 0);
    EXPECT_TRUE(host.log().contains("WARN Null user"));
}

TEST(ZindoOnlineTest, BackOfficeStatusesShowTheirTextOrTheGeneralError) {
    // Only some statuses get a text here. A locked and an IP-blocked account share one, and those
    // without a text of their own fall back to the general error with their number.
    GameTestBed host{PackagedFiles{{"i18n/translations_en.properties",
                                    "OK=Fine\nERROR_ACCOUNT_LOCKED=Locked\nDUPLICATE_NICKNAME=Taken\nGENERAL_ERROR=Oops\n"}}};
    using nubo::core::backoffice::enums::ResponseStatus;
    EXPECT_EQ(Zindo::getStatusString(ResponseStatus::OK), "Fine");
    EXPECT_EQ(Zindo::getStatusString(ResponseStatus::AccountInactive), "Locked");
    EXPECT_EQ(Zindo::getStatusString(ResponseStatus::IPBlocked), "Locked");
    EXPECT_EQ(Zindo::getStatusString(ResponseStatus::DuplicateNickname), "Taken");
    EXPECT_EQ(Zindo::getStatusString(ResponseStatus::UserNotFound), "Oops\n\nCode: 9");
    EXPECT_EQ(Zindo::getStatusString(ResponseStatus::BadParameters), "Oops\n\nCode: 13");
}

TEST(ZindoOnlineTest, HeadToHeadConfigurationsAreFoundById) {
    GameTestBed host{PackagedFiles{}};
    EXPECT_EQ(Zindo::getH2HConfig(3), std::nullopt);
    // Both entries carry the same id and differ in `leid`, which shows which of them was found.
    std::vector<nubo::zindo::common::MatchConfig> configs(2);
    configs[0].mcid = 3;
    configs[0].leid = 30;
    configs[1].mcid = 3;
    configs[1].leid = 31;
    Zindo::setH2HConfigs(configs);
    ASSERT_TRUE(Zindo::getH2HConfig(3).has_value());
    EXPECT_EQ(Zindo::getH2HConfig(3)->leid, 30) << "the first with the id";
    EXPECT_EQ(Zindo::getH2HConfig(4), std::nullopt);
}

TEST(ZindoOnlineTest, PopupsAndSoundsWithoutAScreenAreLoggedAndRecorded) {
    GameTestBed host{PackagedFiles{}};
    Zindo::showMessagePopup("hello");
    Zindo::showLoginSuggestionPopup();
    Zindo::playSoundAsyncNotification();
    EXPECT_EQ(Zindo::getInterfaceRequests(),
              (std::vector<std::string>{"MessagePopup: hello", "LoginSuggestionPopup", "Sound: AsyncNotification"}));
    EXPECT_TRUE(host.log().contains("ERRO ShowPopup. No main screen!"));
    EXPECT_TRUE(Zindo::getActiveGameSessions().empty());
    EXPECT_EQ(Zindo::getHistoryFilePath(), "history.json");
    // Initialising again empties the record, so the count below starts from nothing.
    Zindo::initialize();
    EXPECT_TRUE(Zindo::getInterfaceRequests().empty());
    // A long run keeps only the newest requests.
    for (size_t i = 0; i < Zindo::INTERFACE_REQUEST_LIMIT + 10; ++i) Zindo::recordInterfaceRequest("R" + std::to_string(i));
    const auto kept = Zindo::getInterfaceRequests();
    ASSERT_EQ(kept.size(), Zindo::INTERFACE_REQUEST_LIMIT);
    // Ten more than the limit were recorded, numbered from R0, so R0 to R9 are dropped from the
    // front and the last is the limit plus 9.
    EXPECT_EQ(kept.front(), "R10");
    EXPECT_EQ(kept.back(), "R" + std::to_string(Zindo::INTERFACE_REQUEST_LIMIT + 9));
}

// The rank in a text key: "0" before every rank up to 9, below zero too, the rank itself from 10.
TEST(ZindoRulesTest, RankKeysPutAZeroBeforeEveryRankUpToNine) {
    // The zero is put in front of the number as written, sign included: 3 gives "RANK_03", 10
    // gives "RANK_10", and -3 gives "RANK_0-3". Ordinary two-digit padding would make "-3" of the
    // last and miss the text.
    GameTestBed host{PackagedFiles{{"i18n/translations_en.properties",
                                    "RANK_00=Novice\nRANK_03=Bronze\nRANK_10=Gold\nRANK_0-3=Below\nRANK_0-12=Far below\n"
                                    "RANK_UP_09=Nine up\nRANK_UP_0-3=Up from below\nPROFILE_RANK_INFO_AND_0-3=Need {0} and {1}\n"}}};
    // The rows mix ranks that have both texts, one or none, because the name and the rank-up line
    // fall back separately: rank 9 has only a rank-up text and so is named "Rank 9".
    const struct {
        int32_t rank;
        const char* name;
        const char* up;
    } cases[] = {
        {0, "Novice", "Rank 0 unlocked!"},   {3, "Bronze", "Rank 3 unlocked!"}, {9, "Rank 9", "Nine up"},
        {10, "Gold", "Rank 10 unlocked!"},   {12, "Rank 12", "Rank 12 unlocked!"},
        {-3, "Below", "Up from below"},      {-12, "Far below", "Rank -12 unlocked!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Zindo::getRankName(c.rank), c.name) << c.rank;
        EXPECT_EQ(Zindo::getRankUpText(c.rank), c.up) << c.rank;
    }
    // The facade fills the placeholders with the letters X and Y here, not with numbers.
    EXPECT_EQ(Zindo::getProfileRankInfoText(-3), "Need X and Y");
}

// Tickets for a locked level: one for each locked level up to and with it that still needs games.
TEST(ZindoRulesTest, TicketsCountTheLockedLevelsUpToTheLevelThatStillNeedGames) {
    GameTestBed host{PackagedFiles{}};
    std::vector<nubo::core::common::LevelInfo> infos(4);
    // Levels 1 to 3 ask for 10, 20 and 30 games; the fourth is set apart below because it fails
    // for another reason.
    for (int32_t i = 0; i < 3; ++i) {
        infos[i].number = i + 1;
        infos[i].conditions->minGamesPlayed = 10 * (i + 1);
    }
    infos[3].number = 4;
    infos[3].conditions->minBalance = 5000;  // the balance fails, the games suffice
    Zindo::setLevelInfos(infos);
    User user;
    user.balance = 1000;
    user.gameCount = 5;
    // The level pointers passed below are taken from the facade's own list, the one the count runs
    // through, and not from the local vector.
    const auto& levels = Zindo::getLevelInfos();
    EXPECT_EQ(Zindo::ticketsNeededToUnlockLevel(&levels[0], &user), 1);
    EXPECT_EQ(Zindo::ticketsNeededToUnlockLevel(&levels[1], &user), 2) << "levels 1 and 2";
    // With 5 games played, levels 1, 2 and 3 each still lack games, which makes three tickets.
    // Level 4 is locked by 1000 chips against 5000 and adds none.
    EXPECT_EQ(Zindo::ticketsNeededToUnlockLevel(&levels[3], &user), 3) << "level 4 needs chips, no games";
    // Exactly the required number of games is enough; the limit is inclusive.
    user.gameCount = 10;
    EXPECT_EQ(Zindo::ticketsNeededToUnlockLevel(&levels[0], &user), 0) << "unlocked";
}

// A fresh player's first rank is recorded and announced as changed data, never as a rank-up.
TEST(ZindoRulesTest, AFreshPlayersFirstRankIsNoRankUp) {
    GameTestBed host{PackagedFiles{}};
    int32_t changes = 0;
    const auto listener = events::LambdaEventListener<events::UserDataChangeEvent>::create(
        [&](const events::UserDataChangeEvent&) { ++changes; });
    ASSERT_TRUE(Zindo::getEventDispatcher()->addListener(listener));
    // Id 0 is the one a new account has, so this sets the current player's rank. The return value
    // tells whether anything changed.
    EXPECT_TRUE(Zindo::setPlayerRank(0, 3));
    EXPECT_FALSE(Zindo::setPlayerRank(0, 3)) << "the same rank again changes nothing";
    host.app().frame();
    EXPECT_EQ(Zindo::getUser()->rank, 3);
    // One event for two calls, since the repeated rank announced nothing.
    EXPECT_EQ(changes, 1);
    const auto requests = Zindo::getInterfaceRequests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "RankUpPopup: 3"), 0) << "no rank-up from rank 0";
    const auto lines = host.log().lines();
    // Finds the first log line that ends with the given text, so whatever stands before the
    // message doesn't matter.
    const auto ends = [&](const std::string& tail) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.ends_with(tail); });
    };
    const auto asked = ends("UserID: 0");
    const auto logged = ends("CurID: 0. ID: 0. Rank: 3. IsCur: true");
    // Has to come before the comparison: if this line were missing, `logged` would be the end of
    // the list and anything found would count as earlier. A missing `asked` needs no such check,
    // as the end is never less than `logged`.
    ASSERT_NE(logged, lines.end());
    EXPECT_LT(asked, logged) << "the current id comes from getUserId";
    // The listener counts into a local variable by reference, so it is taken off before that
    // variable goes.
    EXPECT_TRUE(Zindo::getEventDispatcher()->removeListener(listener));
}

TEST(ZindoRulesTest, TheOnlinePlayerCountIsAnnouncedOnlyWhenItChanges) {
    GameTestBed host{PackagedFiles{}};
    int32_t heard = 0;
    const auto listener = events::LambdaEventListener<events::OnlinePlayerCountChangeEvent>::create(
        [&](const events::OnlinePlayerCountChangeEvent&) { ++heard; });
    ASSERT_TRUE(Zindo::getEventDispatcher()->addListener(listener));
    Zindo::setOnlinePlayerCount(5);
    // The same number again. Both calls come before the frame, so a second event would be
    // delivered with the first and make the count 2.
    Zindo::setOnlinePlayerCount(5);
    host.app().frame();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Zindo::getOnlinePlayerCount(), 5);
    Zindo::setOnlinePlayerCount(6);
    host.app().frame();
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(Zindo::getEventDispatcher()->removeListener(listener));
}

}  // namespace
}  // namespace brisora::global
