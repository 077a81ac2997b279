#pragma once

#include <cstdint>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::zindo::common {

/// The fixed score of one combination (by id) when the dice form it.
class CombinationScore : public core::packets::WireRecord {
public:
    int32_t id = 0;
    int32_t score = 0;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<CombinationScore>& t) {
        t.name("com.korvane.nubo.zindo.common.CombinationScore");
    }
};

}  // namespace nubo::zindo::common
