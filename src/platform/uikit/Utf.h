#pragma once

#include <string>
#include <string_view>

namespace platform::uikit {

/// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::u16string utf16(std::string_view utf8);
/// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8(std::u16string_view utf16);

}  // namespace platform::uikit
