#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::zindo::common {

/// A bonus, judged once per column: when the scores of the column's fields of `combinations`
/// add up to at least `minScore`, `award` is added to the player's total.
class Bonus : public core::packets::WireRecord {
public:
    int32_t id = 0;
    int32_t award = 0;
    int32_t minScore = 0;
    std::optional<std::vector<int32_t>> combinations;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<Bonus>& t) { t.name("com.korvane.nubo.zindo.common.Bonus"); }
};

}  // namespace nubo::zindo::common
