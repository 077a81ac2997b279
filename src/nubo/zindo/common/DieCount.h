#pragma once

#include <cstdint>

#include "doz/utils/Json.h"

namespace nubo::zindo::common {

/// How many dice of one kind (a Die id) a game uses.
class DieCount : public doz::utils::Json::Serializable {
public:
    int32_t id = 0;
    int32_t count = 0;

    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;

    static void describe(doz::utils::reflect::TypeBuilder<DieCount>& t) { t.name("com.korvane.nubo.zindo.common.DieCount"); }
};

}  // namespace nubo::zindo::common
