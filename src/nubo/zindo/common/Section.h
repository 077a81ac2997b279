#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::zindo::common {

/// One block of the score sheet: the combination ids of its fields, top to bottom.
class Section : public core::packets::WireRecord {
public:
    int32_t id = 0;
    std::optional<std::string> name;
    std::optional<std::vector<int32_t>> combinations;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<Section>& t) { t.name("com.korvane.nubo.zindo.common.Section"); }
};

}  // namespace nubo::zindo::common
