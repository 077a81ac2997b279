#include "doz/utils/JavaNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "doz/utils/Unicode.h"

namespace doz::utils {

namespace {

template <typename Int, typename Float>
Int saturate(Float value) {
    if (value != value) return 0;
    if (value >= static_cast<Float>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value <= static_cast<Float>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// Reshapes the shortest scientific text of to_chars ("d.ddde+XX") into the engine's form.
template <typename Float>
std::string shortestText(Float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";

    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(result.ptr - buf));

    std::string out;
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

    const Float magnitude = std::fabs(value);
    if (magnitude >= Float(1e-3) && magnitude < Float(1e7)) {
        if (exponent >= 0) {
            const size_t intDigits = static_cast<size_t>(exponent) + 1;
            while (digits.size() < intDigits) digits += '0';
            out.append(digits, 0, intDigits);
            out += '.';
            out += digits.size() > intDigits ? digits.substr(intDigits) : "0";
        } else {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        }
    } else {
        out += digits[0];
        out += '.';
        out += digits.size() > 1 ? digits.substr(1) : "0";
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

}  // namespace

int32_t f2i(float value) { return saturate<int32_t>(value); }
int64_t f2l(float value) { return saturate<int64_t>(value); }
int32_t d2i(double value) { return saturate<int32_t>(value); }
int64_t d2l(double value) { return saturate<int64_t>(value); }

int32_t stringHash(std::string_view utf8) {
    // ASCII bytes are UTF-16 units as they are; four at a time breaks the multiply chain.
    uint32_t h = 0;
    size_t i = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (; i + 4 <= n; i += 4) {
        if ((bytes[i] | bytes[i + 1] | bytes[i + 2] | bytes[i + 3]) & 0x80) break;
        h = h * (31u * 31u * 31u * 31u) + bytes[i] * (31u * 31u * 31u) + bytes[i + 1] * (31u * 31u) + bytes[i + 2] * 31u + bytes[i + 3];
    }
    for (; i < n && bytes[i] < 0x80; ++i) h = 31 * h + bytes[i];
    if (i < n) {
        for (char16_t unit : utf8ToUtf16(utf8.substr(i))) h = 31 * h + unit;
    }
    return static_cast<int32_t>(h);
}

std::string floatToString(float value) { return shortestText(value); }
std::string doubleToString(double value) { return shortestText(value); }

}  // namespace doz::utils
