#pragma once

// Conversion between the UTF-8 text of the engine's interfaces and the UTF-16 code units that
// the text classes count and index. Malformed UTF-8 becomes U+FFFD; an unpaired surrogate
// becomes U+FFFD in UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace doz::utils {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);
/// Appends the UTF-8 form of the units to out.
void appendUtf16AsUtf8(std::string& out, std::u16string_view utf16);
/// Appends the UTF-8 form of one code point (at most U+10FFFF) to out.
void appendUtf8(std::string& out, char32_t point);

/// Bytes of the UTF-8 sequence that starts with `lead`, by its lead alone (1 for ASCII and for a
/// stray continuation byte).
inline size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

/// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);
/// The text with each malformed sequence replaced by U+FFFD; well-formed text comes back as it is.
std::string toValidUtf8(std::string_view text);

inline bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace doz::utils
