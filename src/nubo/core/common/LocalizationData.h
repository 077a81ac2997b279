#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::common {

/// One translation bundle the server offers: its language, name and time of change.
class LocalizationData : public packets::WireRecord {
public:
    std::optional<std::string> language;
    std::optional<std::string> name;
    /// Milliseconds since 1970, carried as ISO 8601 text; required.
    int64_t lastModified = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
