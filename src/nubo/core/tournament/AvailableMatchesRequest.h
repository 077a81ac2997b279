#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/MatchRequest.h"

namespace nubo::core::tournament {

/// Ask for the match configurations on offer.
class AvailableMatchesRequest : public packets::MatchRequest {
public:
    AvailableMatchesRequest() : MatchRequest(enums::MatchRequestType::AvailableMatches) {}

    std::optional<std::string> gameConfigId;
    /// Written only when not none.
    enums::CompressionType compression = enums::CompressionType::none;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
