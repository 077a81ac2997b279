/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, and checks or repairs UTF-8.
 * Reading UTF-8 goes through decodeUtf8 and writing it through appendUtf8, so the public functions
 * agree on what is malformed and how it is replaced. No state is kept between calls.
 */
#include "doz/utils/Unicode.h"

#include <cstdint>

namespace doz::utils {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; malformed input yields U+FFFD, sets `malformed`
// and skips at least one byte so that decoding always makes progress.
char32_t decodeUtf8(std::string_view text, size_t& i, bool& malformed) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // Assumed malformed until the last check passes, so each early return reports it. The ASCII
    // path leaves the flag alone; callers start it at false.
    malformed = true;
    int extra;
    char32_t cp;
    char32_t min;
    // Each branch keeps the lead's payload bits and the smallest value its length may encode. E2
    // 82 AC starts with cp 2 and two extra bytes, and ends as U+20AC.
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; min = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; min = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; min = 0x10000; }
    else return kReplacement;
    // Only the lead has been consumed here, so the bytes after it are decoded on their own: a text
    // ending in E2 82 yields two U+FFFD.
    if (i + extra > text.size()) return kReplacement;
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (next & 0x3F);
    }
    i += extra;
    // The whole sequence is already skipped, so the overlong C0 80 yields a single U+FFFD.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    malformed = false;
    return cp;
}

char32_t decodeUtf8(std::string_view text, size_t& i) {
    bool malformed = false;
    return decodeUtf8(text, i, malformed);
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = decodeUtf8(utf8, i);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give D83D and its low ten bits DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

void appendUtf16AsUtf8(std::string& out, std::u16string_view utf16) {
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            // The reverse of the split in utf8ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200,
            // which is U+1F600.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
}

bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    bool malformed = false;
    while (i < text.size() && !malformed) decodeUtf8(text, i, malformed);
    return !malformed;
}

std::string toValidUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    // Room for one stray byte growing to three; further replacements may make the string grow
    // again.
    out.reserve(text.size() + 2);
    size_t i = 0;
    while (i < text.size()) appendUtf8(out, decodeUtf8(text, i));
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // A lower bound, since each unit yields at least one byte; other text grows the string.
    out.reserve(utf16.size());
    appendUtf16AsUtf8(out, utf16);
    return out;
}

}  // namespace doz::utils
