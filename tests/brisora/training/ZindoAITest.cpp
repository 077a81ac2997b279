/*
 * Checks ZindoAI with tables of positions and expected answers, from whole decisions down to the
 * ordering rule between candidate fields. Decision rows pass through decide(), which builds a rule
 * set and a state, hands them to a fresh ZindoAI with the shared catalogue and returns what
 * respond() answers. The tests of used dice and of ranking go below that level, calling
 * getFieldScore and the comparator directly. Only the catalogue is shared between cases, and it is
 * constant, so rows can be added or reordered freely.
 */
#include "brisora/training/ZindoAI.h"

#include <gtest/gtest.h>

#include <string>

#include "nubo/zindo/common/Combination.h"
#include "nubo/zindo/common/GameConfig.h"

namespace brisora::training {
namespace {

using enums::CombinationType;
using nubo::zindo::common::Combination;
using nubo::zindo::common::GameConfig;
using nubo::zindo::enums::ScoringSequenceOrder;
using nubo::zindo::enums::ZindoVariation;
using C = CombinationType;

// The catalogue the picks point into: every combination, named after its type.
const std::vector<Combination>& catalogue() {
    // Built once and kept for the whole run, because decide() puts pointers to its elements into
    // the state. The elements stand in the order of enumValues, which decide() relies on when it
    // indexes by ordinal.
    static const std::vector<Combination> combinations = [] {
        std::vector<Combination> list;
        for (CombinationType type : doz::utils::enumValues<CombinationType>()) {
            Combination combination;
            combination.id = doz::utils::enumId(type);
            combination.name = std::string(doz::utils::enumName(type));
            list.push_back(combination);
        }
        return list;
    }();
    return combinations;
}

// One position and the answer expected for it. In `allowed`, a field without a value is offered
// with no score, which differs from a score of 0.
struct Decision {
    const char* what;
    ZindoVariation variation;
    std::vector<int32_t> dice;
    int32_t rollsLeft;
    std::vector<std::pair<CombinationType, std::optional<int32_t>>> allowed;
    // Either a pick (combination and score) or the dice to keep.
    std::optional<std::pair<CombinationType, int32_t>> pick;
    // Compared only when `pick` is empty. An empty list here expects a roll that names no dice to
    // keep.
    std::vector<bool> keep;
};

// The AI receives pointers to the local config and state, so respond() has to run before this
// function returns.
std::optional<ZindoAI::Choice> decide(const Decision& d) {
    GameConfig config;
    config.variation = d.variation;
    config.differentNumbersInEachSet = true;
    ZindoAI::State state;
    state.diceValues = d.dice;
    state.rollsLeft = d.rollsLeft;
    // Every field is filed under the order Any, which is why the Decisions test expects that order
    // in each pick.
    for (const auto& [type, score] : d.allowed) {
        state.allowedPicks[ScoringSequenceOrder::Any].push_back(
            ZindoAI::PickData{&catalogue()[static_cast<size_t>(doz::utils::ordinal(type))], score});
    }
    ZindoAI ai;
    ai.setGameConfig(&config);
    ai.setCombinations(&catalogue());
    ai.setState(&state);
    return ai.respond();
}

// Several rows sit on either side of a threshold. On the last roll 2 2 4 5 6 sums to 19 and Chance
// beats a pair worth 4, while 2 2 3 4 6 sums to 17 and the pair wins. With 3 3 5 5 1 and one roll
// left, only the threes are kept, although the two pairs already score 16.
TEST(ZindoAITest, Decisions) {
    const auto standard = ZindoVariation::Standard, maxi = ZindoVariation::Maxi, american = ZindoVariation::American;
    const Decision decisions[] = {
        {"the lower id wins a tie and three of five dice are kept", standard, {6, 6, 6, 2, 3}, 2,
         {{C::Sixes, 18}, {C::ThreeOfAKind, 18}, {C::Chance, 23}, {C::FourOfAKind, 0}, {C::Zindo, 0}},
         std::nullopt, {true, true, true, false, false}},
        {"a good chance beats a poor pair on the last roll", standard, {2, 2, 4, 5, 6}, 0,
         {{C::OnePair, 4}, {C::Chance, 19}}, std::pair{C::Chance, 19}, {}},
        {"a chance below 18 does not", standard, {2, 2, 3, 4, 6}, 0, {{C::OnePair, 4}, {C::Chance, 17}},
         std::pair{C::OnePair, 4}, {}},
        {"four of an upper value beat the tower on the last roll", maxi, {5, 5, 5, 5, 2, 2}, 0,
         {{C::Tower, 24}, {C::Fives, 20}}, std::pair{C::Fives, 20}, {}},
        {"two pairs aim for the house with the smaller pair", standard, {3, 3, 5, 5, 1}, 1,
         {{C::TwoPairs, 16}, {C::House, 0}}, std::nullopt, {true, true, false, false, false}},
        {"nothing is scratched while rolls are left", standard, {1, 2, 3, 4, 6}, 1, {{C::Zindo, 0}, {C::Sixes, std::nullopt}},
         std::nullopt, {}},
        {"a zindo is taken at once", standard, {4, 4, 4, 4, 4}, 2, {{C::Zindo, 50}, {C::Fours, 20}, {C::Chance, 20}},
         std::pair{C::Zindo, 50}, {}},
        {"a complete large straight is taken at once", american, {2, 3, 4, 5, 6}, 2,
         {{C::LargeStraight, 40}, {C::SmallStraight, 30}, {C::Sixes, 6}}, std::pair{C::LargeStraight, 40}, {}},
        {"aiming at chance keeps the high dice", standard, {1, 5, 2, 6, 3}, 2, {{C::Chance, 17}, {C::Ones, 0}},
         std::nullopt, {false, true, false, true, false}},
        {"last roll scratches the best zero", standard, {1, 2, 3, 4, 6}, 0, {{C::Zindo, 0}, {C::House, 0}},
         std::pair{C::House, 0}, {}},
    };
    for (const Decision& d : decisions) {
        const std::optional<ZindoAI::Choice> choice = decide(d);
        // Stops the test at the first row without an answer, since the checks below dereference
        // the choice.
        ASSERT_TRUE(choice.has_value()) << d.what;
        if (d.pick) {
            ASSERT_TRUE(choice->shouldPick()) << d.what;
            EXPECT_EQ(choice->pick->combinationId, doz::utils::enumId(d.pick->first)) << d.what;
            EXPECT_EQ(choice->pick->score, d.pick->second) << d.what;
            EXPECT_EQ(choice->pick->scoringSequence, ScoringSequenceOrder::Any) << d.what;
        } else {
            EXPECT_TRUE(choice->shouldRoll()) << d.what;
            // A missing keep set and an empty one count as the same here; the test of the first
            // call tells them apart.
            EXPECT_EQ(choice->keepSet.value_or(std::vector<bool>{}), d.keep) << d.what;
        }
    }
}

// An empty answer and an answer with neither pick nor keep set mean different things: the first is
// given when no field is allowed or nothing was set up, the second asks for the opening roll.
TEST(ZindoAITest, FirstCallOfATurnRollsAndInvalidCallsAnswerNothing) {
    const Decision first{"no dice yet", ZindoVariation::Standard, {}, 3, {{C::Chance, std::nullopt}}, std::nullopt, {}};
    const auto choice = decide(first);
    ASSERT_TRUE(choice.has_value());
    EXPECT_FALSE(choice->keepSet.has_value());
    EXPECT_FALSE(choice->pick.has_value());

    const Decision nothingAllowed{"", ZindoVariation::Standard, {1, 2, 3, 4, 5}, 1, {}, std::nullopt, {}};
    EXPECT_FALSE(decide(nothingAllowed).has_value());
    ZindoAI ai;
    EXPECT_FALSE(ai.isValid());
    EXPECT_FALSE(ai.respond().has_value());
}

// The expected values are positions in `dice`, not die values, and their order counts. For two
// pairs in 2 5 2 5 6 the fives at 1 and 3 come before the twos at 0 and 2. An unfinished small
// straight in 1 2 2 5 6 yields positions 3 and 4, the run 5 6 rather than the equally long 1 2.
TEST(ZindoAITest, UsedDiceOfTheCombinations) {
    struct Case {
        ZindoVariation variation;
        std::vector<int32_t> dice;
        CombinationType type;
        std::vector<int32_t> used;
    };
    const auto standard = ZindoVariation::Standard, american = ZindoVariation::American, maxi = ZindoVariation::Maxi;
    const Case cases[] = {
        {standard, {2, 5, 2, 5, 6}, C::TwoPairs, {1, 3, 0, 2}},
        {maxi, {2, 2, 4, 4, 6, 6}, C::ThreePairs, {4, 5, 2, 3, 0, 1}},
        {standard, {3, 3, 1, 4, 6}, C::ThreeOfAKind, {0, 1}},
        {standard, {3, 3, 3, 3, 3}, C::Zindo, {0, 1, 2, 3, 4}},
        {american, {6, 3, 4, 5, 1}, C::SmallStraight, {1, 2, 3, 0}},
        {american, {1, 2, 2, 5, 6}, C::SmallStraight, {3, 4}},
        {american, {1, 2, 3, 4, 5}, C::LargeStraight, {0, 1, 2, 3, 4}},
        {standard, {6, 6, 6, 1, 1}, C::House, {0, 1, 2, 3, 4}},
        {standard, {6, 6, 6, 1, 2}, C::House, {0, 1, 2, 0, 1}},
        {maxi, {5, 5, 5, 2, 2, 2}, C::Castle, {0, 1, 2, 3, 4, 5}},
        {maxi, {4, 1, 4, 4, 1, 4}, C::Tower, {0, 2, 3, 5, 1, 4}},
        {standard, {1, 2, 3, 4, 5}, C::Chance, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        GameConfig config;
        config.variation = c.variation;
        config.differentNumbersInEachSet = true;
        ZindoAI::State state;
        state.diceValues = c.dice;
        ZindoAI ai;
        ai.setGameConfig(&config);
        ai.setState(&state);
        // Needs only the rule set and the state; no catalogue is given.
        EXPECT_EQ(ai.getFieldScore({c.type, ScoringSequenceOrder::Any}).usedDieIndices, c.used)
            << doz::utils::enumName(c.type) << " of " << testing::PrintToString(c.dice);
    }
}

// Less-than means preferred. More used dice come first, so three dice for 3 points go ahead of two
// dice for 10; with dice and score equal the lower id wins, and after that the order Any goes
// before BottomTop.
TEST(ZindoAITest, RankingOrder) {
    ZindoAI::PickDataEx more, higher, lowerId, column;
    more.usedDieIndices = {0, 1, 2};
    more.score = 3;
    higher.usedDieIndices = {0, 1};
    higher.score = 10;
    lowerId.usedDieIndices = {0, 1};
    lowerId.score = 10;
    lowerId.type = C::Twos;
    higher.type = C::OnePair;
    // Copied once lowerId is complete, so that the two differ in nothing but the scoring sequence.
    column = lowerId;
    column.scoringSequence = ScoringSequenceOrder::BottomTop;
    EXPECT_TRUE(ZindoAI::pickDataExLessThanComparator(more, higher));
    EXPECT_TRUE(ZindoAI::pickDataExLessThanComparator(lowerId, higher));
    EXPECT_TRUE(ZindoAI::pickDataExLessThanComparator(lowerId, column));
    // The same pair the other way round, as a sort needs a strict order.
    EXPECT_FALSE(ZindoAI::pickDataExLessThanComparator(column, lowerId));
}

}  // namespace
}  // namespace brisora::training
