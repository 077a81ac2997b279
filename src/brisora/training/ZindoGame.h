#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "brisora/enums/CombinationType.h"
#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace nubo::zindo::common {
class Bonus;
class Combination;
class Die;
class GameConfig;
class GameData;
}  // namespace nubo::zindo::common

namespace brisora {
class Player;
}

namespace brisora::training {

/// The referee of a game played on the device (training, and each phone's copy of a nearby
/// game): the players' score sheets, the dice, whose turn it is, the rolls left and the actions
/// the current player may take. Players are known by their 64-bit id. It builds no
/// notifications: the controllers turn its results into them.
///
/// The sheet has one column per scoring sequence of the configuration, each made of the
/// sections' combinations in order; the catalogue of combinations and dice comes from the
/// packaged rules data (the facade's embedded game data). Dice are drawn from the engine's
/// shared random generator, so installing a seeded generator replays a whole game.
///
/// Every game ends: a field that the column order has blocked for good counts as done, players
/// with nothing left to fill are passed over, and the game finishes when no player still in it
/// has a field left. Single-threaded (render thread); callers receive the live dice and held
/// sets and must not change them.
class ZindoGame {
public:
    static constexpr int32_t AA_ROLL = 1;
    static constexpr int32_t AA_PICK = 2;
    static constexpr int32_t AA_HOLD = 4;
    static constexpr int32_t AA_2NDZ = 8;

    using ScoringSequenceOrder = nubo::zindo::enums::ScoringSequenceOrder;
    using CombinationType = enums::CombinationType;

    /// The key of a field: its column and combination.
    struct TableField {
        ScoringSequenceOrder sseq;
        CombinationType comb;
    };

    /// One field of a sheet. In copies from getAllowedPicks, `score` is what the field would get
    /// now, or nullopt when it may not be picked.
    struct FieldInfo {
        ScoringSequenceOrder sseq;
        CombinationType comb;
        std::optional<int32_t> score;
        /// How often the field was scored: 0 or 1, more on a `Zindo` field paid for repeats.
        int32_t nused = 0;
    };

    /// One player's sheet.
    struct PlayerData {
        std::shared_ptr<Player> player;
        int32_t totalScore = 0;
        bool hasLeft = false;
        std::vector<FieldInfo> table;
        /// The ids of the bonuses already paid, per column.
        std::map<ScoringSequenceOrder, std::vector<int32_t>> bonuses;
    };

    struct RollResult {
        /// What the repeated five-of-a-kind paid on this roll, over all columns.
        int32_t additionalZindoScore = 0;
        bool hasAdditionalZindo = false;
    };

    struct PickResult {
        int32_t score = 0;
        /// The player's total after the pick and its bonuses.
        int32_t total = 0;
        /// Ids of the bonuses this pick earned.
        std::vector<int32_t> bonuses;
    };

    /// One line of the final ranking.
    struct PlayerScore {
        int64_t clid = 0;
        int32_t score = 0;
        int32_t rank = 1;
        bool left = false;
    };

    /// One field of the sheet's walk: column, combination and its catalogue record.
    struct SheetField {
        ScoringSequenceOrder sseq;
        CombinationType comb;
        const nubo::zindo::common::Combination* combination;
    };

    /// The fields of a sheet in sheet order: for each scoring sequence, each section, each
    /// combination id of the section that the catalogue holds and that names a combination type.
    /// A column or field that repeats an earlier key is left out. The computer player walks the
    /// same list, so its picture of the allowed picks matches entry by entry. The pointers point
    /// into `gameData`.
    static std::vector<SheetField> sheetFields(const nubo::zindo::common::GameConfig& config,
                                               const nubo::zindo::common::GameData* gameData);

    /// The sheets are built from the configuration and the embedded rules data; the seats keep
    /// the order of `players`.
    ZindoGame(std::shared_ptr<const nubo::zindo::common::GameConfig> config, std::vector<std::shared_ptr<Player>> players);
    ~ZindoGame();
    ZindoGame(const ZindoGame&) = delete;
    ZindoGame& operator=(const ZindoGame&) = delete;

    /// False when already started, when the configuration's player bounds are invalid, or when
    /// the game could never be played (no usable dice, an empty sheet; logged).
    bool start();
    /// Does nothing: a stopped game keeps its state.
    void stop() {}

    std::optional<RollResult> roll(int64_t playerId) { return roll(playerId, nullptr); }
    /// With fixed values (a roll replayed from another device) they become the dice as they are,
    /// held dice included; a wrong count or a value that is not a face of its die is refused.
    std::optional<RollResult> roll(int64_t playerId, const std::vector<int32_t>* fixedValues);
    bool hold(int64_t playerId, int32_t dieIndex);
    bool unhold(int64_t playerId, int32_t dieIndex);
    std::optional<PickResult> pick(int64_t playerId, ScoringSequenceOrder order, int32_t combinationId);
    /// Copies of the current player's fields in sheet order, with the score each would get now
    /// (nullopt: may not be picked); nullopt when no pick is possible now.
    std::optional<std::vector<FieldInfo>> getAllowedPicks() const;

    /// What the field would score now.
    int32_t fieldScore(const TableField& field, const PlayerData* playerData) const;
    bool canPickField(const TableField& field, const PlayerData* playerData) const;
    /// The upper-section field a repeated five-of-a-kind forces (the five's value), or nullopt.
    std::optional<CombinationType> getAdditionalZindoCombination(const TableField& field,
                                                                 const PlayerData* playerData) const;

    std::vector<PlayerScore> getPlayerScores() const;
    int32_t activePlayerCount() const;
    bool isPlayerActive(int64_t playerId) const;
    bool setPlayerLeft(int64_t playerId);

    bool isStarted() const { return started; }
    bool isFinished() const { return finished; }
    bool isInProgress() const { return started && !finished; }
    int32_t getNumberOfRollsLeft() const { return rollsLeft; }
    nubo::zindo::enums::ZindoVariation getVariation() const;
    int32_t getNumberOfDice() const { return static_cast<int32_t>(dice.size()); }
    /// The current player, or null once the game is finished.
    std::shared_ptr<Player> getCurrentPlayer() const;
    /// Its id, or 0 when there is none.
    int64_t getCurrentPlayerId() const;
    /// The current values (empty before the first roll), or null once the game is finished.
    const std::vector<int32_t>* getDiceValues() const;
    /// The held dice, or null once the game is finished.
    const std::set<int32_t>* getHeldDiceIndices() const;
    /// The current player's sheet, or null once the game is finished.
    const PlayerData* getCurrentPlayerData() const;

    /// The distinct values occurring exactly `n` times (or at least `n` times), ascending.
    static std::vector<int32_t> getValueGroups(const std::vector<int32_t>& values, int32_t n, bool atLeast = true);
    static int32_t getSum(const std::vector<int32_t>& values);
    /// Whether every value from `start` to `start + length - 1` occurs; false for a length of 0
    /// or less, or fewer values than the length.
    static bool hasStraight(const std::vector<int32_t>& values, int32_t start, int32_t length);
    /// Some value occurs at least five times.
    static bool hasZindo(const std::vector<int32_t>& values);

    /// A set of `bigSize` equal dice (`big`) with a pair of another value (`pair`).
    struct SetPair {
        int32_t big;
        int32_t pair;
    };
    /// The search behind `House` (bigSize 3) and `Tower` (bigSize 4): big values from the highest
    /// down, for each the pair values from the highest down; the first pair of another value
    /// makes the set. The same value serves both parts only when sets may repeat a value
    /// (`differentNumbersInEachSet` false) and it shows on bigSize + 2 dice.
    static std::optional<SetPair> findSets(const std::vector<int32_t>& values, int32_t bigSize,
                                           bool differentNumbersInEachSet);

private:
    int32_t getInitialNumberOfRolls() const;
    bool isActionAvailable(int32_t bits) const { return bits != 0 && (availableActions & bits) == bits; }
    bool isRollAvailable() const { return isActionAvailable(AA_ROLL); }
    bool isHoldAvailable() const { return isActionAvailable(AA_HOLD); }
    bool isPickAvailable() const { return isActionAvailable(AA_PICK); }
    bool isPick2ndZindoAvailable() const { return isActionAvailable(AA_2NDZ); }
    PlayerData* currentPlayerData();
    bool isCurrentPlayer(int64_t playerId) const;
    int32_t getPlayerIndex(int64_t playerId) const;
    bool hasEnoughActivePlayers() const;
    /// Some field is neither used nor blocked for good by its column's order.
    static bool hasUnusedCombinations(const PlayerData& playerData);
    /// The field is unused and its column's order still lets it be filled.
    static bool isOpen(const FieldInfo& field, const std::vector<FieldInfo>& table);
    bool anyActivePlayerHasUnusedCombinations() const;
    bool setHold(int64_t playerId, int32_t dieIndex, bool held);
    bool fixedValuesFit(const std::vector<int32_t>& values) const;
    void applyAdditionalZindo(RollResult& result);
    void awardBonuses(PlayerData& playerData, ScoringSequenceOrder order, int64_t playerId, PickResult& result);
    void nextTurn();
    void checkGameFinished();
    void finish();
    /// Every die has faces, all from 1 to 6, and there are not too many dice.
    bool diceArePlayable() const;

    static std::vector<const FieldInfo*> getFieldInfos(ScoringSequenceOrder order, const std::vector<FieldInfo>& table,
                                                       bool sorted);
    static const FieldInfo* getFieldInfo(const TableField& field, const std::vector<FieldInfo>& table);
    static FieldInfo* getFieldInfo(const TableField& field, std::vector<FieldInfo>& table);
    static int32_t getCombinationsScore(const std::vector<const FieldInfo*>& fields, const std::vector<int32_t>& combinationIds);
    static bool hasBonus(const nubo::zindo::common::Bonus& bonus, const std::vector<int32_t>& paidIds);

    std::shared_ptr<const nubo::zindo::common::GameData> gameData;
    std::shared_ptr<const nubo::zindo::common::GameConfig> config;
    int32_t currentPlayerIndex = 0;
    int32_t availableActions = AA_ROLL;
    int32_t rollsLeft = 0;
    bool started = false;
    bool finished = false;
    std::vector<PlayerData> playerDataList;
    std::vector<const nubo::zindo::common::Die*> dice;
    std::vector<int32_t> diceValues;
    std::set<int32_t> heldDiceIndices;
};

}  // namespace brisora::training
