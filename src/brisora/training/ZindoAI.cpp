/*
 * Decides one step of a computer player's turn: pick a field, or roll again and keep certain dice.
 * respond() builds a candidate for each usable allowed pick, with the dice that count towards it;
 * findScoringRule() chooses one, and post-processing, which differs on the last roll, may switch
 * to another field and settles whether to pick now. The helpers hold pointers into the one
 * candidate vector and edit its dice in place, so it must not be resized once getPickDataExList()
 * has filled it.
 */
#include "brisora/training/ZindoAI.h"

#include <algorithm>

#include "brisora/training/ZindoGame.h"
#include "nubo/zindo/common/Combination.h"
#include "nubo/zindo/common/GameConfig.h"

namespace brisora::training {

using doz::utils::enumFromId;
using doz::utils::enumId;
using enums::isUpperSection;
using nubo::zindo::enums::ZindoVariation;

namespace {

bool isStraight(enums::CombinationType type) {
    return type == enums::CombinationType::SmallStraight || type == enums::CombinationType::LargeStraight ||
           type == enums::CombinationType::FullStraight;
}

bool isZindoType(enums::CombinationType type) {
    return type == enums::CombinationType::Zindo || type == enums::CombinationType::MaxiZindo;
}

template <typename Predicate>
ZindoAI::PickDataEx* firstOf(std::vector<ZindoAI::PickDataEx>& list, Predicate predicate) {
    const auto found = std::find_if(list.begin(), list.end(), predicate);
    return found != list.end() ? &*found : nullptr;
}

ZindoAI::PickDataEx* firstOfType(std::vector<ZindoAI::PickDataEx>& list, enums::CombinationType type) {
    return firstOf(list, [type](const ZindoAI::PickDataEx& c) { return c.type == type; });
}

}  // namespace

// Types worth rolling on for, by the type now chosen. postProcessWithRollsLeft() holds back a
// House while Castle is still a candidate; a type without an entry, such as Castle or Tower, gives
// no such reason to wait.
const std::map<ZindoAI::CombinationType, std::vector<ZindoAI::CombinationType>>& ZindoAI::betterOptionsMap() {
    using C = CombinationType;
    static const std::map<C, std::vector<C>> options{
        {C::OnePair,
         {C::TwoPairs, C::ThreePairs, C::ThreeOfAKind, C::FourOfAKind, C::FiveOfAKind, C::House, C::Castle, C::Tower,
          C::Zindo, C::MaxiZindo}},
        {C::TwoPairs, {C::ThreePairs, C::House, C::Castle, C::Tower}},
        {C::ThreeOfAKind, {C::FourOfAKind, C::FiveOfAKind, C::Zindo, C::MaxiZindo}},
        {C::FourOfAKind, {C::FiveOfAKind, C::Zindo, C::MaxiZindo}},
        {C::FiveOfAKind, {C::MaxiZindo}},
        {C::SmallStraight, {C::LargeStraight, C::FullStraight}},
        {C::LargeStraight, {C::FullStraight}},
        {C::House, {C::Castle}},
    };
    return options;
}

// Smaller means better, so min_element() finds the best candidate. Dice count outweighs points:
// four dice worth 8 come before three dice worth 18. Remaining ties go to the lower type, then to
// the lower scoring sequence.
bool ZindoAI::pickDataExLessThanComparator(const PickDataEx& a, const PickDataEx& b) {
    if (a.usedDieIndices.size() != b.usedDieIndices.size()) return a.usedDieIndices.size() > b.usedDieIndices.size();
    const int32_t scoreA = a.score.value_or(0);
    const int32_t scoreB = b.score.value_or(0);
    if (scoreA != scoreB) return scoreA > scoreB;
    if (a.type != b.type) return a.type < b.type;
    return enumId(a.scoringSequence) < enumId(b.scoringSequence);
}

bool ZindoAI::isAmerican() const { return gameConfig->variation == ZindoVariation::American; }

int32_t ZindoAI::numberOfDice() const { return static_cast<int32_t>(state->diceValues.size()); }

std::vector<int32_t> ZindoAI::indices(int32_t value, int32_t max) const {
    std::vector<int32_t> found;
    appendIndices(found, value, max);
    return found;
}

// Appends, so one list can be built from several values. A negative max means no limit. Dice {5,
// 2, 5, 5} with value 5 and max 2 add positions 0 and 2.
void ZindoAI::appendIndices(std::vector<int32_t>& out, int32_t value, int32_t max) const {
    int32_t taken = 0;
    for (int32_t i = 0; i < numberOfDice() && (max < 0 || taken < max); ++i) {
        if (state->diceValues[static_cast<size_t>(i)] == value) {
            out.push_back(i);
            ++taken;
        }
    }
}

std::vector<int32_t> ZindoAI::groups(int32_t n) const { return ZindoGame::getValueGroups(state->diceValues, n); }

std::vector<int32_t> ZindoAI::best() const {
    for (int32_t n = numberOfDice(); n >= 2; --n) {
        std::vector<int32_t> found = groups(n);
        if (!found.empty()) return found;
    }
    return {};
}

// Takes one die per value and skips values not rolled, so the result may be shorter than the
// range. Dice {4, 2, 4, 6, 1} for 1 to 5 give positions 4, 1, 0, the dice showing 1, 2 and 4.
std::vector<int32_t> ZindoAI::presentValues(int32_t first, int32_t last) const {
    std::vector<int32_t> found;
    for (int32_t value = first; value <= last; ++value) appendIndices(found, value, 1);
    return found;
}

// Finds the same dice as presentValues() but in die order: 0, 1, 4 for the example there. Looping
// over dice instead of values lets the range span all integers.
std::vector<int32_t> ZindoAI::distinctInDieOrder(int32_t first, int32_t last) const {
    std::vector<int32_t> found;
    std::vector<int32_t> seen;
    for (int32_t i = 0; i < numberOfDice(); ++i) {
        const int32_t value = state->diceValues[static_cast<size_t>(i)];
        if (value < first || value > last || std::find(seen.begin(), seen.end(), value) != seen.end()) continue;
        seen.push_back(value);
        found.push_back(i);
    }
    return found;
}

// Without a full set it falls back to the most repeated value, so fewer than n dice may come back.
// If groups(4) is empty and best() yields 6, dice {6, 6, 6, 2, 1} give 0, 1, 2.
std::vector<int32_t> ZindoAI::setOfAKind(int32_t n) const {
    const std::vector<int32_t> sets = groups(n);
    if (!sets.empty()) return indices(sets.back(), n);
    const std::vector<int32_t> repeated = best();
    return repeated.empty() ? std::vector<int32_t>{} : indices(repeated.back(), n);
}

std::vector<int32_t> ZindoAI::smallStraightDice() const {
    const std::vector<int32_t>& dv = state->diceValues;
    if (!isAmerican()) return presentValues(1, 5);
    for (int32_t start : {1, 2, 3}) {
        if (ZindoGame::hasStraight(dv, start, 4)) return presentValues(start, start + 3);
    }
    // Without a run of four, the range with the most values present wins, and strict > leaves a
    // tie with the range tried earlier. Dice {1, 2, 4, 4, 6} hold two values of 3 to 6, two of 2
    // to 5 and three of 1 to 4, so 0, 1, 2 is returned.
    std::vector<int32_t> found = presentValues(3, 6);
    for (int32_t start : {2, 1}) {
        std::vector<int32_t> other = presentValues(start, start + 3);
        if (other.size() > found.size()) found = std::move(other);
    }
    return found;
}

std::vector<int32_t> ZindoAI::largeStraightDice() const {
    const std::vector<int32_t>& dv = state->diceValues;
    if (isAmerican() && ZindoGame::hasStraight(dv, 1, 5)) return presentValues(1, 5);
    if (ZindoGame::hasStraight(dv, 2, 5)) return presentValues(2, 6);
    std::vector<int32_t> found = presentValues(2, 6);
    if (isAmerican()) {
        std::vector<int32_t> low = presentValues(1, 5);
        if (low.size() > found.size()) found = std::move(low);
    }
    return found;
}

// Fills in the dice that count towards the field and leaves the score unset, since candidates take
// theirs from the allowed pick. For a field the roll does not meet, some cases return a partial
// set and others none.
ZindoAI::FieldScore ZindoAI::getFieldScore(const CombinationField& field) const {
    using C = CombinationType;
    FieldScore result;
    std::vector<int32_t>& used = result.usedDieIndices;
    const bool differentNumbers = gameConfig->differentNumbersInEachSet;
    switch (field.combination) {
        case C::Ones:
        case C::Twos:
        case C::Threes:
        case C::Fours:
        case C::Fives:
        case C::Sixes:
            used = indices(enums::upperSectionValue(field.combination));
            break;
        case C::OnePair: {
            const auto pairs = groups(2);
            if (!pairs.empty()) used = indices(pairs.back(), 2);
            break;
        }
        case C::TwoPairs:
        case C::ThreePairs: {
            const auto pairs = groups(2);
            // Three pairs are used when there are three, otherwise at most two. The i <
            // pairs.size() test below also keeps the unsigned subtraction from wrapping.
            const size_t wanted = field.combination == C::ThreePairs && pairs.size() >= 3 ? 3 : 2;
            for (size_t i = 0; i < wanted && i < pairs.size(); ++i) appendIndices(used, pairs[pairs.size() - 1 - i], 2);
            break;
        }
        case C::ThreeOfAKind:
            used = setOfAKind(3);
            break;
        case C::FourOfAKind:
            used = setOfAKind(4);
            break;
        case C::FiveOfAKind:
            used = setOfAKind(5);
            break;
        case C::Zindo:
        case C::MaxiZindo: {
            const int32_t n = field.combination == C::Zindo ? 5 : 6;
            // Unlike setOfAKind() there is no fallback: without a set of n the list stays empty,
            // and postProcessWithRollsLeft() looks for dice to keep.
            const auto sets = groups(n);
            if (!sets.empty()) used = indices(sets.front(), n);
            break;
        }
        case C::SmallStraight:
            used = smallStraightDice();
            break;
        case C::LargeStraight:
            used = largeStraightDice();
            break;
        case C::FullStraight:
            used = presentValues(1, 6);
            break;
        case C::House:
            if (auto house = ZindoGame::findSets(state->diceValues, 3, differentNumbers)) {
                appendIndices(used, house->big, 3);
                appendIndices(used, house->pair, 2);
            } else {
                const auto triples = groups(3);
                if (!triples.empty()) appendIndices(used, triples.back(), 3);
                const auto pairs = groups(2);
                for (size_t i = 0; i < 2 && i < pairs.size(); ++i) appendIndices(used, pairs[pairs.size() - 1 - i], 2);
            }
            break;
        case C::Castle: {
            const auto triples = groups(3);
            if (triples.size() >= 2) {
                appendIndices(used, triples[triples.size() - 1], 3);
                appendIndices(used, triples[triples.size() - 2], 3);
            }
            break;
        }
        case C::Tower:
            if (auto tower = ZindoGame::findSets(state->diceValues, 4, differentNumbers)) {
                appendIndices(used, tower->big, 4);
                appendIndices(used, tower->pair, 2);
            }
            break;
        case C::Chance:
            for (int32_t i = 0; i < numberOfDice(); ++i) used.push_back(i);
            break;
    }
    return result;
}

std::vector<ZindoAI::PickDataEx> ZindoAI::getPickDataExList() const {
    std::vector<PickDataEx> list;
    for (const auto& [order, picks] : state->allowedPicks) {
        for (const PickData& pick : picks) {
            // Dropping these picks lets later code dereference combination unchecked. A score of 0
            // passes, as a field that may have to be scratched.
            if (!pick.score || pick.combination == nullptr) continue;
            const std::optional<CombinationType> type = enumFromId<CombinationType>(pick.combination->id);
            if (!type) continue;
            PickDataEx candidate;
            candidate.combination = pick.combination;
            candidate.score = pick.score;
            candidate.type = *type;
            candidate.scoringSequence = order;
            candidate.usedDieIndices = getFieldScore(CombinationField{*type, order}).usedDieIndices;
            list.push_back(std::move(candidate));
        }
    }
    return list;
}

// Called when no field but Chance scores. With Chance and FourOfAKind open but not ThreeOfAKind,
// the first round returns Chance; FourOfAKind is looked up just when Chance is not a candidate.
ZindoAI::PickDataEx* ZindoAI::getSameDiceCombinationRule(std::vector<PickDataEx>& list) const {
    PickDataEx* chance = firstOfType(list, CombinationType::Chance);
    for (CombinationType type : {CombinationType::ThreeOfAKind, CombinationType::FourOfAKind, CombinationType::FiveOfAKind}) {
        if (PickDataEx* found = firstOfType(list, type)) return found;
        // A Chance still open ends the search at the first kind that is not on the sheet.
        if (chance != nullptr) return chance;
    }
    return firstOfType(list, CombinationType::House);
}

// Takes the highest type among the candidates worth 0, except Zindo and MaxiZindo, which
// findScoringRule() tries afterwards. Easy returns it with its dice unchanged. Hard accepts just
// the three straights, keeping one die per fitting value, and gives null for the rest. Another
// level returns it without dice.
ZindoAI::PickDataEx* ZindoAI::findBotScoreStateForStraightCombinations(std::vector<PickDataEx>& list) const {
    std::vector<PickDataEx*> zeros;
    for (PickDataEx& candidate : list) {
        if (candidate.score.value_or(-1) == 0 && !isZindoType(candidate.type)) zeros.push_back(&candidate);
    }
    std::stable_sort(zeros.begin(), zeros.end(), [](const PickDataEx* a, const PickDataEx* b) { return a->type > b->type; });
    if (zeros.empty()) return nullptr;
    PickDataEx* zero = zeros.front();
    if (difficulty != Difficulty::Easy) zero->usedDieIndices.clear();
    if (difficulty != Difficulty::Hard) return zero;
    switch (zero->type) {
        case CombinationType::SmallStraight:
            zero->usedDieIndices = distinctInDieOrder(1, 5);
            break;
        case CombinationType::LargeStraight:
            zero->usedDieIndices = distinctInDieOrder(2, 6);
            break;
        case CombinationType::FullStraight:
            zero->usedDieIndices = distinctInDieOrder(INT32_MIN, INT32_MAX);
            break;
        default:
            return nullptr;
    }
    return zero->usedDieIndices.empty() ? nullptr : zero;
}

// Null comes back just for an empty list. When the level is not Easy, an open Chance ends the
// search inside getSameDiceCombinationRule(), so the steps after it are reached when Chance is
// gone.
ZindoAI::PickDataEx* ZindoAI::findScoringRule(std::vector<PickDataEx>& list) const {
    std::vector<PickDataEx*> ordered;
    for (PickDataEx& candidate : list) {
        if (candidate.score.value_or(0) > 0 && candidate.type != CombinationType::Chance) ordered.push_back(&candidate);
    }
    if (!ordered.empty()) {
        return *std::min_element(ordered.begin(), ordered.end(), [](const PickDataEx* a, const PickDataEx* b) {
            return pickDataExLessThanComparator(*a, *b);
        });
    }
    if (difficulty != Difficulty::Easy) {
        if (PickDataEx* rule = getSameDiceCombinationRule(list)) return rule;
    }
    if (PickDataEx* chance = firstOfType(list, CombinationType::Chance)) return chance;
    if (PickDataEx* rule = findBotScoreStateForStraightCombinations(list)) return rule;
    if (PickDataEx* maxi = firstOfType(list, CombinationType::MaxiZindo)) return maxi;
    if (PickDataEx* zindo = firstOfType(list, CombinationType::Zindo)) return zindo;
    return list.empty() ? nullptr : &list.front();
}

void ZindoAI::postProcessLastRoll(PPData& data, std::vector<PickDataEx>& list) const {
    const PickDataEx& rule = *data.rule;
    if (!isUpperSection(rule.type) && !isZindoType(rule.type)) {
        PickDataEx* chance = nullptr;
        PickDataEx* upper = nullptr;
        for (PickDataEx& candidate : list) {
            if (candidate.type == CombinationType::Chance) chance = &candidate;
            // Four or more matching dice in the upper section replace the rule whatever it scores.
            // The >= lets the later of two equally large candidates win.
            if (isUpperSection(candidate.type) && candidate.usedDieIndices.size() >= 4 &&
                (upper == nullptr || candidate.usedDieIndices.size() >= upper->usedDieIndices.size())) {
                upper = &candidate;
            }
        }
        // Chance replaces a weak rule if it is high enough: against a rule worth 4 on two dice, a
        // Chance of 19 wins with the threshold of 18 but not with 22.
        const int32_t chanceThreshold = gameConfig->variation == ZindoVariation::Maxi ? 22 : 18;
        if (upper != nullptr) {
            data.rule = upper;
        } else if (chance != nullptr && chance->score.value_or(0) >= chanceThreshold && rule.score.value_or(0) <= 4 &&
                   rule.usedDieIndices.size() <= 3) {
            data.rule = chance;
        }
    }
    data.shouldPickNow = true;
}

void ZindoAI::postProcessWithRollsLeft(PPData& data, std::vector<PickDataEx>& list) const {
    const auto dice = static_cast<size_t>(numberOfDice());
    if (!isStraight(data.rule->type)) {
        std::vector<PickDataEx*> straights;
        for (PickDataEx& candidate : list) {
            if (isStraight(candidate.type) && candidate.score.value_or(0) > 0) straights.push_back(&candidate);
        }
        // Two scoring straights at once outrank a rule that is no straight; the comparator decides
        // between them.
        if (straights.size() >= 2) {
            data.rule = *std::min_element(straights.begin(), straights.end(), [](const PickDataEx* a, const PickDataEx* b) {
                return pickDataExLessThanComparator(*a, *b);
            });
        }
    }
    PickDataEx& rule = *data.rule;
    std::vector<int32_t>& used = rule.usedDieIndices;
    if (rule.type == CombinationType::Chance) {
        // Chance keeps the dice above 4 and rolls the others: {6, 3, 5, 5, 1} gives positions 3,
        // 2, 0. It is picked early just when no die is left to improve.
        used.clear();
        for (auto i = static_cast<int32_t>(dice) - 1; i >= 0; --i) {
            if (state->diceValues[static_cast<size_t>(i)] > 4) used.push_back(i);
        }
        data.shouldPickNow = used.size() == dice;
        return;
    }
    if (used.size() == dice) {
        data.shouldPickNow = true;
        return;
    }
    if (isZindoType(rule.type)) {
        // A Zindo that scores is taken at once. Otherwise its dice become the largest group of
        // equal ones; if no group is found the list stays empty and respond() keeps nothing.
        if (rule.score.value_or(0) > 0) {
            data.shouldPickNow = true;
            return;
        }
        used.clear();
        for (auto n = static_cast<int32_t>(dice); n >= 2; --n) {
            const std::vector<int32_t> sets = groups(n);
            if (sets.empty()) continue;
            used = indices(sets.front());
            data.shouldPickNow = used.size() == dice;
            break;
        }
        return;
    }
    // shouldPickNow is still false here, so an upper-section rule rolls on with its matching dice
    // kept.
    if (isUpperSection(rule.type)) return;
    data.shouldPickNow = true;
    const auto options = betterOptionsMap().find(rule.type);
    if (options == betterOptionsMap().end()) return;
    // A better type counts as soon as it is a candidate, whatever its score: ThreeOfAKind rolls on
    // while FourOfAKind is open.
    const bool betterAllowed = std::any_of(list.begin(), list.end(), [&options](const PickDataEx& c) {
        return std::find(options->second.begin(), options->second.end(), c.type) != options->second.end();
    });
    if (!betterAllowed) return;
    data.shouldPickNow = false;
    if (used.size() < 2) return;
    std::optional<int32_t> first;
    for (int32_t index : used) {
        if (index < 0 || index >= numberOfDice()) continue;
        const int32_t value = state->diceValues[static_cast<size_t>(index)];
        if (!first) {
            first = value;
        } else if (value != *first) {
            used = indices(std::min(*first, value));
            return;
        }
    }
}

ZindoAI::PPData ZindoAI::getPostProcessedPickData(PickDataEx& rule, std::vector<PickDataEx>& list) const {
    PPData data{&rule, false};
    if (state->rollsLeft < 1) {
        postProcessLastRoll(data, list);
    } else {
        postProcessWithRollsLeft(data, list);
    }
    return data;
}

// Returns nothing when the state is invalid or no candidate exists. A Choice with neither pick nor
// keep set is the answer before the first roll and when the rule has no dice to keep.
std::optional<ZindoAI::Choice> ZindoAI::respond() const {
    if (!isValid()) return std::nullopt;
    if (state->diceValues.empty() && state->rollsLeft >= 1) return Choice{};
    if (state->allowedPicks.empty()) return std::nullopt;
    std::vector<PickDataEx> list = getPickDataExList();
    PickDataEx* rule = findScoringRule(list);
    if (rule == nullptr) return std::nullopt;
    const PPData processed = getPostProcessedPickData(*rule, list);
    const bool pickNow = processed.shouldPickNow || state->rollsLeft < 1 ||
                         rule->usedDieIndices.size() == static_cast<size_t>(numberOfDice());
    // While rolls are left a field is never scratched.
    const int32_t score = processed.rule->score.value_or(0);
    // On the last roll a score of 0 is picked too, because the turn has to end in a field; with
    // rolls left, a 0 goes on to the keep set even if pickNow is true.
    if (pickNow && (state->rollsLeft < 1 || score != 0)) {
        Choice choice;
        choice.pick = Pick{processed.rule->scoringSequence, processed.rule->combination->id, score};
        return choice;
    }
    Choice choice;
    if (rule->usedDieIndices.empty()) return choice;
    // One flag per die, by position: dice 3, 2, 0 of five become true, false, true, true, false.
    std::vector<bool> keep(static_cast<size_t>(numberOfDice()), false);
    for (int32_t index : rule->usedDieIndices) {
        if (index >= 0 && index < numberOfDice()) keep[static_cast<size_t>(index)] = true;
    }
    choice.keepSet = std::move(keep);
    return choice;
}

}  // namespace brisora::training
