#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "doz/utils/Json.h"

namespace nubo::zindo::common {

/// One score-sheet combination of the catalogue: its id (the combination type's id, 1 to 21)
/// and its name.
class Combination : public doz::utils::Json::Serializable {
public:
    int32_t id = 0;
    std::optional<std::string> name;

    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;

    static void describe(doz::utils::reflect::TypeBuilder<Combination>& t) {
        t.name("com.korvane.nubo.zindo.common.Combination");
    }
};

}  // namespace nubo::zindo::common
