#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/MatchRequest.h"

namespace nubo::core::tournament {

/// Remind the opponent that it is their turn.
class AsyncNudgeClientRequest : public packets::MatchRequest {
public:
    AsyncNudgeClientRequest() : MatchRequest(enums::MatchRequestType::AsyncNudgeClient) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::string> gameSessionId;
    /// The player to nudge.
    int64_t playerId = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
