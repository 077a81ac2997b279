/*
 * Carries the answer to a Register request: the constructor fixes that request type in the base,
 * and schema() gives every instance the same static wire schema. The plain integers start at 0, so
 * a value that was not filled in looks the same as a 0, while the optional fields keep that
 * difference.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/PendingMatchChallenge.h"
#include "nubo/core/enums/ManualMatchingType.h"
#include "nubo/core/enums/ManualSynchroType.h"
#include "nubo/core/enums/MatchMakingMode.h"
#include "nubo/core/packets/MatchResponse.h"

namespace nubo::core::tournament {

/// The registration's result; every key optional and read under any status.
class MatchRegisterResponse : public packets::MatchResponse {
public:
    MatchRegisterResponse() : MatchResponse(enums::MatchRequestType::Register) {}

    int64_t maid = 0;
    /// Needed to withdraw the registration.
    int64_t registrationId = 0;
    // Unset when no list was filled in, which is not the same as an empty list.
    std::optional<std::vector<common::PendingMatchChallenge>> pendingChallenges;
    int32_t mcid = 0;
    std::optional<enums::MatchMakingMode> matchMakingMode;
    std::optional<enums::ManualMatchingType> manualMatchingType;
    int64_t challengedPlayerId = 0;
    std::optional<enums::ManualSynchroType> synchroType;
    int64_t oldMatchId = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
