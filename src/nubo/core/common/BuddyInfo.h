#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::common {

/// One player in a buddy or player list.
class BuddyInfo : public packets::WireRecord {
public:
    int64_t clid = 0;
    std::optional<std::string> userName;
    int32_t level = 0;
    int32_t rank = 0;
    int64_t balance = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
