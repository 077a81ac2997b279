#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::zindo::common {

/// The rules of the extra-roll joker: how many may be used per game and per turn in bet and
/// head-to-head games, and how many are awarded after how many games.
class JokerExtraRoll : public core::packets::WireRecord {
public:
    std::optional<std::string> id = std::string();
    int32_t maxPerGameBet = 0;
    int32_t maxPerGameH2H = 0;
    int32_t maxPerTurnBet = 0;
    int32_t maxPerTurnH2H = 0;
    int32_t gamesForAward = 0;
    int32_t jokersAsAward = 0;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<JokerExtraRoll>& t) {
        t.name("com.korvane.nubo.zindo.common.JokerExtraRoll");
    }
};

}  // namespace nubo::zindo::common
