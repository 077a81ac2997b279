#include "doz/utils/JavaNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "doz/utils/Unicode.h"
#include "doz/utils/detail/ShortestText.h"
#include "doz/utils/detail/StringHash.h"

namespace doz::utils {

namespace {

using detail::kShortestTextCapacity;

template <typename Int, typename Float>
Int saturate(Float value) {
    if (value != value) return 0;
    if (value >= static_cast<Float>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value <= static_cast<Float>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// The engine's form of the shortest text of to_chars: plain from 10^-3 to 10^7, else the
// scientific text ("d.ddde+XX") reshaped; in `out` (kShortestTextCapacity bytes). The length
// written.
template <typename Float>
size_t shortestText(Float value, char* out) {
    size_t length = 0;
    const auto put = [&](const char* from, size_t count) {
        std::memcpy(out + length, from, count);
        length += count;
    };
    if (std::isnan(value)) {
        put("NaN", 3);
        return length;
    }
    if (std::isinf(value)) {
        if (value > 0) put("Infinity", 8);
        else put("-Infinity", 9);
        return length;
    }
    if (value == 0) {
        if (std::signbit(value)) put("-0.0", 4);
        else put("0.0", 3);
        return length;
    }

    const Float magnitude = std::fabs(value);
    if (magnitude >= Float(1e-3) && magnitude < Float(1e7)) {
        // The plain form: the shortest digits written without exponent are the text, with ".0"
        // after a whole number.
        const char* const stop = std::to_chars(out, out + kShortestTextCapacity, value, std::chars_format::fixed).ptr;
        length = static_cast<size_t>(stop - out);
        if (std::memchr(out, '.', length) == nullptr) put(".0", 2);
        return length;
    }

    char sci[64];
    const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
    const char* at = sci;
    if (*at == '-') {
        out[length++] = '-';
        ++at;
    }
    // The exponent form: the significant digits without the point (at most 17).
    char digits[32] = {};
    size_t count = 0;
    for (; *at != 'e'; ++at) {
        if (*at != '.') digits[count++] = *at;
    }
    int exponent = 0;
    std::from_chars(at + 1 + (at[1] == '+' ? 1 : 0), sciEnd, exponent);
    out[length++] = digits[0];
    out[length++] = '.';
    if (count > 1) put(digits + 1, count - 1);
    else out[length++] = '0';
    out[length++] = 'E';
    return static_cast<size_t>(std::to_chars(out + length, out + kShortestTextCapacity, exponent).ptr - out);
}

/// Whether a decimal text (digits, optional point, optional exponent) too large or too small
/// for a float stands for a value above 1: the power of ten of its first significant digit
/// plus its exponent decides.
bool decimalAboveOne(std::string_view text) {
    const size_t exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    int64_t power = 0;
    for (size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] == '.' || mantissa[i] == '0') continue;
        power = i < point ? static_cast<int64_t>(point - i - 1) : -static_cast<int64_t>(i - point);
        break;
    }
    int64_t exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = text.substr(exponentAt + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // Saturate: beyond a million the magnitude is decided anyway.
        for (const char c : digits) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 1000000);
        if (negative) exponent = -exponent;
    }
    return power + exponent >= 0;
}

}  // namespace

int32_t f2i(float value) { return saturate<int32_t>(value); }
int64_t f2l(float value) { return saturate<int64_t>(value); }
int32_t d2i(double value) { return saturate<int32_t>(value); }
int64_t d2l(double value) { return saturate<int64_t>(value); }

int32_t string_hash_detail::hashOfLong(std::string_view utf8) {
    const char* text = utf8.data();
    const size_t size = utf8.size();
    uint32_t hash = 0;
    bool ascii = true;
    size_t at = 0;
    for (; at + Chunk::kBytes < size; at += Chunk::kBytes) {
        const Chunk chunk = Chunk::at(text + at);
        ascii = ascii && chunk.ascii();
        hash = hash * powerOf31(Chunk::kBytes) + chunk.sum();
    }
    // The last bytes: the chunk ending with the text, the bytes hashed above masked off.
    const size_t left = size - at;
    const Chunk last = Chunk::last(text, size, left);
    if (!ascii || !last.ascii()) return hashBeyondAscii(utf8);
    return static_cast<int32_t>(hash * kPowers[left] + last.sum());
}

int32_t string_hash_detail::hashBeyondAscii(std::string_view utf8) {
    uint32_t hash = 0;
    for (const char16_t unit : utf8ToUtf16(utf8)) hash = 31 * hash + unit;
    return static_cast<int32_t>(hash);
}

std::string floatToString(float value) {
    char text[kShortestTextCapacity];
    return std::string(text, shortestText(value, text));
}

std::string doubleToString(double value) {
    char text[kShortestTextCapacity];
    return std::string(text, shortestText(value, text));
}

void detail::appendShortestText(std::string& out, float value) {
    char text[kShortestTextCapacity];
    out.append(text, shortestText(value, text));
}

void detail::appendShortestText(std::string& out, double value) {
    char text[kShortestTextCapacity];
    out.append(text, shortestText(value, text));
}

size_t detail::writeShortestText(char* out, double value) { return shortestText(value, out); }

namespace {

/// The shared reader of parseFloat and parseDouble, rounding once to T.
template <typename T>
std::optional<T> parseDecimal(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
    T magnitude = 0;
    if (text == "Infinity") {
        magnitude = std::numeric_limits<T>::infinity();
    } else {
        if (!text.empty() && std::string_view("fFdD").find(text.back()) != std::string_view::npos) {
            text.remove_suffix(1);
        }
        // from_chars alone would also take "inf", "nan", their variants and a second sign.
        if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return std::nullopt;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, magnitude, std::chars_format::general);
        if (stop != end) return std::nullopt;
        if (error == std::errc::result_out_of_range) {
            magnitude = decimalAboveOne(text) ? std::numeric_limits<T>::infinity() : T(0);
        } else if (error != std::errc()) {
            return std::nullopt;
        }
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<float> parseFloat(std::string_view text) { return parseDecimal<float>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseDecimal<double>(text); }

std::optional<int64_t> parseLong(std::string_view text) {
    // One sign at most; from_chars itself takes only "-".
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    const size_t digitsAt = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= digitsAt || text[digitsAt] < '0' || text[digitsAt] > '9') return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace doz::utils
