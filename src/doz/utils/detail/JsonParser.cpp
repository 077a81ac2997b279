/*
 * Reads a lenient form of JSON in one forward pass, with comments, unquoted text and line breaks
 * in place of commas. The loop in run() dispatches on state, and the handlers move the shared
 * cursor, scan a name or value into begin, stop, escaped and beyondAscii, and pass the result to
 * the emit methods. Those feed the tree builder directly when kBuildsInPlace is true and the
 * reader's callbacks otherwise. A name waits in pendingName until its value or container takes it.
 * Failures before the end of the input throw at once, while one at the very end is kept in
 * failureAtEnd until the loop is over.
 */
#include "doz/utils/detail/JsonParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/DecimalToDouble.h"
#include "doz/utils/detail/JsonTreeBuilder.h"
#include "doz/utils/detail/ScanBytes.h"

namespace doz::utils::detail {

namespace {

using ValueType = JsonValue::ValueType;

constexpr size_t kExcerptBefore = 32;
constexpr size_t kExcerptAfter = 64;

/// Bytes that may end unquoted text ("/" and "\" need a second look).
constexpr std::array<bool, 256> stopTable(bool name) {
    std::array<bool, 256> table{};
    table['\n'] = table['\r'] = table['/'] = table['\\'] = true;
    // A colon ends a name but not a value, so the value 12:30 stays one text, while an unquoted
    // name may hold commas and brackets.
    if (name) {
        table[':'] = true;
    } else {
        table[','] = table['}'] = table[']'] = true;
    }
    return table;
}
constexpr std::array<bool, 256> kValueStops = stopTable(false);
constexpr std::array<bool, 256> kNameStops = stopTable(true);

inline bool isWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Form feed is trimmed from the end of unquoted text, although isWhitespace does not count it
// between tokens.
inline bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

/// At most `units` UTF-16 code units of text ending at `position` (never before 0).
std::string_view unitsBefore(std::string_view data, size_t position, size_t units) {
    size_t start = position;
    size_t counted = 0;
    // Steps back one UTF-8 sequence per round, so the excerpt does not begin inside a well-formed
    // character. A lead byte from 0xF0 up counts as two units, a surrogate pair: with 31 of 32
    // units used, such a character is left out.
    while (start > 0) {
        size_t lead = start - 1;
        while (lead > 0 && start - lead < 4 && (static_cast<unsigned char>(data[lead]) & 0xC0) == 0x80) --lead;
        const size_t width = static_cast<unsigned char>(data[lead]) >= 0xF0 ? 2 : 1;
        if (counted + width > units) break;
        counted += width;
        start = lead;
    }
    return data.substr(start, position - start);
}

/// At most `units` UTF-16 code units of text starting at `position` (never past `end`).
std::string_view unitsFrom(std::string_view data, size_t position, size_t end, size_t units) {
    size_t stop = position;
    size_t counted = 0;
    while (stop < end) {
        const auto lead = static_cast<unsigned char>(data[stop]);
        const size_t width = lead >= 0xF0 ? 2 : 1;
        if (counted + width > units) break;
        counted += width;
        // The clamp keeps a sequence cut short by the end of the input from carrying the excerpt
        // past it.
        stop = std::min(end, stop + utf8SequenceLength(lead));
    }
    return data.substr(position, stop - position);
}

SerializationException positionedFailure(std::string_view data, size_t position, size_t end, std::exception_ptr cause) {
    // Lines are counted from the start of data, not from offset, and by line feeds alone. A
    // failure on a line feed therefore belongs to the line it ends.
    const auto line = 1 + std::count(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(position), '\n');
    std::string message = "Error parsing JSON on line " + std::to_string(line) + " near: ";
    message += toValidUtf8(unitsBefore(data, position, kExcerptBefore));
    message += "*ERROR*";
    message += toValidUtf8(unitsFrom(data, position, end, kExcerptAfter));
    return cause ? SerializationException(std::move(message), std::move(cause)) : SerializationException(std::move(message));
}

// The flag is the innermost open container's entry in open: true for an object, false for an
// array.
SerializationException unmatchedFailure(bool object) {
    return SerializationException(object ? "Error parsing JSON, unmatched brace." : "Error parsing JSON, unmatched bracket.");
}

/// An excerpt of the document, never the whole of it: documents may carry secrets and end up in
/// logs.
SerializationException endFailure(std::string_view data, size_t offset, size_t end, std::exception_ptr cause) {
    const std::string_view shown = unitsFrom(data, offset, end, kExcerptAfter);
    std::string message = "Error parsing JSON: " + toValidUtf8(shown);
    // Compares raw byte lengths, not the length of the repaired text, to tell whether anything was
    // left out.
    if (offset + shown.size() < end) message += "...";
    return SerializationException(std::move(message), std::move(cause));
}

/// The bits below the lowest set one.
inline uint32_t below(uint32_t mask) { return (mask & (0u - mask)) - 1; }

/// Position of the first '"' or '\\' in text[from, end), or `end`; `beyondAscii` is set when a
/// byte before it is not ASCII.
inline size_t findQuoteOrBackslash(const char* text, size_t from, size_t end, bool& beyondAscii) {
    // Whole blocks are compared first, and a remainder shorter than kScanWidth goes byte by byte,
    // so nothing at or past the end is examined.
    for (; from + kScanWidth <= end; from += kScanWidth) {
        const ScanBytes run(text + from);
        const uint32_t stops = run.equal('"') | run.equal('\\');
        if (stops != 0) {
            // Bytes of the block after the stop belong to later text. Without the mask, a
            // non-ASCII character behind the closing quote would force a needless UTF-8 check of
            // this string.
            beyondAscii = beyondAscii || (run.beyondAscii() & below(stops)) != 0;
            return from + static_cast<size_t>(std::countr_zero(stops));
        }
        beyondAscii = beyondAscii || run.beyondAscii() != 0;
    }
    while (from < end && text[from] != '"' && text[from] != '\\') {
        if (static_cast<unsigned char>(text[from]) >= 0x80) beyondAscii = true;
        ++from;
    }
    return from;
}

/// Position of the first byte in text[from, end) that is not whitespace, or `end`; `lineBreak` is
/// set when a line feed or carriage return is passed over.
inline size_t skipWhitespace(const char* text, size_t from, size_t end, bool& lineBreak) {
    for (; from + kScanWidth <= end; from += kScanWidth) {
        const ScanBytes run(text + from);
        const uint32_t breaks = run.equal('\n') | run.equal('\r');
        const uint32_t blanks = run.equal(' ') | run.equal('\t') | breaks;
        // Inverting also sets the bits above the block's width, which would look like non-blank
        // bytes, so they are masked off. A width of 32 needs its own case because shifting a
        // 32-bit value by 32 is undefined; there 0 - 1 gives all ones.
        const uint32_t others = ~blanks & ((kScanWidth == 32 ? 0u : (1u << kScanWidth)) - 1);
        if (others != 0) {
            // A line break counts only when it stands before the first non-blank byte of the
            // block.
            lineBreak = lineBreak || (breaks & below(others)) != 0;
            return from + static_cast<size_t>(std::countr_zero(others));
        }
        lineBreak = lineBreak || breaks != 0;
    }
    for (; from < end && isWhitespace(text[from]); ++from) lineBreak = lineBreak || text[from] == '\n' || text[from] == '\r';
    return from;
}

// A character below '0' wraps to a large unsigned number, so one comparison covers both ends of
// the range.
inline bool isDigit(char c) { return static_cast<unsigned>(c - '0') <= 9; }

/// A plain integer (an optional minus and at most 18 digits, which cannot overflow); the few
/// other integer texts go through parseLong.
inline std::optional<int64_t> plainInteger(std::string_view raw) {
    const bool negative = !raw.empty() && raw[0] == '-';
    const size_t digits = raw.size() - (negative ? 1 : 0);
    // A lone minus has no digits and is refused here. Leading zeros pass: 007 gives 7, and the
    // caller hands on the original text with the value.
    if (digits == 0 || digits > 18) return std::nullopt;
    int64_t value = 0;
    for (size_t i = negative ? 1 : 0; i < raw.size(); ++i) {
        const auto digit = static_cast<unsigned>(raw[i] - '0');
        if (digit > 9) return std::nullopt;
        value = value * 10 + static_cast<int64_t>(digit);
    }
    return negative ? -value : value;
}

}  // namespace

// Both offset and end must be non-negative and lie within data, since the scans check positions
// against end alone. The text pointer refers to the caller's bytes, which must outlive the parse.
template <bool kBuildsInPlace>
JsonParser<kBuildsInPlace>::JsonParser(Reader& reader, std::string_view data, int32_t offset, int32_t end)
    : reader(reader),
      data(data),
      text(data.data()),
      offset(static_cast<size_t>(offset)),
      end(static_cast<size_t>(end)),
      at(static_cast<size_t>(offset)) {}

template <bool kBuildsInPlace>
std::unique_ptr<JsonValue> JsonParser<kBuildsInPlace>::run() {
    // Cleared first, or a stop left from earlier use of the reader would end this parse before its
    // first byte.
    reader.stopped = false;
    while (at < end) {
        // The reader can end the parse early. The rest is then not read, and containers still open
        // are no error.
        if (reader.stopped) return reader.finish();
        const char c = text[at];
        // Whitespace means nothing in every state, but for a line break after an item, which
        // may stand for a comma. Runs of it (line ends and indentation) go at once.
        if (isWhitespace(c)) {
            bool lineBreak = false;
            at = skipWhitespace(text, at, end, lineBreak);
            // In an array with 1 and 2 on separate lines, the break after 1 moves on to itemStart
            // as a comma would. After a name or a colon a break changes nothing.
            if (lineBreak && state == State::afterItem) {
                separator = Separator::lineBreak;
                state = State::itemStart;
            }
            continue;
        }
        // Between tokens a slash can only begin a comment, so no handler sees one as the first
        // byte of a name or value.
        if (c == '/') {
            skipComment();
            continue;
        }
        // Each handler must advance the cursor, change state or throw, or the loop would not end.
        switch (state) {
            case State::beforeRoot: beforeRoot(c); break;
            case State::afterRoot: afterRoot(c); break;
            case State::itemStart: itemStart(c); break;
            case State::afterName: afterName(c); break;
            case State::beforeValue: beforeValue(c); break;
            case State::afterItem: afterItem(c); break;
        }
    }
    // Checked again because the last item may have asked for the stop. An open container is
    // reported ahead of a stored failure, so an unterminated comment inside an array shows as an
    // unmatched bracket.
    if (reader.stopped) return reader.finish();
    if (!open.empty()) throw unmatchedFailure(open.back());
    if (failureAtEnd) throw endFailure(data, offset, end, failureAtEnd);
    return reader.finish();
}

// ---------------------------------------------------------------------------------------------
// The groups of states

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::beforeRoot(char c) {
    if (isWhitespace(c)) {
        ++at;
        return;
    }
    if (c == ',' || c == ':' || c == ']' || c == '}') syntaxError(at);
    startValue(c);
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::afterRoot(char c) {
    // A document holds one root value, so {} x fails at the x.
    if (!isWhitespace(c)) syntaxError(at);
    ++at;
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::itemStart(char c) {
    if (isWhitespace(c)) {
        ++at;
        return;
    }
    // A container must be open in this state, as back() is undefined on an empty vector.
    const bool object = open.back();
    if (c == (object ? '}' : ']')) {
        // A trailing comma is accepted, as in [1,], but a comma that follows a line break must
        // have an item after it.
        if (separator == Separator::lineBreakComma) syntaxError(at);
        closeContainer();
        return;
    }
    if (c == ',') {
        // One comma may come right after the opening bracket, as in [,1], or after a line break. A
        // second one, as in [1,,2], is an error.
        if (separator == Separator::opening) separator = Separator::comma;
        else if (separator == Separator::lineBreak) separator = Separator::lineBreakComma;
        else syntaxError(at);
        ++at;
        return;
    }
    if (object) {
        if (c == ':') syntaxError(at);
        startName(c);
    } else {
        if (c == ':' || c == '}') syntaxError(at);
        startValue(c);
    }
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::afterName(char c) {
    if (!isWhitespace(c)) {
        if (c != ':') syntaxError(at);
        state = State::beforeValue;
    }
    ++at;
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::beforeValue(char c) {
    if (isWhitespace(c)) {
        ++at;
        return;
    }
    if (c == ',' || c == ':' || c == ']') syntaxError(at);
    if (c == '}') {
        // An empty value directly after the colon (or a comment); after a blank the brace is out
        // of place. The brace itself then closes the object.
        if (isWhitespace(text[at - 1])) syntaxError(at);
        // {a:} gives a the empty string, not null: an empty text is neither a word nor a number
        // and falls through to emitText. The escaped argument is an explicit false because the
        // member still describes the name. The cursor stays on the brace, which afterItem meets in
        // the next round.
        emitValue(std::string_view(), false, false, at);
        state = State::afterItem;
        return;
    }
    startValue(c);
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::afterItem(char c) {
    if (c == ' ' || c == '\t') {
        ++at;
        return;
    }
    if (c == '\n' || c == '\r' || c == ',') {
        separator = c == ',' ? Separator::comma : Separator::lineBreak;
        state = State::itemStart;
        ++at;
        return;
    }
    // Only the closer of the innermost container fits, so [1} fails at the brace.
    if (c != (open.back() ? '}' : ']')) syntaxError(at);
    closeContainer();
}

// ---------------------------------------------------------------------------------------------
// Values, names and containers

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::startValue(char c) {
    if (c == '{' || c == '[') {
        openContainer(c == '{');
        return;
    }
    if (c == '"') {
        if (!scanQuoted()) return;
        emitValue(scanned(), true, escaped, stop);
    } else if (!scanPlainValue(c)) {
        // A false from scanPlainValue means nothing was consumed or emitted, so the same bytes can
        // be read again from the start as general text.
        scanUnquoted(kValueStops.data());
        emitValue(scanned(), false, escaped, at);
    }
    state = afterValue();
}

template <bool kBuildsInPlace>
inline bool JsonParser<kBuildsInPlace>::endsUnquoted(size_t q) const {
    while (q < end && (text[q] == ' ' || text[q] == '\t' || text[q] == '\f')) ++q;
    if (q == end) return true;
    const char next = text[q];
    return next == ',' || next == '}' || next == ']' || next == '\n' || next == '\r' ||
           (next == '/' && q + 1 < end && (text[q + 1] == '/' || text[q + 1] == '*'));
}

template <bool kBuildsInPlace>
inline bool JsonParser<kBuildsInPlace>::scanPlainValue(char c) {
    // The quick path for words and ordinary numbers. It may return false only while the cursor is
    // unmoved and nothing is emitted; after that it returns true even when a failure was stored,
    // or the caller would emit the value twice.
    size_t q = at;
    if (c == 't' || c == 'f' || c == 'n') {
        const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
        // The length is tested before the comparison, so a word cut off by the end of the input is
        // not read past it.
        if (end - q < word.size() || std::string_view(text + q, word.size()) != word || !endsUnquoted(q + word.size())) {
            return false;
        }
        at = q + word.size();
        try {
            if (c == 'n') emitNull();
            else emitBoolean(c == 't');
        } catch (...) {
            fail(at, std::current_exception());
        }
        return true;
    }
    // -?digits(.digits)?([eE][+-]?digits)?
    if (c == '-') ++q;
    const size_t digitsAt = q;
    // The digits as one integer: it wraps past 19 digits and is used only for 19 or fewer (18
    // without a fraction).
    uint64_t whole = 0;
    q = static_cast<size_t>(readDigits(text + q, text + end, whole) - text);
    const size_t digits = q - digitsAt;
    if (digits == 0) return false;
    // A whole part with a leading zero (007) keeps its text as read.
    const bool plainWhole = digits == 1 || text[digitsAt] != '0';
    bool fraction = false;
    size_t fractionDigits = 0;
    if (q < end && text[q] == '.') {
        const size_t fractionAt = ++q;
        // The fraction's digits are appended to the same integer: 12.50 leaves whole at 1250 with
        // fractionDigits 2.
        q = static_cast<size_t>(readDigits(text + q, text + end, whole) - text);
        // A point without digits, as in "1.", is left to the general reading.
        if (q == fractionAt) return false;
        fraction = true;
        fractionDigits = q - fractionAt;
    }
    bool exponent = false;
    if (q < end && (text[q] == 'e' || text[q] == 'E')) {
        if (++q < end && (text[q] == '+' || text[q] == '-')) ++q;
        const size_t exponentAt = q;
        while (q < end && isDigit(text[q])) ++q;
        if (q == exponentAt) return false;
        fraction = true;
        exponent = true;
    }
    // Longer integers may not fit: the general reading decides.
    if (!fraction && digits > 18) return false;
    if (!endsUnquoted(q)) return false;
    const std::string_view raw(text + at, q - at);
    at = q;
    try {
        if (!fraction) {
            // At most 18 digits get here, so neither the cast nor the negation can overflow.
            const auto value = static_cast<int64_t>(whole);
            // -0 is the long 0 with its own text.
            return emitLong(raw, c == '-' ? -value : value, plainWhole && !(c == '-' && value == 0)), true;
        }
        // Nineteen digits still fit in 64 unsigned bits. For 12.50 the value is 1250 scaled by 10
        // to the power -2, which is 12.5. Texts with an exponent are excluded because its digits
        // were checked but not kept.
        if (!exponent && digits + fractionDigits <= 19) {
            // The digits are all read: no second reading of the text.
            double value = whole == 0 ? 0.0 : *decimalToDouble(whole, -static_cast<int32_t>(fractionDigits));
            // The sign is applied to the double, not to the integer, so -0.0 keeps its negative
            // zero.
            if (c == '-') value = -value;
            // The digits carry no sign, and -1 places says that no digit form is given, as for
            // 007.5.
            return emitDouble(raw, value, whole, plainWhole ? static_cast<int32_t>(fractionDigits) : -1), true;
        }
        double value = 0;
        const auto [stopped, error] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
        if (error == std::errc() && stopped == raw.data() + raw.size()) return emitDouble(raw, value, 0, -1), true;
        // Out of the double's range: the general reading saturates.
        emitValue(raw, false, false, at);
    } catch (...) {
        fail(at, std::current_exception());
    }
    return true;
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::startName(char c) {
    const bool quoted = c == '"';
    if (quoted) {
        if (!scanQuoted()) return;
    } else {
        scanUnquoted(kNameStops.data());
    }
    try {
        pendingName = scanned();
        // A repaired name needs its own buffer, because scanning the value calls scanned() again,
        // which clears repaired. The view is set anew after the swap, since it referred to the
        // other string.
        if (!repaired.empty()) {
            repairedName.swap(repaired);
            pendingName = repairedName;
        }
        if (escaped) {
            // The result goes into a third buffer, as the input view may point into repairedName.
            unescapedName = reader.unescape(pendingName);
            pendingName = unescapedName;
        }
        hasName = true;
    } catch (...) {
        fail(quoted ? stop : at, std::current_exception());
    }
    state = State::afterName;
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::openContainer(bool object) {
    // Tested before the push. The cursor is on the bracket, which lies before the end, so fail
    // throws here and the deeper container is not opened.
    if (open.size() >= static_cast<size_t>(JsonReader::maxDepth)) {
        fail(at, std::make_exception_ptr(SerializationException("Containers are nested deeper than " +
                                                                std::to_string(JsonReader::maxDepth) + ".")));
    }
    open.push_back(object);
    try {
        if constexpr (kBuildsInPlace) reader.building->open(takeSharedName(), object ? ValueType::object : ValueType::array);
        else if (object) reader.startObject(takeName());
        else reader.startArray(takeName());
    } catch (...) {
        fail(at, std::current_exception());
    }
    state = State::itemStart;
    separator = Separator::opening;
    // Moved last, so a failure while opening is reported at the bracket itself.
    ++at;
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::closeContainer() {
    // Popped before afterValue() is asked, so the next state is that of the surrounding container.
    open.pop_back();
    try {
        if constexpr (kBuildsInPlace) reader.building->close();
        else reader.pop();
    } catch (...) {
        fail(at, std::current_exception());
    }
    state = afterValue();
    ++at;
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::emitValue(std::string_view raw, bool quoted, bool escaped, size_t failAt) {
    try {
        // Quoted text is settled first, so "true" or "12" in quotes stays a string.
        if (quoted) return emitText(raw, escaped);
        if (raw == "true" || raw == "false") return emitBoolean(raw == "true");
        if (raw == "null") return emitNull();
        std::optional<int64_t> whole = plainInteger(raw);
        if (!whole) {
            bool candidate = !raw.empty();
            bool isDouble = false;
            // Only a filter: 2024-01-15 passes it too, having just digits and minus signs. The
            // parse functions decide, and text for which they give no value is emitted as a
            // string.
            for (const char c : raw) {
                if ((c >= '0' && c <= '9') || c == '+' || c == '-') continue;
                if (c == '.' || c == 'e' || c == 'E') {
                    isDouble = true;
                    continue;
                }
                candidate = false;
                break;
            }
            if (candidate && isDouble) {
                if (const std::optional<double> number = parseDouble(raw)) {
                    // When no fixed digits are found, 0 and -1 are passed, the same marking
                    // scanPlainValue uses.
                    const std::optional<FixedDigits> fixed = fixedDigitsOf(raw);
                    return emitDouble(raw, *number, fixed ? fixed->digits : 0, fixed ? fixed->fraction : -1);
                }
            } else if (candidate) {
                whole = parseLong(raw);
            }
        }
        if (whole) return emitLong(raw, *whole, isDecimalOf(raw, *whole));
        emitText(raw, escaped);
    } catch (...) {
        fail(failAt, std::current_exception());
    }
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::emitText(std::string_view raw, bool escaped) {
    if constexpr (kBuildsInPlace) {
        if (escaped) reader.building->addString(takeSharedName(), reader.unescape(raw));
        else reader.building->addString(takeSharedName(), raw);
    } else {
        // Taken in its own statement, so the name is settled before unescape runs and can throw;
        // the order of arguments within one call is not fixed.
        std::optional<std::string> name = takeName();
        reader.string(std::move(name), escaped ? reader.unescape(raw) : std::string(raw));
    }
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::emitBoolean(bool value) {
    if constexpr (kBuildsInPlace) {
        reader.building->addBoolean(takeSharedName(), value);
    } else {
        std::optional<std::string> name = takeName();
        reader.boolean(std::move(name), value);
    }
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::emitNull() {
    if constexpr (kBuildsInPlace) {
        reader.building->addNull(takeSharedName());
    } else {
        std::optional<std::string> name = takeName();
        // The callbacks receive a null as a string without a value.
        reader.string(std::move(name), std::nullopt);
    }
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::emitDouble(std::string_view raw, double value, uint64_t digits, int32_t places) {
    if constexpr (kBuildsInPlace) {
        reader.building->addDouble(takeSharedName(), value, raw, digits, places);
    } else {
        // Digits and places serve the tree builder alone; the callback gets the value and its
        // text.
        reader.number(takeName(), value, std::string(raw));
    }
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::emitLong(std::string_view raw, int64_t value, bool decimal) {
    if constexpr (kBuildsInPlace) {
        reader.building->addLong(takeSharedName(), value, raw, decimal);
    } else {
        reader.number(takeName(), value, std::string(raw));
    }
}

template <bool kBuildsInPlace>
inline std::optional<std::string> JsonParser<kBuildsInPlace>::takeName() {
    std::optional<std::string> name;
    if (hasName) name.emplace(pendingName);
    // A name is used once. Without this, the items of an array would inherit the name of the
    // array.
    hasName = false;
    return name;
}

template <bool kBuildsInPlace>
inline JsonName JsonParser<kBuildsInPlace>::takeSharedName() {
    if (!hasName) return JsonName();
    hasName = false;
    return names.name(pendingName);
}

// ---------------------------------------------------------------------------------------------
// Scanning

template <bool kBuildsInPlace>
inline bool JsonParser<kBuildsInPlace>::scanQuoted() {
    begin = at + 1;
    escaped = false;
    beyondAscii = false;
    size_t q = begin;
    while (true) {
        q = findQuoteOrBackslash(text, q, end, beyondAscii);
        if (q >= end) {
            at = end;
            return false;
        }
        if (text[q] == '"') {
            stop = q;
            at = q + 1;
            return true;
        }
        escaped = true;
        // Passes the backslash and the byte after it together, so an escaped quote does not end
        // the string.
        q += 2;
        if (q > end) {
            // A backslash as the last byte: the string runs past the end.
            fail(end, std::make_exception_ptr(SerializationException("Unterminated string.")));
            // A failure at the end is stored, not thrown, so control comes back here, and the
            // cursor must be moved to the end to finish the loop.
            at = end;
            return false;
        }
        // The escaped byte itself is passed over unseen.
        if (static_cast<unsigned char>(text[q - 1]) >= 0x80) beyondAscii = true;
    }
}

template <bool kBuildsInPlace>
inline void JsonParser<kBuildsInPlace>::scanUnquoted(const bool* stops) {
    begin = at;
    escaped = false;
    // Gathers the bits of the bytes passed over, so a single test of the top bit afterwards tells
    // whether one was not ASCII.
    unsigned char seen = 0;
    size_t q = at;
    while (q < end) {
        const char c = text[q];
        if (!stops[static_cast<unsigned char>(c)]) {
            seen |= static_cast<unsigned char>(c);
            ++q;
            continue;
        }
        if (c == '\\') {
            escaped = true;
            // Unlike in quoted text, only the backslash is passed. The next byte is tested as
            // usual, so a comma after a backslash still ends the value.
            ++q;
            continue;
        }
        // A single slash is part of the text: a/b stays whole, while a//b ends after the a.
        if (c == '/' && !(q + 1 < end && (text[q + 1] == '/' || text[q + 1] == '*'))) {
            ++q;
            continue;
        }
        break;
    }
    while (q > begin && isTrimmed(text[q - 1])) --q;
    stop = q;
    // The cursor returns to the trimmed end, so a failure while emitting is reported right after
    // the text and not after its blanks.
    at = q;
    beyondAscii = (seen & 0x80) != 0;
}

template <bool kBuildsInPlace>
inline std::string_view JsonParser<kBuildsInPlace>::scanned() {
    const std::string_view raw(text + begin, stop - begin);
    // Cleared on each call, so a non-empty buffer means that this text was repaired; startName
    // relies on that. A returned view into it holds until the next call.
    repaired.clear();
    if (!beyondAscii || isValidUtf8(raw)) return raw;
    repaired = toValidUtf8(raw);
    return repaired;
}

template <bool kBuildsInPlace>
void JsonParser<kBuildsInPlace>::skipComment() {
    if (at + 1 >= end) {
        at = end;  // a lone "/" at the very end is ignored
        return;
    }
    const char kind = text[at + 1];
    if (kind == '/') {
        const void* lineFeed = std::memchr(text + at + 2, '\n', end - (at + 2));
        // Stops on the line feed, not behind it, so run() still sees the break and lets it
        // separate two items.
        at = lineFeed ? static_cast<size_t>(static_cast<const char*>(lineFeed) - text) : end;
        return;
    }
    if (kind == '*') {
        const std::string_view rest(text + at + 2, end - (at + 2));
        const size_t close = rest.find("*/");
        if (close == std::string_view::npos) {
            fail(end, std::make_exception_ptr(SerializationException("Unterminated comment.")));
            at = end;
            return;
        }
        at += 2 + close + 2;
        return;
    }
    syntaxError(at + 1);
}

// ---------------------------------------------------------------------------------------------
// Failures

template <bool kBuildsInPlace>
void JsonParser<kBuildsInPlace>::fail(size_t position, std::exception_ptr cause) {
    // Throws for a position inside the input and returns for one at the end, so callers must leave
    // a consistent state behind the call. A later stored failure replaces an earlier one.
    if (position < end) throw positionedFailure(data, position, end, std::move(cause));
    failureAtEnd = std::move(cause);
}

template <bool kBuildsInPlace>
void JsonParser<kBuildsInPlace>::syntaxError(size_t position) const {
    // Does not return, which the handlers count on when they carry on without a return of their
    // own.
    throw positionedFailure(data, position, end, nullptr);
}

// The method bodies are defined here, so both forms are instantiated for other source files to
// link against.
template class JsonParser<true>;
template class JsonParser<false>;

}  // namespace doz::utils::detail
