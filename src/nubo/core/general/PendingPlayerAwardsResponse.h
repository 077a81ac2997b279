#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// Awards waiting to be collected: "gameConfigId" under any status, the awards under status OK.
class PendingPlayerAwardsResponse : public packets::GeneralResponse {
public:
    /// One award: its game session and amount (required).
    class Award : public packets::WireRecord {
    public:
        std::optional<std::string> gameSessionId;
        int64_t amount = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    PendingPlayerAwardsResponse() : GeneralResponse(enums::GeneralRequestType::PendingPlayerAwards) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::vector<Award>> awards;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
