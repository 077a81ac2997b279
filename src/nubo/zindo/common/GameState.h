#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nubo/core/packets/WireRecord.h"
#include "nubo/zindo/common/AllowedPicks.h"
#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace nubo::zindo::enums {
// The score-sheet combinations (ids 1 to 21).
enum class CombinationType;
}  // namespace nubo::zindo::enums

namespace nubo::zindo::common {

/// The full state of a running game as the game server reports it: session, variant (the id's
/// decimal text under "gameModId"), the current player (decimal text), rolls left, dice, held
/// dice, what may be picked now, and per seat the score sheet, bonuses and last pick.
///
/// Columns are named by their sequence number (ScoringSequence: 1 Any, 2 TopBottom,
/// 3 BottomTop). The per-column lists carry the type tag "class" of their element on every
/// element; a received element with any other tag fails the read.
class GameState : public core::packets::WireRecord {
public:
    /// One pick: its column ("ssid") and combination ("cbid"). Reading never fails: an unknown or
    /// missing number leaves the part none; a part that is none is written as 0.
    class Pick : public core::packets::WireRecord {
    public:
        Pick() {}

        std::optional<enums::ScoringSequenceOrder> sso;
        std::optional<enums::CombinationType> combinationType;

        /// Both parts are present.
        bool isValid() const { return sso.has_value() && combinationType.has_value(); }

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// One filled field and its score.
    class CombinationScore : public core::packets::WireRecord {
    public:
        static constexpr std::string_view classTag = "com.korvane.nubo.zindo.common.GameState$CombinationScore";

        enums::CombinationType combinationType{};
        int32_t score = 0;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// The filled fields of one column.
    class PickedCombination : public core::packets::WireRecord {
    public:
        static constexpr std::string_view classTag = "com.korvane.nubo.zindo.common.GameState$PickedCombination";

        enums::ScoringSequenceOrder sso = enums::ScoringSequenceOrder::Any;
        std::optional<std::vector<CombinationScore>> combinationScores;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// The bonus ids scored in one column.
    class ScoredBonus : public core::packets::WireRecord {
    public:
        static constexpr std::string_view classTag = "com.korvane.nubo.zindo.common.GameState$ScoredBonus";

        enums::ScoringSequenceOrder sso = enums::ScoringSequenceOrder::Any;
        std::optional<std::vector<int32_t>> bonusIds;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// One seat.
    class PlayerData : public core::packets::WireRecord {
    public:
        PlayerData() {}

        int64_t playerId = 0;
        std::optional<std::string> name;
        int32_t rank = 0;
        int32_t totalScore = 0;
        int64_t balance = 0;
        bool online = false;
        bool hasLeft = false;
        std::optional<Pick> lastPick;
        std::optional<std::vector<PickedCombination>> pickedCombinations;
        std::optional<std::vector<ScoredBonus>> scoredBonuses;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
    };

    std::optional<std::string> gameSessionId;
    enums::ZindoVariation variation = enums::ZindoVariation::American;
    int64_t curPlayerId = 0;
    int32_t entryFee = 0;
    int32_t rollsLeft = 0;
    bool canUseJoker = false;
    AllowedPicks allowedPicks{nullptr};
    std::optional<std::vector<int32_t>> diceValues;
    std::optional<std::vector<int32_t>> heldDieIndices;
    std::optional<std::vector<PlayerData>> players;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::common
