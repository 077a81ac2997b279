/*
 * Describes one leaderboard row as a wire record, with a nested record for extra values; each of
 * the two types returns its own static schema through the virtual schema().
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::common {

/// One row of a leaderboard page.
class LeaderboardEntry : public packets::WireRecord {
public:
    /// A further named value of the row.
    class MetaData : public packets::WireRecord {
    public:
        std::optional<std::string> name;
        double value = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    int64_t playerId = 0;
    int32_t playerRank = 0;
    std::optional<std::string> playerName;
    double value = 0;
    // No list and an empty list are different states, so check for a value before iterating.
    std::optional<std::vector<MetaData>> additionalData;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
