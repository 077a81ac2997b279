#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "brisora/enums/CombinationType.h"
#include "nubo/zindo/enums/ScoringSequenceOrder.h"

namespace nubo::zindo::common {
class Combination;
class GameConfig;
}  // namespace nubo::zindo::common

namespace brisora::training {

/// Decides one step of a computer player's turn from the dice just rolled, the rolls left and
/// the allowed picks with their scores: pick a field now, or which dice to keep before rolling
/// again. A fixed set of preference rules, not a search, and no memory between calls: the caller
/// hands it a State before each respond(). Scores come from the rules engine; this class never
/// scores a field itself.
///
/// The configuration and the state are borrowed and must outlive their use; the combination
/// records of the allowed picks point into the catalogue of the rules data.
class ZindoAI {
public:
    using ScoringSequenceOrder = nubo::zindo::enums::ScoringSequenceOrder;
    using CombinationType = enums::CombinationType;

    enum class Difficulty { Easy, Medium, Hard };

    /// One field of a column as the player sees it: the catalogue's record and the score it
    /// would get now (nullopt: may not be picked).
    struct PickData {
        const nubo::zindo::common::Combination* combination = nullptr;
        std::optional<int32_t> score;
    };

    /// A candidate: a pickable field with its column and the dice that serve it (an index may
    /// occur twice).
    struct PickDataEx : PickData {
        CombinationType type = CombinationType::Ones;
        ScoringSequenceOrder scoringSequence = ScoringSequenceOrder::Any;
        std::vector<int32_t> usedDieIndices;
    };

    struct State {
        /// One value per die; empty before the first roll of the turn.
        std::vector<int32_t> diceValues;
        /// The dice held now (kept by the computer player, not read here).
        std::vector<int32_t> heldDieIndices;
        int32_t rollsLeft = 0;
        /// Per column, one entry per field in sheet order.
        std::map<ScoringSequenceOrder, std::vector<PickData>> allowedPicks;
    };

    struct Pick {
        ScoringSequenceOrder scoringSequence = ScoringSequenceOrder::Any;
        int32_t combinationId = 0;
        int32_t score = 0;
    };

    /// At most one of the two is set; neither means: roll without keeping anything.
    struct Choice {
        /// One entry per die: true to keep it.
        std::optional<std::vector<bool>> keepSet;
        std::optional<Pick> pick;

        bool shouldPick() const { return pick.has_value(); }
        bool shouldRoll() const { return !shouldPick(); }
    };

    /// What post-processing made of the rule.
    struct PPData {
        PickDataEx* rule = nullptr;
        bool shouldPickNow = false;
    };

    /// The argument and result of the used-dice evaluation.
    struct CombinationField {
        CombinationType combination;
        ScoringSequenceOrder scoringSequence;
    };
    struct FieldScore {
        std::vector<int32_t> usedDieIndices;
    };

    void setGameConfig(const nubo::zindo::common::GameConfig* config) { gameConfig = config; }
    void setCombinations(const std::vector<nubo::zindo::common::Combination>* catalogue) { combinations = catalogue; }
    void setState(const State* newState) { state = newState; }
    void setDifficulty(Difficulty newDifficulty) { difficulty = newDifficulty; }

    /// Configuration, catalogue and state are all present.
    bool isValid() const { return gameConfig != nullptr && combinations != nullptr && state != nullptr; }
    /// The next step, or nullopt when no decision is possible (the caller then rolls).
    std::optional<Choice> respond() const;

    /// Which dice serve a combination with the current dice; the same for every difficulty.
    FieldScore getFieldScore(const CombinationField& field) const;

    /// The combinations worth aiming for instead of the key while they are still allowed.
    static const std::map<CombinationType, std::vector<CombinationType>>& betterOptionsMap();
    /// The ranking of candidates, earlier is better: more used dice, higher score, lower
    /// combination id, lower column id.
    static bool pickDataExLessThanComparator(const PickDataEx& a, const PickDataEx& b);

private:
    std::vector<PickDataEx> getPickDataExList() const;
    PickDataEx* findScoringRule(std::vector<PickDataEx>& list) const;
    PickDataEx* getSameDiceCombinationRule(std::vector<PickDataEx>& list) const;
    PickDataEx* findBotScoreStateForStraightCombinations(std::vector<PickDataEx>& list) const;
    PPData getPostProcessedPickData(PickDataEx& rule, std::vector<PickDataEx>& list) const;
    void postProcessLastRoll(PPData& data, std::vector<PickDataEx>& list) const;
    void postProcessWithRollsLeft(PPData& data, std::vector<PickDataEx>& list) const;

    int32_t numberOfDice() const;
    /// The indices of the dice showing `value`, ascending, at most `max` of them (-1: all).
    std::vector<int32_t> indices(int32_t value, int32_t max = -1) const;
    /// The distinct values shown on at least `n` dice, ascending.
    std::vector<int32_t> groups(int32_t n) const;
    /// groups(n) for the largest n of at least 2 that has any; empty when no value repeats.
    std::vector<int32_t> best() const;
    /// The first die of each value from `first` to `last` that the dice show, values ascending.
    std::vector<int32_t> presentValues(int32_t first, int32_t last) const;
    /// One index per distinct value within [first, last], in die order.
    std::vector<int32_t> distinctInDieOrder(int32_t first, int32_t last) const;
    void appendIndices(std::vector<int32_t>& out, int32_t value, int32_t max) const;
    std::vector<int32_t> setOfAKind(int32_t n) const;
    std::vector<int32_t> smallStraightDice() const;
    std::vector<int32_t> largeStraightDice() const;
    bool isAmerican() const;

    const nubo::zindo::common::GameConfig* gameConfig = nullptr;
    const std::vector<nubo::zindo::common::Combination>* combinations = nullptr;
    const State* state = nullptr;
    Difficulty difficulty = Difficulty::Hard;
};

}  // namespace brisora::training
