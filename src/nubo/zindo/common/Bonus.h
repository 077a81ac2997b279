#pragma once

#include <cstdint>
#include <vector>

#include "doz/utils/Json.h"

namespace nubo::zindo::common {

/// A bonus, judged once per column: when the scores of the column's fields of `combinations`
/// add up to at least `minScore`, `award` is added to the player's total.
class Bonus : public doz::utils::Json::Serializable {
public:
    int32_t id = 0;
    int32_t award = 0;
    int32_t minScore = 0;
    std::vector<int32_t> combinations;

    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;

    static void describe(doz::utils::reflect::TypeBuilder<Bonus>& t) { t.name("com.korvane.nubo.zindo.common.Bonus"); }
};

}  // namespace nubo::zindo::common
