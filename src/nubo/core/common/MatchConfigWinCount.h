#pragma once

#include <cstdint>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::common {

/// The player's wins and losses in one match configuration; all keys required.
class MatchConfigWinCount : public packets::WireRecord {
public:
    int32_t matchConfigId = 0;
    int32_t winnings = 0;
    int32_t loses = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
