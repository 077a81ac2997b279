// Key tables of the game state and its per-seat records.

#include "nubo/zindo/common/GameState.h"

#include "nubo/zindo/enums/CombinationType.h"
#include "nubo/core/packets/WireKeys.h"
#include "nubo/zindo/common/ScoringSequence.h"

namespace nubo::zindo::common {

using namespace core::packets;
using namespace core::packets::wire;
using nubo::zindo::enums::CombinationType;
using enums::ScoringSequenceOrder;

namespace {

// A column carried as its sequence number (1 to 3); any other number fails the read.
struct SequenceNumber {
    static void read(Json& json, const JsonValue& value, void* m) {
        // This form of fromId takes no fallback, so 2 gives TopBottom while 4 fails the whole
        // record. PickColumn below uses the form with a fallback instead.
        as<ScoringSequenceOrder>(m) = ScoringSequence::fromId(readInt32(json, value)).sso;
    }
    static void write(Json& json, const void* m) { writerOf(json).value(ScoringSequence::fromOrder(as<ScoringSequenceOrder>(m)).id); }
    // Nothing to reset: the member is a plain enum with no none state, and an absent key fails the
    // read anyway.
    static void clear(void*) {}
    // Stands in for both state checks of the codec, because a column always has a value to write.
    static bool isFalse(const void*) { return false; }
};
constexpr WireCodec sequenceNumberCodec{&SequenceNumber::read, &SequenceNumber::write, &SequenceNumber::clear, &SequenceNumber::isFalse,
                                        &SequenceNumber::isFalse, WireCodec::Absent::Fails};

// The whole number a pick's part carries, or none for anything that is no number.
std::optional<int32_t> lenientNumber(Json& json, const JsonValue& value) {
    // readInt32 reports a bad value by throwing. Catching it here confines the damage to one part
    // of the pick, so a bad column still leaves a good combination usable.
    try {
        return readInt32(json, value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A pick's column: its sequence number, none when unknown, written as 0 when none.
struct PickColumn {
    using T = std::optional<ScoringSequenceOrder>;
    static void read(Json& json, const JsonValue& value, void* m) {
        const std::optional<int32_t> number = lenientNumber(json, value);
        // Two ways lead to none: no number at all, or a number that names no column. 3 gives
        // BottomTop, 7 gives none.
        const std::optional<ScoringSequence> sequence = number ? ScoringSequence::fromId(*number, std::nullopt) : std::nullopt;
        as<T>(m) = sequence ? std::optional(sequence->sso) : std::nullopt;
    }
    // 0 is free to mean none because column numbers start at 1, and it reads back as none. An
    // unknown number is not kept: a received 7 is written again as 0.
    static void write(Json& json, const void* m) { writerOf(json).value(as<T>(m) ? ScoringSequence::fromOrder(*as<T>(m)).id : 0); }
    static void clear(void* m) { as<T>(m).reset(); }
    static bool isNull(const void* m) { return !as<T>(m); }
};
// Unlike sequenceNumberCodec, an absent key means none here and is no failure.
constexpr WireCodec pickColumnCodec{&PickColumn::read, &PickColumn::write, &PickColumn::clear, &PickColumn::isNull, &PickColumn::isNull,
                                    WireCodec::Absent::IsNone};

// A pick's combination: its id, none when unknown, written as 0 when none.
struct PickCombination {
    using T = std::optional<CombinationType>;
    static void read(Json& json, const JsonValue& value, void* m) {
        const std::optional<int32_t> id = lenientNumber(json, value);
        // enumFromId yields an optional, so an unknown id becomes none without an error: with ids
        // 1 to 21, both 0 and 22 end up as none.
        as<T>(m) = id ? doz::utils::enumFromId<CombinationType>(*id) : std::nullopt;
    }
    static void write(Json& json, const void* m) { writerOf(json).value(as<T>(m) ? doz::utils::enumId(*as<T>(m)) : 0); }
    static void clear(void* m) { as<T>(m).reset(); }
    static bool isNull(const void* m) { return !as<T>(m); }
};
constexpr WireCodec pickCombinationCodec{&PickCombination::read, &PickCombination::write, &PickCombination::clear,
                                         &PickCombination::isNull, &PickCombination::isNull, WireCodec::Absent::IsNone};

// The two parts are read independently, so a pick may come out half filled; check isValid() before
// using it.
constexpr WireKey pickKeys[] = {
    key<&GameState::Pick::sso>("ssid", pickColumnCodec).lenient(),
    key<&GameState::Pick::combinationType>("cbid", pickCombinationCodec).lenient(),
};

// Belongs to the game state's own CombinationScore, a different type from the rules bundle's
// record of that name, though the keys are the same. The combination is read here without the
// pick's tolerant codec.
constexpr WireKey stateCombinationScoreKeys[] = {
    key<&GameState::CombinationScore::combinationType>("id"),
    key<&GameState::CombinationScore::score>("score"),
};

// The key is "ssId" with a capital I, whereas a pick uses "ssid"; JSON keys are case-sensitive, so
// the two must not be unified. The tagged list codec puts the element's classTag on every entry
// and checks it on reading, so changing a classTag changes the wire format.
constexpr WireKey pickedCombinationKeys[] = {
    key<&GameState::PickedCombination::sso>("ssId", sequenceNumberCodec),
    key<&GameState::PickedCombination::combinationScores>("combinations", TaggedListCodec<GameState::CombinationScore>::codec),
};

// The column is strict as above, but the bonus ids are a plain number list without type tags.
constexpr WireKey scoredBonusKeys[] = {
    key<&GameState::ScoredBonus::sso>("ssId", sequenceNumberCodec),
    key<&GameState::ScoredBonus::bonusIds>("bonusIds"),
};

// balance, online and hasLeft may be left out of a message. lastPick can be none as a whole, which
// differs from a pick that is present with both parts none. The two per-column lists are tagged,
// so a single element with a foreign tag fails the read.
constexpr WireKey playerDataKeys[] = {
    key<&GameState::PlayerData::playerId>("playerId"),
    key<&GameState::PlayerData::name>("playerName"),
    key<&GameState::PlayerData::rank>("rank"),
    key<&GameState::PlayerData::totalScore>("totalScore"),
    key<&GameState::PlayerData::balance>("balance").optional(),
    key<&GameState::PlayerData::online>("online").optional(),
    key<&GameState::PlayerData::hasLeft>("hasLeft").optional(),
    key<&GameState::PlayerData::lastPick>("lastPick"),
    key<&GameState::PlayerData::pickedCombinations>("pickedCombinations", TaggedListCodec<GameState::PickedCombination>::codec),
    key<&GameState::PlayerData::scoredBonuses>("scoredBonuses", TaggedListCodec<GameState::ScoredBonus>::codec),
};

// The variant and the current player travel as decimal text here, so an id of 3 is sent as "3",
// while a rule set sends its variation as a number. Seats name their player under "playerId" with
// the default codec, so match the current player on the int64 members and not on the raw JSON
// values. The allowed picks bring their own codec.
constexpr WireKey gameStateKeys[] = {
    key<&GameState::gameSessionId>("gameSessionId"),
    key<&GameState::variation>("gameModId", EnumTextCodec<enums::ZindoVariation>::codec),
    key<&GameState::curPlayerId>("curPlayerId", int64TextCodec),
    key<&GameState::entryFee>("entryFee"),
    key<&GameState::rollsLeft>("rollsLeft"),
    key<&GameState::canUseJoker>("canUseJoker").optional(),
    key<&GameState::allowedPicks>("allowedPicks", AllowedPicks::wireCodec),
    key<&GameState::diceValues>("diceValues"),
    key<&GameState::heldDieIndices>("heldDieIndices"),
    key<&GameState::players>("players"),
};

}  // namespace

// The dotted schema names are separate from the classTag strings, which use a $ before the nested
// class; only the latter go on list elements.
constinit const WireSchema GameState::wireSchema{"GameState", nullptr, gameStateKeys};
constinit const WireSchema GameState::PlayerData::wireSchema{"GameState.PlayerData", nullptr, playerDataKeys};
constinit const WireSchema GameState::Pick::wireSchema{"GameState.Pick", nullptr, pickKeys};
constinit const WireSchema GameState::CombinationScore::wireSchema{"GameState.CombinationScore", nullptr, stateCombinationScoreKeys};
constinit const WireSchema GameState::PickedCombination::wireSchema{"GameState.PickedCombination", nullptr, pickedCombinationKeys};
constinit const WireSchema GameState::ScoredBonus::wireSchema{"GameState.ScoredBonus", nullptr, scoredBonusKeys};

}  // namespace nubo::zindo::common
