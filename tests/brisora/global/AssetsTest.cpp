/*
 * Loads rules, atlas regions, fonts, sounds and pictures through the static members of Assets and
 * Zindo and checks what ends up in them. The fixture fills a throwaway folder with tiny files and
 * finds the atlas region names by loading against an empty atlas and reading the error. Loaded
 * objects sit in static fields, so they outlive a case unless it resets them. loadInitial() has to
 * come before load(), and disposeAll() before the test bed goes away with its GL.
 */
#include "brisora/global/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "brisora/global/Zindo.h"
#include "brisora/support/GameGL.h"
#include "brisora/support/GameTestBed.h"
#include "brisora/training/ZindoGame.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/utils/Exceptions.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/zindo/common/GameData.h"
#include "support/TempFolder.h"

namespace brisora::global {
namespace {

using doz::support::TempFolder;
using nubo::zindo::enums::ScoringSequenceOrder;
using nubo::zindo::enums::ZindoVariation;
using testsupport::GameTestBed;

TEST(AssetsTest, PackagedRulesHoldOneRuleSetPerVariant) {
    // Made without a folder, so the rules read here are the packaged ones; the cases that pass a
    // folder see just what they wrote into it.
    GameTestBed bed;
    const auto data = Assets::getGameData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->combinations && data->dice);
    EXPECT_EQ(data->combinations->size(), 21u);
    ASSERT_EQ(data->dice->size(), 1u);
    EXPECT_EQ((*data->dice)[0].sides, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    // What must differ between the variants: how many dice are thrown and how many fields the
    // score sheet has. The player range and the scoring column are the same for the three and are
    // checked as constants.
    struct Expected {
        ZindoVariation variation;
        int32_t dice;
        size_t fields;
    };
    for (const Expected& e : {Expected{ZindoVariation::American, 5, 13}, Expected{ZindoVariation::Standard, 5, 15},
                              Expected{ZindoVariation::Maxi, 6, 20}}) {
        const auto config = testsupport::packagedConfig(e.variation);
        ASSERT_NE(config, nullptr) << doz::utils::enumName(e.variation);
        EXPECT_EQ(config->gameDice.value().at(0).count, e.dice);
        EXPECT_EQ(config->scoringSequences, std::vector<ScoringSequenceOrder>{ScoringSequenceOrder::Any})
            << "training scores in column Any only";
        // The sheet is derived from the variant's config together with the shared game data, so
        // this count also shows that the two parts of the rules fit each other.
        EXPECT_EQ(training::ZindoGame::sheetFields(*config, data.get()).size(), e.fields);
        EXPECT_EQ(config->minPlayers, 1);
        EXPECT_EQ(config->maxPlayers, 4);
    }
}

TEST(AssetsTest, AMissingOrBrokenRulesFileGivesNone) {
    struct Case {
        const char* what;
        const char* content;
    };
    // The cases fail at different depths: no file, a syntax error, a wrong root type, a variation
    // number outside the enum, and an absent field. The last document lacks rematchTimeoutSec; the
    // document in EmbeddedRulesAreKeptOnceLoaded has it and loads with no gameConfigs at all.
    for (const Case& c : {Case{"missing", nullptr}, Case{"not JSON", "{\"dice\": [1, 2"}, Case{"an array", "[]"},
                          Case{"an unknown variant",
                               R"({"playerId":0,"rematchTimeoutSec":0,"maxStartedAsyncGames":0,"gameConfigs":[{"id":1,)"
                               R"("variation":9,"minPlayers":1,"maxPlayers":4,"maxRerolls":2,)"
                               R"("differentNumbersInEachSet":true,"scoringSequences":[0]}]})"},
                          Case{"a missing number", R"({"playerId":0,"maxStartedAsyncGames":0})"}}) {
        TempFolder folder;
        // The missing case leaves the folder empty, so not even "data" exists.
        if (c.content != nullptr) {
            TempFolder::makeFolder(folder / "data");
            TempFolder::writeFile(folder / "data/gamedata.json", c.content);
        }
        GameTestBed bed(folder.path());
        EXPECT_EQ(Assets::getGameData(), nullptr) << c.what;
        EXPECT_EQ(Zindo::getEmbeddedGameData(), nullptr) << c.what;
        // One error line from each of the two calls above. The second call therefore tried the
        // file again by itself and did not reuse the first failure.
        EXPECT_EQ(bed.log().count("ERRO Failed to load game data"), 2) << c.what;
    }
}

TEST(ZindoGameDataTest, EmbeddedRulesAreKeptOnceLoaded) {
    TempFolder folder;
    GameTestBed bed(folder.path());
    // Asked while the file is absent. This null must not be remembered, or the load after the file
    // appears would still give null.
    EXPECT_EQ(Zindo::getEmbeddedGameData(), nullptr);
    TempFolder::makeFolder(folder / "data");
    TempFolder::writeFile(folder / "data/gamedata.json", R"({"playerId":7,"rematchTimeoutSec":0,"maxStartedAsyncGames":0})");
    const auto loaded = Zindo::getEmbeddedGameData();
    ASSERT_NE(loaded, nullptr) << "asked again while absent";
    EXPECT_EQ(loaded->playerId, 7);
    // The new player id would make a second read visible. Comparing the pointers is stricter
    // still: even an equal copy read afresh would fail the check.
    TempFolder::writeFile(folder / "data/gamedata.json", R"({"playerId":8,"rematchTimeoutSec":0,"maxStartedAsyncGames":0})");
    EXPECT_EQ(Zindo::getEmbeddedGameData(), loaded) << "kept for the rest of the run";
}

TEST(ZindoGameDataTest, ExtraRollJokersAndTheirRulesComeFromTheServerData) {
    GameTestBed bed;
    // The count, and the rules' per-game limit in bet games, or -1 for no rules.
    const auto joker = [] {
        const auto rules = Zindo::getJokerExtraRoll();
        return std::make_pair(Zindo::getExtraRollJokerCount(), rules ? rules->maxPerGameBet : -1);
    };
    EXPECT_EQ(joker(), std::make_pair(0, -1)) << "no game data";
    auto data = std::make_shared<nubo::zindo::common::GameData>();
    // The record is shared and not copied: the changes made through data below show up in Zindo
    // without another setGameData().
    Zindo::setGameData(data);
    EXPECT_EQ(joker(), std::make_pair(0, -1)) << "no joker record";
    data->jokerExtraRollInfo.emplace();
    EXPECT_EQ(joker(), std::make_pair(0, -1)) << "neither rules nor count";
    data->jokerExtraRollInfo->data.emplace();
    data->jokerExtraRollInfo->data->count = 4;
    EXPECT_EQ(joker(), std::make_pair(4, -1)) << "a count without rules";
    data->jokerExtraRollInfo->config.emplace();
    data->jokerExtraRollInfo->config->maxPerGameBet = 2;
    EXPECT_EQ(joker(), std::make_pair(4, 2));
    // Count and rules are read independently. Dropping the count gives 0 but leaves the limit of
    // 2, just as a count of 4 was reported earlier without rules.
    data->jokerExtraRollInfo->data.reset();
    EXPECT_EQ(joker(), std::make_pair(0, 2)) << "rules without a count";
    Zindo::setGameData(nullptr);
    EXPECT_EQ(joker(), std::make_pair(0, -1));
}


// The packaged images, fonts and sounds, loaded from a small folder made here: one-pixel atlas
// regions under every name the loaders ask for (found from the load's own error), block fonts
// under the four font names and short WAV files.
class AssetsLoadingTest : public ::testing::Test {
protected:
    using TextureFilter = doz::graphics::TextureFilter;

    // Resets the static fields first, so nothing from an earlier case is taken for a result of
    // this one. The folders are made before the files that go into them. The bed is not started
    // here, which lets a case add pictures or choose a configuration beforehand.
    void SetUp() override {
        doz::support::HeadlessGL::open();
        Assets::resetForTests();
        for (const char* folder : {"images", "images/atlas", "images/instructions", "fonts", "sounds"}) {
            TempFolder::makeFolder(root / folder);
        }
        for (const char* size : {"18", "24", "32", "38"}) {
            doz::graphics::g2d::testing::writeBlockFont(root / "fonts", std::string("coolvetica-") + size);
        }
        // Placeholder text, not decodable audio: the cases that check loaded sounds install a
        // SilentAudio before loading.
        for (const std::string& sound : soundFiles()) TempFolder::writeFile(root / sound, "RIFF....WAVE");
        // The atlas starts without regions, so the first load fails and lists the names it wanted.
        writeAtlas({});
    }
    // A case that stopped before start() has no bed and nothing to dispose. Otherwise the order
    // matters: dispose while GL exists, then clear the fields, which disposeAll() leaves set, and
    // drop the bed last.
    void TearDown() override {
        // GL resources go while the bed's GL is still there.
        if (bed != nullptr) Assets::disposeAll();
        Assets::resetForTests();
        bed.reset();
    }

    /// The game test bed over the folder, with the headless GL context.
    GameTestBed& start(doz::backends::headless::HeadlessApplicationConfiguration configuration = {}) {
        bed = std::make_unique<GameTestBed>(root.path(), std::move(configuration));
        // This has to be an EXPECT, because a gtest ASSERT returns without a value and this
        // function returns a reference. Callers therefore follow start() with
        // ASSERT_FALSE(HasFailure()) to stop there when GL could not be set up.
        EXPECT_TRUE(testsupport::useHeadlessGL());
        return *bed;
    }

    // The 19 sound files that a complete load asks for. A case that removes one of them expects 18
    // sounds to be owned.
    static std::vector<std::string> soundFiles() {
        std::vector<std::string> files;
        for (const char* name : {"ChatSound", "CarouselOpen", "CarouselClick", "TimerBeep", "ButtonSound", "BubbleTap",
                                 "DiceTap", "RollDice", "ShakeDiceCup", "Zindo", "BonusWin", "WinningScreen",
                                 "RematchAccepted", "RematchReceived", "StartMatchWithBuddy", "MatchWithBuddyDeclined",
                                 "ReceivedWithBuddyMatchRequest", "AsyncNotification", "Collect"}) {
            files.push_back(std::string("sounds/") + name + ".wav");
        }
        return files;
    }

    void image(const std::string& path, int32_t width = 2, int32_t height = 2) {
        // The colour -1 has all 32 bits set, which is opaque white; the cases tell pictures apart
        // by size and not by content.
        doz::graphics::g2d::testing::writePng(root / path, width, height, [](int32_t, int32_t) { return -1; });
    }

    /// One page of ordinary regions and one of the "dots/" regions, every region on its page's
    /// first pixel.
    void writeAtlas(const std::set<std::string>& names) {
        image("images/atlas/pack.png", 4, 4);
        image("images/atlas/dots.png", 4, 4);
        // Each page begins with its image name, and the blank line before "dots.png" ends the
        // first page. A region is an unindented name followed by indented fields, so
        // "dots/dot_player4" lands under dots.png and "rolls_left0" under pack.png.
        std::string regular = "pack.png\n", dots = "\ndots.png\n";
        for (const std::string& name : names) {
            (name.rfind("dots/", 0) == 0 ? dots : regular) += name + "\n  xy: 0, 0\n  size: 1, 1\n";
        }
        TempFolder::writeFile(root / "images/atlas/pack.atlas", regular + dots);
    }

    /// The region names a failed load lists.
    static std::set<std::string> missingIn(const std::string& message) {
        const std::string head = "Regions missing from the atlas images/atlas/pack.atlas: ";
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix. With another message the check fails and the names cut out below mean nothing.
        EXPECT_EQ(message.rfind(head, 0), 0u) << message;
        std::set<std::string> names;
        size_t at = head.size();
        // For a list "a, b" the first turn finds the comma, keeps "a" and steps two characters on
        // to "b". The second finds no comma, keeps the rest and moves to the end, which stops the
        // loop. An empty list gives an empty set.
        while (at < message.size()) {
            const size_t comma = message.find(", ", at);
            names.insert(message.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            at = comma == std::string::npos ? message.size() : comma + 2;
        }
        return names;
    }

    /// Loads everything, first learning the region names from the failed loads.
    std::set<std::string> loadAll() {
        // Names are learned in two rounds because the loaders stop at different points.
        // loadInitial() fails on the empty atlas and reports its own regions. With those written
        // it passes, and load() then reports the others. The atlas with both sets serves the final
        // load, which is outside any try block: a further failure there ends the case.
        std::set<std::string> names;
        try {
            Assets::loadInitial();
        } catch (const doz::utils::IllegalStateException& failure) {
            names = missingIn(failure.what());
        }
        writeAtlas(names);
        // Drops what the first attempt left behind, so the next loadInitial() reads the rewritten
        // atlas.
        Assets::disposeAll();
        Assets::loadInitial();
        try {
            Assets::load();
        } catch (const doz::utils::IllegalStateException& failure) {
            const auto more = missingIn(failure.what());
            // Added and not assigned: the regions already in the atlas are not missing any more,
            // so this failure lists just the further ones.
            names.insert(more.begin(), more.end());
        }
        writeAtlas(names);
        Assets::disposeAll();
        // Clears the fields as well, so what a case inspects afterwards comes from the complete
        // load and not from the attempt that failed halfway.
        Assets::resetForTests();
        Assets::loadInitial();
        Assets::load();
        return names;
    }

    // Just an AtlasRegion carries a name. A null pointer or a plain region gives "(none)", so a
    // comparison fails with readable text and does not crash.
    static std::string nameOf(const Assets::RegionPtr& region) {
        const auto* atlasRegion = dynamic_cast<const doz::graphics::g2d::AtlasRegion*>(region.get());
        return atlasRegion != nullptr ? atlasRegion->name : "(none)";
    }

    // Declared before the bed, so it is destroyed after it and the folder outlives the bed that
    // reads from it.
    TempFolder root;
    std::unique_ptr<GameTestBed> bed;
};

TEST_F(AssetsLoadingTest, EveryRegionIsLoadedUnderItsNameWithItsPagesFilter) {
    start();
    ASSERT_FALSE(HasFailure());
    testsupport::SilentAudio audio;
    doz::Doz::audio = &audio;
    const std::set<std::string> names = loadAll();
    // 142 single regions (no sign-in button without its service), 105 in sets, 193 in tables.
    EXPECT_EQ(names.size(), 142u + 105u + 193u);
    // One sample for each naming pattern, among them numbers padded to two digits (loader_09,
    // loader_10) and numbers without padding (icon_refresh_6).
    for (const char* name : {"misc3/loader_09_img", "misc3/loader_10_img", "misc1/red_btn_normal", "carousel/level_bkg",
                             "carousel/level_7_bkg", "bubble-default-p4r", "player_label_4_inactive",
                             "dice_cup/dice_cup_10_img", "dots/dot_player4", "misc3/icon_refresh_6_img",
                             "player_rank_49x49_r7", "rolls_left0", "player_1_header"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    EXPECT_EQ(names.count("apple_id_btn"), 0u);
    // Names count from 1 and the vector from 0, so index 8 holds number 09. Index 9 checks that
    // the padding stops at two digits.
    EXPECT_EQ(nameOf(Assets::texLoadingSpinner.at(8)), "misc3/loader_09_img");
    EXPECT_EQ(nameOf(Assets::texLoadingSpinner.at(9)), "misc3/loader_10_img");
    ASSERT_EQ(Assets::texDice.size(), 7u);
    for (const auto& row : Assets::texDice) EXPECT_EQ(row.size(), 25u);
    // The corners of the table pin down its numbering: row 0 runs from 01 to 25, while row 1
    // starts at 26 and row 6 ends at 50. Seven rows of 25 make 175 regions.
    EXPECT_EQ(nameOf(Assets::texDice[0][0]), "dice/dice_0_01_img");
    EXPECT_EQ(nameOf(Assets::texDice[0][24]), "dice/dice_0_25_img");
    EXPECT_EQ(nameOf(Assets::texDice[1][0]), "dice/dice_1_26_img");
    EXPECT_EQ(nameOf(Assets::texDice[6][24]), "dice/dice_6_50_img");
    // Bubbles are numbered from 0, so index 0 is "p0", but labels and headers are numbered from 1,
    // so index 3 is player 4 and index 0 is player 1.
    EXPECT_EQ(nameOf(Assets::texBubbles[0][0]), "bubble-default-p0l");
    EXPECT_EQ(nameOf(Assets::texPlayerLabel[3][1]), "player_label_4_inactive");
    EXPECT_EQ(nameOf(Assets::texPlayerHeaders[0]), "player_1_header");
    EXPECT_EQ(nameOf(Assets::texChatBalloonP2R), "misc1/chat_balloon_p2_right");
    EXPECT_EQ(Assets::texIconRefresh.size(), 6u);
    EXPECT_EQ(Assets::texLoadingSpinnerSmall.size(), 8u);
    EXPECT_EQ(Assets::texBtnAppleID, nullptr);
    // The dots' page samples its single pixels exactly; every other page smoothly.
    ASSERT_NE(Assets::texWhiteDot, nullptr);
    ASSERT_NE(Assets::texZindoIcon, nullptr);
    // A filter belongs to the whole texture and not to a region. The dots can be sampled
    // differently just because they have a page of their own, which writeAtlas() reproduces.
    EXPECT_NE(Assets::texWhiteDot->getTexture(), Assets::texZindoIcon->getTexture());
    EXPECT_EQ(Assets::texWhiteDot->getTexture()->getMinFilter(), TextureFilter::Nearest);
    EXPECT_EQ(Assets::texDotPlayer.at(0)->getTexture()->getMagFilter(), TextureFilter::Nearest);
    EXPECT_EQ(Assets::texZindoIcon->getTexture()->getMinFilter(), TextureFilter::Linear);
    EXPECT_EQ(Assets::texDice[6][24]->getTexture()->getMagFilter(), TextureFilter::Linear);
}

TEST_F(AssetsLoadingTest, AMissingRegionStopsTheLoadNamingIt) {
    GameTestBed& bed = start();
    ASSERT_FALSE(HasFailure());
    // A complete load comes first, to obtain the full list from which two names are then taken
    // away.
    std::set<std::string> names = loadAll();
    Assets::disposeAll();
    Assets::resetForTests();
    // One single region and one from the dice table, so the failure has to gather missing names
    // across both kinds before it is thrown.
    names.erase("misc2/star_gold");
    names.erase("dice/dice_3_40_img");
    writeAtlas(names);
    // Passes without the two regions, since they are asked for by load(). That keeps the expected
    // failure inside the try block.
    Assets::loadInitial();
    // The loads inside loadAll() fail on purpose and may have logged this line already, so the
    // case looks at the increase. It must be one line for both regions together.
    const int32_t errorsBefore = bed.log().count("ERRO Regions missing from the atlas");
    try {
        Assets::load();
        FAIL() << "loaded without two regions";
    } catch (const doz::utils::IllegalStateException& failure) {
        EXPECT_EQ(missingIn(failure.what()), (std::set<std::string>{"misc2/star_gold", "dice/dice_3_40_img"}));
    }
    EXPECT_EQ(bed.log().count("ERRO Regions missing from the atlas"), errorsBefore + 1);
}

TEST_F(AssetsLoadingTest, FontsAreWidenedByOnePixelAndSoundsLoadWithoutTheMissingOne) {
    GameTestBed& bed = start();
    ASSERT_FALSE(HasFailure());
    testsupport::SilentAudio audio;
    doz::Doz::audio = &audio;
    // Removed after SetUp() wrote it and before anything is loaded, so one sound out of 19 is
    // missing in every attempt.
    std::remove((root / "sounds/Zindo.wav").c_str());
    loadAll();
    for (const auto* font : {&Assets::font18, &Assets::font24, &Assets::font32, &Assets::font38}) {
        ASSERT_NE(*font, nullptr);
        const auto* glyph = (*font)->getData().getGlyph(u'a');
        ASSERT_NE(glyph, nullptr);
        // The extra pixel is added to the glyph data on loading: 5 in the file becomes 6 here.
        EXPECT_EQ(glyph->xadvance, 6) << "the file says 5";
        EXPECT_EQ((*font)->getRegion().getTexture()->getMinFilter(), TextureFilter::Linear);
    }
    ASSERT_TRUE(Assets::ownedFonts.has_value());
    EXPECT_EQ(Assets::ownedFonts->size(), 4u);
    // A font of two pages samples both pages with the linear filter.
    TempFolder::writeFile(root / "fonts/two-pages.fnt",
                          "info face=\"Two\" size=8 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 "
                          "padding=0,0,0,0 spacing=1,1\n"
                          "common lineHeight=10 base=8 scaleW=4 scaleH=4 pages=2 packed=0\n"
                          "page id=0 file=\"two-0.png\"\npage id=1 file=\"two-1.png\"\nchars count=2\n"
                          "char id=97 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=0\n"
                          "char id=98 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=5 page=1 chnl=0\n");
    image("fonts/two-0.png", 4, 4);
    image("fonts/two-1.png", 4, 4);
    // With true the font is left out of ownedFonts, so disposeAll() would not free it and the case
    // disposes of it below.
    const auto twoPages = Assets::loadFont("fonts/two-pages.fnt", true);
    ASSERT_EQ(twoPages->getRegions().size, 2);
    // Glyph "a" is on page 0 and "b" on page 1, each page with its own texture, so setting the
    // filter on the first one alone would fail here.
    for (const auto& page : twoPages->getRegions()) EXPECT_EQ(page.getTexture()->getMinFilter(), TextureFilter::Linear);
    twoPages->dispose();
    EXPECT_EQ(Assets::sndZindo, nullptr);
    EXPECT_NE(Assets::sndCollect, nullptr);
    ASSERT_TRUE(Assets::ownedSounds.has_value());
    EXPECT_EQ(Assets::ownedSounds->size(), 18u);
    // The fixture's loads each warn once, about the missing file only.
    EXPECT_GT(bed.log().count("WARN Sound could not be loaded: sounds/Zindo.wav. Exception: "), 0);
    // loadAll() runs the loaders several times, so the number of warnings is not fixed. Equal
    // counts mean that no other sound was warned about; the check above rules out that both are 0.
    EXPECT_EQ(bed.log().count("WARN Sound could not be loaded: sounds/Zindo.wav. Exception: "),
              bed.log().count("WARN Sound could not be loaded"));
}

TEST_F(AssetsLoadingTest, WithoutAnAudioServiceEverySoundIsMissingAndTheLoadGoesOn) {
    start();
    ASSERT_FALSE(HasFailure());
    doz::Doz::audio = nullptr;
    loadAll();
    // The list exists but is empty. The region checked next shows that the load carried on past
    // the sounds.
    EXPECT_EQ(Assets::ownedSounds->size(), 0u);
    EXPECT_NE(Assets::texZindoIcon, nullptr);
}

TEST_F(AssetsLoadingTest, StandaloneImagesAreTrackedAndMissingOnesStayEmpty) {
    image("images/btn_main_offline.png");
    for (int32_t day = 1; day <= 5; ++day) image("images/daily_bonus_day_" + std::to_string(day) + ".png");
    image("images/level_popup_bkg_7.png");
    image("images/instructions/paw_create.png");
    image("images/stores/app_store.png");
    // The two sizes differ so that width 3 identifies the landscape picture and height 3 the
    // portrait one.
    image("images/splash_screen_land.png", 3, 2);
    image("images/splash_screen_port.png", 2, 3);
    // Pictures for three popup variants and one button lie ready, but the load picks a single
    // popup, which the count of owned textures below confirms.
    for (const char* name : {"login_suggestion_popup", "login_suggestion_popup2", "login_suggestion_popup3",
                             "btn_login_with_facebook"}) {
        image(std::string("images/") + name + ".png");
    }
    start();
    ASSERT_FALSE(HasFailure());
    loadAll();
    EXPECT_NE(Assets::texMainButtonOffline, nullptr);
    EXPECT_EQ(Assets::texMainButtonOnline, nullptr);
    ASSERT_EQ(Assets::texDailyBonusDays.size(), 5u);
    for (const auto& day : Assets::texDailyBonusDays) EXPECT_NE(day, nullptr);
    // Indexed by level number: the picture for level 7 sits at index 7, which takes 8 slots, and
    // slot 0 stays empty.
    ASSERT_EQ(Assets::texLevelPopupBackground.size(), 8u);
    EXPECT_EQ(Assets::texLevelPopupBackground[0], nullptr);
    EXPECT_NE(Assets::texLevelPopupBackground[7], nullptr);
    EXPECT_NE(Assets::texInstructionsPlayAndWaitCreate, nullptr);
    // On iOS: no store badges; the sign-in pictures without Apple or Google.
    EXPECT_EQ(Assets::texStoreAppStore, nullptr);
    ASSERT_NE(Assets::texLoginSuggestionPopup, nullptr);
    EXPECT_NE(Assets::texBtnLoginWithFacebook, nullptr);
    EXPECT_EQ(Assets::texBtnLoginWithApple, nullptr);
    EXPECT_EQ(Assets::texBtnLoginWithGoogle, nullptr);
    const auto& owned = *Assets::ownedTextures;
    for (const auto* tracked : {&Assets::texMainButtonOffline, &Assets::texLoginSuggestionPopup}) {
        EXPECT_NE(std::find(owned.begin(), owned.end(), *tracked), owned.end());
    }
    // One main button, five daily pictures, one level background, one instruction picture, and the
    // popup with its Facebook button make 10. Missing pictures are not entered as null, and atlas
    // and font pages are not counted here.
    EXPECT_EQ(owned.size(), 1u + 5u + 1u + 1u + 2u);
    EXPECT_EQ(Assets::texMainButtonOffline->getMinFilter(), TextureFilter::Linear);

    const auto splash = Assets::getSplashScreenTexture(doz::Input::Orientation::Landscape);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getWidth(), 3);
    EXPECT_EQ(std::find(owned.begin(), owned.end(), splash), owned.end()) << "the caller owns the splash";
    EXPECT_EQ(Assets::getSplashScreenTexture(doz::Input::Orientation::Portrait)->getHeight(), 3);
}

// A picture of the game (packaged, or a theme's from outside) is at most MAX_PICTURE_SIDE a side,
// whatever GL would take: a larger one is refused from its header, asked for alone or by load().
TEST_F(AssetsLoadingTest, APictureLargerThanTheGameTakesIsRefusedFromItsHeader) {
    constexpr int32_t side = Assets::MAX_PICTURE_SIDE;
    const auto write = [&](const std::string& path, uint32_t width, uint32_t height) {
        const auto png = doz::graphics::g2d::testing::blankBitmapPng(width, height);
        TempFolder::writeFile(root / path, std::string(png.begin(), png.end()));
    };
    // Runs a load and returns "loaded" if it passes, or else the messages of the failure and its
    // causes joined by " / ". The whole chain is needed because the outer message names the file
    // while the reason may be in a cause.
    const auto refusal = [](const std::function<void()>& load) -> std::string {
        try {
            load();
        } catch (const doz::utils::RarIvedeziZeredoruv& failure) {
            // The failure and each of its causes.
            std::string text = failure.what();
            // An exception_ptr can be inspected just by throwing it again. Each turn adds one
            // message and moves on to the next cause; a plain std::exception has none to offer
            // here, so it ends the walk.
            for (std::exception_ptr cause = failure.cause(); cause != nullptr;) {
                try {
                    std::rethrow_exception(cause);
                } catch (const doz::utils::RarIvedeziZeredoruv& inner) {
                    text += " / " + std::string(inner.what());
                    cause = inner.cause();
                } catch (const std::exception& inner) {
                    text += " / " + std::string(inner.what());
                    cause = nullptr;
                }
            }
            return text;
        }
        return "loaded";
    };
    // The limit is inclusive: a side of exactly MAX_PICTURE_SIDE loads, and one pixel more is
    // refused, whether in width or in height.
    write("images/edge.png", side, 8);
    write("images/wide.png", side + 1, 8);
    write("images/tall.png", 8, side + 1);
    start();
    ASSERT_FALSE(HasFailure());
    // Without this, a refusal could just as well come from GL's own limit and would prove nothing
    // about the game's.
    ASSERT_GT(doz::graphics::GLTexture::getMaxTextureSize(), side) << "GL alone would take the larger pictures";
    const auto edge = Assets::loadTexture("images/edge.png", TextureFilter::Linear, true);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->getWidth(), side);
    for (const char* name : {"images/wide.png", "images/tall.png"}) {
        const std::string text = refusal([&] { Assets::loadTexture(name, TextureFilter::Linear, true); });
        EXPECT_EQ(text.rfind("Couldn't load file: ", 0), 0u) << text;
        EXPECT_NE(text.find("at most " + std::to_string(side) + " pixels a side"), std::string::npos) << text;
    }

    // Through load(): the same bound, and the failure names the picture.
    loadAll();
    // Written after loadAll(), which has to succeed to learn the region names. The oversized
    // picture is then the one thing that changed for the load below.
    write("images/level_popup_bkg_7.png", side + 1, 8);
    Assets::disposeAll();
    Assets::resetForTests();
    Assets::loadInitial();
    const std::string text = refusal([] { Assets::load(); });
    EXPECT_NE(text.find("level_popup_bkg_7.png"), std::string::npos) << text;
    EXPECT_NE(text.find("at most " + std::to_string(side) + " pixels a side"), std::string::npos) << text;
}

// In place of the bed's files while it lives: records each packaged file asked for, its path and
// the thread that asked.
class AssetsRecordingFiles : public doz::Files {
public:
    // inner is bound before the body runs, so it refers to the bed's files and not to this object.
    // The other way round, every forwarded call would end up here again.
    AssetsRecordingFiles() : inner(*doz::Doz::files) { doz::Doz::files = this; }
    // Puts the earlier files back, so this object has to go before the bed does. As a local of the
    // case it does, because the bed is dropped in TearDown().
    ~AssetsRecordingFiles() override { doz::Doz::files = &inner; }
    // A copy would put the bed's files back when it is destroyed, while the first recorder is
    // still meant to be in use.
    AssetsRecordingFiles(const AssetsRecordingFiles&) = delete;
    AssetsRecordingFiles& operator=(const AssetsRecordingFiles&) = delete;
    // The one call that is recorded, and it is recorded before forwarding, so a request for an
    // absent file counts too. The other methods just pass through.
    doz::files::FileHandle internal(const std::string& path) override {
        asked.emplace_back(path, std::this_thread::get_id());
        return inner.internal(path);
    }
    doz::files::FileHandle getFileHandle(const std::string& path, FileType type) override {
        return inner.getFileHandle(path, type);
    }
    doz::files::FileHandle classpath(const std::string& path) override { return inner.classpath(path); }
    doz::files::FileHandle external(const std::string& path) override { return inner.external(path); }
    doz::files::FileHandle absolute(const std::string& path) override { return inner.absolute(path); }
    doz::files::FileHandle local(const std::string& path) override { return inner.local(path); }
    std::string getExternalStoragePath() override { return inner.getExternalStoragePath(); }
    bool isExternalStorageAvailable() override { return inner.isExternalStorageAvailable(); }
    std::string getLocalStoragePath() override { return inner.getLocalStoragePath(); }
    bool isLocalStorageAvailable() override { return inner.isLocalStorageAvailable(); }

    doz::Files& inner;
    std::vector<std::pair<std::string, std::thread::id>> asked;
};

// Loading runs on the thread that loads: each picture is read there once, when its loader asks
// for it, and no pass ahead reads them first.
TEST_F(AssetsLoadingTest, EachPictureIsAskedForOnceByTheLoadingThread) {
    image("images/btn_main_offline.png");
    image("images/level_popup_bkg_7.png");
    start();
    ASSERT_FALSE(HasFailure());
    loadAll();
    Assets::disposeAll();
    Assets::resetForTests();
    Assets::loadInitial();
    // Installed after loadInitial(), so the list holds the requests of load() alone.
    AssetsRecordingFiles files;
    Assets::load();
    std::map<std::string, int32_t> pictures;
    for (const auto& [path, thread] : files.asked) {
        // The length test comes first because the subtraction is unsigned and would wrap around
        // for a path shorter than four characters.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) ++pictures[path];
        // Checked for each recorded path, not just pictures, so fonts or sounds asked for from
        // another thread would fail here too.
        EXPECT_EQ(thread, std::this_thread::get_id()) << path;
    }
    // Presence in the map is all this shows, as a map key counts 0 or 1. How often a picture was
    // asked for is checked in the loop below.
    EXPECT_EQ(pictures.count("images/btn_main_offline.png"), 1u);
    EXPECT_EQ(pictures.count("images/level_popup_bkg_7.png"), 1u);
    for (const auto& [path, times] : pictures) EXPECT_EQ(times, 1) << path;
    EXPECT_NE(Assets::texLevelPopupBackground[7], nullptr);
}

TEST_F(AssetsLoadingTest, OnADesktopTheStoreBadgesLoadAndNoSignInPictures) {
    image("images/stores/app_store.png");
    image("images/login_suggestion_popup.png");
    doz::backends::headless::HeadlessApplicationConfiguration configuration;
    // The other fixture cases keep the default configuration, under which the same badge file is
    // not loaded.
    configuration.type = doz::Application::ApplicationType::Desktop;
    start(configuration);
    ASSERT_FALSE(HasFailure());
    loadAll();
    EXPECT_NE(Assets::texStoreAppStore, nullptr);
    EXPECT_EQ(Assets::texStoreGooglePlay, nullptr);
    // The picture was written above, so this null comes from the platform and not from a missing
    // file.
    EXPECT_EQ(Assets::texLoginSuggestionPopup, nullptr);
}

// Reports itself as available and does nothing on signIn(). The case looks just at what gets
// loaded, so the callback is never called.
class AvailableAppleSignIn : public nubo::core::wrappers::AbstractAppleSignInManager {
public:
    bool isAvailable() override { return true; }
    void signIn(std::shared_ptr<nubo::core::common::AppleSignInCallback>) override {}
};

// Replaces one factory method of the test helper, through which Zindo finds out whether Apple
// sign-in exists.
class AppleSignInHelper : public testsupport::TestPlatformHelper {
public:
    std::shared_ptr<nubo::core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() override {
        return std::make_shared<AvailableAppleSignIn>();
    }
};

TEST_F(AssetsLoadingTest, WithAppleSignInItsButtonsAndTheTwoButtonPopupLoad) {
    // Each popup variant has its own size, so a width of 2 below proves that the second one was
    // chosen.
    image("images/login_suggestion_popup.png", 1, 1);
    image("images/login_suggestion_popup2.png", 2, 2);
    image("images/login_suggestion_popup3.png", 3, 3);
    image("images/btn_login_with_apple.png");
    start();
    ASSERT_FALSE(HasFailure());
    // Set after start() and before loading, since the loaders decide by availability which regions
    // and pictures to ask for.
    Zindo::setPlatformHelper(std::make_shared<AppleSignInHelper>());
    EXPECT_TRUE(Zindo::isAppleSignInAvailable());
    EXPECT_FALSE(Zindo::isGoogleSignInAvailable());
    const std::set<std::string> names = loadAll();
    EXPECT_EQ(names.count("apple_id_btn"), 1u);
    EXPECT_EQ(names.count("google_btn"), 0u);
    EXPECT_NE(Assets::texBtnAppleID, nullptr);
    ASSERT_NE(Assets::texLoginSuggestionPopup, nullptr);
    EXPECT_EQ(Assets::texLoginSuggestionPopup->getWidth(), 2);
    EXPECT_NE(Assets::texBtnLoginWithApple, nullptr);
}

TEST_F(AssetsLoadingTest, DisposeAllFreesTheTrackedOnesOnceAndLeavesUntrackedOnes) {
    start();
    ASSERT_FALSE(HasFailure());
    testsupport::SilentAudio audio;
    doz::Doz::audio = &audio;
    loadAll();
    const auto untracked = Assets::loadFont("fonts/coolvetica-18.fnt", true);
    // The cast gives access to the disposed flag, which the general sound type does not offer
    // here. The pointer also keeps the sound alive for the check after disposeAll().
    const auto sound = std::dynamic_pointer_cast<testsupport::SilentSound>(Assets::sndChat);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(std::count(Assets::ownedFonts->begin(), Assets::ownedFonts->end(), untracked), 0);
    Assets::disposeAll();
    EXPECT_TRUE(sound->disposed);
    EXPECT_FALSE(Assets::ownedTextures.has_value());
    EXPECT_FALSE(Assets::ownedFonts.has_value());
    EXPECT_FALSE(Assets::ownedSounds.has_value());
    EXPECT_EQ(Assets::atlas, nullptr);
    // A field that is not null therefore does not mean a usable resource once disposeAll() has
    // run; resetForTests() is what empties the fields.
    EXPECT_NE(Assets::font18, nullptr) << "the fields keep their objects";
    EXPECT_NE(untracked->getRegion().getTexture()->getTextureObjectHandle(), 0) << "untracked: still alive";
    // The three lists and the atlas are empty by now, so a second call must find nothing to free.
    Assets::disposeAll();
    // Left to the case, since no list holds this font, and done before TearDown() takes the GL
    // away.
    untracked->dispose();
}

TEST(AssetsTest, LoadBeforeTheInitialLoadLogsAndLoadsNothing) {
    TempFolder folder;
    GameTestBed bed(folder.path());
    // Earlier cases may have left static fields set, and the null checks below would then see
    // those.
    Assets::resetForTests();
    Assets::load();
    EXPECT_EQ(bed.log().count("ERRO Load initial must be called before loading the rest"), 1);
    EXPECT_EQ(Assets::font18, nullptr);
    EXPECT_EQ(Assets::sndChat, nullptr);
    EXPECT_EQ(Assets::texZindoIcon, nullptr);
    EXPECT_FALSE(Assets::ownedFonts.has_value());
    // An absent picture and a null path both give a null texture and no exception, whether the
    // last argument is left out or false.
    EXPECT_EQ(Assets::loadTexture("images/nothing.png", doz::graphics::TextureFilter::Linear), nullptr);
    EXPECT_EQ(Assets::loadTexture(nullptr, doz::graphics::TextureFilter::Linear, false), nullptr);
    // Has to cope with nothing ever having been loaded.
    Assets::disposeAll();
}

}  // namespace
}  // namespace brisora::global
