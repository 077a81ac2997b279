#pragma once

#include <cstdint>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::common {

/// What a player needs to reach a level.
class LevelConditions : public packets::WireRecord {
public:
    int64_t minBalance = 0;
    int32_t minGamesPlayed = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
