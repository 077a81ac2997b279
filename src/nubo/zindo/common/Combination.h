#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::zindo::common {

/// One score-sheet combination of the catalogue: its id (the combination type's id, 1 to 21)
/// and its name.
class Combination : public core::packets::WireRecord {
public:
    int32_t id = 0;
    std::optional<std::string> name;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<Combination>& t) {
        t.name("com.korvane.nubo.zindo.common.Combination");
    }
};

}  // namespace nubo::zindo::common
