#pragma once

#include <cstdint>

#include "doz/utils/Json.h"

namespace nubo::zindo::common {

/// The fixed score of one combination (by id) when the dice form it.
class CombinationScore : public doz::utils::Json::Serializable {
public:
    int32_t id = 0;
    int32_t score = 0;

    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;

    static void describe(doz::utils::reflect::TypeBuilder<CombinationScore>& t) {
        t.name("com.korvane.nubo.zindo.common.CombinationScore");
    }
};

}  // namespace nubo::zindo::common
