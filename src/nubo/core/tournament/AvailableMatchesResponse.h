#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/MatchResponse.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace nubo::core::tournament {

/// The match configurations on offer; under status OK only, both lists from the compressed payload object when zlib.
class AvailableMatchesResponse : public packets::MatchResponse {
public:
    /// Reads "matchConfigs" and "sngConfigs" from the given object (the message, or its
    /// decoded payload).
    void readMatchConfigs(doz::utils::Json& json, const doz::utils::JsonValue& value);

    AvailableMatchesResponse() : MatchResponse(enums::MatchRequestType::AvailableMatches) {}

    std::optional<std::string> gameConfigId;
    enums::CompressionType compression = enums::CompressionType::none;
    /// The head-to-head configurations ("matchConfigs").
    std::optional<std::vector<zindo::common::MatchConfig>> h2hConfigs;
    std::optional<std::vector<zindo::common::MatchConfig>> sngConfigs;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
