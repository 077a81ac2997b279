#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nubo/core/common/LeaderboardEntry.h"

namespace nubo::core::common {

/// One page of a leaderboard. Index -1 means no data: such a page is written as an empty object,
/// and a page read without "index" has index -1 and two empty lists.
class LeaderboardData : public packets::WireRecord {
public:
    int32_t index = -1;
    std::optional<std::vector<LeaderboardEntry>> leaderboard;
    /// The asking player's own rows.
    std::optional<std::vector<LeaderboardEntry>> caller;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
