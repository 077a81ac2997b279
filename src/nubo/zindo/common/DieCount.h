#pragma once

#include <cstdint>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::zindo::common {

/// How many dice of one kind (a Die id) a game uses.
class DieCount : public core::packets::WireRecord {
public:
    int32_t id = 0;
    int32_t count = 0;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<DieCount>& t) { t.name("com.korvane.nubo.zindo.common.DieCount"); }
};

}  // namespace nubo::zindo::common
