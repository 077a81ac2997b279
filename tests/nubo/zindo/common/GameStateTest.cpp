/*
 * Checks reading and writing of the game state a client receives. One full server text is read,
 * inspected down to the seat's columns, and must come back character for character. The refusal
 * cases alter that text one spot at a time and look for the offending key in the failure. Single
 * picks are tested apart because they follow a looser rule: bad parts are dropped instead of
 * refused.
 */
#include "nubo/zindo/common/GameState.h"

#include <gtest/gtest.h>

#include <string>

#include "nubo/zindo/enums/CombinationType.h"
#include "nubo/core/packets/WireTesting.h"

namespace nubo::zindo::common {
namespace {

using nubo::zindo::enums::CombinationType;
using enums::ScoringSequenceOrder;
using enums::ZindoVariation;
using nubo::testing::readFailure;
using nubo::testing::readRecord;

// A game state as the server writes it, one seat with a filled field and a bonus in column
// TopBottom (sequence number 2).
const std::string stateText =
    R"({"gameSessionId":"G-1","gameModId":"2","curPlayerId":"17","entryFee":50,"rollsLeft":2,"canUseJoker":true,)"
    R"("allowedPicks":[[1,13],[],[]],"diceValues":[1,2,3,4,5],"heldDieIndices":[0],"players":[{"playerId":17,)"
    R"("playerName":"Ada","rank":3,"totalScore":40,"balance":900,"online":true,"hasLeft":false,"lastPick":{"ssid":2,"cbid":13},)"
    R"("pickedCombinations":[{"class":"com.korvane.nubo.zindo.common.GameState$PickedCombination","ssId":2,"combinations":)"
    R"([{"class":"com.korvane.nubo.zindo.common.GameState$CombinationScore","id":13,"score":15}]}],)"
    R"("scoredBonuses":[{"class":"com.korvane.nubo.zindo.common.GameState$ScoredBonus","ssId":2,"bonusIds":[4]}]}]})";

// Changes the first match only and reports a pattern that is absent, so that a case cannot pass on
// unmodified text.
std::string stateReplaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(GameStateTest, ReadsTheServerFormAndWritesItBackKeyForKeyWithTheElementTags) {
    const GameState state = readRecord<GameState>(stateText);
    EXPECT_EQ(state.gameSessionId, std::optional<std::string>("G-1"));
    // The mode id is sent as text, and "2" stands for Standard.
    EXPECT_EQ(state.variation, ZindoVariation::Standard);
    EXPECT_EQ(state.curPlayerId, 17);
    EXPECT_TRUE(state.canUseJoker);
    EXPECT_EQ(state.allowedPicks.getAllowedPicksMap().at(ScoringSequenceOrder::Any), (std::vector<std::optional<int32_t>>{1, 13}));
    ASSERT_TRUE(state.players && state.players->size() == 1);
    const GameState::PlayerData& seat = state.players->at(0);
    ASSERT_TRUE(seat.lastPick.has_value());
    // Sequence numbers start at 1, so ssid 2 is TopBottom, whose order id is 1.
    EXPECT_EQ(seat.lastPick->sso, ScoringSequenceOrder::TopBottom);
    EXPECT_EQ(seat.lastPick->combinationType, CombinationType::SmallStraight);
    EXPECT_TRUE(seat.lastPick->isValid());
    const GameState::PickedCombination& column = seat.pickedCombinations->at(0);
    EXPECT_EQ(column.sso, ScoringSequenceOrder::TopBottom);
    EXPECT_EQ(column.combinationScores->at(0).combinationType, CombinationType::SmallStraight);
    EXPECT_EQ(column.combinationScores->at(0).score, 15);
    EXPECT_EQ(seat.scoredBonuses->at(0).bonusIds, std::vector<int32_t>{4});

    // Exact comparison also fixes the mixed forms: curPlayerId goes out as text while a seat's
    // playerId is a plain number, the pick uses ssid where the columns use ssId, and the class
    // tags are written again.
    EXPECT_EQ(state.toJson(), stateText);
}

TEST(GameStateTest, DefaultsAndRefusals) {
    struct Case {
        const char* what;
        std::string text;
        std::string failure;  // "<read>" when it reads
    };
    // Missing picks and joker flag are tolerated, the game mode is not. A class tag may be left
    // out, but one that is present must name the expected type. The ssId pattern includes the
    // following key so that it matches the picked column and not the bonus entry.
    const Case cases[] = {
        {"no allowed picks, no joker flag", stateReplaced(stateReplaced(stateText, R"("allowedPicks":[[1,13],[],[]],)", ""), R"("canUseJoker":true,)", ""),
         "<read>"},
        {"no game mode", stateReplaced(stateText, R"("gameModId":"2",)", ""), "gameModId"},
        {"unknown game mode", stateReplaced(stateText, R"("gameModId":"2")", R"("gameModId":"7")"), "gameModId"},
        {"current player not decimal", stateReplaced(stateText, R"("curPlayerId":"17")", R"("curPlayerId":"x")"), "curPlayerId"},
        {"column number 0", stateReplaced(stateText, R"("ssId":2,"combinations")", R"("ssId":0,"combinations")"), "ssId"},
        {"unknown combination", stateReplaced(stateText, R"("id":13,"score")", R"("id":22,"score")"), "id"},
        {"another class tag", stateReplaced(stateText, "GameState$ScoredBonus", "GameState$PlayerData"), "Class tag"},
        {"a tag naming another type", stateReplaced(stateText, "GameState$PickedCombination", "GameData"), "Class tag"},
        {"no class tag", stateReplaced(stateText, R"("class":"com.korvane.nubo.zindo.common.GameState$ScoredBonus",)", ""), "<read>"},
    };
    for (const Case& c : cases) {
        const std::string failure = readFailure<GameState>(c.text);
        if (c.failure == "<read>") {
            EXPECT_EQ(failure, "<read>") << c.what;
        } else {
            // Looks only for the key or phrase within the message, leaving its remaining wording
            // free.
            EXPECT_NE(failure.find(c.failure), std::string::npos) << c.what << ": " << failure;
        }
    }
    // Uses the first case, which lacks both optional keys: the flag becomes false, and all three
    // columns exist but are empty.
    const GameState bare = readRecord<GameState>(cases[0].text);
    EXPECT_FALSE(bare.canUseJoker);
    for (const auto& [order, entries] : bare.allowedPicks.getAllowedPicksMap()) EXPECT_TRUE(entries.empty());
    EXPECT_EQ(bare.allowedPicks.getAllowedPicksMap().size(), 3u);
}

TEST(GameStateTest, APickNeverFailsAndWritesMissingPartsAsZero) {
    // A pick is valid only when both parts are known. Sequence 4, combination 0, a missing key and
    // values of the wrong type all read without failure and give an invalid pick.
    const std::pair<std::string, bool> cases[] = {
        {R"({"ssid":1,"cbid":21})", true},
        {R"({"ssid":4,"cbid":21})", false},
        {R"({"cbid":21})", false},
        {R"({"ssid":1,"cbid":0})", false},
        {R"({"ssid":"one","cbid":[1]})", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(readRecord<GameState::Pick>(text).isValid(), valid) << text;
    // The parts are judged separately: the unknown sequence 4 is written as 0, while combination
    // 21 survives.
    EXPECT_EQ(readRecord<GameState::Pick>(R"({"ssid":4,"cbid":21})").toJson(), R"({"ssid":0,"cbid":21})");
    EXPECT_EQ(GameState::Pick().toJson(), R"({"ssid":0,"cbid":0})");
}

}  // namespace
}  // namespace nubo::zindo::common
