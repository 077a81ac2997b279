#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/WireRecord.h"
#include "nubo/zindo/common/Bonus.h"
#include "nubo/zindo/common/CombinationScore.h"
#include "nubo/zindo/common/DieCount.h"
#include "nubo/zindo/common/Section.h"
#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace nubo::zindo::common {

/// One rule set: the variant, players, rolls, the score sheet (one column per scoring sequence,
/// each made of the sections in order), the dice of a game, bonuses and fixed scores.
/// `variation` travels as its id and `scoringSequences` as the list of the orders' ids; an
/// unknown id fails the read, and so does a missing "scoringSequences".
class GameConfig : public core::packets::WireRecord {
public:
    int32_t id = 0;
    std::optional<std::string> name;
    enums::ZindoVariation variation = enums::ZindoVariation::American;
    int32_t minPlayers = 0;
    int32_t maxPlayers = 0;
    int32_t maxRerolls = 0;
    bool differentNumbersInEachSet = false;
    std::vector<enums::ScoringSequenceOrder> scoringSequences;
    std::optional<std::vector<Section>> sections;
    std::optional<std::vector<Bonus>> bonuses;
    std::optional<std::vector<DieCount>> gameDice;
    std::optional<std::vector<CombinationScore>> combinationsWithFixedScores;
    std::optional<std::vector<int32_t>> combinationIdsWhereAllDiceAreIncludedInScore;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<GameConfig>& t) {
        t.name("com.korvane.nubo.zindo.common.GameConfig");
    }
};

}  // namespace nubo::zindo::common
