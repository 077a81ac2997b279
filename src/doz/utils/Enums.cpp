#include "doz/utils/Enums.h"

#include <string>

#include "doz/utils/detail/Throw.h"

namespace doz::utils::detail {

void throwNoEnumConstant(std::string_view typeName, std::string_view name) {
    throwIllegalArgumentException("No enum constant " + std::string(typeName) + "." + std::string(name));
}

void throwNoEnumId(int32_t id) {
    throwIllegalArgumentException(std::to_string(id));
}

bool isIdText(int32_t id, std::string_view text) {
    return std::to_string(id) == text;
}

}  // namespace doz::utils::detail
