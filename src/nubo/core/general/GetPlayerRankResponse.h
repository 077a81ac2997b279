#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The players' ranks; the body is read under status OK only.
class GetPlayerRankResponse : public packets::GeneralResponse {
public:
    /// One player's rank: 0 unless "rank" holds a whole number.
    class Rank : public packets::WireRecord {
    public:
        int64_t playerId = 0;
        int32_t rank = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    GetPlayerRankResponse() : GeneralResponse(enums::GeneralRequestType::GetPlayerRank) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::vector<Rank>> ranks;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
