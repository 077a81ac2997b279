#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::zindo::common {

/// One kind of die: its id, named by DieCount, and its face values (a roll shows one of them,
/// each equally likely).
class Die : public core::packets::WireRecord {
public:
    int32_t id = 0;
    std::optional<std::vector<int32_t>> sides;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<Die>& t) { t.name("com.korvane.nubo.zindo.common.Die"); }
};

}  // namespace nubo::zindo::common
