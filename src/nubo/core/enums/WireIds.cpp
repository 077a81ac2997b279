#include "nubo/core/enums/WireIds.h"

#include <string>

#include "doz/utils/Exceptions.h"

namespace nubo::core::enums {

void throwUnknownId(int32_t id) { throw doz::utils::IllegalArgumentException(std::to_string(id)); }

}  // namespace nubo::core::enums
