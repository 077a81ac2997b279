/*
 * Plays whole Zindo turns without a controller and checks the scores offered, the turn order, the
 * ranking, the extra payments and the configurations that start() refuses. A turn goes through
 * roll, optional hold or unhold, then pick; getAllowedPicks shows what the current dice are worth
 * in each field. Most tests pass the dice into roll, so the expected numbers can be worked out by
 * hand. The fixture owns one game at a time and a test bed whose log is searched for the reason of
 * a refusal. Rule sets are either built in the test or taken from the packaged configurations.
 */
#include "brisora/training/ZindoGame.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "brisora/support/GameTestBed.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "support/TempFolder.h"

namespace brisora::training {
namespace {

using enums::CombinationType;
using enums::PlayerType;
using nubo::zindo::common::Bonus;
using nubo::zindo::common::CombinationScore;
using nubo::zindo::enums::ScoringSequenceOrder;
using nubo::zindo::enums::ZindoVariation;
using testsupport::RuleSet;
using testsupport::configOf;
using testsupport::GameTestBed;
using testsupport::seats;
using C = CombinationType;
using Dice = std::vector<int32_t>;
using Scores = std::map<CombinationType, int32_t>;

// The seats are numbered from 101 in playing order, so a game with four seats has the players 101
// to 104.
constexpr int64_t first = 101;
constexpr int64_t second = 102;
const auto any = ScoringSequenceOrder::Any;

// The ids run from 1 to 21 without a gap; 0 and 22 are used further down as ids that give no
// field.
std::vector<int32_t> allCombinations() {
    std::vector<int32_t> ids(21);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

int32_t id(CombinationType type) { return doz::utils::enumId(type); }

// The scores getAllowedPicks offers in column `column`, null entries left out.
Scores offered(const ZindoGame& game, ScoringSequenceOrder column = ScoringSequenceOrder::Any) {
    Scores scores;
    // A finished game has no picks at all, and value_or turns that into an empty list, so the
    // result is an empty map.
    for (const auto& field : game.getAllowedPicks().value_or(std::vector<ZindoGame::FieldInfo>{})) {
        // The test is for the presence of a score, not its value: a field worth 0 stays in the
        // map, and many expectations rely on finding that 0.
        if (field.sseq == column && field.score) scores[field.comb] = *field.score;
    }
    return scores;
}

class ZindoGameTest : public ::testing::Test {
protected:
    // Replaces the fixture's game, so a reference returned by an earlier call dangles afterwards.
    // The start is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    ZindoGame& newGame(const RuleSet& rules, const std::vector<PlayerType>& types = {PlayerType::LocalHuman}) {
        game = std::make_unique<ZindoGame>(configOf(rules), seats(types));
        EXPECT_TRUE(game->start());
        return *game;
    }
    // Rolls the given dice for the player and picks the combination in the column.
    void play(int64_t player, const Dice& dice, CombinationType type, ScoringSequenceOrder column = any) {
        // A failing ASSERT leaves only this helper, and the calling test carries on with its next
        // line.
        ASSERT_TRUE(game->roll(player, &dice)) << "roll of " << player;
        ASSERT_TRUE(game->pick(player, column, id(type))) << "pick of " << doz::utils::enumName(type);
    }

    // Declared before the game so that it is constructed first and destroyed last.
    GameTestBed bed;
    std::unique_ptr<ZindoGame> game;
};

TEST_F(ZindoGameTest, ScoresOfEveryVariant) {
    // A row lists only the fields it is about; offered fields that are not in expected go
    // unchecked.
    struct Case {
        const char* what;
        ZindoVariation variation;
        bool differentNumbers;
        Dice dice;
        Scores expected;
    };
    const auto standard = ZindoVariation::Standard, american = ZindoVariation::American, maxi = ZindoVariation::Maxi;
    // With 2 2 5 5 5 the standard three of a kind counts the three fives, 15, while the American
    // one counts all dice, 19. The two pairs take two dice of each face, 4 + 10 = 14. In 3 3 3 3 6
    // 6 the four threes serve as one pair only, so two pairs give 6 + 12 = 18 and three pairs give
    // 0. Six threes become a tower once sets may repeat, yet still no castle.
    const Case cases[] = {
        {"house and its parts", standard, true, {2, 2, 5, 5, 5},
         {{C::House, 19}, {C::ThreeOfAKind, 15}, {C::TwoPairs, 14}, {C::OnePair, 10}, {C::Fives, 15}, {C::Chance, 19},
          {C::FourOfAKind, 0}, {C::Ones, 0}, {C::Zindo, 0}}},
        {"american kinds count every die", american, true, {2, 2, 5, 5, 5}, {{C::ThreeOfAKind, 19}, {C::FourOfAKind, 0}}},
        {"five alike are a house when sets may repeat", standard, false, {4, 4, 4, 4, 4},
         {{C::House, 20}, {C::Zindo, 50}, {C::FiveOfAKind, 20}, {C::FourOfAKind, 16}}},
        {"five alike are no house when sets differ", standard, true, {4, 4, 4, 4, 4}, {{C::House, 0}}},
        {"tower", maxi, true, {3, 3, 3, 3, 6, 6},
         {{C::Tower, 24}, {C::TwoPairs, 18}, {C::ThreePairs, 0}, {C::Castle, 0}, {C::House, 21}}},
        {"six alike are a tower when sets may repeat", maxi, false, {3, 3, 3, 3, 3, 3},
         {{C::Tower, 18}, {C::Castle, 0}, {C::MaxiZindo, 100}, {C::Zindo, 50}}},
        {"american four in a row", american, true, {1, 2, 3, 4, 6}, {{C::SmallStraight, 30}, {C::LargeStraight, 0}}},
        {"american five in a row", american, true, {1, 2, 3, 4, 5}, {{C::SmallStraight, 30}, {C::LargeStraight, 40}}},
        {"small straight", standard, true, {1, 2, 3, 4, 5}, {{C::SmallStraight, 15}, {C::LargeStraight, 0}}},
        {"large straight", standard, true, {2, 3, 4, 5, 6}, {{C::SmallStraight, 0}, {C::LargeStraight, 20}}},
        {"maxi sets", maxi, true, {6, 6, 6, 5, 5, 5}, {{C::Castle, 33}, {C::House, 28}, {C::ThreePairs, 0}}},
        {"maxi pairs and straights", maxi, true, {2, 2, 4, 4, 6, 6},
         {{C::ThreePairs, 24}, {C::TwoPairs, 20}, {C::OnePair, 12}, {C::FullStraight, 0}}},
        {"full straight", maxi, true, {1, 2, 3, 4, 5, 6},
         {{C::FullStraight, 21}, {C::SmallStraight, 15}, {C::LargeStraight, 20}, {C::Chance, 21}}},
        {"five of a kind", maxi, true, {2, 2, 2, 2, 2, 4}, {{C::FiveOfAKind, 10}, {C::Zindo, 50}, {C::Tower, 0}}},
        {"tower of ones", maxi, true, {1, 1, 1, 1, 4, 4}, {{C::Tower, 12}, {C::FourOfAKind, 4}}},
    };
    for (const Case& c : cases) {
        RuleSet rules;
        rules.variation = c.variation;
        rules.combinations = allCombinations();
        // The number of dice comes from the row, because roll refuses a list whose length differs
        // from the configured count.
        rules.dice = static_cast<int32_t>(c.dice.size());
        rules.differentNumbersInEachSet = c.differentNumbers;
        ZindoGame& game = newGame(rules);
        ASSERT_TRUE(game.roll(first, &c.dice)) << c.what;
        const Scores scores = offered(game);
        for (const auto& [type, score] : c.expected) {
            const auto found = scores.find(type);
            // Looking the field up first tells a field that was not offered from one offered with
            // 0 points.
            ASSERT_NE(found, scores.end()) << c.what << ": " << doz::utils::enumName(type);
            EXPECT_EQ(found->second, score) << c.what << ": " << doz::utils::enumName(type);
        }
    }
}

// Repeats some of the hand-built cases on the packaged configurations, so an error in the rule
// data shows up even when the scoring code is right.
TEST_F(ZindoGameTest, PackagedRulesHoldTheWorkedExamples) {
    struct Case {
        ZindoVariation variation;
        Dice dice;
        Scores expected;
    };
    // The same 2 2 5 5 5 is a house of 19 points, the sum of the dice, under the standard rules
    // and a fixed 25 under the American ones.
    const Case cases[] = {
        {ZindoVariation::Standard, {2, 2, 5, 5, 5},
         {{C::House, 19}, {C::ThreeOfAKind, 15}, {C::TwoPairs, 14}, {C::OnePair, 10}, {C::Fives, 15}, {C::Chance, 19},
          {C::FourOfAKind, 0}}},
        {ZindoVariation::Standard, {1, 2, 3, 4, 5}, {{C::SmallStraight, 15}, {C::LargeStraight, 0}}},
        {ZindoVariation::American, {2, 2, 5, 5, 5}, {{C::ThreeOfAKind, 19}, {C::FourOfAKind, 0}, {C::House, 25}}},
        {ZindoVariation::American, {1, 2, 3, 4, 6}, {{C::SmallStraight, 30}, {C::LargeStraight, 0}}},
        {ZindoVariation::Maxi, {3, 3, 3, 3, 6, 6}, {{C::Tower, 24}, {C::TwoPairs, 18}, {C::ThreePairs, 0}, {C::Castle, 0}}},
        {ZindoVariation::Maxi, {6, 6, 6, 5, 5, 5}, {{C::Castle, 33}, {C::House, 28}}},
    };
    for (const Case& c : cases) {
        // Built here rather than through newGame, which accepts only a RuleSet.
        game = std::make_unique<ZindoGame>(testsupport::packagedConfig(c.variation), seats({PlayerType::LocalHuman}));
        ASSERT_TRUE(game->start());
        ASSERT_TRUE(game->roll(first, &c.dice));
        const Scores scores = offered(*game);
        for (const auto& [type, score] : c.expected) {
            // The count is asserted first because at() throws for a missing key.
            ASSERT_EQ(scores.count(type), 1u) << doz::utils::enumName(type);
            EXPECT_EQ(scores.at(type), score) << doz::utils::enumName(c.variation) << ": " << doz::utils::enumName(type);
        }
    }
}

TEST_F(ZindoGameTest, FixedScoresReplaceOnlySatisfiedFields) {
    RuleSet rules;
    rules.variation = ZindoVariation::American;
    rules.combinations = {id(C::House), id(C::Chance)};
    // Only the house has a fixed score. 6 6 6 5 5 adds up to 28 but is offered at 25; 6 6 6 5 4 is
    // no house and stays at 0, while Chance keeps the plain sum, 27.
    rules.fixedScores = {CombinationScore{}};
    rules.fixedScores[0].id = id(C::House);
    rules.fixedScores[0].score = 25;
    ZindoGame& game = newGame(rules);
    const Dice house{6, 6, 6, 5, 5}, none{6, 6, 6, 5, 4};
    ASSERT_TRUE(game.roll(first, &house));
    EXPECT_EQ(offered(game).at(C::House), 25);
    // This is the second roll of the same turn; no pick is needed between the two because a turn
    // allows three.
    ASSERT_TRUE(game.roll(first, &none));
    EXPECT_EQ(offered(game).at(C::House), 0);
    EXPECT_EQ(offered(game).at(C::Chance), 27);
}

TEST_F(ZindoGameTest, RollsHoldsAndTurns) {
    RuleSet rules;
    rules.combinations = {id(C::Chance), id(C::Ones)};
    ZindoGame& game = newGame(rules, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    // The seed makes the rolls without given dice repeatable. The checks themselves hold for
    // whatever faces come up.
    doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(7));
    EXPECT_FALSE(game.hold(first, 0)) << "held before the first roll";
    EXPECT_FALSE(game.roll(second, nullptr)) << "rolled out of turn";
    EXPECT_TRUE(game.getDiceValues()->empty());
    ASSERT_TRUE(game.roll(first));
    EXPECT_EQ(game.getNumberOfRollsLeft(), 2);
    // Die indexes run from 0 to 4 with five dice, so -1 and 5 are the nearest values outside.
    EXPECT_FALSE(game.hold(first, -1));
    EXPECT_FALSE(game.hold(first, 5));
    EXPECT_TRUE(game.hold(first, 2));
    EXPECT_TRUE(game.hold(first, 2)) << "holding a held die again";
    // Remembered before the second roll, which must leave the held die as it is.
    const int32_t held = game.getDiceValues()->at(2);
    ASSERT_TRUE(game.roll(first));
    EXPECT_EQ(game.getDiceValues()->at(2), held);
    const Dice replayed{1, 1, 1, 1, 1};
    // Given dice use up a roll like random ones: this is the third, and none is left.
    ASSERT_TRUE(game.roll(first, &replayed));
    EXPECT_EQ(*game.getDiceValues(), replayed) << "a replayed roll overwrites held dice";
    EXPECT_EQ(game.getNumberOfRollsLeft(), 0);
    EXPECT_FALSE(game.roll(first)) << "a fourth roll";
    EXPECT_TRUE(game.unhold(first, 2)) << "holding stays possible until the pick";
    ASSERT_TRUE(game.pick(first, any, id(C::Ones)));
    // The pick hands over the turn and with it resets the rolls to three and clears the holds, but
    // not the dice values.
    EXPECT_EQ(game.getCurrentPlayerId(), second);
    EXPECT_EQ(game.getNumberOfRollsLeft(), 3);
    EXPECT_TRUE(game.getHeldDiceIndices()->empty());
    EXPECT_EQ(*game.getDiceValues(), replayed) << "the values stay until the next roll";
}

TEST_F(ZindoGameTest, GivenDiceMustBeFacesOfTheDice) {
    RuleSet rules;
    rules.combinations = {id(C::Chance)};
    ZindoGame& game = newGame(rules);
    // The lists fail at different places: a face above six in the last die, then a zero and a
    // negative face in the first. A refused list must change nothing, so the dice stay empty and
    // all three rolls remain.
    for (const Dice& dice : {Dice{1, 2, 3, 4, 7}, Dice{0, 2, 3, 4, 5}, Dice{-1, 1, 1, 1, 1}}) {
        EXPECT_FALSE(game.roll(first, &dice)) << dice[0] << " .. " << dice[4];
        EXPECT_TRUE(game.getDiceValues()->empty());
        EXPECT_EQ(game.getNumberOfRollsLeft(), 3);
    }
    // The die in the message is a zero-based index, so 4 is the fifth die, the one showing 7.
    EXPECT_TRUE(bed.log().contains("ERRO FixedValues. No such face: 7. Die: 4"));
    const Dice four{1, 2, 3, 4};
    EXPECT_FALSE(game.roll(first, &four));
    // A list of the wrong length is reported with its own length first, then the number of dice in
    // the rules.
    EXPECT_TRUE(bed.log().contains("ERRO FixedValues: 4. Dice: 5"));
}

TEST_F(ZindoGameTest, PlayersLeaving) {
    RuleSet rules;
    rules.combinations = {id(C::Chance)};
    rules.minPlayers = 2;
    ZindoGame& strict = newGame(rules, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    // One active player remains, fewer than the two required, so the game ends at once. A finished
    // game reports 0 as the current player and has no dice.
    EXPECT_TRUE(strict.setPlayerLeft(second));
    EXPECT_TRUE(strict.isFinished()) << "two players, minPlayers 2";
    EXPECT_EQ(strict.getCurrentPlayerId(), 0);
    EXPECT_EQ(strict.getDiceValues(), nullptr);

    rules.minPlayers = 1;
    // This call destroys the game behind strict, which must not be used from here on.
    ZindoGame& lenient = newGame(rules, {PlayerType::LocalHuman, PlayerType::LocalHuman, PlayerType::LocalHuman});
    const Dice dice{1, 1, 1, 1, 1};
    ASSERT_TRUE(lenient.roll(first, &dice));
    // Leaves a used roll and a held die behind, so that the checks below can tell whether the next
    // player starts with a fresh turn.
    ASSERT_TRUE(lenient.hold(first, 0));
    EXPECT_TRUE(lenient.setPlayerLeft(first));
    EXPECT_FALSE(lenient.isFinished());
    EXPECT_EQ(lenient.getCurrentPlayerId(), second) << "the turn passes on";
    EXPECT_EQ(lenient.getNumberOfRollsLeft(), 3);
    EXPECT_TRUE(lenient.getHeldDiceIndices()->empty());
    EXPECT_FALSE(lenient.setPlayerLeft(first));
    EXPECT_TRUE(bed.log().contains("ERRO Player already left. ID: 101"));
    EXPECT_FALSE(lenient.setPlayerLeft(999));
    EXPECT_TRUE(bed.log().contains("ERRO No player found. ID: 999"));
    // Player 103 leaves while 102 is on turn, so 102 is the only one still playing.
    EXPECT_TRUE(lenient.setPlayerLeft(103));
    EXPECT_FALSE(lenient.isFinished()) << "one player plays on with minPlayers 1";
    EXPECT_EQ(lenient.activePlayerCount(), 1);
}

TEST_F(ZindoGameTest, RankingIsDenseWithLeaversLast) {
    RuleSet rules;
    // Two fields keep the game running after one round; with Chance alone the fourth pick would
    // end it before anybody could leave.
    rules.combinations = {id(C::Chance), id(C::Ones)};
    newGame(rules, {PlayerType::LocalHuman, PlayerType::LocalHuman, PlayerType::LocalHuman, PlayerType::LocalHuman});
    play(101, {4, 4, 4, 4, 4}, C::Chance);
    play(102, {5, 5, 5, 5, 5}, C::Chance);
    play(103, {5, 5, 5, 5, 5}, C::Chance);
    play(104, {3, 3, 3, 3, 3}, C::Chance);
    // The leaver has 20 points, more than the 15 of player 104, and is still ranked behind.
    ASSERT_TRUE(game->setPlayerLeft(101));
    const auto scores = game->getPlayerScores();
    ASSERT_EQ(scores.size(), 4u);
    // The two players with 25 points share rank 1 and the next score gets rank 2, not 3. Each row
    // holds player, score, rank and whether the player left.
    const std::vector<std::tuple<int64_t, int32_t, int32_t, bool>> expected{
        {102, 25, 1, false}, {103, 25, 1, false}, {104, 15, 2, false}, {101, 20, 3, true}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::make_tuple(scores[i].clid, scores[i].score, scores[i].rank, scores[i].left), expected[i]) << i;
    }
}

TEST_F(ZindoGameTest, RepeatedZindoPaysAndForcesTheUpperField) {
    RuleSet rules;
    rules.variation = ZindoVariation::American;
    rules.combinations = {id(C::Sixes), id(C::Fives), id(C::House), id(C::LargeStraight), id(C::Zindo), id(C::Chance)};
    newGame(rules);
    // Fills the Zindo field with 50 points, which is what makes later fives of a kind pay extra.
    play(first, {2, 2, 2, 2, 2}, C::Zindo);
    const Dice sixes{6, 6, 6, 6, 6};
    // The payment happens on the roll, before any pick: 50 + 100 = 150. The same roll closes the
    // turn to further rolls and holds.
    const auto paid = game->roll(first, &sixes);
    ASSERT_TRUE(paid && paid->hasAdditionalZindo);
    EXPECT_EQ(paid->additionalZindoScore, 100);
    EXPECT_EQ(game->getCurrentPlayerData()->totalScore, 150);
    EXPECT_EQ(game->getNumberOfRollsLeft(), 0);
    EXPECT_FALSE(game->roll(first)) << "no more rolls";
    EXPECT_FALSE(game->hold(first, 0)) << "no holds";
    EXPECT_EQ(offered(*game), (Scores{{C::Sixes, 30}})) << "only the sixes may be picked";
    ASSERT_TRUE(game->pick(first, any, id(C::Sixes)));

    // With a single player the turn comes straight back, and the same dice pay a second time.
    ASSERT_TRUE(game->roll(first, &sixes));
    // Entry 4 is the Zindo field, the fifth in rules.combinations. The extra payments are added to
    // that field: 50 + 100 + 100 = 250.
    EXPECT_EQ(game->getCurrentPlayerData()->table.at(4).score, 250);
    // Five sixes are now worth the full 25 as a house and 40 as a large straight, though the dice
    // form no straight. Fives still counts only fives and gives 0.
    EXPECT_EQ(offered(*game),
              (Scores{{C::Fives, 0}, {C::House, 25}, {C::LargeStraight, 40}, {C::Chance, 30}}))
        << "with the sixes used, any field at joker scores";
}

TEST_F(ZindoGameTest, ScratchedZindoPaysNothing) {
    RuleSet rules;
    rules.variation = ZindoVariation::American;
    rules.combinations = {id(C::Zindo), id(C::Chance), id(C::Ones)};
    newGame(rules);
    // 1 2 3 4 5 is no five of a kind, so the Zindo field is filled with 0 points.
    play(first, {1, 2, 3, 4, 5}, C::Zindo);
    const Dice fives{5, 5, 5, 5, 5};
    const auto roll = game->roll(first, &fives);
    ASSERT_TRUE(roll);
    EXPECT_FALSE(roll->hasAdditionalZindo);
    // The turn goes on as usual: one roll is used, two are left and dice can be held.
    EXPECT_EQ(game->getNumberOfRollsLeft(), 2);
    EXPECT_TRUE(game->hold(first, 1));
}

TEST_F(ZindoGameTest, RepeatedZindoReportsWhatEveryColumnPaid) {
    RuleSet rules;
    rules.variation = ZindoVariation::American;
    rules.combinations = {id(C::Zindo), id(C::Chance)};
    // The rules give the sheet two columns, so there are two Zindo fields to fill, and each can
    // receive the extra payment.
    rules.columns = {ScoringSequenceOrder::Any, ScoringSequenceOrder::BottomTop};
    newGame(rules);
    play(first, {3, 3, 3, 3, 3}, C::Zindo, ScoringSequenceOrder::Any);
    // This five of a kind already pays the first column once: 50 + 100 + 50.
    play(first, {4, 4, 4, 4, 4}, C::Zindo, ScoringSequenceOrder::BottomTop);
    // Asserted because the final 400 builds on it: 200 so far, then 100 for each of the two filled
    // Zindo fields.
    ASSERT_EQ(game->getCurrentPlayerData()->totalScore, 200);
    const Dice ones{1, 1, 1, 1, 1};
    const auto paid = game->roll(first, &ones);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->additionalZindoScore, 200) << "both columns were paid";
    EXPECT_EQ(game->getCurrentPlayerData()->totalScore, 400);
}

TEST_F(ZindoGameTest, JokerOfSixDiceIsTheFiveOfAKind) {
    RuleSet rules;
    rules.variation = ZindoVariation::American;
    rules.dice = 6;
    rules.combinations = {id(C::Twos), id(C::Sixes), id(C::Zindo), id(C::Chance)};
    newGame(rules);
    // With six dice, five alike are enough for Zindo; the sixth die may show something else.
    play(first, {1, 1, 1, 1, 1, 3}, C::Zindo);
    // The odd die comes first on purpose. Taking the joker's face from the first die would force
    // Twos, whereas the five sixes must force Sixes at 5 x 6 = 30.
    const Dice dice{2, 6, 6, 6, 6, 6};
    ASSERT_TRUE(game->roll(first, &dice));
    EXPECT_EQ(offered(*game), (Scores{{C::Sixes, 30}}));
}

TEST_F(ZindoGameTest, OrderedColumns) {
    const std::vector<int32_t> upper{1, 2, 3, 4, 5, 6};
    for (auto column : {ScoringSequenceOrder::TopBottom, ScoringSequenceOrder::BottomTop}) {
        RuleSet rules;
        rules.combinations = upper;
        rules.columns = {column};
        newGame(rules);
        // Picking Threes first leaves open fields on one side only. TopBottom moves towards
        // smaller ids here, so Twos stays available and Fours does not; BottomTop is the reverse.
        play(first, {3, 3, 1, 1, 1}, C::Threes, column);
        const Dice dice{2, 4, 2, 4, 6};
        ASSERT_TRUE(game->roll(first, &dice));
        const Scores scores = offered(*game, column);
        const bool topBottom = column == ScoringSequenceOrder::TopBottom;
        // offered leaves out fields without a score, so a blocked field shows as a count of 0,
        // unlike an open field worth 0 points.
        EXPECT_EQ(scores.count(C::Twos), topBottom ? 1u : 0u) << doz::utils::enumName(column);
        EXPECT_EQ(scores.count(C::Fours), topBottom ? 0u : 1u) << doz::utils::enumName(column);
        EXPECT_FALSE(game->pick(first, column, id(topBottom ? C::Fours : C::Twos)));
        // The message names the column and the field, so each pass of the loop looks for a line of
        // its own, although both share one log.
        EXPECT_TRUE(bed.log().contains(std::string("ERRO CLID: 101. SS: ") + std::string(doz::utils::enumName(column)) +
                                  ". Comb: " + (topBottom ? "Fours" : "Twos") + ". Cannot pick!"));
    }
}

TEST_F(ZindoGameTest, FieldsBlockedByTheColumnOrderCountAsDone) {
    const auto column = ScoringSequenceOrder::TopBottom;
    RuleSet rules;
    rules.combinations = {1, 2, 3, 4, 5, 6};
    rules.columns = {column};
    newGame(rules, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    // Ones is the last field of a TopBottom column, so this single pick blocks the other five and
    // the first player is done.
    play(first, {1, 2, 3, 4, 5}, C::Ones, column);
    EXPECT_EQ(game->getCurrentPlayerId(), second);
    // Fours blocks Fives and Sixes and leaves Threes, Twos and Ones open.
    play(second, {4, 4, 4, 4, 4}, C::Fours, column);
    EXPECT_EQ(game->getCurrentPlayerId(), second) << "the first player has nothing left and is passed over";
    // Skips Threes, which is blocked from now on; only Ones is left to pick.
    play(second, {2, 2, 3, 4, 5}, C::Twos, column);
    EXPECT_FALSE(game->isFinished());
    play(second, {1, 1, 3, 4, 5}, C::Ones, column);
    EXPECT_TRUE(game->isFinished()) << "every field is filled or blocked";
}

TEST_F(ZindoGameTest, BonusIsPaidOnceOnThePickThatReachesIt) {
    RuleSet rules;
    rules.combinations = {4, 5, 6, id(C::Chance)};
    rules.bonuses = {Bonus{}};
    rules.bonuses[0].id = 7;
    rules.bonuses[0].award = 35;
    // The threshold lies between one pick and two: fives bring 10, below 16, and sixes raise the
    // sum to 22.
    rules.bonuses[0].minScore = 16;
    rules.bonuses[0].combinations = {4, 5, 6};
    newGame(rules);
    const Dice fives{5, 5, 1, 2, 3}, sixes{6, 1, 2, 3, 6}, fours{4, 4, 4, 1, 1};
    ASSERT_TRUE(game->roll(first, &fives));
    auto result = game->pick(first, any, 5);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->bonuses.empty());
    ASSERT_TRUE(game->roll(first, &sixes));
    result = game->pick(first, any, 6);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->bonuses, std::vector<int32_t>{7});
    // The score of the pick leaves out the award, which appears only in the total.
    EXPECT_EQ(result->score, 12);
    EXPECT_EQ(result->total, 10 + 12 + 35);
    ASSERT_TRUE(game->roll(first, &fours));
    result = game->pick(first, any, 4);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->bonuses.empty()) << "paid once per column";
    EXPECT_EQ(result->total, 10 + 12 + 35 + 12);
}

// The packaged rules: the upper-section bonus of each variant is paid from its threshold on, not a
// point below it.
TEST_F(ZindoGameTest, ThePackagedRulesPayTheUpperBonusFromItsThresholdOn) {
    // The threshold and award are repeated here by hand, so a change in the packaged rules makes
    // the test fail.
    struct Case {
        ZindoVariation variation;
        int32_t dice;
        int32_t threshold;
        int32_t award;
    };
    const Case cases[] = {
        {ZindoVariation::American, 5, 63, 35},
        {ZindoVariation::Standard, 5, 63, 50},
        {ZindoVariation::Maxi, 6, 84, 100},
    };
    for (const Case& c : cases) {
        // Each face on all dice but two (3 x 21 = 63, 4 x 21 = 84); Ones last, one short when under.
        const int32_t each = c.dice - 2;
        // Guards the test's own arithmetic: the faces 1 to 6 add up to 21, so the same count of
        // each must give exactly the threshold.
        ASSERT_EQ(each * 21, c.threshold) << doz::utils::enumName(c.variation);
        for (const bool under : {true, false}) {
            game = std::make_unique<ZindoGame>(testsupport::packagedConfig(c.variation), seats({PlayerType::LocalHuman}));
            ASSERT_TRUE(game->start()) << doz::utils::enumName(c.variation);
            int32_t sum = 0;
            // Ones come last because they move the sum by single points, which allows a total of
            // exactly one below the threshold.
            for (int32_t face = 6; face >= 1; --face) {
                const int32_t count = face == 1 && under ? each - 1 : each;
                Dice dice(static_cast<size_t>(count), face);
                // Fills up with other faces, which add nothing to the picked field. For five dice,
                // three sixes are followed by 1 and 2; two ones are followed by 2, 3 and 4.
                for (int32_t other = 1; dice.size() < static_cast<size_t>(c.dice); ++other) {
                    if (other != face) dice.push_back(other);
                }
                ASSERT_TRUE(game->roll(first, &dice)) << doz::utils::enumName(c.variation);
                // The ids 1 to 6 are the upper fields in face order, so the face serves directly
                // as the combination id.
                const auto result = game->pick(first, any, face);
                ASSERT_TRUE(result) << doz::utils::enumName(c.variation) << " face " << face;
                sum += count * face;
                // Before Ones the sum is at most 60 of 63, or 80 of 84 with six dice, so no bonus
                // may have been paid yet.
                if (face > 1) {
                    EXPECT_TRUE(result->bonuses.empty()) << doz::utils::enumName(c.variation);
                    continue;
                }
                if (under) {
                    EXPECT_EQ(sum, c.threshold - 1);
                    EXPECT_TRUE(result->bonuses.empty()) << doz::utils::enumName(c.variation) << ": one point short";
                    EXPECT_EQ(result->total, sum);
                } else {
                    EXPECT_EQ(sum, c.threshold);
                    EXPECT_EQ(result->bonuses, std::vector<int32_t>{1}) << doz::utils::enumName(c.variation) << ": at the threshold";
                    EXPECT_EQ(result->total, sum + c.award);
                }
            }
        }
    }
}

TEST_F(ZindoGameTest, AFieldOrColumnTheRulesNameTwiceIsOneField) {
    RuleSet rules;
    rules.combinations = {id(C::Chance), id(C::Chance)};
    rules.columns = {any, any};
    newGame(rules);
    const Dice dice{1, 2, 3, 4, 5};
    ASSERT_TRUE(game->roll(first, &dice));
    // Two names in two columns could make four fields; a single one must be left.
    EXPECT_EQ(game->getAllowedPicks()->size(), 1u);
    ASSERT_TRUE(game->pick(first, any, id(C::Chance)));
    EXPECT_TRUE(game->isFinished()) << "a second copy could never be filled and the game would never end";
}

TEST_F(ZindoGameTest, LastPickEndsTheGame) {
    RuleSet rules;
    rules.combinations = {id(C::Chance)};
    newGame(rules, {PlayerType::LocalHuman, PlayerType::LocalHuman});
    play(first, {1, 1, 1, 1, 1}, C::Chance);
    // The first player's sheet is full, but the game lasts until the second has picked too.
    EXPECT_FALSE(game->isFinished());
    play(second, {2, 2, 2, 2, 2}, C::Chance);
    EXPECT_TRUE(game->isFinished());
    // After the end there is no current player, no list of picks, and a roll is refused.
    EXPECT_EQ(game->getCurrentPlayer(), nullptr);
    EXPECT_FALSE(game->getAllowedPicks().has_value());
    EXPECT_FALSE(game->roll(second));
}

TEST_F(ZindoGameTest, StartRefusesConfigurationsThatCannotBePlayed) {
    RuleSet rules;
    rules.combinations = {id(C::Chance)};
    const auto refused = [](const RuleSet& s, int32_t minPlayers, int32_t maxPlayers) {
        // Works on a copy of the configuration, so the player bounds can be set freely for each
        // check.
        auto config = std::make_shared<nubo::zindo::common::GameConfig>(*configOf(s));
        config->minPlayers = minPlayers;
        config->maxPlayers = maxPlayers;
        // The negation makes the lambda true when start() refuses.
        return !ZindoGame(config, seats({PlayerType::LocalHuman})).start();
    };
    EXPECT_TRUE(refused(rules, 0, 4));
    EXPECT_TRUE(refused(rules, 3, 2));
    EXPECT_FALSE(refused(rules, 2, 2)) << "the number of seats is not compared with the bounds";
    RuleSet noDice = rules;
    noDice.dice = 0;
    // The bounds 1 and 4 are valid, which leaves the missing dice as the reason for the refusal.
    EXPECT_TRUE(refused(noDice, 1, 4));
    RuleSet noFields = rules;
    // Neither id belongs to a combination, so the sheet would have no field to fill.
    noFields.combinations = {22, 0};
    EXPECT_TRUE(refused(noFields, 1, 4));
    EXPECT_TRUE(bed.log().contains("ERRO Unplayable configuration. Dice: 0. Config: 99"));
}

// Does without the fixture because its test bed must read game data from a folder of its own. The
// files are written before the bed is created, and the folder, declared first, is removed last.
TEST(ZindoGameDataTest, DiceWithOtherFacesCannotBePlayed) {
    doz::support::TempFolder folder;
    doz::support::TempFolder::makeFolder(folder / "data");
    doz::support::TempFolder::writeFile(
        folder / "data/gamedata.json",
        R"({"playerId":0,"rematchTimeoutSec":0,"maxStartedAsyncGames":0,"dice":[{"id":1,"sides":[1,2,3,4,5,2147483647]}],)"
        R"("combinations":[{"id":21,"name":"Chance"}]})");
    GameTestBed bed(folder.path());
    RuleSet rules;
    rules.combinations = {21};
    ZindoGame game(configOf(rules), seats({PlayerType::LocalHuman}));
    // The sixth side is 2147483647 instead of 6. The constructor then leaves the game with no dice
    // at all, and start() refuses it.
    EXPECT_EQ(game.getNumberOfDice(), 0);
    EXPECT_TRUE(bed.log().contains("ERRO Invalid dice. Config: 99"));
    EXPECT_FALSE(game.start());
}

}  // namespace
}  // namespace brisora::training
