/*
 * Carries the two ids that name the challenge to withdraw; the constructor fixes the request type,
 * and schema() hands the key table to code that holds only the base class.
 */
#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/MatchRequest.h"

namespace nubo::core::tournament {

/// Withdraw a sent play-and-wait challenge.
class AsyncCancelRequestRequest : public packets::MatchRequest {
public:
    AsyncCancelRequestRequest() : MatchRequest(enums::MatchRequestType::AsyncCancelRequest) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::string> gameSessionId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
