#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/ServiceAddress.h"
#include "nubo/core/packets/MatchResponse.h"

namespace nubo::core::tournament {

/// A match was made, on the game server it names; under status OK only. The ids travel as decimal text (numbers work too).
class MatchJoinResponse : public packets::MatchResponse {
public:
    MatchJoinResponse() : MatchResponse(enums::MatchRequestType::Join) {}

    int64_t matchId = 0;
    int32_t matchConfigId = 0;
    int64_t registrationId = 0;
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameConfigId;
    /// The game-server instance.
    std::optional<std::string> gameInstanceId;
    int32_t entryFee = 0;
    /// The game server's host.
    std::optional<std::string> host;
    std::optional<std::vector<common::ServiceAddress>> ports;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
