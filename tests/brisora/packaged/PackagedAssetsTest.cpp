// The checks of the packaged assets the build makes (BRISORA_ASSETS_DIR): everything Assets and
// the themes load exists and loads on the headless GL context, every text has a glyph in every
// font, every language holds every English key and placeholder, the texts of fixed-size buttons
// and labels fit, and the sounds decode.

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Theme.h"
#include "brisora/global/ThemeManager.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameGL.h"
#include "brisora/support/GameTestBed.h"
#include "brisora/ui/Utility.h"
#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/io/ByteBuffer.h"
#include "doz/io/Reader.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Enums.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/PropertiesUtils.h"
#include "doz/utils/Unicode.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/core/wrappers/AbstractGoogleSignInManager.h"
#include "platform/audio/SoundFile.h"
#include "support/TempFolder.h"

namespace brisora::packaged {
namespace {

using global::Assets;
using testsupport::GameTestBed;

// The folder is a macro fixed at compile time. The test bed takes it as its assets root, while the
// tests that need no bed build full paths from it themselves.
const std::string packagedAssetsDir = BRISORA_ASSETS_DIR;
// Each code completes a bundle's file name, as in translations_de.properties, and is also handed
// to ICU as the locale for upper-casing. English has to stay first: the fit test goes through this
// list in order and compares every later language with the English scale it has already measured.
// A new language is checked here only once its code is added.
const std::vector<std::string> packagedLanguages{"en", "da", "de", "es", "fr", "ru", "sv", "tr"};

/// Sounds made by decoding the file with the audio library the game plays them with.
class DecodingAudio : public testsupport::SilentAudio {
public:
    // Opening the file is the whole check. A null result becomes an exception carrying the
    // library's own reason, and on success the caller gets a SilentSound built from the path
    // alone, so nothing is played.
    std::unique_ptr<doz::audio::Sound> newSound(const doz::files::FileHandle& file) override {
        std::string failure;
        if (platform::audio::SoundFile::open(file.file(), &failure) == nullptr) throw std::runtime_error(failure);
        return std::make_unique<testsupport::SilentSound>(file.path());
    }
};

// Says it is available and lets the request drop: the callback is not called, so a sign-in flow
// started through it gets no answer. The tests here need just the availability, which decides
// whether the sign-in pictures are asked for.
class AvailableApple : public nubo::core::wrappers::AbstractAppleSignInManager {
public:
    bool isAvailable() override { return true; }
    void signIn(std::shared_ptr<nubo::core::common::AppleSignInCallback>) override {}
};
class AvailableGoogle : public nubo::core::wrappers::AbstractGoogleSignInManager {
public:
    bool isAvailable() override { return true; }
    void signIn(std::shared_ptr<nubo::core::common::GoogleSignInCallback>) override {}
};
/// A host offering both sign-in services, so that every sign-in picture is loaded.
class BothSignInsHelper : public testsupport::TestPlatformHelper {
public:
    std::shared_ptr<nubo::core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() override {
        return std::make_shared<AvailableApple>();
    }
    std::shared_ptr<nubo::core::wrappers::AbstractGoogleSignInManager> createGoogleSignInManager() override {
        return std::make_shared<AvailableGoogle>();
    }
};

/// The packaged files under a game test bed with the headless GL context and a decoding audio
/// service; Assets and the themes are freed before the bed's GL goes.
class PackagedAssetsTest : public ::testing::Test {
protected:
    // A test that fails before start() has built a bed has no GL to free textures on, so
    // disposeAll is skipped for it, while resetForTests runs either way. The themes go first, then
    // the assets, then the bed.
    void TearDown() override {
        global::ThemeManager::unInitialize();
        if (bed != nullptr) Assets::disposeAll();
        Assets::resetForTests();
        bed.reset();
    }

    // Builds the bed in portrait size, 603 by 1072, and sets up what the load depends on, so it
    // has to run before loadAll. It returns a value, and gtest's ASSERT macros work only in void
    // functions; the GL check is therefore an EXPECT, and callers follow up with
    // ASSERT_FALSE(HasFailure()) to stop there.
    GameTestBed& start(doz::Application::ApplicationType type = doz::Application::ApplicationType::Android) {
        doz::backends::headless::HeadlessApplicationConfiguration configuration;
        configuration.type = type;
        configuration.width = 603;
        configuration.height = 1072;
        bed = std::make_unique<GameTestBed>(packagedAssetsDir, configuration);
        global::Zindo::setPlatformHelper(std::make_shared<BothSignInsHelper>());
        EXPECT_TRUE(testsupport::useHeadlessGL());
        // Set after the bed is built and before any asset loads, so that the sounds Assets asks
        // for pass through DecodingAudio.
        doz::Doz::audio = &audio;
        return *bed;
    }

    /// Loads everything; a missing region fails the test with the load's list of names.
    bool loadAll() {
        // An exception from either step is turned into a test failure and a false result. Callers
        // wrap the call in ASSERT_TRUE, which ends the test before it dereferences assets that
        // were not loaded.
        try {
            Assets::loadInitial();
            Assets::load();
            return true;
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
            return false;
        }
    }

    // Doz::audio keeps the bare address of this member. It is declared before the bed because
    // members are destroyed in reverse order, so the audio service outlives the bed even if
    // TearDown has not cleared it.
    DecodingAudio audio;
    std::unique_ptr<GameTestBed> bed;
};

// Gives the addresses of the static pointers and not their values, so the list shows whatever the
// load has put there by the time it is read. The list is kept by hand: a standalone image added to
// Assets is checked only once it is named here.
std::vector<const Assets::TexturePtr*> standaloneTextures() {
    using A = Assets;
    return {&A::texMainButtonCrossPromotion, &A::texMainButtonOffline, &A::texMainButtonOnline,
            &A::texMainButtonOnlineCount, &A::texButtonStartGameRed, &A::texChipsTemplate, &A::texMedalFirstPlace,
            &A::texMedalSecondPlace, &A::texMedalThirdPlace, &A::texMultitableActiveGame, &A::texMultitableNewGame,
            &A::texMultitableSlider, &A::texMultitableAddBuddy, &A::texCoinsBackground, &A::texCoinsHalf,
            &A::texCoins, &A::texCoinsX, &A::texLoginSuggestionPopup, &A::texBtnLoginWithApple,
            &A::texBtnLoginWithGoogle, &A::texBtnLoginWithFacebook, &A::texBtnContinueAsGuest,
            &A::texLeaderboardHallOfFameBackground, &A::texLeaderboardHiScoreBackground,
            &A::texLeaderboardTopPlayersBackground, &A::texProfileBoard, &A::texProfileFriendsBoard,
            &A::texSearchBuddiesBackground, &A::texSettingsBackground, &A::texStatisticsBackground, &A::texPopup315x288,
            &A::texCrossPromotionButtonX, &A::texCrossPromotionPopup, &A::texCrossPromotionBanner,
            &A::texInstructionsHomeTopBar, &A::texInstructionsBetCarousel, &A::texInstructionsBetSliderChips,
            &A::texInstructionsBetSliderScore, &A::texInstructionsTrainingBotEasy, &A::texInstructionsTrainingBotMedium,
            &A::texInstructionsTrainingBotHard, &A::texInstructionsTrainingHuman, &A::texInstructionsWithBuddiesPopup,
            &A::texInstructionsPlayAndWaitCreate, &A::texInstructionsPlayAndWaitMatches, &A::texInstructionsGameplayDice,
            &A::texInstructionsGameplayDiceSelect, &A::texInstructionsGameplayScorePopup,
            &A::texInstructionsGameplayTimer};
}

TEST_F(PackagedAssetsTest, EveryImageRegionFontAndSoundAssetsNamesIsPackedAndLoads) {
    start();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(loadAll());
    for (const Assets::TexturePtr* texture : standaloneTextures()) EXPECT_NE(*texture, nullptr) << "a standalone image";
    for (const auto* set : {&Assets::texLevelPopupBackground, &Assets::texDailyBonusDays, &Assets::texPlayerRankUp,
                            &Assets::texPlayerInfoBackground}) {
        // The bound comes from the container itself, so a longer series is covered without a
        // change here. The braced list above compiles only while its four members share one type.
        for (size_t i = 0; i < set->size(); ++i) EXPECT_NE((*set)[i], nullptr) << "numbered image " << i;
    }
    EXPECT_NE(Assets::texBtnAppleID, nullptr);
    EXPECT_NE(Assets::texBtnGoogle, nullptr);
    // The count is exact, so it has to change together with the set of sounds. It is paired with
    // the log check below: one looks at what was kept, the other at what was reported as failed.
    EXPECT_EQ(Assets::ownedSounds->size(), 19u) << "every sound decodes";
    EXPECT_EQ(bed->log().count("Sound could not be loaded"), 0);
    for (const auto& font : {Assets::font18, Assets::font24, Assets::font32, Assets::font38}) EXPECT_NE(font, nullptr);
    for (const auto orientation : {doz::Input::Orientation::Portrait, doz::Input::Orientation::Landscape}) {
        const auto splash = Assets::getSplashScreenTexture(orientation);
        EXPECT_NE(splash, nullptr);
        // The splash picture is disposed here by the test, before the next orientation is asked
        // for.
        if (splash) splash->dispose();
    }
    // Loaded outside Assets: the theme fallbacks and the game table's backgrounds.
    std::vector<std::string> others{"images/logo.png", "images/dice_holder.png"};
    // Eight levels in two orientations add 16 paths to the two above, 18 in all. Level 3 in
    // landscape, for instance, gives images/backgrounds/game/landscape/game_bkg_level_3.png.
    for (int32_t level = 0; level < 8; ++level) {
        for (const char* orientation : {"portrait", "landscape"}) {
            others.push_back("images/backgrounds/game/" + std::string(orientation) + "/game_bkg_level_" +
                             std::to_string(level) + ".png");
        }
    }
    for (const std::string& path : others) {
        const auto texture = Assets::loadTexture(path, doz::graphics::TextureFilter::Linear, true);
        EXPECT_NE(texture, nullptr) << path;
        // Each picture is freed before the next one loads, so the large backgrounds are not held
        // on the GL context together. The null test keeps a failed load from ending the run, and
        // the remaining paths are still checked.
        if (texture) texture->dispose();
    }
}

// The main screen stops drawing its own background while a table picture covers the screen: that
// hides nothing only as long as every table picture is opaque.
TEST(PackagedPicturesTest, TheTablePicturesAreOpaque) {
    // This test has no fixture and starts no bed: a Pixmap decodes the file into plain memory, so
    // no GL context is needed and the full path is built by hand.
    for (int32_t level = 0; level < 8; ++level) {
        for (const char* orientation : {"portrait", "landscape"}) {
            const std::string path = packagedAssetsDir + "/images/backgrounds/game/" + orientation + "/game_bkg_level_" +
                                     std::to_string(level) + ".png";
            doz::graphics::Pixmap picture{doz::files::FileHandle(path)};
            // These two formats carry no alpha channel, so such a picture is opaque by its format
            // and its pixels need no scan.
            if (picture.getFormat() == doz::graphics::Pixmap::Format::RGB888 ||
                picture.getFormat() == doz::graphics::Pixmap::Format::RGB565) {
                continue;
            }
            // The scan below counts on four bytes per pixel with alpha last. Any other format
            // stops the test here, because the loop would read colour bytes as alpha.
            ASSERT_EQ(picture.getFormat(), doz::graphics::Pixmap::Format::RGBA8888) << path;
            const doz::io::ByteBuffer& pixels = picture.getPixels();
            int64_t seeThrough = 0;
            // Starts at byte 3 and steps by 4, which visits just the alpha bytes: 3 and 7 for a
            // picture of two pixels. Anything other than 0xFF counts, so a nearly opaque pixel
            // fails the picture too.
            for (int32_t i = 3; i < pixels.limit(); i += 4) seeThrough += pixels.get(i) != 0xFF ? 1 : 0;
            EXPECT_EQ(seeThrough, 0) << path;
            picture.dispose();
        }
    }
}

TEST_F(PackagedAssetsTest, OnADesktopTheStoreBadgesArePackedToo) {
    // The application type is the one thing that differs from the other tests. It goes in through
    // start() so that it is already in force when loadAll runs.
    start(doz::Application::ApplicationType::Desktop);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(loadAll());
    EXPECT_NE(Assets::texStoreAppStore, nullptr);
    EXPECT_NE(Assets::texStoreGooglePlay, nullptr);
}

TEST_F(PackagedAssetsTest, TheAtlasHoldsBothDiceNameSetsAndTheDotsOnAPageOfTheirOwn) {
    start();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(loadAll());
    std::set<std::string> names;
    // Regions packed on one page share one Texture object, so comparing texture pointers tells
    // pages apart. Sets are used because many regions lead to the same page.
    std::set<const doz::graphics::Texture*> dotPages, otherPages;
    const auto& regions = Assets::atlas->getRegions();
    for (int32_t i = 0; i < regions.size; ++i) {
        const auto& region = regions.items[static_cast<size_t>(i)];
        // In the next line rfind with position 0 can match only at the very start, so it works as
        // a prefix test: a name that begins with dots/ counts, one that has dots/ further along
        // does not.
        names.insert(region->name);
        (region->name.rfind("dots/", 0) == 0 ? dotPages : otherPages).insert(region->getTexture());
    }
    // The dice widget's strips: frames 00 to 25 of every strip, on the same pictures.
    for (int32_t strip = 0; strip < 7; ++strip) {
        for (int32_t frame = 0; frame <= 25; ++frame) {
            // Frame numbers are padded to two digits: strip 3 gives dice/dice_3_07_img for frame 7
            // and dice/dice_3_10_img for frame 10. Seven strips of 26 frames make 182 names.
            const std::string name = "dice/dice_" + std::to_string(strip) + "_" + (frame < 10 ? "0" : "") +
                                     std::to_string(frame) + "_img";
            EXPECT_EQ(names.count(name), 1u) << name;
        }
    }
    // A filter belongs to a whole texture and not to a region. The dots want Nearest while the
    // icons and dice want Linear, as the next checks show, so one shared page would force the
    // wrong filter on one of them.
    for (const auto* page : dotPages) EXPECT_EQ(otherPages.count(page), 0u) << "a dots page shared with other regions";
    EXPECT_EQ(Assets::texWhiteDot->getTexture()->getMinFilter(), doz::graphics::TextureFilter::Nearest);
    EXPECT_EQ(Assets::texZindoIcon->getTexture()->getMinFilter(), doz::graphics::TextureFilter::Linear);
    EXPECT_EQ(Assets::texDice[3][10]->getTexture()->getMinFilter(), doz::graphics::TextureFilter::Linear);
}

/// Every bundle's entries, by language code.
std::map<std::string, std::map<std::string, std::string>> packagedBundles() {
    // The result holds an entry for every packaged language even if its file is absent. Entries
    // move into a std::map, which keeps the keys sorted, so the lists in failure messages come out
    // in a steady order.
    std::map<std::string, std::map<std::string, std::string>> all;
    for (const std::string& language : packagedLanguages) {
        const doz::files::FileHandle file(packagedAssetsDir + "/i18n/translations_" + language + ".properties");
        doz::utils::ObjectMap<std::string, std::string> entries;
        if (file.exists()) {
            auto reader = file.reader("UTF-8");
            doz::utils::PropertiesUtils::load(entries, *reader);
        }
        // Indexing creates the bundle before anything is added. A missing file thus leaves an
        // empty bundle: all.at() does not throw later, and the language is reported as lacking
        // every English key.
        auto& bundle = all[language];
        for (auto& entry : entries) bundle.emplace(entry.key, entry.value);
    }
    return all;
}

TEST(PackagedTextsTest, EveryLanguageHoldsEveryEnglishKeyAndPlaceholder) {
    const auto all = packagedBundles();
    const auto& english = all.at("en");
    // A lower bound, so new keys do not break the test. It is needed because an empty or cut-short
    // English bundle would let the comparisons below pass with little or nothing to compare.
    ASSERT_GE(english.size(), 403u) << "the English bundle is the reference";
    // Matches numbered placeholders such as {0} or {12}; empty braces and braces around a word are
    // left alone.
    const std::regex placeholder(R"(\{[0-9]+\})");
    for (const std::string& language : packagedLanguages) {
        const auto& bundle = all.at(language);
        std::vector<std::string> missing, lostPlaceholders, empty;
        for (const auto& [key, text] : english) {
            const auto found = bundle.find(key);
            if (found == bundle.end()) {
                missing.push_back(key);
                continue;
            }
            // An empty translation counts as a mistake only where English has text, so a key that
            // is empty in English may stay empty everywhere.
            if (found->second.empty() && !text.empty()) empty.push_back(key);
            // Checks that each placeholder occurs somewhere in the translation, not its position
            // or how often. For "{0} of {1}" a translation may put {1} first, but losing either
            // one is reported with its key.
            for (auto at = std::sregex_iterator(text.begin(), text.end(), placeholder); at != std::sregex_iterator(); ++at) {
                if (found->second.find(at->str()) == std::string::npos) lostPlaceholders.push_back(key + " " + at->str());
            }
        }
        std::vector<std::string> extra;
        // The opposite direction: the loop above starts from English keys and so cannot notice a
        // key that exists only in the translation, such as a misspelt one.
        for (const auto& [key, text] : bundle) {
            if (english.count(key) == 0) extra.push_back(key);
        }
        const auto list = [](const std::vector<std::string>& items) {
            std::string text;
            for (const auto& item : items) text += " " + item;
            return text;
        };
        EXPECT_TRUE(missing.empty()) << language << " lacks:" << list(missing);
        EXPECT_TRUE(lostPlaceholders.empty()) << language << " drops:" << list(lostPlaceholders);
        EXPECT_TRUE(empty.empty()) << language << " leaves empty:" << list(empty);
        EXPECT_TRUE(extra.empty()) << language << " has keys English lacks:" << list(extra);
    }
}

TEST(PackagedTextsTest, EveryKeyTheScreensLookUpIsInTheEnglishBundle) {
    // A key missing in English fails its lookup: the screen that asks for it cannot be shown.
    const auto english = packagedBundles().at("en");
    const std::string list = doz::support::TempFolder::readFile(std::string(DOZ_TEST_DATA_DIR) +
                                                                "/brisora/interface-text-keys.txt");
    size_t keys = 0;
    std::string missing;
    for (size_t at = 0; at < list.size();) {
        // A last line without a newline makes find return npos, which min turns into the list's
        // length. For "A" newline "B" the keys are cut at 0 to 1 and 2 to 3; then the position
        // becomes 4 and the loop ends.
        const size_t end = std::min(list.find('\n', at), list.size());
        const std::string key = list.substr(at, end - at);
        at = end + 1;
        if (key.empty()) continue;
        ++keys;
        if (english.count(key) == 0) missing += " " + key;
    }
    // Guards the list itself: an empty or shortened file would leave nothing missing and pass. The
    // number has to be raised or lowered together with the lines of the file.
    EXPECT_EQ(keys, 408u);
    EXPECT_TRUE(missing.empty()) << "English lacks:" << missing;
}

TEST_F(PackagedAssetsTest, EveryCharacterOfEveryTextHasAGlyphInEveryFont) {
    start();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(loadAll());
    // Texts the game shows besides the bundles: the language names, the number separators, the
    // password bullet (also under the text field's default code 149) and printable ASCII.
    std::u16string fixed = u"Dansk Deutsch Español Français Русский Svenska Türkçe \u00A0\u2022\u0095";
    // Adds 0x20 to 0x7E, which is 95 characters; 0x7F is a control character and stays out.
    for (char16_t c = 0x20; c < 0x7F; ++c) fixed += c;
    std::map<char16_t, std::string> needs;  // character -> where first seen
    // emplace leaves an existing entry alone, so a character keeps the first place it was seen in.
    // A plain "a" is reported under the fixed texts although the bundles use it as well.
    for (char16_t c : fixed) needs.emplace(c, "fixed texts");
    // Numbers as each language groups their digits (French with a narrow no-break space).
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        if (!enums::isLanguageSupported(language)) continue;
        global::Zindo::changeLanguage(language);
        // Stops the test if the switch did not take effect, since the number below would then be
        // formatted for the previous language and its own separators would go unchecked.
        ASSERT_EQ(global::Zindo::getCurrentLanguage(), language);
        // Seven digits give two groups of three, so the grouping separator is sure to appear in
        // languages that group by thousands.
        const std::u16string number = doz::utils::utf8ToUtf16(global::Zindo::getFormattedNumber(1234567));
        for (char16_t c : number) needs.emplace(c, "numbers in " + std::string(enums::toStringISO_639_1(language)));
    }
    // The loop leaves the last supported language switched on, so English is set again before
    // going on.
    global::Zindo::changeLanguage(enums::Language::English);
    for (const auto& [language, bundle] : packagedBundles()) {
        // Upper-casing depends on the language: in Turkish "i" becomes U+0130, a dotted capital,
        // and elsewhere a plain "I". Without the bundle's own locale that glyph would not be asked
        // for here.
        const icu::Locale locale(language.c_str());
        for (const auto& [key, text] : bundle) {
            icu::UnicodeString shown = icu::UnicodeString::fromUTF8(text);
            icu::UnicodeString upper = shown;
            upper.toUpper(locale);  // some texts are shown upper-cased
            for (const icu::UnicodeString* form : {&shown, &upper}) {
                for (int32_t i = 0; i < form->length(); ++i) {
                    const char16_t c = form->charAt(i);
                    // Control characters such as line breaks are not drawn and need no glyph. The
                    // loop goes by UTF-16 units, the same unit getGlyph is asked for.
                    if (c >= 0x20) needs.emplace(c, language + " " + key);
                }
            }
        }
    }
    const std::vector<std::pair<const char*, Assets::FontPtr>> fonts{
        {"font18", Assets::font18}, {"font24", Assets::font24}, {"font32", Assets::font32}, {"font38", Assets::font38}};
    for (const auto& [fontName, font] : fonts) {
        ASSERT_NE(font, nullptr);
        std::string missing;
        for (const auto& [c, where] : needs) {
            const auto* glyph = font->getData().getGlyph(c);
            // A character without a picture of its own shows up in one of two ways: no glyph at
            // all, or the font's shared glyph for missing characters. The second would be drawn,
            // but as the wrong shape.
            if (glyph == nullptr || glyph == font->getData().missingGlyph.get()) {
                missing += " U+" + [](char16_t u) {
                    char hex[8];
                    // Four hex digits and the ending zero need five of the eight bytes, as a
                    // char16_t is at most FFFF. U+0130 is printed as 0130.
                    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(u));
                    return std::string(hex);
                }(c) + " (" + where + ")";
            }
        }
        EXPECT_TRUE(missing.empty()) << fontName << " has no glyph for" << missing;
    }
}

/// Texts the game shows on buttons and labels of a fixed width, each group sharing one font
/// scale as its widget's shrink rule gives it.
struct FitCase {
    const char* where;
    std::vector<std::string> keys;
    // Looked up with at() in the map of the four loaded fonts, so only 18, 24, 32 and 38 are
    // valid; another size throws.
    int32_t fontSize;
    // The room left for the text, which can be less than the widget's width: 0.9 of a 155 wide tab
    // is 139.5.
    float width;
};

TEST_F(PackagedAssetsTest, TextsOfFixedWidthWidgetsFitWithoutShrinkingFarBelowEnglish) {
    start();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(loadAll());
    // After the widget's shrink rule every text fits. The game's layouts already shrink some
    // English texts to about half size; a translation may shrink further, but not below 0.6 of
    // the English scale nor below 0.3 (a 24-pixel font would be 7 pixels high).
    constexpr float legible = 0.3f;
    constexpr float ofEnglish = 0.6f;
    const std::vector<FitCase> cases{
        {"ranking panel buttons (300 wide, text 248)", {"HOME", "COLLECT", "PLAY_AGAIN"}, 32, 248},
        {"user card action buttons (199 wide, text 147)", {"ADD_BUDDY", "REMOVE_BUDDY", "ACCEPT", "DECLINE"}, 32, 147},
        {"on/off switch captions (a third of 300 each)", {"ON", "OFF"}, 32, 100},
        {"statistics column headers (66 wide)", {"TRAINING", "BET_MODE_TITLE", "ONLINE"}, 24, 66},
        {"leaderboard tabs (0.9 of 155)", {"HISCORE", "HALL_OF_FAME", "TOP_PLAYERS"}, 32, 139.5f},
    };
    const std::map<int32_t, Assets::FontPtr> fonts{
        {18, Assets::font18}, {24, Assets::font24}, {32, Assets::font32}, {38, Assets::font38}};
    const auto all = packagedBundles();
    for (const FitCase& c : cases) {
        auto style = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(fonts.at(c.fontSize),
                                                                                 doz::graphics::Color::WHITE);
        // Starts at the unshrunk scale, so the language name stays empty in the printed line when
        // no text of the group had to shrink.
        float smallest = 1;
        std::string smallestIn;
        float english = 1;
        for (const std::string& language : packagedLanguages) {
            std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>> labels;
            std::string texts;
            for (const std::string& key : c.keys) {
                const auto& bundle = all.at(language);
                const auto found = bundle.find(key);
                ASSERT_NE(found, bundle.end()) << language << " " << key;
                labels.push_back(doz::scenes::scene2d::ui::Label::create(found->second, style));
                texts += " \"" + found->second + "\"";
            }
            ui::Utility::adjustFontScale(labels, c.width);
            // Relies on English being the first language of the list; until then the value is 1.
            // The first label can speak for the group because the shrink rule gives its labels one
            // scale.
            if (language == "en") english = labels.front()->getFontScaleX();
            if (labels.front()->getFontScaleX() < smallest) {
                smallest = labels.front()->getFontScaleX();
                smallestIn = language;
            }
            for (const auto& label : labels) {
                // The stricter of the two limits applies. With English at 1.0 a translation may go
                // down to 0.6; with English at 0.4 the relative limit would be 0.24, so 0.3
                // decides. English itself is held to 0.3 as well.
                EXPECT_GE(label->getFontScaleX(), std::max(legible, english * ofEnglish))
                    << c.where << ", " << language << ":" << texts << " shrink to " << label->getFontScaleX()
                    << " (English: " << english << ")";
                // Asks for a new layout, so that the preferred width on the next line is measured
                // at the scale just set. One unit of slack there absorbs rounding.
                label->invalidate();
                EXPECT_LE(label->getPrefWidth(), c.width + 1) << c.where << ", " << language << ":" << texts;
            }
        }
        std::printf("%s: English scale %.2f, smallest %.2f (%s)\n", c.where, static_cast<double>(english),
                    static_cast<double>(smallest), smallestIn.c_str());
    }
}

TEST_F(PackagedAssetsTest, ThePackagedThemesLoadSortAndFallBack) {
    start();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(loadAll());
    gamesettings::Settings::theme = "Blue";
    auto& manager = global::ThemeManager::getInstance();
    ASSERT_NO_THROW(manager.load());
    std::vector<std::string> names;
    for (const auto& theme : manager.getThemes()) names.push_back(theme->getName());
    // Compared as a set, so this checks just which themes exist. Their order is checked separately
    // below, where two themes with equal sort orders would still pass.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"Blue", "Green", "Grey", "Metal", "Purple", "Red", "Wooden", "Yellow"}));
    EXPECT_TRUE(std::is_sorted(manager.getThemes().begin(), manager.getThemes().end(),
                               [](const auto& a, const auto& b) { return a->getSortOrder() < b->getSortOrder(); }));
    ASSERT_NE(global::Zindo::getTheme(), nullptr);
    EXPECT_EQ(global::Zindo::getTheme()->getName(), "Blue");
    EXPECT_TRUE(global::Zindo::getTheme()->isDefault());
    const auto english = packagedBundles().at("en");
    // An unchecked downcast: it holds because start() builds the bed from a headless
    // configuration. The concrete type is needed for setSize.
    auto* graphics = static_cast<doz::backends::headless::HeadlessGraphics*>(doz::Doz::graphics);
    for (const auto& theme : manager.getThemes()) {
        EXPECT_EQ(english.count(theme->getNameKey()), 1u) << theme->getNameKey();
        EXPECT_NE(theme->getPreview(), nullptr) << theme->toString();
        EXPECT_NE(theme->getLogo(), nullptr) << theme->toString();
        EXPECT_NE(theme->getDiceHolder(), nullptr) << theme->toString();
        // The background is chosen by the screen's size at the moment of the call, so the size is
        // set before each request: first upright, then turned.
        graphics->setSize(603, 1072, 603, 1072);
        const auto portrait = theme->getBackground();
        graphics->setSize(1072, 603, 1072, 603);
        const auto landscape = theme->getBackground();
        ASSERT_NE(portrait, nullptr);
        ASSERT_NE(landscape, nullptr);
        EXPECT_LT(portrait->getWidth(), portrait->getHeight()) << theme->toString();
        EXPECT_GT(landscape->getWidth(), landscape->getHeight()) << theme->toString();
    }
    // The name is changed without loading the themes again, so the manager has to resolve it on
    // request and fall back to the default theme, which was shown above to be Blue.
    gamesettings::Settings::theme = "NoSuchTheme";
    EXPECT_EQ(manager.getCurrentTheme()->getName(), "Blue");
}

}  // namespace
}  // namespace brisora::packaged
