#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/plugin/LowLevelRequest.h"

namespace nubo::core::plugin {

/// Ask for one page of a leaderboard. The dates travel as local time with milliseconds and a
/// numeric offset ("yyyy-MM-dd'T'HH:mm:ss.SSSZ", written and read through the installed host); a
/// date read absent becomes the current time. "players" is written as an array, or null.
class GetLeaderboardDataRequest : public LowLevelRequest {
public:
    /// The game passes its compression setting, which is none.
    GetLeaderboardDataRequest() : GetLeaderboardDataRequest(enums::CompressionType::none) {}
    explicit GetLeaderboardDataRequest(enums::CompressionType compression)
        : LowLevelRequest(enums::LowLevelRequestType::GetLeaderboardData), compression(compression) {}

    /// The leaderboard's index, from its LeaderboardInfo.
    int32_t index = 0;
    int32_t numResults = 0;
    int32_t startFrom = 0;
    bool ascending = false;
    bool includeCaller = false;
    /// Milliseconds since 1970.
    int64_t dateFrom = 0;
    int64_t dateTo = 0;
    std::optional<std::vector<std::string>> players;
    /// Written only when not none.
    enums::CompressionType compression;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::plugin
