/*
 * Reads integers, floats and file names taken from text files strictly: a text that does not fit
 * raises an exception, except in parseIntOr, which returns its fallback. Both integer readers
 * share the range check in readInt.
 */
#include "doz/graphics/g2d/detail/TextFiles.h"

#include <cmath>
#include <limits>

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d::detail {

// The result is a view into the caller's text and is valid only as long as that text is. The
// unsigned casts keep bytes from 128 up, as in UTF-8 letters, from counting as negative and being
// cut off.
std::string_view trim(std::string_view text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && static_cast<unsigned char>(text[start]) <= ' ') start++;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= ' ') end--;
    return text.substr(start, end - start);
}

namespace {

[[noreturn]] void notANumber(std::string_view text) {
    utils::throwNumberFormatException("For input string: \"" + std::string(text) + "\"");
}

bool readInt(std::string_view text, int32_t& out) {
    // Parsed as 64 bits so that 2147483648 is seen as out of range instead of wrapping.
    const std::optional<int64_t> value = utils::parseLong(text);
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int32_t>(*value);
    return true;
}

}  // namespace

int32_t parseInt(std::string_view text) {
    int32_t value = 0;
    if (!readInt(text, value)) notANumber(text);
    return value;
}

int32_t parseIntOr(std::string_view text, int32_t fallback) {
    int32_t value = 0;
    return readInt(text, value) ? value : fallback;
}

float parseFloat(std::string_view text) {
    const std::string_view number = trim(text);
    // Only digits, signs, points and exponents: no names (NaN, Infinity) and no type suffixes.
    bool digit = false;
    for (const char c : number) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') notANumber(text);
    }
    // Texts such as "-." or "e" pass the character check yet hold no number.
    if (!digit) notANumber(text);
    const std::optional<float> value = utils::parseFloat(number);
    // Beyond the float range the value would be an infinity, which no file can write back.
    if (!value || !std::isfinite(*value)) notANumber(text);
    return *value;
}

const std::string& checkRelativeName(const std::string& name) {
    const auto refuse = [&] {
        utils::throwIllegalArgumentException("A file may only name files in its own folder: " + name);
    };
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) refuse();
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
        refuse();
    }
    size_t start = 0;
    // Each part between separators is compared whole, so a/../b is refused and a..b passes. The <=
    // admits an empty last part, as in a name ending in a slash.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (std::string_view(name).substr(start, end - start) == "..") refuse();
        start = end + 1;
    }
    return name;
}

}  // namespace doz::graphics::g2d::detail
