/*
 * Checks how the game's rule sets and the bundle around them are read from JSON and written back.
 * A complete rule set serves as the base text, and the failure cases each alter one key of it
 * through a helper. Other tests read a bundle with nested levels and joker progress, and send
 * small records through a read and a write to compare the exact text. Together they fix which keys
 * are required, which may be absent, and the order in which keys are written.
 */
#include "nubo/zindo/common/GameData.h"

#include <gtest/gtest.h>

#include <string>

#include "doz/utils/Exceptions.h"
#include "nubo/zindo/common/ScoringSequence.h"
#include "support/Failures.h"

namespace nubo::zindo::common {
namespace {

using doz::support::messageOf;
using doz::utils::Json;
using doz::utils::JsonWriter;
using enums::ScoringSequenceOrder;
using enums::ZindoVariation;

// A complete rule set as the server writes it; the cases below change one key at a time.
const std::string configText =
    R"({"id":7,"name":"Maxi","variation":3,"minPlayers":1,"maxPlayers":4,"maxRerolls":2,)"
    R"("differentNumbersInEachSet":false,"combinationIdsWhereAllDiceAreIncludedInScore":[21],)"
    R"("sections":[{"id":1,"name":"Upper","combinations":[1,2,3]}],"gameDice":[{"id":1,"count":6}],)"
    R"("bonuses":[{"id":4,"award":100,"minScore":84,"combinations":[1,2,3]}],)"
    R"("combinationsWithFixedScores":[{"id":16,"score":25}],"scoringSequences":[2,0]})";

// Replaces the first occurrence only. A pattern that is not found fails the test, because the case
// would otherwise run on the unchanged text and prove nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(GameDataTest, ConfigWritesTheKeysInItsOrderAndReadsThemBack) {
    Json json;
    const GameConfig config = json.fromJson<GameConfig>(configText);
    EXPECT_EQ(config.variation, ZindoVariation::Maxi);
    // The listed order is kept, not sorted: ids 2 and 0 become BottomTop, then Any.
    EXPECT_EQ(config.scoringSequences, (std::vector{ScoringSequenceOrder::BottomTop, ScoringSequenceOrder::Any}));
    // An assertion rather than an expectation, since the next line indexes the first section and
    // would be undefined on an empty list.
    ASSERT_EQ(config.sections.value().size(), 1u);
    EXPECT_EQ((*config.sections)[0].combinations, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(config.bonuses.value().at(0).minScore, 84);
    EXPECT_EQ(config.combinationsWithFixedScores.value().at(0).score, 25);
    EXPECT_EQ(config.gameDice.value().at(0).count, 6);

    Json writer(JsonWriter::OutputType::json);
    // Compares the whole text, so a field written in another place, under another key or in
    // another number format fails here.
    EXPECT_EQ(writer.toJson(config), configText);
}

TEST(GameDataTest, ConfigReadFailuresAndAbsentLists) {
    struct Case {
        const char* what;
        std::string text;
        bool fails;
    };
    // A required number may be neither missing nor null, and enum ids must be known: variation 4
    // and order 3 are refused. A number held in text still reads, and a missing section list is
    // allowed. Scoring sequences, unlike sections, are required.
    const Case cases[] = {
        {"unknown variation", replaced(configText, R"("variation":3)", R"("variation":4)"), true},
        {"unknown order", replaced(configText, "[2,0]", "[2,3]"), true},
        {"missing minPlayers", replaced(configText, R"("minPlayers":1,)", ""), true},
        {"null maxRerolls", replaced(configText, R"("maxRerolls":2)", R"("maxRerolls":null)"), true},
        {"missing scoring sequences", replaced(configText, R"(,"scoringSequences":[2,0])", ""), true},
        {"text holding a number", replaced(configText, R"("maxPlayers":4)", R"("maxPlayers":"4")"), false},
        {"missing sections", replaced(configText, R"("sections":[{"id":1,"name":"Upper","combinations":[1,2,3]}],)", ""),
         false},
    };
    for (const Case& c : cases) {
        Json json;
        bool failed = false;
        // Declared outside the try block so that the values can still be checked after a
        // successful read.
        GameConfig config;
        try {
            config = json.fromJson<GameConfig>(c.text);
        } catch (const std::exception&) {
            failed = true;
        }
        EXPECT_EQ(failed, c.fails) << c.what;
        if (!failed) {
            // Applies to the two cases that read; for the one with "4" in quotes it shows that the
            // text was converted to the number 4.
            EXPECT_EQ(config.maxPlayers, 4) << c.what;
        }
    }
    Json json;
    // Picks the missing sections case by its index, so a case inserted before it shifts the
    // number.
    EXPECT_FALSE(json.fromJson<GameConfig>(cases[6].text).sections.has_value());
}

TEST(GameDataTest, BundleReadsTheJokerProgressWithDefaults) {
    const std::string text =
        R"({"playerId":"12345678901","userName":"mo","rematchTimeoutSec":30,"maxStartedAsyncGames":5,)"
        R"("dice":[{"id":1,"sides":[1,2,3,4,5,6]}],"combinations":[{"id":19,"name":"Zindo"}],)"
        R"("levels":[{"id":2,"bets":[{"id":1,"n":100}],"muls":[{"id":3,"w":1.5,"l":2,"c":{"mod":1,"scr":250}}]}],)"
        R"("jokerExtraRoll":{"config":{"id":"j","maxPerGameBet":1,"maxPerGameH2H":2,"maxPerTurnBet":1,)"
        R"("maxPerTurnH2H":1,"nGamesForAward":10,"nJokersAsAward":3},"data":{}}})";
    Json json;
    const GameData data = json.fromJson<GameData>(text);
    // The id arrives as text and exceeds 32 bits, so a narrower field would lose digits.
    EXPECT_EQ(data.playerId, 12345678901);
    EXPECT_EQ(data.userName, std::optional<std::string>("mo"));
    EXPECT_EQ(data.dice.value().at(0).sides, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(data.combinations.value().at(0).name, std::optional<std::string>("Zindo"));
    // Stops before the dereferences below if the joker block or either of its two parts is absent.
    ASSERT_TRUE(data.jokerExtraRollInfo && data.jokerExtraRollInfo->config && data.jokerExtraRollInfo->data);
    EXPECT_EQ(data.jokerExtraRollInfo->config->gamesForAward, 10);
    EXPECT_EQ(data.jokerExtraRollInfo->config->jokersAsAward, 3);
    // The data object is present but empty, so both counters fall back to 0. That differs from a
    // missing joker block, which leaves the whole optional empty, as checked further down.
    EXPECT_EQ(data.jokerExtraRollInfo->data->count, 0);
    EXPECT_EQ(data.jokerExtraRollInfo->data->games, 0);
    EXPECT_EQ(data.levels.value().at(0).bets.value().at(0).toString(), "Bet[id=1,value=100]");
    // The short keys w, l, c, mod and scr supply the printed values. The loss is sent as 2 and
    // printed as 2.0, and mod 1 is shown as American.
    EXPECT_EQ(data.levels.value().at(0).multipliers.value().at(0).toString(),
              "Multiplier[id=3,win=1.5,loss=2.0,Conditions[variation=American,score=250]]");

    const GameData withoutJoker = json.fromJson<GameData>(R"({"playerId":1,"rematchTimeoutSec":0,"maxStartedAsyncGames":0})");
    EXPECT_FALSE(withoutJoker.jokerExtraRollInfo.has_value());
    // Only rematchTimeoutSec is missing compared with the text above, so the exception comes from
    // that key; the timeout has no default.
    EXPECT_THROW(json.fromJson<GameData>(R"({"playerId":1,"maxStartedAsyncGames":0})"), std::exception);
}

// Every list of the bundle and its records: missing or null reads as absent and is written back
// as null; an empty list stays empty.
TEST(GameDataTest, AbsentListsStayAbsentAndEmptyListsStayEmpty) {
    // Pairs an input with the exact text expected after one read and one write. The record type is
    // hidden behind the function pointer, which lets records of different types share one table;
    // the lambdas must stay free of captures to convert to it.
    struct Case {
        std::string (*roundTrip)(const std::string&);
        std::string text;
        std::string written;
    };
    const auto bundle = [](const std::string& text) { return Json(JsonWriter::OutputType::json).toJson(Json().fromJson<GameData>(text)); };
    const auto config = [](const std::string& text) { return Json(JsonWriter::OutputType::json).toJson(Json().fromJson<GameConfig>(text)); };
    const auto level = [](const std::string& text) { return Json(JsonWriter::OutputType::json).toJson(Json().fromJson<Level>(text)); };
    const auto die = [](const std::string& text) { return Json(JsonWriter::OutputType::json).toJson(Json().fromJson<Die>(text)); };
    const auto section = [](const std::string& text) { return Json(JsonWriter::OutputType::json).toJson(Json().fromJson<Section>(text)); };
    const auto bonus = [](const std::string& text) { return Json(JsonWriter::OutputType::json).toJson(Json().fromJson<Bonus>(text)); };
    // Serves both as the expected output for missing keys and as an input of its own, which shows
    // that writing a text with nulls again changes nothing.
    const std::string bundleNulls =
        R"({"playerId":1,"userName":null,"rematchTimeoutSec":0,"maxStartedAsyncGames":0,"dice":null,"levels":null,)"
        R"("gameConfigs":null,"combinations":null,"jokerExtraRoll":null})";
    // The scoring sequences keep one entry here because a configuration without that key does not
    // read.
    const std::string configNulls =
        R"({"id":7,"name":null,"variation":3,"minPlayers":1,"maxPlayers":4,"maxRerolls":2,"differentNumbersInEachSet":false,)"
        R"("combinationIdsWhereAllDiceAreIncludedInScore":null,"sections":null,"gameDice":null,"bonuses":null,)"
        R"("combinationsWithFixedScores":null,"scoringSequences":[0]})";
    const Case cases[] = {
        {bundle, R"({"playerId":1,"rematchTimeoutSec":0,"maxStartedAsyncGames":0})", bundleNulls},
        {bundle, bundleNulls, bundleNulls},
        {bundle, R"({"playerId":1,"rematchTimeoutSec":0,"maxStartedAsyncGames":0,"dice":[],"levels":[],"gameConfigs":[],"combinations":[]})",
         R"({"playerId":1,"userName":null,"rematchTimeoutSec":0,"maxStartedAsyncGames":0,"dice":[],"levels":[],)"
         R"("gameConfigs":[],"combinations":[],"jokerExtraRoll":null})"},
        {config, R"({"id":7,"variation":3,"minPlayers":1,"maxPlayers":4,"maxRerolls":2,"differentNumbersInEachSet":false,"scoringSequences":[0]})",
         configNulls},
        {config, configNulls, configNulls},
        {level, R"({"id":2})", R"({"id":2,"bets":null,"muls":null})"},
        {level, R"({"id":2,"bets":[],"muls":null})", R"({"id":2,"bets":[],"muls":null})"},
        {die, R"({"id":1})", R"({"id":1,"sides":null})"},
        {die, R"({"id":1,"sides":[]})", R"({"id":1,"sides":[]})"},
        {section, R"({"id":1,"combinations":null})", R"({"id":1,"name":null,"combinations":null})"},
        {bonus, R"({"id":4,"award":35,"minScore":63})", R"({"id":4,"award":35,"minScore":63,"combinations":null})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.roundTrip(c.text), c.written) << c.text;
}

// With no c key the conditions stay absent, and the word null takes their place in the text.
TEST(GameDataTest, MultiplierWithoutConditionsPrintsNull) {
    Json json;
    const auto multiplier = json.fromJson<Level::Multiplier>(R"({"id":2,"w":3,"l":0.25})");
    EXPECT_EQ(multiplier.toString(), "Multiplier[id=2,win=3.0,loss=0.25,null]");
}

TEST(GameDataTest, ScoringSequenceNumbersAreOneAboveTheOrderIds) {
    // BottomTop has order id 2 and therefore sequence number 3; in the other direction, number 2
    // leads to order id 1, TopBottom.
    EXPECT_EQ(ScoringSequence::fromOrder(ScoringSequenceOrder::BottomTop).id, 3);
    EXPECT_EQ(ScoringSequence::fromId(2).sso, ScoringSequenceOrder::TopBottom);
    EXPECT_EQ(messageOf<doz::utils::IllegalArgumentException>([] { ScoringSequence::fromId(0); }), "0");
    // With a second argument, an unknown number returns that fallback instead of throwing: an
    // empty optional here, and sequence 1 for number 4 below.
    EXPECT_FALSE(ScoringSequence::fromId(0, std::nullopt).has_value());
    EXPECT_EQ(ScoringSequence::fromId(4, ScoringSequence(1, ScoringSequenceOrder::Any))->id, 1);
}

}  // namespace
}  // namespace nubo::zindo::common
