#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::common {

/// One leaderboard the server offers; requests name a leaderboard by its index.
class LeaderboardInfo : public packets::WireRecord {
public:
    /// Empty when constructed; none when read without "name".
    std::optional<std::string> name = std::string();
    int32_t index = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
