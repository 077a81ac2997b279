#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Collect one pending award.
class CollectPendingPlayerAwardRequest : public packets::GeneralRequest {
public:
    CollectPendingPlayerAwardRequest() : GeneralRequest(enums::GeneralRequestType::CollectPendingPlayerAward) {}

    std::optional<std::string> gameConfigId;
    /// The award's game session.
    std::optional<std::string> gameSessionId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
