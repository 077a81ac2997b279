#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/enums/ManualMatchingType.h"
#include "nubo/core/enums/ManualSynchroType.h"
#include "nubo/core/enums/MatchMakingMode.h"
#include "nubo/core/packets/MatchRequest.h"

namespace nubo::core::tournament {

/// Register for a match: automatic matching, or in Manual mode a challenge of a chosen player, a rematch or a play-and-wait challenge.
class MatchRegisterRequest : public packets::MatchRequest {
public:
    MatchRegisterRequest() : MatchRequest(enums::MatchRequestType::Register) {}

    std::optional<std::string> gameConfigId;
    int32_t matchConfigId = 0;
    enums::MatchMakingMode matchMakingMode = enums::MatchMakingMode::Auto;
    /// Manual mode only.
    int64_t challengedPlayerId = 0;
    /// The previous match of a rematch; manual mode only, and only when not 0.
    int64_t oldMatchId = 0;
    /// Manual mode only, when set.
    std::optional<enums::ManualSynchroType> manualSynchroType;
    /// Manual mode only, when set.
    std::optional<enums::ManualMatchingType> manualMatchingType;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
