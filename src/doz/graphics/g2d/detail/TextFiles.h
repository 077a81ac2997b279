#pragma once

// The text rules the 2D drawing formats (atlas, font, particle effect and shape files) share:
// trimming, integer reading, and the check of file names taken from file contents.

#include <cstdint>
#include <string>
#include <string_view>

namespace doz::graphics::g2d::detail {

/// The text without leading and trailing characters at or below the space (blanks and control
/// characters).
std::string_view trim(std::string_view text);

/// A decimal int with an optional sign and nothing else; NumberFormatException
/// "For input string: \"text\"" otherwise, also out of the int range.
int32_t parseInt(std::string_view text);
/// The same, nullopt-free: `fallback` when the text is not such an int.
int32_t parseIntOr(std::string_view text, int32_t fallback);
/// A decimal float with an optional sign, fraction and exponent, within the float range;
/// NumberFormatException "For input string: \"text\"" otherwise. Blanks around it are ignored.
float parseFloat(std::string_view text);

/// A file name read from a file, to be opened beside that file: absolute names (a leading "/"
/// or "\", a drive letter) and names with a ".." component are refused with
/// IllegalArgumentException, so a file can only name files inside its own folder.
const std::string& checkRelativeName(const std::string& name);

}  // namespace doz::graphics::g2d::detail
