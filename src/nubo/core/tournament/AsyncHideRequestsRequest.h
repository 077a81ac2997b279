/*
 * Carries the game sessions to drop from the lists; both fields start unset, which for
 * gameSessions differs from an empty list, and schema() gives base-class callers the key table.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/MatchRequest.h"

namespace nubo::core::tournament {

/// Remove entries from the player's play-and-wait lists.
class AsyncHideRequestsRequest : public packets::MatchRequest {
public:
    AsyncHideRequestsRequest() : MatchRequest(enums::MatchRequestType::AsyncHideRequests) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::vector<std::string>> gameSessions;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
