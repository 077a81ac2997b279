#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/PendingMatchChallenge.h"
#include "nubo/core/packets/MatchResponse.h"

namespace nubo::core::tournament {

/// A withdrawn registration: under status OK the ids are required and the pending challenges optional.
class MatchUnregisterResponse : public packets::MatchResponse {
public:
    MatchUnregisterResponse() : MatchResponse(enums::MatchRequestType::Unregister) {}

    int64_t maid = 0;
    int64_t registrationId = 0;
    std::optional<std::vector<common::PendingMatchChallenge>> pendingChallenges;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
