#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/WireRecord.h"
#include "nubo/zindo/common/Combination.h"
#include "nubo/zindo/common/Die.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/JokerExtraRoll.h"
#include "nubo/zindo/common/Level.h"

namespace nubo::zindo::common {

/// The rules bundle: the dice and combinations that configurations name, the rule sets, the bet
/// levels and the extra-roll joker with the player's progress. The same record comes from the
/// server and from the packaged rules file.
///
/// Every list of the bundle and of its records (but the required scoring sequences of a rule
/// set) may be absent: a missing or null key reads as none and none is written back as null, so
/// an absent list never turns into an empty one. `core::packets::elementsOf` walks one.
class GameData : public core::packets::WireRecord {
public:
    /// The player's joker progress; "count" and "games" read as 0 when missing.
    class JokerExtraRollData : public core::packets::WireRecord {
    public:
        // Declared, so that an optional of it is constructible before GameData is complete.
        JokerExtraRollData() {}

        int32_t count = 0;
        int32_t games = 0;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }

        static void describe(doz::utils::reflect::TypeBuilder<JokerExtraRollData>& t) {
            t.name("com.korvane.nubo.zindo.common.GameData$JokerExtraRollData").member();
        }
    };

    class JokerExtraRollInfo : public core::packets::WireRecord {
    public:
        std::optional<JokerExtraRoll> config;
        std::optional<JokerExtraRollData> data;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }

        static void describe(doz::utils::reflect::TypeBuilder<JokerExtraRollInfo>& t) {
            t.name("com.korvane.nubo.zindo.common.GameData$JokerExtraRollInfo").member();
        }
    };

    int64_t playerId = 0;
    std::optional<std::string> userName;
    int32_t rematchTimeoutSec = 0;
    int32_t maxStartedAsyncGames = 0;
    std::optional<std::vector<Die>> dice;
    std::optional<std::vector<Level>> levels;
    std::optional<std::vector<GameConfig>> gameConfigs;
    std::optional<std::vector<Combination>> combinations;
    std::optional<JokerExtraRollInfo> jokerExtraRollInfo;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<GameData>& t) { t.name("com.korvane.nubo.zindo.common.GameData"); }
};

}  // namespace nubo::zindo::common
