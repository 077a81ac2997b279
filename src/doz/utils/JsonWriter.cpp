#include "doz/utils/JsonWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/ScanBytes.h"
#include "doz/utils/detail/ShortestText.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

using OutputType = JsonWriter::OutputType;

bool isJavascriptStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

bool isJavascriptName(std::string_view text) {
    if (text.empty() || !isJavascriptStart(text[0])) return false;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (!isJavascriptStart(c) && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

// Every tested unit is ASCII, and no byte of a multi-byte UTF-8 sequence is, so the tests run on bytes.
bool isMinimalName(std::string_view text) {
    if (text.empty()) return false;
    switch (text[0]) {
        case '"': case ':': case ',': case '}': case '/': case ' ': return false;
        default: break;
    }
    return text.find(':', 1) == std::string_view::npos;
}

bool isMinimalValue(std::string_view text) {
    if (text.empty()) return false;
    switch (text[0]) {
        // The reader ends an unquoted value at once on "}", so such a value cannot stand bare.
        case '"': case ':': case ',': case '{': case '[': case ']': case '/': case ' ': case '}': return false;
        default: break;
    }
    return text.find_first_of("}],", 1) == std::string_view::npos;
}

bool hasComment(std::string_view text) {
    return text.find("//") != std::string_view::npos || text.find("/*") != std::string_view::npos;
}

// Units the reader trims from the end of unquoted text.
bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

void appendUnitEscape(std::string& out, unsigned code) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\u";
    out += digits[(code >> 12) & 15];
    out += digits[(code >> 8) & 15];
    out += digits[(code >> 4) & 15];
    out += digits[code & 15];
}

bool beyondAscii(std::string_view text) {
    size_t at = 0;
    for (; at + detail::kScanWidth <= text.size(); at += detail::kScanWidth) {
        if (detail::ScanBytes(text.data() + at).beyondAscii() != 0) return true;
    }
    for (; at < text.size(); ++at) {
        if (static_cast<unsigned char>(text[at]) >= 0x80) return true;
    }
    return false;
}

/// Bytes that may need an escape: controls, backslash, quote and the lead byte of the two line
/// separators.
constexpr std::array<bool, 256> kMayEscape = [] {
    std::array<bool, 256> table{};
    for (size_t c = 0; c < 0x20; ++c) table[c] = true;
    table['\\'] = table['"'] = table[0xE2] = true;
    return table;
}();

/// Bytes that end a run written as it is: those that may need an escape, and those beyond ASCII,
/// whose text must be checked for malformed UTF-8.
constexpr std::array<bool, 256> kNotable = [] {
    std::array<bool, 256> table = kMayEscape;
    for (size_t c = 0x80; c < 0x100; ++c) table[c] = true;
    return table;
}();

uint32_t notableBytes(const detail::ScanBytes& bytes) {
    return bytes.controls() | bytes.equal('\\') | bytes.equal('"') | bytes.beyondAscii();
}


// Backslash, CR, LF and tab get their letter escapes; other control units and the two line
// separators get code escapes so that strict parsers and every dialect of the reader accept them.
// Malformed UTF-8 is written as U+FFFD, so the output is always valid JSON text.
void escapeInto(std::string& out, std::string_view text, bool escapeQuotes) {
    const size_t plain = detail::plainLength(text);
    if (plain == text.size()) {
        out.append(text);
        return;
    }
    // The plain run is ASCII, so the text is well formed exactly when the rest is.
    const std::string_view rest = text.substr(plain);
    if (beyondAscii(rest) && !isValidUtf8(rest)) {
        out.append(text.substr(0, plain));
        escapeInto(out, toValidUtf8(rest), escapeQuotes);
        return;
    }
    size_t run = 0;
    for (size_t i = plain; i < text.size(); ++i) {
        // Runs of bytes that are written as they are go a vector at a time, up to the next byte
        // that may need an escape.
        for (; i + detail::kScanWidth <= text.size(); i += detail::kScanWidth) {
            const detail::ScanBytes bytes(text.data() + i);
            const uint32_t notable =
                bytes.controls() | bytes.equal('\\') | bytes.equal('"') | bytes.equal(static_cast<char>(0xE2));
            if (notable != 0) {
                i += static_cast<size_t>(std::countr_zero(notable));
                break;
            }
        }
        if (i >= text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (!kMayEscape[c]) continue;
        const char* letter = nullptr;
        unsigned code = 0;
        size_t width = 1;
        if (c == '\\') letter = "\\\\";
        else if (c == '\r') letter = "\\r";
        else if (c == '\n') letter = "\\n";
        else if (c == '\t') letter = "\\t";
        else if (c == '"' && escapeQuotes) letter = "\\\"";
        else if (c < 0x20) code = c;
        else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            code = static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028 : 0x2029;
            width = 3;
        } else {
            continue;
        }
        out.append(text.substr(run, i - run));
        if (letter) out += letter;
        else appendUnitEscape(out, code);
        i += width - 1;
        run = i + 1;
    }
    out.append(text.substr(run));
}

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    escapeInto(out, text, true);
    out += '"';
}

/// Room for the decimal text of any 64-bit integer.
constexpr size_t kIntegerCapacity = 20;
/// Room for the text of any double as written: an integer, "null" or the shortest text.
constexpr size_t kNumberCapacity = std::max(kIntegerCapacity, detail::kShortestTextCapacity);

/// The two digits of each number below 100.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void writePair(char* at, uint32_t value) { std::memcpy(at, &kDigitPairs[2 * value], 2); }

/// value / 100 for every value below 43,699, by a multiplication.
uint32_t hundreds(uint32_t value) { return value * 5243 >> 19; }

/// `value` (below 10^4) in exactly four digits.
void writeFour(char* at, uint32_t value) {
    const uint32_t high = hundreds(value);
    writePair(at, high);
    writePair(at + 2, value - high * 100);
}

/// `value` (below 10^8) in exactly eight digits.
void writeEight(char* at, uint32_t value) {
    const uint32_t high = value / 10000;
    writeFour(at, high);
    writeFour(at + 4, value - high * 10000);
}

/// `value` (below 10^8) in as many digits as it has; the end of the digits.
char* writeUpToEight(char* at, uint32_t value) {
    if (value < 100) {
        if (value < 10) {
            *at = static_cast<char>('0' + value);
            return at + 1;
        }
        writePair(at, value);
        return at + 2;
    }
    if (value < 10000) {
        const uint32_t high = hundreds(value);
        if (high < 10) {
            *at++ = static_cast<char>('0' + high);
        } else {
            writePair(at, high);
            at += 2;
        }
        writePair(at, value - high * 100);
        return at + 2;
    }
    const uint32_t high = value / 10000;
    at = writeUpToEight(at, high);
    writeFour(at, value - high * 10000);
    return at + 4;
}

/// The decimal text of `value` at `at` (room for kIntegerCapacity bytes), as std::to_chars
/// writes it, two digits at a time from the front; the end of the text. Documents are full of
/// integers (ids, counts, times), so they are worth a writer of their own.
char* writeInteger(char* at, int64_t value) {
    constexpr uint64_t kEightDigits = 100000000;
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        *at++ = '-';
        magnitude = 0 - magnitude;
    }
    if (magnitude < kEightDigits) return writeUpToEight(at, static_cast<uint32_t>(magnitude));
    if (magnitude < kEightDigits * kEightDigits) {
        const uint64_t high = magnitude / kEightDigits;
        at = writeUpToEight(at, static_cast<uint32_t>(high));
        writeEight(at, static_cast<uint32_t>(magnitude - high * kEightDigits));
        return at + 8;
    }
    const uint64_t high = magnitude / (kEightDigits * kEightDigits);  // at most 1844
    const uint64_t rest = magnitude - high * kEightDigits * kEightDigits;
    const uint64_t middle = rest / kEightDigits;
    at = writeUpToEight(at, static_cast<uint32_t>(high));
    writeEight(at, static_cast<uint32_t>(middle));
    writeEight(at + 8, static_cast<uint32_t>(rest - middle * kEightDigits));
    return at + 16;
}

// The integer a whole number stands for, when it is one and fits the 64-bit range.
bool wholeValue(double value, int64_t& whole) {
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (!(value > -limit && value < limit)) return false;
    whole = d2l(value);
    return static_cast<double>(whole) == value;
}

// A whole number is written as its integer (2.0 as 2, -0.0 as 0); non-finite ones as null in
// the json dialect; the end of the text written at `at` (room for kNumberCapacity bytes).
char* writeNumber(char* at, OutputType type, double value) {
    int64_t whole = 0;
    if (wholeValue(value, whole)) return writeInteger(at, whole);
    if (type == OutputType::json && !std::isfinite(value)) {
        std::memcpy(at, "null", 4);
        return at + 4;
    }
    return at + detail::writeShortestText(at, value);
}

}  // namespace

size_t detail::plainLength(std::string_view text) {
    const size_t size = text.size();
    if (size < detail::kScanWidth) {
        size_t i = 0;
        while (i < size && !kNotable[static_cast<unsigned char>(text[i])]) ++i;
        return i;
    }
    size_t i = 0;
    for (; i + detail::kScanWidth <= size; i += detail::kScanWidth) {
        const uint32_t notable = notableBytes(detail::ScanBytes(text.data() + i));
        if (notable != 0) return i + static_cast<size_t>(std::countr_zero(notable));
    }
    if (i == size) return size;
    // The last run overlaps the one before; its bytes already looked at are masked off.
    const size_t last = size - detail::kScanWidth;
    const uint32_t notable = notableBytes(detail::ScanBytes(text.data() + last)) >> (i - last);
    return notable != 0 ? i + static_cast<size_t>(std::countr_zero(notable)) : size;
}

namespace {

/// Copies `text` to `to` when all of it goes into quotes as it is; false (and `to` unspecified)
/// when some byte needs a look. For the short texts of single calls: looked at and copied a
/// vector at a time (its two ends, overlapping, for a text shorter than one), without a call.
inline bool copyPlain(char* to, std::string_view text) {
    using detail::kScanWidth;
    using detail::ScanBytes;
    const char* from = text.data();
    const size_t size = text.size();
    if (size < detail::kShortestEnds) {
        for (size_t i = 0; i < size; ++i) {
            if (kNotable[static_cast<unsigned char>(from[i])]) return false;
            to[i] = from[i];
        }
        return true;
    }
    if (size <= kScanWidth) {
        if (notableBytes(ScanBytes::ends(from, size)) != 0) return false;
        if (size >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        }
        return true;
    }
    for (size_t at = 0;; at += kScanWidth) {
        // The last run ends with the text, overlapping the one before.
        if (at + kScanWidth > size) at = size - kScanWidth;
        if (notableBytes(ScanBytes(from + at)) != 0) return false;
        std::memcpy(to + at, from + at, kScanWidth);
        if (at + kScanWidth == size) return true;
    }
}

}  // namespace

void appendQuotedName(std::string& out, OutputType type, std::string_view name) {
    if (type != OutputType::json) {
        const size_t start = out.size();
        escapeInto(out, name, false);
        const std::string_view escaped(out.data() + start, out.size() - start);
        if (type == OutputType::minimal && !hasComment(name) && isMinimalName(escaped) && !isTrimmed(escaped.back())) return;
        if (isJavascriptName(escaped)) return;
        out.resize(start);
    }
    appendQuoted(out, name);
}

void appendQuotedValue(std::string& out, OutputType type, std::string_view value) {
    if (type == OutputType::minimal && value != "true" && value != "false" && value != "null" && !hasComment(value)) {
        const size_t start = out.size();
        escapeInto(out, value, false);
        const std::string_view escaped(out.data() + start, out.size() - start);
        if (isMinimalValue(escaped) && !isTrimmed(escaped.back())) return;
        out.resize(start);
    }
    appendQuoted(out, value);
}

std::string quoteName(OutputType type, std::string_view name) {
    std::string out;
    appendQuotedName(out, type, name);
    return out;
}

std::string quoteValue(OutputType type, std::string_view value) {
    std::string out;
    appendQuotedValue(out, type, value);
    return out;
}

std::string quoteValue(OutputType type, const char* value) {
    return value ? quoteValue(type, std::string_view(value)) : "null";
}

std::string quoteValue(OutputType, int64_t value) {
    char digits[kIntegerCapacity];
    return std::string(digits, writeInteger(digits, value));
}

std::string quoteValue(OutputType type, double value) {
    if (type == OutputType::json && !std::isfinite(value)) return "null";
    return doubleToString(value);
}

std::string quoteValue(OutputType type, float value) {
    if (type == OutputType::json && !std::isfinite(value)) return "null";
    return floatToString(value);
}

std::string quoteValue(OutputType, bool value) { return value ? "true" : "false"; }

std::string quoteValue(OutputType, std::nullptr_t) { return "null"; }

JsonWriter::JsonWriter(io::Writer& sink) : writer(&sink) {
    // Only the plain in-memory sink: a derived one may do more in its write.
    if (typeid(sink) == typeid(io::StringWriter)) direct = &static_cast<io::StringWriter&>(sink).buffer();
}

std::string& JsonWriter::start(std::string_view source) {
    if (direct) {
        // Text taken from the sink's own buffer would move when the buffer grows.
        const auto from = reinterpret_cast<uintptr_t>(source.data());
        const auto begin = reinterpret_cast<uintptr_t>(direct->data());
        if (from + source.size() <= begin || from >= begin + direct->capacity()) return *direct;
    }
    scratch.clear();
    return scratch;
}

void JsonWriter::finish(const std::string& out) {
    if (&out == &scratch) writer->write(scratch);
}

inline void JsonWriter::emit(const char* text, size_t size) {
    if (direct) direct->append(text, size);
    else writer->write(std::string_view(text, size));
}

inline char* JsonWriter::requireCommaOrName(char* at) {
    if (stack.empty()) return at;
    JsonObject& current = stack.back();
    if (current.array) {
        if (current.needsComma) *at++ = ',';
        else current.needsComma = true;
    } else {
        if (!named) throwIllegalStateException("Name must be set.");
        named = false;
    }
    return at;
}

// The quoting paths stay out of line, so the short paths that call them stay lean.
[[gnu::noinline]] void JsonWriter::writeQuotedName(std::string_view separator, std::string_view name) {
    std::string& out = start(name);
    out += separator;
    appendQuotedName(out, outputType, name);
    out += ':';
    finish(out);
}

[[gnu::noinline]] void JsonWriter::writeQuotedValue(std::string_view separator, std::string_view value) {
    std::string& out = start(value);
    out += separator;
    appendQuotedValue(out, outputType, value);
    finish(out);
}

JsonWriter& JsonWriter::name(std::string_view name) {
    if (stack.empty() || stack.back().array) throwIllegalStateException("Current item must be an object.");
    JsonObject& current = stack.back();
    char piece[kShortText + 4];
    char* at = piece;
    if (current.needsComma) *at++ = ',';
    if (outputType == OutputType::json && name.size() <= kShortText && copyPlain(at + 1, name)) {
        *at = '"';
        at += name.size() + 1;
        *at++ = '"';
        *at++ = ':';
        emit(piece, static_cast<size_t>(at - piece));
    } else {
        writeQuotedName(std::string_view(piece, static_cast<size_t>(at - piece)), name);
    }
    current.needsComma = true;
    named = true;
    return *this;
}

void JsonWriter::push(bool array) {
    // Room first, so that nothing fails once the bracket is written.
    if (stack.size() == stack.capacity()) stack.reserve(std::max<size_t>(8, stack.size() * 2));
    char piece[2];
    char* at = requireCommaOrName(piece);
    *at++ = array ? '[' : '{';
    stack.push_back(JsonObject{array, false});
    emit(piece, static_cast<size_t>(at - piece));
}

JsonWriter& JsonWriter::object() {
    push(false);
    return *this;
}

JsonWriter& JsonWriter::array() {
    push(true);
    return *this;
}

JsonWriter& JsonWriter::json(std::string_view json) {
    char comma[1];
    char* end = requireCommaOrName(comma);
    std::string& out = start(json);
    out.append(comma, end);
    out += json;
    finish(out);
    return *this;
}

JsonWriter& JsonWriter::value(std::nullptr_t) {
    char piece[5];
    char* at = requireCommaOrName(piece);
    std::memcpy(at, "null", 4);
    emit(piece, static_cast<size_t>(at + 4 - piece));
    return *this;
}

JsonWriter& JsonWriter::value(bool value) {
    char piece[6];
    char* at = requireCommaOrName(piece);
    const std::string_view text = value ? std::string_view("true") : std::string_view("false");
    std::memcpy(at, text.data(), text.size());
    emit(piece, static_cast<size_t>(at + text.size() - piece));
    return *this;
}

JsonWriter& JsonWriter::value(int32_t value) { return integer(value); }

JsonWriter& JsonWriter::value(int64_t value) {
    if (!quoteLongValues) return integer(value);
    char digits[kIntegerCapacity];
    return this->value(std::string_view(digits, static_cast<size_t>(writeInteger(digits, value) - digits)));
}

JsonWriter& JsonWriter::integer(int64_t value) {
    char piece[1 + kIntegerCapacity];
    char* at = requireCommaOrName(piece);
    at = writeInteger(at, value);
    emit(piece, static_cast<size_t>(at - piece));
    return *this;
}

JsonWriter& JsonWriter::value(float value) {
    // A whole or non-finite float is written as the double of the same value is.
    int64_t whole = 0;
    if (wholeValue(value, whole) || !std::isfinite(value)) return number(value);
    char comma[1];
    char* end = requireCommaOrName(comma);
    std::string& out = start();
    out.append(comma, end);
    detail::appendShortestText(out, value);
    finish(out);
    return *this;
}

JsonWriter& JsonWriter::value(double value) {
    if (quoteLongValues) return this->value(std::string_view(doubleToString(value)));
    return number(value);
}

JsonWriter& JsonWriter::number(double value) {
    char piece[1 + kNumberCapacity];
    char* at = requireCommaOrName(piece);
    at = writeNumber(at, outputType, value);
    emit(piece, static_cast<size_t>(at - piece));
    return *this;
}

JsonWriter& JsonWriter::value(char16_t value) {
    return this->value(std::string_view(utf16ToUtf8(std::u16string_view(&value, 1))));
}

JsonWriter& JsonWriter::value(std::string_view value) {
    char piece[kShortText + 3];
    char* at = requireCommaOrName(piece);
    if (outputType == OutputType::json && value.size() <= kShortText && copyPlain(at + 1, value)) {
        *at = '"';
        at += value.size() + 1;
        *at++ = '"';
        emit(piece, static_cast<size_t>(at - piece));
    } else {
        writeQuotedValue(std::string_view(piece, static_cast<size_t>(at - piece)), value);
    }
    return *this;
}

JsonWriter& JsonWriter::pop() {
    if (named) throwIllegalStateException("Expected an object, array, or value since a name was set.");
    if (stack.empty()) throwIllegalStateException("Array is empty.");
    const char bracket = stack.back().array ? ']' : '}';
    stack.pop_back();
    if (direct) direct->push_back(bracket);
    else writer->write(std::string_view(&bracket, 1));
    return *this;
}

void JsonWriter::close() {
    if (named) throwIllegalStateException("Expected an object, array, or value since a name was set.");
    while (!stack.empty()) pop();
    writer->close();
}

}  // namespace doz::utils
