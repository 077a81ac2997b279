#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brisora/enums/PlayerType.h"
#include "nubo/core/packets/WireRecord.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora {

/// One finished game of the local history: when it ended, its mode and variant, and every
/// player's result in the order the game table ranked them. Stored in "history.json" as
/// {"ts","mod","var","players"} with the enumerations by their ids.
class HistoryEntry : public nubo::core::packets::WireRecord {
public:
    /// One player's result: {"clid","award","score","rank","name","type"}.
    class PlayerInfo : public nubo::core::packets::WireRecord {
    public:
        /// The display name; may be none.
        std::optional<std::string> name;
        enums::PlayerType type = enums::PlayerType::LocalHuman;
        /// Chips won, as the game-finished notification reports them.
        int64_t award = 0;
        int64_t clid = 0;
        int32_t rank = 0;
        int32_t score = 0;

        static const nubo::core::packets::WireSchema wireSchema;
        const nubo::core::packets::WireSchema& schema() const override { return wireSchema; }
    };

    HistoryEntry() {}

    nubo::zindo::enums::ZindoGameMode mode = nubo::zindo::enums::ZindoGameMode::Training;
    std::optional<std::vector<PlayerInfo>> playerScores = std::vector<PlayerInfo>();
    /// When the game ended, in milliseconds since 1970.
    int64_t timestamp = 0;
    nubo::zindo::enums::ZindoVariation variation = nubo::zindo::enums::ZindoVariation::American;

    static const nubo::core::packets::WireSchema wireSchema;
    const nubo::core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace brisora
