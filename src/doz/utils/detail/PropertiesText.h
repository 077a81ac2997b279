#pragma once

// The text of one properties entry, for writers that lay out a properties file themselves.

#include <string>
#include <string_view>

namespace doz::utils::detail {

/// Appends key "=" value, both escaped as PropertiesUtils::store escapes them (so load reads the
/// same pair back), without a line end.
void appendPropertiesEntry(std::string& out, std::string_view key, std::string_view value);

}  // namespace doz::utils::detail
