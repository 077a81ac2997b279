#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "nubo/core/common/LevelConditions.h"

namespace nubo::core::common {

/// One player level. A new level has empty conditions and addresses; reading replaces both
/// (none when the key is missing).
class LevelInfo : public packets::WireRecord {
public:
    int32_t number = 0;
    std::optional<std::string> name;
    std::optional<LevelConditions> conditions = LevelConditions();
    std::optional<std::map<std::string, std::string>> urls = std::map<std::string, std::string>();

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
