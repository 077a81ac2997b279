#include "brisora/global/Assets.h"

#include <gtest/gtest.h>

#include "brisora/global/Zindo.h"
#include "brisora/support/GameTestBed.h"
#include "brisora/training/ZindoGame.h"
#include "nubo/zindo/common/GameData.h"
#include "support/TempFolder.h"

namespace brisora::global {
namespace {

using doz::support::TempFolder;
using nubo::zindo::enums::ScoringSequenceOrder;
using nubo::zindo::enums::ZindoVariation;
using testsupport::GameTestBed;

TEST(AssetsTest, PackagedRulesHoldOneRuleSetPerVariant) {
    GameTestBed bed;
    const auto data = Assets::getGameData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->combinations && data->dice);
    EXPECT_EQ(data->combinations->size(), 21u);
    ASSERT_EQ(data->dice->size(), 1u);
    EXPECT_EQ((*data->dice)[0].sides, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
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
    for (const Case& c : {Case{"missing", nullptr}, Case{"not JSON", "{\"dice\": [1, 2"}, Case{"an array", "[]"},
                          Case{"an unknown variant",
                               R"({"playerId":0,"rematchTimeoutSec":0,"maxStartedAsyncGames":0,"gameConfigs":[{"id":1,)"
                               R"("variation":9,"minPlayers":1,"maxPlayers":4,"maxRerolls":2,)"
                               R"("differentNumbersInEachSet":true,"scoringSequences":[0]}]})"},
                          Case{"a missing number", R"({"playerId":0,"maxStartedAsyncGames":0})"}}) {
        TempFolder folder;
        if (c.content != nullptr) {
            TempFolder::makeFolder(folder / "data");
            TempFolder::writeFile(folder / "data/gamedata.json", c.content);
        }
        GameTestBed bed(folder.path());
        EXPECT_EQ(Assets::getGameData(), nullptr) << c.what;
        EXPECT_EQ(Zindo::getEmbeddedGameData(), nullptr) << c.what;
        EXPECT_EQ(bed.log().count("ERRO Failed to load game data"), 2) << c.what;
    }
}

TEST(ZindoGameDataTest, EmbeddedRulesAreKeptOnceLoaded) {
    TempFolder folder;
    GameTestBed bed(folder.path());
    EXPECT_EQ(Zindo::getEmbeddedGameData(), nullptr);
    TempFolder::makeFolder(folder / "data");
    TempFolder::writeFile(folder / "data/gamedata.json", R"({"playerId":7,"rematchTimeoutSec":0,"maxStartedAsyncGames":0})");
    const auto loaded = Zindo::getEmbeddedGameData();
    ASSERT_NE(loaded, nullptr) << "asked again while absent";
    EXPECT_EQ(loaded->playerId, 7);
    TempFolder::writeFile(folder / "data/gamedata.json", R"({"playerId":8,"rematchTimeoutSec":0,"maxStartedAsyncGames":0})");
    EXPECT_EQ(Zindo::getEmbeddedGameData(), loaded) << "kept for the rest of the run";
}

TEST(ZindoGameDataTest, ExtraRollJokersComeFromTheServerData) {
    GameTestBed bed;
    EXPECT_EQ(Zindo::getExtraRollJokerCount(), 0);
    auto data = std::make_shared<nubo::zindo::common::GameData>();
    Zindo::setGameData(data);
    EXPECT_EQ(Zindo::getExtraRollJokerCount(), 0);
    data->jokerExtraRollInfo.emplace();
    EXPECT_EQ(Zindo::getExtraRollJokerCount(), 0);
    data->jokerExtraRollInfo->data.emplace();
    data->jokerExtraRollInfo->data->count = 4;
    EXPECT_EQ(Zindo::getExtraRollJokerCount(), 4);
    Zindo::setGameData(nullptr);
    EXPECT_EQ(Zindo::getExtraRollJokerCount(), 0);
}

}  // namespace
}  // namespace brisora::global
