#pragma once

// Appending forms of floatToString and doubleToString, for printers that fill one buffer: the
// same text, without a string of its own per number.

#include <cstddef>
#include <string>

namespace doz::utils::detail {

/// Room for the longest text of either form ("-1.2345678901234567E-308" and the like).
inline constexpr size_t kShortestTextCapacity = 40;

void appendShortestText(std::string& out, float value);
void appendShortestText(std::string& out, double value);
/// Writes the text at `out` (room for kShortestTextCapacity bytes); its length.
size_t writeShortestText(char* out, double value);

}  // namespace doz::utils::detail
