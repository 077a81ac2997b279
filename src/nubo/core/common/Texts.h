#pragma once

#include <cstdint>
#include <string_view>

namespace nubo::core::common {

/// Whether the texts are equal ignoring letter case, unit by UTF-16 unit as the platform's
/// case-insensitive comparison does (upper case, then the lower case of the upper case); the
/// rule JSON member names are matched by.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
/// The order of the texts ignoring letter case by the same unit rule: negative, 0 or positive
/// as `a` sorts before, with or after `b`; a text sorts after its own beginning.
int32_t compareIgnoreCase(std::string_view a, std::string_view b);

}  // namespace nubo::core::common
