#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/ServiceAddress.h"
#include "nubo/core/packets/MatchResponse.h"

namespace nubo::core::tournament {

/// Where the play-and-wait game is played; under status OK only. The ids and the fee are optional (0), as numbers or decimal text; a missing match or match configuration id is logged.
class AsyncJoinGameResponse : public packets::MatchResponse {
public:
    AsyncJoinGameResponse() : MatchResponse(enums::MatchRequestType::AsyncJoinGame) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::string> gameSessionId;
    /// The game-server instance.
    std::optional<std::string> gameInstanceId;
    /// The game server's host.
    std::optional<std::string> host;
    std::optional<std::vector<common::ServiceAddress>> ports;
    int64_t matchId = 0;
    int32_t matchConfigId = 0;
    int64_t registrationId = 0;
    int32_t entryFee = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
