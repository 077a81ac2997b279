#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/MatchRequest.h"

namespace nubo::core::tournament {

/// Ask for the player's active play-and-wait matches, or one of them.
class AsyncActiveMatchesRequest : public packets::MatchRequest {
public:
    AsyncActiveMatchesRequest() : MatchRequest(enums::MatchRequestType::AsyncActiveMatches) {}

    std::optional<std::string> gameConfigId;
    /// Only this match; written only when set and not empty.
    std::optional<std::string> gameSessionId;
    /// Written only when not none.
    enums::CompressionType compression = enums::CompressionType::none;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
