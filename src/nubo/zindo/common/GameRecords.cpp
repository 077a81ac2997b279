// Key tables of the rules bundle: the dice, combinations, rule sets, bet levels and the
// extra-roll joker.

#include "doz/utils/JavaNumbers.h"
#include "nubo/core/packets/WireKeys.h"
#include "nubo/zindo/common/GameData.h"

namespace nubo::zindo::common {

using namespace core::packets;
using namespace core::packets::wire;

namespace {

// Ties each member to its key. The text in quotes is the wire format, so a member can be renamed
// freely but its key cannot; jokerExtraRollInfo, for one, travels as "jokerExtraRoll".
constexpr WireKey gameDataKeys[] = {
    key<&GameData::playerId>("playerId"),
    key<&GameData::userName>("userName"),
    key<&GameData::rematchTimeoutSec>("rematchTimeoutSec"),
    key<&GameData::maxStartedAsyncGames>("maxStartedAsyncGames"),
    key<&GameData::dice>("dice"),
    key<&GameData::levels>("levels"),
    key<&GameData::gameConfigs>("gameConfigs"),
    key<&GameData::combinations>("combinations"),
    key<&GameData::jokerExtraRollInfo>("jokerExtraRoll"),
};

constexpr WireKey jokerExtraRollInfoKeys[] = {
    key<&GameData::JokerExtraRollInfo::config>("config"),
    key<&GameData::JokerExtraRollInfo::data>("data"),
};

// Both counters are marked optional because a message may leave them out, in which case they read
// as 0.
constexpr WireKey jokerExtraRollDataKeys[] = {
    key<&GameData::JokerExtraRollData::count>("count").optional(),
    key<&GameData::JokerExtraRollData::games>("games").optional(),
};

// The last two keys carry an "n" prefix that the members lack.
constexpr WireKey jokerExtraRollKeys[] = {
    key<&JokerExtraRoll::id>("id"),
    key<&JokerExtraRoll::maxPerGameBet>("maxPerGameBet"),
    key<&JokerExtraRoll::maxPerGameH2H>("maxPerGameH2H"),
    key<&JokerExtraRoll::maxPerTurnBet>("maxPerTurnBet"),
    key<&JokerExtraRoll::maxPerTurnH2H>("maxPerTurnH2H"),
    key<&JokerExtraRoll::gamesForAward>("nGamesForAward"),
    key<&JokerExtraRoll::jokersAsAward>("nJokersAsAward"),
};

constexpr WireKey dieKeys[] = {key<&Die::id>("id"), key<&Die::sides>("sides")};
constexpr WireKey combinationKeys[] = {key<&Combination::id>("id"), key<&Combination::name>("name")};
// The id is that of a Die, not of the entry itself, so it has to match one in the bundle's dice
// list.
constexpr WireKey dieCountKeys[] = {key<&DieCount::id>("id"), key<&DieCount::count>("count")};
constexpr WireKey combinationScoreKeys[] = {key<&CombinationScore::id>("id"), key<&CombinationScore::score>("score")};

constexpr WireKey sectionKeys[] = {
    key<&Section::id>("id"),
    key<&Section::name>("name"),
    key<&Section::combinations>("combinations"),
};

constexpr WireKey bonusKeys[] = {
    key<&Bonus::id>("id"),
    key<&Bonus::award>("award"),
    key<&Bonus::minScore>("minScore"),
    key<&Bonus::combinations>("combinations"),
};

// The positions in this table matter: gameConfigWriteOrder picks its entries by index. A key added
// in the middle shifts all later indices, so add it at the end or renumber the list below. The
// scoring sequences are the one entry marked required, since a rule set without columns in its
// message must fail to read.
constexpr WireKey gameConfigKeys[] = {
    key<&GameConfig::id>("id"),
    key<&GameConfig::name>("name"),
    key<&GameConfig::variation>("variation"),
    key<&GameConfig::minPlayers>("minPlayers"),
    key<&GameConfig::maxPlayers>("maxPlayers"),
    key<&GameConfig::maxRerolls>("maxRerolls"),
    key<&GameConfig::differentNumbersInEachSet>("differentNumbersInEachSet"),
    key<&GameConfig::scoringSequences>("scoringSequences").required(),
    key<&GameConfig::sections>("sections"),
    key<&GameConfig::bonuses>("bonuses"),
    key<&GameConfig::gameDice>("gameDice"),
    key<&GameConfig::combinationsWithFixedScores>("combinationsWithFixedScores"),
    key<&GameConfig::combinationIdsWhereAllDiceAreIncludedInScore>("combinationIdsWhereAllDiceAreIncludedInScore"),
};

// Output order of a rule set, given as indices into gameConfigKeys. Each of the 13 entries appears
// once: 0 to 6 in place, then 12 (dice-included combination ids), 8 (sections), 10 (game dice), 9
// (bonuses), 11 (fixed scores) and 7 (scoring sequences). A new key needs an entry here as well as
// in the table above.
constexpr WireKey gameConfigWriteOrder[] = {
    gameConfigKeys[0], gameConfigKeys[1], gameConfigKeys[2],  gameConfigKeys[3], gameConfigKeys[4],
    gameConfigKeys[5], gameConfigKeys[6], gameConfigKeys[12], gameConfigKeys[8], gameConfigKeys[10],
    gameConfigKeys[9], gameConfigKeys[11], gameConfigKeys[7],
};

// The multipliers travel under the short key "muls".
constexpr WireKey levelKeys[] = {
    key<&Level::id>("id"),
    key<&Level::bets>("bets"),
    key<&Level::multipliers>("muls"),
};

constexpr WireKey betKeys[] = {key<&Level::Bet::id>("id"), key<&Level::Bet::value>("n")};
// The variant is under "mod" here but under "variation" in a rule set, although both members have
// the same enum type.
constexpr WireKey conditionsKeys[] = {key<&Level::Conditions::variation>("mod"), key<&Level::Conditions::score>("scr")};

// The conditions are a nested record that may be none, which leaves the factors without a
// condition.
constexpr WireKey multiplierKeys[] = {
    key<&Level::Multiplier::id>("id"),
    key<&Level::Multiplier::win>("w"),
    key<&Level::Multiplier::loss>("l"),
    key<&Level::Multiplier::conditions>("c"),
};

}  // namespace

// constinit makes the compiler reject a schema that would need run-time initialisation, so the
// schemas are ready before any dynamic initialiser of another source file runs. The key tables
// have static storage and outlive every use.
constinit const WireSchema GameData::wireSchema{"GameData", nullptr, gameDataKeys};
constinit const WireSchema GameData::JokerExtraRollInfo::wireSchema{"GameData.JokerExtraRollInfo", nullptr, jokerExtraRollInfoKeys};
constinit const WireSchema GameData::JokerExtraRollData::wireSchema{"GameData.JokerExtraRollData", nullptr, jokerExtraRollDataKeys};
constinit const WireSchema JokerExtraRoll::wireSchema{"JokerExtraRoll", nullptr, jokerExtraRollKeys};
constinit const WireSchema Die::wireSchema{"Die", nullptr, dieKeys};
constinit const WireSchema Combination::wireSchema{"Combination", nullptr, combinationKeys};
constinit const WireSchema DieCount::wireSchema{"DieCount", nullptr, dieCountKeys};
constinit const WireSchema CombinationScore::wireSchema{"CombinationScore", nullptr, combinationScoreKeys};
constinit const WireSchema Section::wireSchema{"Section", nullptr, sectionKeys};
constinit const WireSchema Bonus::wireSchema{"Bonus", nullptr, bonusKeys};
// The one schema here with a write order of its own, hence the named initialisers. The span refers
// to gameConfigWriteOrder and does not copy it, so that table must keep static storage.
constinit const WireSchema GameConfig::wireSchema{
    .name = "GameConfig", .keys = gameConfigKeys, .writeOrder = std::span<const WireKey>(gameConfigWriteOrder)};
constinit const WireSchema Level::wireSchema{"Level", nullptr, levelKeys};
constinit const WireSchema Level::Bet::wireSchema{"Level.Bet", nullptr, betKeys};
constinit const WireSchema Level::Conditions::wireSchema{"Level.Conditions", nullptr, conditionsKeys};
constinit const WireSchema Level::Multiplier::wireSchema{"Level.Multiplier", nullptr, multiplierKeys};

std::string Level::Bet::toString() const { return "Bet[id=" + std::to_string(id) + ",value=" + std::to_string(value) + "]"; }

std::string Level::Conditions::toString() const {
    return "Conditions[variation=" + std::string(doz::utils::enumName(variation)) + ",score=" + std::to_string(score) + "]";
}

std::string Level::Multiplier::toString() const {
    // doubleToString keeps the short form of the factors, where std::to_string would print 1.5 as
    // 1.500000. The conditions follow without a label: id 2, win 1.5, loss 2.0 and no conditions
    // give "Multiplier[id=2,win=1.5,loss=2.0,null]".
    return "Multiplier[id=" + std::to_string(id) + ",win=" + doz::utils::doubleToString(win) + ",loss=" + doz::utils::doubleToString(loss) +
           "," + (conditions ? conditions->toString() : std::string("null")) + "]";
}

}  // namespace nubo::zindo::common
