#pragma once

#include "nubo/core/common/LeaderboardData.h"
#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/plugin/LowLevelResponse.h"

namespace nubo::core::plugin {

/// One page of a leaderboard. Under status OK the page's keys stand at the top level of the
/// answer, or, with "compression" "zlib", in its "cdata" payload (a payload that cannot be
/// decoded fails the read); another status leaves the page empty (index -1).
class GetLeaderboardDataResponse : public LowLevelResponse {
public:
    GetLeaderboardDataResponse() : LowLevelResponse(enums::LowLevelRequestType::GetLeaderboardData) {}

    common::LeaderboardData data;
    /// Written only when not none.
    enums::CompressionType compression = enums::CompressionType::none;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::plugin
