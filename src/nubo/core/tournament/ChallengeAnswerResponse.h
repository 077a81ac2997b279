#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/PendingMatchChallenge.h"
#include "nubo/core/packets/MatchResponse.h"

namespace nubo::core::tournament {

/// The answered challenge; both keys optional and read under any status.
class ChallengeAnswerResponse : public packets::MatchResponse {
public:
    ChallengeAnswerResponse() : MatchResponse(enums::MatchRequestType::ChallengeAnswer) {}

    int64_t maid = 0;
    std::optional<std::vector<common::PendingMatchChallenge>> pendingChallenges;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
