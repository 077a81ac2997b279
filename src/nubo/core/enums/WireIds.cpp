/*
 * Holds the failing ends of the lookup templates outside the header, which then needs no throw
 * helper of its own.
 */
#include "nubo/core/enums/WireIds.h"

#include <string>

#include "doz/utils/detail/Throw.h"

namespace nubo::core::enums {

void throwUnknownId(int32_t id) { doz::utils::throwIllegalArgumentException(std::to_string(id)); }

void throwUnknownIdText(std::string_view text) { doz::utils::throwIllegalArgumentException(std::string(text)); }

}  // namespace nubo::core::enums
