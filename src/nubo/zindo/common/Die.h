#pragma once

#include <cstdint>
#include <vector>

#include "doz/utils/Json.h"

namespace nubo::zindo::common {

/// One kind of die: its id, named by DieCount, and its face values (a roll shows one of them,
/// each equally likely).
class Die : public doz::utils::Json::Serializable {
public:
    int32_t id = 0;
    std::vector<int32_t> sides;

    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;

    static void describe(doz::utils::reflect::TypeBuilder<Die>& t) { t.name("com.korvane.nubo.zindo.common.Die"); }
};

}  // namespace nubo::zindo::common
