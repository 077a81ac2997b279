#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/enums/AsyncGameActivity.h"
#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/MatchResponse.h"

namespace nubo::core::tournament {

/// The player's active play-and-wait matches: the ids under any status, the games under status OK (the payload list itself when zlib).
class AsyncActiveMatchesResponse : public packets::MatchResponse {
public:
    /// One player of a match.
    class PlayerData : public packets::WireRecord {
    public:
        std::optional<std::string> name;
        int64_t clid = 0;
        int32_t rank = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// One active play-and-wait match; every number and the boolean required.
    class Game : public packets::WireRecord {
    public:
        std::optional<std::string> gameSessionId;
        bool isWon = false;
        int64_t matchId = 0;
        /// The player whose turn it is.
        int64_t currentPlayerId = 0;
        /// The player who may be nudged now.
        int64_t canNudgePlayerId = 0;
        /// The stake.
        int64_t entryFee = 0;
        int32_t level = 0;
        int32_t round = 0;
        int32_t matchConfigId = 0;
        /// Seconds until the current turn expires.
        int32_t turnExpirationSecs = 0;
        enums::AsyncGameActivity activity = enums::AsyncGameActivity::Reserved;
        std::optional<std::vector<PlayerData>> players;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    AsyncActiveMatchesResponse() : MatchResponse(enums::MatchRequestType::AsyncActiveMatches) {}

    std::optional<std::string> gameConfigId;
    /// The match asked for, if any.
    std::optional<std::string> gameSessionId;
    enums::CompressionType compression = enums::CompressionType::none;
    std::optional<std::vector<Game>> games;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
