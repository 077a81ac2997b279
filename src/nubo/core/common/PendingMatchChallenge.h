#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nubo/core/enums/ChallengeResponse.h"
#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::common {

/// A head-to-head challenge still waiting for answers.
class PendingMatchChallenge : public packets::WireRecord {
public:
    /// One player of the challenge; all keys required.
    class Player : public packets::WireRecord {
    public:
        int64_t clid = 0;
        bool isOwner = false;
        enums::ChallengeResponse response = enums::ChallengeResponse::Unknown;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    int64_t maid = 0;
    std::optional<std::vector<Player>> players;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
