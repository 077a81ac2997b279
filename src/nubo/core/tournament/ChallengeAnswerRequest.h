/*
 * Carries the match id and the reply to a challenge; a fresh object already says Accept, so a
 * caller that means to decline must set answer as well as matchId.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/enums/ChallengeAnswer.h"
#include "nubo/core/packets/MatchRequest.h"

namespace nubo::core::tournament {

/// Accept or decline a head-to-head challenge.
class ChallengeAnswerRequest : public packets::MatchRequest {
public:
    ChallengeAnswerRequest() : MatchRequest(enums::MatchRequestType::ChallengeAnswer) {}

    int64_t matchId = 0;
    enums::ChallengeAnswer answer = enums::ChallengeAnswer::Accept;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
