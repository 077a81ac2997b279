#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "doz/utils/Json.h"

namespace nubo::zindo::common {

/// One block of the score sheet: the combination ids of its fields, top to bottom.
class Section : public doz::utils::Json::Serializable {
public:
    int32_t id = 0;
    std::optional<std::string> name;
    std::vector<int32_t> combinations;

    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;

    static void describe(doz::utils::reflect::TypeBuilder<Section>& t) { t.name("com.korvane.nubo.zindo.common.Section"); }
};

}  // namespace nubo::zindo::common
