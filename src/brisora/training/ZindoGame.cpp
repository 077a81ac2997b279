/*
 * Runs the rules, turns and score sheets of one dice game. After start() the mask availableActions
 * decides which of roll, hold and pick is accepted, and a refused call leaves the game as it was.
 * A roll fills diceValues, from which getAllowedPicks() and pick() score fields through the same
 * canPickField() and fieldScore(). A pick writes the sheet, awards bonuses and then either passes
 * the turn or finishes the game. The field order comes from sheetFields(), which other code may
 * match by position, so its order and filters are part of the contract.
 */
#include "brisora/training/ZindoGame.h"

#include <algorithm>

#include "brisora/Player.h"
#include "brisora/global/Zindo.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/WireLists.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::training {

using doz::utils::enumFromId;
using doz::utils::enumName;
using doz::utils::wrapAdd;
using doz::utils::wrapSub;
using nubo::core::packets::elementsOf;
using enums::isUpperSection;
using enums::upperSectionValue;
using nubo::core::logger::Log;
using nubo::zindo::common::Bonus;
using nubo::zindo::common::Combination;
using nubo::zindo::common::Die;
using nubo::zindo::common::GameConfig;
using nubo::zindo::common::GameData;
using nubo::zindo::enums::ZindoVariation;

namespace {

// A configuration may name any number of dice; more than this cannot be a real game.
constexpr size_t maxDice = 64;
// Added once for each column whose Zindo field has already scored; see applyAdditionalZindo().
constexpr int32_t additionalZindoAward = 100;

int32_t countOf(const std::vector<int32_t>& values, int32_t value) {
    return static_cast<int32_t>(std::count(values.begin(), values.end(), value));
}

// The highest entries of an ascending list, highest first, at most `n` of them.
int32_t sumOfHighest(const std::vector<int32_t>& ascending, size_t n) {
    int32_t sum = 0;
    // Callers first check that the list has at least n entries; a shorter one would simply sum
    // what it has. For 2, 4, 6 and n = 2 the result is 6 + 4 = 10.
    for (size_t i = 0; i < n && i < ascending.size(); ++i) sum += ascending[ascending.size() - 1 - i];
    return sum;
}

}  // namespace

// Lays out the sheet column by column in the configured order, and within a column by section and
// then by combination. The constructor, getAllowedPicks() and the bot's rebuildAllowedPicks() all
// use this one layout, and the bot pairs scores with fields by index, so a change of order or
// filtering must reach all of them.
std::vector<ZindoGame::SheetField> ZindoGame::sheetFields(const GameConfig& config, const GameData* gameData) {
    std::vector<SheetField> fields;
    if (gameData == nullptr) return fields;
    std::vector<ScoringSequenceOrder> columns;
    for (ScoringSequenceOrder order : config.scoringSequences) {
        // A column named twice in the configuration appears once, at its first place.
        if (std::find(columns.begin(), columns.end(), order) != columns.end()) continue;
        columns.push_back(order);
        // The repeat test below starts here, so a combination may occur once in each column but
        // not twice in the same one.
        const size_t columnStart = fields.size();
        const std::vector<Combination>& combinations = elementsOf(gameData->combinations);
        for (const auto& section : elementsOf(config.sections)) {
            for (int32_t combinationId : elementsOf(section.combinations)) {
                const auto known = std::find_if(combinations.begin(), combinations.end(),
                                                [combinationId](const Combination& c) { return c.id == combinationId; });
                const std::optional<CombinationType> type = enumFromId<CombinationType>(combinationId);
                // A field needs both a catalogue record and a known combination type; an id
                // lacking either is left out without a log entry.
                if (known == combinations.end() || !type) continue;
                const bool repeated = std::any_of(fields.begin() + static_cast<std::ptrdiff_t>(columnStart), fields.end(),
                                                  [&type](const SheetField& f) { return f.comb == *type; });
                // The record is stored as a pointer into the game data, which must therefore
                // outlive the returned fields.
                if (!repeated) fields.push_back(SheetField{order, *type, &*known});
            }
        }
    }
    return fields;
}

// Gives every player the same empty sheet, then turns the configured dice counts into one entry
// per physical die. Problems found here don't throw: they leave the dice or the sheet empty, and
// start() then refuses.
ZindoGame::ZindoGame(std::shared_ptr<const GameConfig> gameConfig, std::vector<std::shared_ptr<Player>> players)
    : gameData(global::Zindo::getEmbeddedGameData()), config(std::move(gameConfig)) {
    // The other methods dereference the configuration without a test, so a missing one is replaced
    // by a default one.
    if (config == nullptr) config = std::make_shared<const GameConfig>();
    const std::vector<SheetField> sheet = sheetFields(*config, gameData.get());
    for (auto& player : players) {
        PlayerData data;
        data.player = std::move(player);
        for (const SheetField& field : sheet) {
            data.table.push_back(FieldInfo{field.sseq, field.comb, std::nullopt, 0});
        }
        // Creates an empty list of paid bonuses per column; awardBonuses() looks the list up and
        // pays nothing where it is missing.
        for (ScoringSequenceOrder order : config->scoringSequences) data.bonuses[order];
        playerDataList.push_back(std::move(data));
    }
    if (gameData == nullptr) return;
    const std::vector<Die>& kinds = elementsOf(gameData->dice);
    for (const auto& dieCount : elementsOf(config->gameDice)) {
        const auto die = std::find_if(kinds.begin(), kinds.end(), [&dieCount](const Die& d) { return d.id == dieCount.id; });
        if (die == kinds.end()) continue;
        // Stops one die past the limit. A count of 1000 ends at 65 entries, enough for
        // diceArePlayable() to see that 64 is exceeded, without building the whole list.
        for (int32_t i = 0; i < dieCount.count && dice.size() <= maxDice; ++i) dice.push_back(&*die);
    }
    if (!dice.empty() && !diceArePlayable()) {
        // Faces and counts come from outside; dice the scoring rules cannot take make no game.
        Log::e("Invalid dice. Config: " + std::to_string(config->id));
        dice.clear();
    }
}

ZindoGame::~ZindoGame() = default;

// Requires at least one face per die, since roll() draws an index into the faces, and faces from 1
// to 6. Together with the limit of 64 dice this keeps a plain sum of all dice at 384 or less.
bool ZindoGame::diceArePlayable() const {
    if (dice.size() > maxDice) return false;
    return std::all_of(dice.begin(), dice.end(), [](const Die* die) {
        const std::vector<int32_t>& faces = elementsOf(die->sides);
        return !faces.empty() && std::all_of(faces.begin(), faces.end(), [](int32_t face) { return face >= 1 && face <= 6; });
    });
}

// Succeeds once at most. The player limits are checked for consistency with each other, not
// against the number of seats; with no seats at all the field test fails and the game does not
// start.
bool ZindoGame::start() {
    if (started) return false;
    if (config->minPlayers <= 0 || config->maxPlayers <= 0 || config->maxPlayers < config->minPlayers) return false;
    const bool hasFields =
        std::any_of(playerDataList.begin(), playerDataList.end(), [](const PlayerData& p) { return !p.table.empty(); });
    if (dice.empty() || !hasFields) {
        Log::e("Unplayable configuration. Dice: " + std::to_string(dice.size()) + ". Config: " +
               std::to_string(config->id));
        return false;
    }
    started = true;
    // Holding and picking need dice on the table, so a turn begins with the roll alone.
    availableActions = AA_ROLL;
    currentPlayerIndex = 0;
    rollsLeft = getInitialNumberOfRolls();
    return true;
}

// The first roll is not a reroll: maxRerolls of 2 gives 3 rolls per turn.
int32_t ZindoGame::getInitialNumberOfRolls() const { return wrapAdd(config->maxRerolls, 1); }

ZindoVariation ZindoGame::getVariation() const { return config->variation; }

// Null once the game is finished or when the index names no seat, so callers test the result
// before using it.
const ZindoGame::PlayerData* ZindoGame::getCurrentPlayerData() const {
    if (finished || currentPlayerIndex < 0 || currentPlayerIndex >= static_cast<int32_t>(playerDataList.size())) {
        return nullptr;
    }
    return &playerDataList[static_cast<size_t>(currentPlayerIndex)];
}

// Removing const is valid because this overload runs on a non-const game, whose player list can be
// modified.
ZindoGame::PlayerData* ZindoGame::currentPlayerData() { return const_cast<PlayerData*>(getCurrentPlayerData()); }

std::shared_ptr<Player> ZindoGame::getCurrentPlayer() const {
    const PlayerData* data = getCurrentPlayerData();
    return data != nullptr ? data->player : nullptr;
}

// Returns 0 when there is no current player or the seat has no player object.
int64_t ZindoGame::getCurrentPlayerId() const {
    const PlayerData* data = getCurrentPlayerData();
    return data != nullptr && data->player != nullptr ? data->player->id : 0;
}

// Null means the game is over, while an empty list means nothing has been rolled yet. nextTurn()
// does not clear the values, so until the next player rolls this still shows the previous dice.
const std::vector<int32_t>* ZindoGame::getDiceValues() const { return finished ? nullptr : &diceValues; }

const std::set<int32_t>* ZindoGame::getHeldDiceIndices() const { return finished ? nullptr : &heldDiceIndices; }

bool ZindoGame::isCurrentPlayer(int64_t playerId) const {
    const PlayerData* data = getCurrentPlayerData();
    return data != nullptr && data->player != nullptr && data->player->id == playerId;
}

int32_t ZindoGame::getPlayerIndex(int64_t playerId) const {
    // Searches from the last seat down, so if an id occurred twice the later seat would be found.
    for (auto i = static_cast<int32_t>(playerDataList.size()) - 1; i >= 0; --i) {
        const auto& player = playerDataList[static_cast<size_t>(i)].player;
        if (player != nullptr && player->id == playerId) return i;
    }
    return -1;
}

int32_t ZindoGame::activePlayerCount() const {
    return static_cast<int32_t>(
        std::count_if(playerDataList.begin(), playerDataList.end(), [](const PlayerData& p) { return !p.hasLeft; }));
}

bool ZindoGame::isPlayerActive(int64_t playerId) const {
    const int32_t index = getPlayerIndex(playerId);
    return index >= 0 && !playerDataList[static_cast<size_t>(index)].hasLeft;
}

// Two active players are enough however high minPlayers is, and one is enough if minPlayers is 1:
// a minimum of 4 gives min(2, 4) = 2.
bool ZindoGame::hasEnoughActivePlayers() const { return activePlayerCount() >= std::min(2, config->minPlayers); }

// Values are matched to dice by position, as dice may have different faces. One misfit rejects the
// whole set before roll() has changed anything.
bool ZindoGame::fixedValuesFit(const std::vector<int32_t>& values) const {
    if (values.size() != dice.size()) {
        Log::e("FixedValues: " + std::to_string(values.size()) + ". Dice: " + std::to_string(dice.size()));
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const std::vector<int32_t>& faces = elementsOf(dice[i]->sides);
        if (std::find(faces.begin(), faces.end(), values[i]) == faces.end()) {
            Log::e("FixedValues. No such face: " + std::to_string(values[i]) + ". Die: " + std::to_string(i));
            return false;
        }
    }
    return true;
}

// The new values are built in a local list first, so a refused set of fixed values costs no roll.
std::optional<ZindoGame::RollResult> ZindoGame::roll(int64_t playerId, const std::vector<int32_t>* fixedValues) {
    if (!isRollAvailable() || !isCurrentPlayer(playerId)) return std::nullopt;
    std::vector<int32_t> values;
    // Fixed values replace all dice, the held ones included.
    if (fixedValues != nullptr) {
        if (!fixedValuesFit(*fixedValues)) return std::nullopt;
        values = *fixedValues;
    } else {
        values.reserve(dice.size());
        for (size_t i = 0; i < dice.size(); ++i) {
            // A held die keeps its value; the size test covers the case where there is no earlier
            // value to keep.
            if (heldDiceIndices.count(static_cast<int32_t>(i)) != 0 && i < diceValues.size()) {
                values.push_back(diceValues[i]);
            } else {
                const std::vector<int32_t>& faces = elementsOf(dice[i]->sides);
                const int32_t face = doz::math::MathUtils::generator().nextInt(static_cast<int32_t>(faces.size()));
                values.push_back(faces[static_cast<size_t>(face)]);
            }
        }
    }
    rollsLeft = wrapSub(rollsLeft, 1);
    diceValues = std::move(values);
    // Replaces the mask instead of adding to it. With 3 rolls per turn the counter goes 2, 1, 0,
    // and after the third roll only picking and holding remain.
    availableActions = AA_PICK | AA_HOLD;
    if (rollsLeft >= 1) availableActions |= AA_ROLL;
    RollResult result;
    // Must come after the mask and the counter are set, because it overwrites both when an extra
    // Zindo is paid.
    if (config->variation == ZindoVariation::American) applyAdditionalZindo(result);
    return result;
}

// Pays for a further Zindo when the current player already has one on the sheet, and forces the
// turn into a pick.
void ZindoGame::applyAdditionalZindo(RollResult& result) {
    PlayerData* data = currentPlayerData();
    if (data == nullptr || !hasZindo(diceValues)) return;
    for (FieldInfo& field : data->table) {
        // A Zindo field that was filled with 0 earns nothing here, nor does one still unused.
        if (field.comb != CombinationType::Zindo || field.nused < 1 || field.score.value_or(0) < 1) continue;
        // The count goes above 1 and the field's own score grows along with the total: 50 becomes
        // 150, and 250 after another one.
        field.nused += 1;
        field.score = wrapAdd(*field.score, additionalZindoAward);
        data->totalScore = wrapAdd(data->totalScore, additionalZindoAward);
        // Every column's Zindo is paid, and the result says how much was paid in all.
        result.hasAdditionalZindo = true;
        result.additionalZindoScore = wrapAdd(result.additionalZindoScore, additionalZindoAward);
        rollsLeft = 0;
        // The only action left: no further roll or hold, and the following pick is subject to the
        // joker rules of getAdditionalZindoCombination().
        availableActions = AA_2NDZ;
    }
}

// The held dice form a set, so holding a held die or releasing a free one changes nothing and
// still returns true.
bool ZindoGame::setHold(int64_t playerId, int32_t dieIndex, bool held) {
    if (!isHoldAvailable() || !isCurrentPlayer(playerId) || dieIndex < 0 || dieIndex >= getNumberOfDice()) return false;
    if (held) {
        heldDiceIndices.insert(dieIndex);
    } else {
        heldDiceIndices.erase(dieIndex);
    }
    return true;
}

bool ZindoGame::hold(int64_t playerId, int32_t dieIndex) { return setHold(playerId, dieIndex, true); }

bool ZindoGame::unhold(int64_t playerId, int32_t dieIndex) { return setHold(playerId, dieIndex, false); }

// Sorts a copy and walks its runs of equal values, so the result is ascending without repeats, and
// callers take back() as the highest. For 3, 5, 3, 5, 5 and exactly 2, the result is 3; for at
// least 2, it is 3 and 5.
std::vector<int32_t> ZindoGame::getValueGroups(const std::vector<int32_t>& values, int32_t n, bool atLeast) {
    std::vector<int32_t> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> groups;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
        const auto count = static_cast<int32_t>(j - i);
        if (atLeast ? count >= n : count == n) groups.push_back(sorted[i]);
        i = j;
    }
    return groups;
}

int32_t ZindoGame::getSum(const std::vector<int32_t>& values) {
    int32_t sum = 0;
    for (int32_t value : values) sum = wrapAdd(sum, value);
    return sum;
}

// Looks for each value of the run anywhere in the dice, so order and extra dice don't matter. The
// dice 1, 3, 2, 4, 6 have a run of 4 from 1 but none of 5 from 2, as 5 is missing. A length of 0
// or less is never a straight.
bool ZindoGame::hasStraight(const std::vector<int32_t>& values, int32_t start, int32_t length) {
    if (length <= 0 || static_cast<int64_t>(values.size()) < length) return false;
    for (int32_t i = 0; i < length; ++i) {
        if (std::find(values.begin(), values.end(), wrapAdd(start, i)) == values.end()) return false;
    }
    return true;
}

bool ZindoGame::hasZindo(const std::vector<int32_t>& values) { return !getValueGroups(values, 5).empty(); }

// Finds a larger set and a pair, trying high values first for both, so the larger set takes
// priority over the pair. For 2, 2, 5, 5, 5 and a size of 3 the result is 5 and 2.
std::optional<ZindoGame::SetPair> ZindoGame::findSets(const std::vector<int32_t>& values, int32_t bigSize,
                                                      bool differentNumbersInEachSet) {
    const std::vector<int32_t> bigs = getValueGroups(values, bigSize);
    const std::vector<int32_t> pairs = getValueGroups(values, 2);
    for (auto big = bigs.rbegin(); big != bigs.rend(); ++big) {
        for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
            // One value may serve as both sets only if the rules allow it and there are enough
            // dice: for a size of 3, at least 3 + 2 = 5 of them.
            if (*pair != *big || (!differentNumbersInEachSet && countOf(values, *big) >= bigSize + 2)) {
                return SetPair{*big, *pair};
            }
        }
    }
    return std::nullopt;
}

// Returns pointers into the given table, valid until the table is changed in size; unsorted, they
// keep sheet order.
std::vector<const ZindoGame::FieldInfo*> ZindoGame::getFieldInfos(ScoringSequenceOrder order,
                                                                  const std::vector<FieldInfo>& table, bool sorted) {
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo& field : table) {
        if (field.sseq == order) fields.push_back(&field);
    }
    if (sorted) {
        std::stable_sort(fields.begin(), fields.end(), [](const FieldInfo* a, const FieldInfo* b) { return a->comb < b->comb; });
    }
    return fields;
}

const ZindoGame::FieldInfo* ZindoGame::getFieldInfo(const TableField& key, const std::vector<FieldInfo>& table) {
    for (const FieldInfo& field : table) {
        if (field.sseq == key.sseq && field.comb == key.comb) return &field;
    }
    return nullptr;
}

ZindoGame::FieldInfo* ZindoGame::getFieldInfo(const TableField& key, std::vector<FieldInfo>& table) {
    // The cast to a const table selects the other overload; without it this function would call
    // itself. The result may be written to because the caller passed a modifiable table.
    return const_cast<FieldInfo*>(getFieldInfo(key, static_cast<const std::vector<FieldInfo>&>(table)));
}

int32_t ZindoGame::getCombinationsScore(const std::vector<const FieldInfo*>& fields, const std::vector<int32_t>& combinationIds) {
    int32_t sum = 0;
    for (const FieldInfo* field : fields) {
        const int32_t id = doz::utils::enumId(field->comb);
        // Goes through the fields and not the ids, so an id listed twice counts once, and an
        // unfilled field adds nothing.
        if (field->score && std::find(combinationIds.begin(), combinationIds.end(), id) != combinationIds.end()) {
            sum = wrapAdd(sum, *field->score);
        }
    }
    return sum;
}

bool ZindoGame::hasBonus(const Bonus& bonus, const std::vector<int32_t>& paidIds) {
    return std::find(paidIds.begin(), paidIds.end(), bonus.id) != paidIds.end();
}

// Names the upper field that matches an additional Zindo while its special pick is pending. No
// value means that ordinary scoring applies, which is also the answer for a field already used.
std::optional<ZindoGame::CombinationType> ZindoGame::getAdditionalZindoCombination(const TableField& key,
                                                                                   const PlayerData* playerData) const {
    if (!isPick2ndZindoAvailable() || diceValues.empty() || playerData == nullptr) return std::nullopt;
    const FieldInfo* field = getFieldInfo(key, playerData->table);
    if (field == nullptr || field->nused != 0) return std::nullopt;
    // The joker is the value of the five of a kind, which with six dice need not be the first die.
    const std::vector<int32_t> fives = getValueGroups(diceValues, 5);
    const int32_t value = fives.empty() ? diceValues.front() : fives.back();
    // The face is looked up as a combination id, so face 4 asks for id 4; a result outside the
    // upper section gives no joker.
    const std::optional<CombinationType> type = enumFromId<CombinationType>(value);
    if (!type || !isUpperSection(*type)) return std::nullopt;
    return type;
}

// Each case sets whether the dice meet the combination and what they earn; the common end turns a
// miss into 0 and applies fixed scores. It does not check whether the field may be picked, which
// callers do first through canPickField().
int32_t ZindoGame::fieldScore(const TableField& key, const PlayerData* playerData) const {
    const std::vector<int32_t>& dv = diceValues;
    const std::optional<CombinationType> joker = getAdditionalZindoCombination(key, playerData);
    const bool american = config->variation == ZindoVariation::American;
    bool satisfied = false;
    int32_t score = 0;
    const auto groups = [&dv](int32_t n) { return getValueGroups(dv, n); };
    switch (key.comb) {
        case CombinationType::Ones:
        case CombinationType::Twos:
        case CombinationType::Threes:
        case CombinationType::Fours:
        case CombinationType::Fives:
        case CombinationType::Sixes: {
            const int32_t value = upperSectionValue(key.comb);
            const int32_t count = countOf(dv, value);
            satisfied = count > 0;
            // Under the joker rules only the matching upper field earns points: with 4, 4, 4, 4,
            // 4, 3 the Threes field gives 0 in spite of the single 3.
            score = joker && *joker != key.comb ? 0 : value * count;
            break;
        }
        case CombinationType::OnePair: {
            const auto pairs = groups(2);
            satisfied = !pairs.empty();
            if (satisfied) score = 2 * sumOfHighest(pairs, 1);
            break;
        }
        case CombinationType::TwoPairs: {
            const auto pairs = groups(2);
            // Pairs are counted by distinct value, so four 5s are one pair here, not two. The dice
            // 3, 3, 6, 6, 1 give 2 * (6 + 3) = 18, and 12 as a single pair.
            satisfied = pairs.size() >= 2;
            if (satisfied) score = 2 * sumOfHighest(pairs, 2);
            break;
        }
        case CombinationType::ThreePairs: {
            const auto pairs = groups(2);
            satisfied = pairs.size() >= 3;
            if (satisfied) score = 2 * sumOfHighest(pairs, 3);
            break;
        }
        case CombinationType::ThreeOfAKind:
        case CombinationType::FourOfAKind: {
            const int32_t n = key.comb == CombinationType::ThreeOfAKind ? 3 : 4;
            const auto sets = groups(n);
            satisfied = joker.has_value() || !sets.empty();
            // The American variation and the joker count all dice, the others just the set: 4, 4,
            // 4, 2, 6 gives 20 or 3 * 4 = 12. The empty test keeps back() off an empty list when
            // the joker alone satisfies the field.
            if (satisfied) score = joker || american || sets.empty() ? getSum(dv) : n * sets.back();
            break;
        }
        case CombinationType::FiveOfAKind: {
            const auto fives = groups(5);
            satisfied = !fives.empty();
            if (satisfied) score = 5 * fives.back();
            break;
        }
        case CombinationType::SmallStraight:
            // The American variation accepts any run of four; otherwise the run must be 1 to 5,
            // which the American rules count as a large straight below.
            satisfied = joker.has_value() ||
                        (american ? hasStraight(dv, 1, 4) || hasStraight(dv, 2, 4) || hasStraight(dv, 3, 4)
                                  : hasStraight(dv, 1, 5));
            if (satisfied) score = american ? 30 : 15;
            break;
        case CombinationType::LargeStraight:
            satisfied = joker.has_value() || hasStraight(dv, 2, 5) || (american && hasStraight(dv, 1, 5));
            if (satisfied) score = american ? 40 : 20;
            break;
        case CombinationType::FullStraight:
            satisfied = hasStraight(dv, 1, 6);
            if (satisfied) score = 21;
            break;
        case CombinationType::House: {
            // A joker fills the house whatever the dice show, for a set score; otherwise 2, 2, 5,
            // 5, 5 gives 3 * 5 + 2 * 2 = 19.
            if (joker) {
                satisfied = true;
                score = 25;
            } else if (auto house = findSets(dv, 3, config->differentNumbersInEachSet)) {
                satisfied = true;
                score = 3 * house->big + 2 * house->pair;
            }
            break;
        }
        case CombinationType::Castle: {
            const auto triples = groups(3);
            // Needs triples of two different values: 2, 2, 2, 5, 5, 5 gives 3 * (5 + 2) = 21.
            satisfied = triples.size() >= 2;
            if (satisfied) score = 3 * sumOfHighest(triples, 2);
            break;
        }
        case CombinationType::Tower:
            // Works like the house with four in the larger set: 6, 6, 6, 6, 1, 1 gives 4 * 6 + 2 *
            // 1 = 26.
            if (auto tower = findSets(dv, 4, config->differentNumbersInEachSet)) {
                satisfied = true;
                score = 4 * tower->big + 2 * tower->pair;
            }
            break;
        case CombinationType::Zindo:
            satisfied = !groups(5).empty();
            if (satisfied) score = 50;
            break;
        case CombinationType::MaxiZindo:
            satisfied = !groups(6).empty();
            if (satisfied) score = 100;
            break;
        case CombinationType::Chance:
            satisfied = true;
            score = getSum(dv);
            break;
    }
    // Comes before the fixed scores, so that dice which miss the combination can't collect one.
    if (!satisfied) return 0;
    // A configured fixed score replaces the computed one, except under the joker rules. If House
    // were fixed at 25, the dice 2, 2, 5, 5, 5 would earn 25 and not 19.
    if (!joker) {
        const int32_t id = doz::utils::enumId(key.comb);
        for (const auto& fixed : elementsOf(config->combinationsWithFixedScores)) {
            if (fixed.id == id) return fixed.score;
        }
    }
    return score;
}

// Tells whether a field can still be filled, which is stricter than being unused: in an ordered
// column a field that was passed over stays closed for the rest of the game.
bool ZindoGame::isOpen(const FieldInfo& field, const std::vector<FieldInfo>& table) {
    if (field.nused > 0) return false;
    if (field.sseq == ScoringSequenceOrder::Any) return true;
    // TopBottom: a used field with a lower id blocks every higher one; BottomTop the reverse.
    const bool fromLowest = field.sseq == ScoringSequenceOrder::TopBottom;
    // With Threes used in a TopBottom column, Fours is closed and Twos is still open.
    for (const FieldInfo& other : table) {
        if (other.sseq != field.sseq || other.nused == 0 || other.comb == field.comb) continue;
        if (fromLowest ? other.comb < field.comb : other.comb > field.comb) return false;
    }
    return true;
}

// With a joker, the matching upper field of the same column is the only choice while it is unused.
// An additional Zindo of 4s allows only Fours; if Fours is used already, the normal rule at the
// end decides.
bool ZindoGame::canPickField(const TableField& key, const PlayerData* playerData) const {
    if (playerData == nullptr) return false;
    const FieldInfo* field = getFieldInfo(key, playerData->table);
    if (field == nullptr) return false;
    if (const std::optional<CombinationType> joker = getAdditionalZindoCombination(key, playerData)) {
        for (const FieldInfo* candidate : getFieldInfos(key.sseq, playerData->table, false)) {
            if (isUpperSection(candidate->comb) && candidate->comb == *joker && candidate->nused == 0) {
                return key.comb == *joker;
            }
        }
    }
    return isOpen(*field, playerData->table);
}

// No value means that picking is not possible at present. Otherwise the list has the sheet's order
// and also includes the fields that may not be picked, so that positions still match the sheet.
std::optional<std::vector<ZindoGame::FieldInfo>> ZindoGame::getAllowedPicks() const {
    const PlayerData* data = getCurrentPlayerData();
    if ((!isPickAvailable() && !isPick2ndZindoAvailable()) || data == nullptr) return std::nullopt;
    std::vector<FieldInfo> picks;
    for (const SheetField& sheetField : sheetFields(*config, gameData.get())) {
        const TableField key{sheetField.sseq, sheetField.comb};
        const FieldInfo* field = getFieldInfo(key, data->table);
        if (field == nullptr) {
            Log::e("Failed to get FieldInfo. Comb: " + std::string(enumName(key.comb)) + ". SS: " +
                   std::string(enumName(key.sseq)));
            continue;
        }
        // The copy starts without a score, so that points already recorded in a used field don't
        // look like an offer. A score of 0 is different: that field may be picked and earns
        // nothing.
        FieldInfo copy{field->sseq, field->comb, std::nullopt, field->nused};
        if (canPickField(key, data)) copy.score = fieldScore(key, data);
        picks.push_back(copy);
    }
    return picks;
}

// Runs after the picked field has been written, so the new score counts towards the thresholds of
// its column.
void ZindoGame::awardBonuses(PlayerData& data, ScoringSequenceOrder order, int64_t playerId, PickResult& result) {
    auto paid = data.bonuses.find(order);
    if (paid == data.bonuses.end()) {
        Log::e("No bonus list for SS: " + std::string(enumName(order)) + ". CLID: " + std::to_string(playerId));
        return;
    }
    const std::vector<const FieldInfo*> column = getFieldInfos(order, data.table, false);
    for (const Bonus& bonus : elementsOf(config->bonuses)) {
        // Reaching the threshold is enough: for a minScore of 63 a sum of 63 pays and 62 does not.
        if (hasBonus(bonus, paid->second) || getCombinationsScore(column, elementsOf(bonus.combinations)) < bonus.minScore) {
            continue;
        }
        // Remembering the id keeps the bonus from being paid again at the next pick in this
        // column, when the sum still meets the threshold.
        paid->second.push_back(bonus.id);
        data.totalScore = wrapAdd(data.totalScore, bonus.award);
        // pick() stored the total before the bonuses, so it is refreshed here.
        result.total = data.totalScore;
        result.bonuses.push_back(bonus.id);
    }
}

// Every check comes before the first write, so a refused pick leaves sheet, total and turn
// unchanged.
std::optional<ZindoGame::PickResult> ZindoGame::pick(int64_t playerId, ScoringSequenceOrder order, int32_t combinationId) {
    if ((!isPickAvailable() && !isPick2ndZindoAvailable()) || !isCurrentPlayer(playerId)) return std::nullopt;
    const std::optional<CombinationType> type = enumFromId<CombinationType>(combinationId);
    if (!type) return std::nullopt;
    PlayerData* data = currentPlayerData();
    const TableField key{order, *type};
    const std::string prefix = "CLID: " + std::to_string(playerId) + ". SS: " + std::string(enumName(order)) +
                               ". Comb: " + std::string(enumName(*type)) + ". ";
    if (!canPickField(key, data)) {
        Log::e(prefix + "Cannot pick!");
        return std::nullopt;
    }
    FieldInfo* field = getFieldInfo(key, data->table);
    if (field == nullptr) {
        Log::e(prefix + "Not found!");
        return std::nullopt;
    }
    if (field->nused >= 1) {
        Log::e(prefix + "Already used!");
        return std::nullopt;
    }
    // Must be computed before the field is marked used, because the joker applies only to a field
    // with a use count of 0.
    const int32_t score = fieldScore(key, data);
    field->nused += 1;
    field->score = score;
    data->totalScore = wrapAdd(data->totalScore, score);
    PickResult result;
    result.score = score;
    result.total = data->totalScore;
    // Has to precede the change of turn, so that the bonuses belong to the player who picked and
    // appear in the result.
    awardBonuses(*data, order, playerId, result);
    if (anyActivePlayerHasUnusedCombinations()) {
        nextTurn();
    } else {
        finish();
    }
    return result;
}

// Asks isOpen() and not the use count, since closed fields in an ordered column would otherwise
// keep the game waiting for picks nobody can make.
bool ZindoGame::hasUnusedCombinations(const PlayerData& data) {
    return std::any_of(data.table.begin(), data.table.end(),
                       [&data](const FieldInfo& field) { return isOpen(field, data.table); });
}

bool ZindoGame::anyActivePlayerHasUnusedCombinations() const {
    return std::any_of(playerDataList.begin(), playerDataList.end(),
                       [](const PlayerData& p) { return !p.hasLeft && hasUnusedCombinations(p); });
}

// Clears the mask as well, so that no action is accepted; the sheets and totals stay readable for
// getPlayerScores().
void ZindoGame::finish() {
    finished = true;
    availableActions = 0;
}

void ZindoGame::checkGameFinished() {
    if (isInProgress() && !hasEnoughActivePlayers()) finish();
}

void ZindoGame::nextTurn() {
    if (!isInProgress()) return;
    // Too few active players end the game here, before a successor is looked for.
    checkGameFinished();
    if (finished) return;
    const auto count = static_cast<int32_t>(playerDataList.size());
    int32_t next = -1;
    // Goes once round the table and tries the current player last, which lets a single player
    // continue. With 3 seats and seat 2 at turn, the order is 0, 1, 2.
    for (int32_t step = 1; step <= count && next < 0; ++step) {
        const int32_t index = (currentPlayerIndex + step) % count;
        const PlayerData& candidate = playerDataList[static_cast<size_t>(index)];
        // A player with nothing left to fill is passed over like one who left.
        if (!candidate.hasLeft && hasUnusedCombinations(candidate)) next = index;
    }
    if (next < 0) {
        finish();
        return;
    }
    currentPlayerIndex = next;
    availableActions = AA_ROLL;
    // Holds must not carry over, or the next player's first roll would keep dice of this turn.
    heldDiceIndices.clear();
    rollsLeft = getInitialNumberOfRolls();
}

bool ZindoGame::setPlayerLeft(int64_t playerId) {
    if (!isInProgress()) return false;
    const int32_t index = getPlayerIndex(playerId);
    if (index < 0) {
        Log::e("No player found. ID: " + std::to_string(playerId));
        return false;
    }
    PlayerData& data = playerDataList[static_cast<size_t>(index)];
    if (data.hasLeft) {
        Log::e("Player already left. ID: " + std::to_string(playerId));
        return false;
    }
    // Set before the turn is passed on or the players are counted, since both skip players marked
    // as having left.
    data.hasLeft = true;
    // Only when the leaving player is at turn does the turn move; otherwise the current player
    // goes on, unless too few remain.
    if (index == currentPlayerIndex) {
        nextTurn();
    } else {
        checkGameFinished();
    }
    return true;
}

std::vector<ZindoGame::PlayerScore> ZindoGame::getPlayerScores() const {
    std::vector<PlayerScore> scores;
    for (const PlayerData& data : playerDataList) {
        scores.push_back(PlayerScore{data.player != nullptr ? data.player->id : 0, data.totalScore, 1, data.hasLeft});
    }
    // Players who left come after all who stayed, whatever their score; equal entries keep their
    // seat order because the sort is stable.
    std::stable_sort(scores.begin(), scores.end(), [](const PlayerScore& a, const PlayerScore& b) {
        if (a.left != b.left) return !a.left;
        return a.score > b.score;
    });
    for (size_t i = 1; i < scores.size(); ++i) {
        const PlayerScore& previous = scores[i - 1];
        const bool same = scores[i].left == previous.left && scores[i].score == previous.score;
        // Ties share a rank and no rank is skipped after them: 300, 250, 250, 200 get 1, 2, 2, 3.
        // A player who left never shares a rank with one who stayed, even with equal points.
        scores[i].rank = same ? previous.rank : previous.rank + 1;
    }
    return scores;
}

}  // namespace brisora::training
