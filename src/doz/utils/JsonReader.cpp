#include "doz/utils/JsonReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <span>
#include <typeinfo>

#include "doz/files/FileHandle.h"
#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/io/Reader.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/Unicode.h"

namespace doz::utils {

namespace {

using ValueType = JsonValue::ValueType;

/// Positions of the machine.
enum class State : uint8_t {
    beforeRoot,
    afterRoot,
    objectStart,
    objectAfterName,
    objectBeforeValue,
    objectAfterValue,
    objectAfterLineBreak,
    objectAfterComma,
    objectAfterLineBreakComma,
    arrayStart,
    arrayAfterValue,
    arrayAfterLineBreak,
    arrayAfterComma,
    arrayAfterLineBreakComma,
};

constexpr size_t kExcerptBefore = 32;
constexpr size_t kExcerptAfter = 64;

/// Code units that may end unquoted text ("/" and "\" need a second look).
constexpr std::array<bool, 256> stopTable(bool name) {
    std::array<bool, 256> table{};
    table['\n'] = table['\r'] = table['/'] = table['\\'] = true;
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
inline bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

/// Length of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
inline size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

/// At most `units` UTF-16 code units of text ending at `at` (never before 0).
std::string_view unitsBefore(std::string_view data, size_t at, size_t units) {
    size_t start = at;
    size_t counted = 0;
    while (start > 0) {
        size_t lead = start - 1;
        while (lead > 0 && start - lead < 4 && (static_cast<unsigned char>(data[lead]) & 0xC0) == 0x80) --lead;
        const size_t width = static_cast<unsigned char>(data[lead]) >= 0xF0 ? 2 : 1;
        if (counted + width > units) break;
        counted += width;
        start = lead;
    }
    return data.substr(start, at - start);
}

/// At most `units` UTF-16 code units of text starting at `at` (never past `end`).
std::string_view unitsFrom(std::string_view data, size_t at, size_t end, size_t units) {
    size_t stop = at;
    size_t counted = 0;
    while (stop < end) {
        const auto lead = static_cast<unsigned char>(data[stop]);
        const size_t width = lead >= 0xF0 ? 2 : 1;
        if (counted + width > units) break;
        counted += width;
        stop = std::min(end, stop + sequenceLength(lead));
    }
    return data.substr(at, stop - at);
}

SerializationException positionedFailure(std::string_view data, size_t at, size_t end, std::exception_ptr cause) {
    const auto line = 1 + std::count(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    std::string message = "Error parsing JSON on line " + std::to_string(line) + " near: ";
    message += toValidUtf8(unitsBefore(data, at, kExcerptBefore));
    message += "*ERROR*";
    message += toValidUtf8(unitsFrom(data, at, end, kExcerptAfter));
    return cause ? SerializationException(std::move(message), std::move(cause)) : SerializationException(std::move(message));
}

SerializationException unmatchedFailure(bool object) {
    return SerializationException(object ? "Error parsing JSON, unmatched brace." : "Error parsing JSON, unmatched bracket.");
}

/// An excerpt of the document, never the whole of it: documents may carry secrets and end up in
/// logs.
SerializationException endFailure(std::string_view data, size_t offset, size_t end, std::exception_ptr cause) {
    const std::string_view shown = unitsFrom(data, offset, end, kExcerptAfter);
    std::string message = "Error parsing JSON: " + toValidUtf8(shown);
    if (offset + shown.size() < end) message += "...";
    return SerializationException(std::move(message), std::move(cause));
}

/// Position of the first '"' or '\\' in text[from, end), or `end`. Eight bytes at a time: a byte
/// equal to the searched one turns zero after the xor, and (x - 1) & ~x sets its high bit.
inline size_t findQuoteOrBackslash(const char* text, size_t from, size_t end) {
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    while (from + 8 <= end) {
        uint64_t word;
        std::memcpy(&word, text + from, sizeof word);
        const uint64_t quotes = word ^ (ones * '"');
        const uint64_t slashes = word ^ (ones * '\\');
        const uint64_t found = (((quotes - ones) & ~quotes) | ((slashes - ones) & ~slashes)) & highs;
        if (found != 0) {
            // The lowest flagged byte is exact (a borrow only reaches above a real match).
            if constexpr (std::endian::native == std::endian::little) return from + std::countr_zero(found) / 8;
            break;
        }
        from += 8;
    }
    while (from < end && text[from] != '"' && text[from] != '\\') ++from;
    return from;
}

/// A plain integer (an optional minus and at most 18 digits, which cannot overflow); the few
/// other integer texts go through parseLong.
inline std::optional<int64_t> plainInteger(std::string_view raw) {
    const bool negative = !raw.empty() && raw[0] == '-';
    const size_t digits = raw.size() - (negative ? 1 : 0);
    if (digits == 0 || digits > 18) return std::nullopt;
    int64_t value = 0;
    for (size_t i = negative ? 1 : 0; i < raw.size(); ++i) {
        const auto digit = static_cast<unsigned>(raw[i] - '0');
        if (digit > 9) return std::nullopt;
        value = value * 10 + static_cast<int64_t>(digit);
    }
    return negative ? -value : value;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The four hexadecimal digits of a "\u" escape at text[at]; nullopt when the text there is
/// not exactly four hexadecimal digits.
std::optional<char16_t> escapedUnit(std::string_view text, size_t at) {
    if (at + 4 > text.size()) return std::nullopt;
    unsigned value = 0;
    for (size_t i = at; i < at + 4; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(value);
}

void appendCodePoint(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

template <typename Source>
void closeQuietly(Source& source) {
    try {
        source.close();
    } catch (...) {
        // Closing is best effort: the text has been read or the read failed already.
    }
}

/// Reads a source to its end into `buffer`, doubling it whenever it is full; the count read.
template <typename Read>
int32_t readFully(std::string& buffer, Read read) {
    buffer.resize(1024);
    size_t count = 0;
    while (true) {
        if (count == buffer.size()) {
            if (buffer.size() > static_cast<size_t>(INT32_MAX) / 2) throw io::IOException("The input is too large.");
            buffer.resize(buffer.size() * 2);
        }
        const int32_t got = read(buffer, static_cast<int32_t>(count), static_cast<int32_t>(buffer.size() - count));
        if (got < 0) break;
        count += static_cast<size_t>(got);
    }
    return static_cast<int32_t>(count);
}

}  // namespace

JsonReader::~JsonReader() = default;

std::unique_ptr<JsonValue> JsonReader::parse(std::string_view json) {
    return parse(json, 0, static_cast<int32_t>(std::min<size_t>(json.size(), INT32_MAX)));
}

std::unique_ptr<JsonValue> JsonReader::parse(std::string_view data, int32_t offset, int32_t end) {
    offset = std::clamp<int32_t>(offset, 0, static_cast<int32_t>(std::min<size_t>(data.size(), INT32_MAX)));
    end = std::clamp<int32_t>(end, offset, static_cast<int32_t>(std::min<size_t>(data.size(), INT32_MAX)));
    try {
        return run(data, offset, end);
    } catch (...) {
        clear();
        throw;
    }
}

std::unique_ptr<JsonValue> JsonReader::parse(io::Reader& reader) {
    std::string buffer;
    int32_t count = 0;
    try {
        count = readFully(buffer, [&reader](std::string& into, int32_t at, int32_t room) {
            return reader.read(std::span<char>(into.data(), into.size()), at, room);
        });
    } catch (const io::IOException&) {
        closeQuietly(reader);
        throw SerializationException("Error reading input.", std::current_exception());
    } catch (...) {
        closeQuietly(reader);
        throw;
    }
    closeQuietly(reader);
    return parse(std::string_view(buffer), 0, count);
}

std::unique_ptr<JsonValue> JsonReader::parse(io::InputStream& input) {
    std::string buffer;
    int32_t count = 0;
    try {
        count = readFully(buffer, [&input](std::string& into, int32_t at, int32_t room) {
            return input.read(std::span<uint8_t>(reinterpret_cast<uint8_t*>(into.data()), into.size()), at, room);
        });
    } catch (const io::IOException&) {
        closeQuietly(input);
        throw SerializationException("Error reading input.", std::current_exception());
    } catch (...) {
        closeQuietly(input);
        throw;
    }
    closeQuietly(input);
    return parse(std::string_view(buffer), 0, count);
}

std::unique_ptr<JsonValue> JsonReader::parse(const files::FileHandle& file) {
    std::unique_ptr<io::Reader> source;
    try {
        source = file.reader("UTF-8");
    } catch (...) {
        throw SerializationException("Error reading file: " + file.toString(), std::current_exception());
    }
    try {
        return parse(*source);
    } catch (...) {
        throw SerializationException("Error parsing file: " + file.toString(), std::current_exception());
    }
}

std::unique_ptr<JsonValue> JsonReader::run(std::string_view data, int32_t offset, int32_t endAt) {
    stop_ = false;
    const char* const text = data.data();
    const size_t end = static_cast<size_t>(endAt);
    size_t p = static_cast<size_t>(offset);
    State state = State::beforeRoot;
    std::vector<bool> open;  // kinds of the open containers, innermost last: true for an object
    // The member name waiting for its value: a view of the text, or of `unescapedName`.
    bool hasName = false;
    std::string_view pendingName;
    std::string unescapedName;
    std::exception_ptr failureAtEnd;
    // Without overridden callbacks the tree is built in place, skipping the callbacks' copies.
    const bool direct = typeid(*this) == typeid(JsonReader);

    // A failure inside the machine: positioned while there is text left, else judged at the end.
    const auto fail = [&](size_t at, std::exception_ptr cause) {
        if (at < end) throw positionedFailure(data, at, end, std::move(cause));
        failureAtEnd = std::move(cause);
    };
    const auto syntaxError = [&](size_t at) { throw positionedFailure(data, at, end, nullptr); };
    const auto afterValue = [&]() {
        return open.empty() ? State::afterRoot : open.back() ? State::objectAfterValue : State::arrayAfterValue;
    };
    const auto takeName = [&]() {
        std::optional<std::string> name;
        if (hasName) name.emplace(pendingName);
        hasName = false;
        return name;
    };
    // A node for the direct build, named with the pending name.
    const auto newNode = [&](ValueType type) {
        auto node = std::make_unique<JsonValue>(type);
        if (hasName) node->name.emplace(pendingName);
        hasName = false;
        return node;
    };

    // Emits one value; `at` is where a failure of its callback is reported.
    const auto emitValue = [&](std::string_view raw, bool quoted, bool escaped, size_t at) {
        try {
            if (quoted) {
                if (direct) {
                    auto node = newNode(ValueType::stringValue);
                    if (escaped) node->stringValue_.emplace(unescape(raw));
                    else node->stringValue_.emplace(raw);
                    addChild(std::move(node));
                    return;
                }
                std::optional<std::string> name = takeName();
                string(std::move(name), escaped ? unescape(raw) : std::string(raw));
                return;
            }
            if (raw == "true" || raw == "false") {
                if (direct) {
                    auto node = newNode(ValueType::booleanValue);
                    node->longValue_ = raw == "true" ? 1 : 0;
                    addChild(std::move(node));
                    return;
                }
                std::optional<std::string> name = takeName();
                boolean(std::move(name), raw == "true");
                return;
            }
            if (raw == "null") {
                if (direct) {
                    addChild(newNode(ValueType::nullValue));
                    return;
                }
                std::optional<std::string> name = takeName();
                string(std::move(name), std::nullopt);
                return;
            }
            std::optional<int64_t> whole = plainInteger(raw);
            if (!whole) {
                bool candidate = !raw.empty();
                bool isDouble = false;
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
                        if (direct) {
                            auto node = newNode(ValueType::doubleValue);
                            node->doubleValue_ = *number;
                            node->longValue_ = d2l(*number);
                            node->stringValue_.emplace(raw);
                            addChild(std::move(node));
                            return;
                        }
                        this->number(takeName(), *number, std::string(raw));
                        return;
                    }
                } else if (candidate) {
                    whole = parseLong(raw);
                }
            }
            if (whole) {
                if (direct) {
                    auto node = newNode(ValueType::longValue);
                    node->longValue_ = *whole;
                    node->doubleValue_ = static_cast<double>(*whole);
                    node->stringValue_.emplace(raw);
                    addChild(std::move(node));
                    return;
                }
                this->number(takeName(), *whole, std::string(raw));
                return;
            }
            if (direct) {
                auto node = newNode(ValueType::stringValue);
                if (escaped) node->stringValue_.emplace(unescape(raw));
                else node->stringValue_.emplace(raw);
                addChild(std::move(node));
                return;
            }
            std::optional<std::string> name = takeName();
            string(std::move(name), escaped ? unescape(raw) : std::string(raw));
        } catch (...) {
            fail(at, std::current_exception());
        }
    };

    // Scans a quoted string whose opening quote is at p. Returns false when the input ends
    // inside it; else [begin, stop) is its raw text and p is past the closing quote.
    size_t begin = 0;
    size_t stop = 0;
    bool escaped = false;
    const auto scanQuoted = [&]() {
        begin = p + 1;
        escaped = false;
        size_t q = begin;
        while (true) {
            q = findQuoteOrBackslash(text, q, end);
            if (q >= end) {
                p = end;
                return false;
            }
            if (text[q] == '"') {
                stop = q;
                p = q + 1;
                return true;
            }
            escaped = true;
            q += 2;
            if (q > end) {
                // A backslash as the last code unit: the string runs past the end.
                fail(end, std::make_exception_ptr(SerializationException("Unterminated string.")));
                p = end;
                return false;
            }
        }
    };

    // Scans unquoted text starting at p up to a stop of `stops`, trimmed at its end; p moves to
    // the code unit after the trimmed text.
    const auto scanUnquoted = [&](const std::array<bool, 256>& stops) {
        begin = p;
        escaped = false;
        size_t q = p;
        while (q < end) {
            const char c = text[q];
            if (!stops[static_cast<unsigned char>(c)]) {
                ++q;
                continue;
            }
            if (c == '\\') {
                escaped = true;
                ++q;
                continue;
            }
            if (c == '/' && !(q + 1 < end && (text[q + 1] == '/' || text[q + 1] == '*'))) {
                ++q;
                continue;
            }
            break;
        }
        while (q > begin && isTrimmed(text[q - 1])) --q;
        stop = q;
        p = q;
    };

    const auto openContainer = [&](bool object) {
        if (open.size() >= static_cast<size_t>(maxDepth)) {
            fail(p, std::make_exception_ptr(SerializationException(
                        "Containers are nested deeper than " + std::to_string(maxDepth) + ".")));
        }
        open.push_back(object);
        try {
            if (direct) openNode(newNode(object ? ValueType::object : ValueType::array));
            else if (object) startObject(takeName());
            else startArray(takeName());
        } catch (...) {
            fail(p, std::current_exception());
        }
        state = object ? State::objectStart : State::arrayStart;
        ++p;
    };

    const auto closeContainer = [&]() {
        open.pop_back();
        try {
            if (direct) JsonReader::pop();
            else pop();
        } catch (...) {
            fail(p, std::current_exception());
        }
        state = afterValue();
        ++p;
    };

    // A value where one may start (the root, a member value or an array element).
    const auto startValue = [&](char c) {
        if (c == '{' || c == '[') {
            openContainer(c == '{');
            return;
        }
        if (c == '"') {
            if (!scanQuoted()) return;
            emitValue(std::string_view(text + begin, stop - begin), true, escaped, stop);
        } else {
            scanUnquoted(kValueStops);
            emitValue(std::string_view(text + begin, stop - begin), false, escaped, p);
        }
        state = afterValue();
    };

    const auto startName = [&](char c) {
        bool complete = true;
        if (c == '"') {
            complete = scanQuoted();
        } else {
            scanUnquoted(kNameStops);
        }
        if (!complete) return;
        try {
            pendingName = std::string_view(text + begin, stop - begin);
            if (escaped) {
                unescapedName = unescape(pendingName);
                pendingName = unescapedName;
            }
            hasName = true;
        } catch (...) {
            fail(c == '"' ? stop : p, std::current_exception());
        }
        state = State::objectAfterName;
    };

    // Skips a comment at p ("/" seen). False when the "/" is a syntax error's neighbour.
    const auto skipComment = [&]() {
        if (p + 1 >= end) {
            p = end;  // a lone "/" at the very end is ignored
            return;
        }
        const char kind = text[p + 1];
        if (kind == '/') {
            const void* lineFeed = std::memchr(text + p + 2, '\n', end - (p + 2));
            p = lineFeed ? static_cast<size_t>(static_cast<const char*>(lineFeed) - text) : end;
            return;
        }
        if (kind == '*') {
            const std::string_view rest(text + p + 2, end - (p + 2));
            const size_t close = rest.find("*/");
            if (close == std::string_view::npos) {
                fail(end, std::make_exception_ptr(SerializationException("Unterminated comment.")));
                p = end;
                return;
            }
            p += 2 + close + 2;
            return;
        }
        syntaxError(p + 1);
    };

    while (p < end) {
        if (stop_) return finish();
        const char c = text[p];
        if (c == '/') {
            skipComment();
            continue;
        }
        switch (state) {
            case State::beforeRoot:
                if (isWhitespace(c)) break;
                if (c == ',' || c == ':' || c == ']' || c == '}') syntaxError(p);
                startValue(c);
                continue;
            case State::afterRoot:
                if (isWhitespace(c)) break;
                syntaxError(p);
                break;
            case State::objectStart:
            case State::objectAfterComma:
            case State::objectAfterLineBreak:
            case State::objectAfterLineBreakComma:
                if (isWhitespace(c)) break;
                if (c == '}') {
                    if (state == State::objectAfterLineBreakComma) syntaxError(p);
                    closeContainer();
                    continue;
                }
                if (c == ',') {
                    if (state == State::objectStart) state = State::objectAfterComma;
                    else if (state == State::objectAfterLineBreak) state = State::objectAfterLineBreakComma;
                    else syntaxError(p);
                    break;
                }
                if (c == ':') syntaxError(p);
                startName(c);
                continue;
            case State::objectAfterName:
                if (isWhitespace(c)) break;
                if (c != ':') syntaxError(p);
                state = State::objectBeforeValue;
                break;
            case State::objectBeforeValue:
                if (isWhitespace(c)) break;
                if (c == ',' || c == ':' || c == ']') syntaxError(p);
                if (c == '}') {
                    // An empty value directly after the colon (or a comment); after a blank the
                    // brace is out of place.
                    if (isWhitespace(text[p - 1])) syntaxError(p);
                    emitValue(std::string_view(), false, false, p);
                    state = State::objectAfterValue;
                    continue;
                }
                startValue(c);
                continue;
            case State::objectAfterValue:
            case State::arrayAfterValue: {
                const bool object = state == State::objectAfterValue;
                if (c == ' ' || c == '\t') break;
                if (c == '\n' || c == '\r') {
                    state = object ? State::objectAfterLineBreak : State::arrayAfterLineBreak;
                    break;
                }
                if (c == ',') {
                    state = object ? State::objectAfterComma : State::arrayAfterComma;
                    break;
                }
                if (c == (object ? '}' : ']')) {
                    closeContainer();
                    continue;
                }
                syntaxError(p);
                break;
            }
            case State::arrayStart:
            case State::arrayAfterComma:
            case State::arrayAfterLineBreak:
            case State::arrayAfterLineBreakComma:
                if (isWhitespace(c)) break;
                if (c == ']') {
                    if (state == State::arrayAfterLineBreakComma) syntaxError(p);
                    closeContainer();
                    continue;
                }
                if (c == ',') {
                    if (state == State::arrayStart) state = State::arrayAfterComma;
                    else if (state == State::arrayAfterLineBreak) state = State::arrayAfterLineBreakComma;
                    else syntaxError(p);
                    break;
                }
                if (c == ':' || c == '}') syntaxError(p);
                startValue(c);
                continue;
        }
        ++p;
    }
    if (stop_) return finish();
    if (!open.empty()) throw unmatchedFailure(open.back());
    if (failureAtEnd) throw endFailure(data, static_cast<size_t>(offset), end, failureAtEnd);
    return finish();
}

std::unique_ptr<JsonValue> JsonReader::finish() {
    std::unique_ptr<JsonValue> result;
    if (root != nullptr) {
        if (root == top_.get()) result = std::move(top_);
        else if (root->parent != nullptr) result = root->parent->unlink(*root);
    }
    clear();
    return result;
}

void JsonReader::clear() {
    root = nullptr;
    current = nullptr;
    elements.clear();
    lastChild.clear();
    top_.reset();
}

std::string JsonReader::unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        const size_t slash = text.find('\\', i);
        if (slash == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, slash - i));
        if (slash + 1 >= text.size()) break;  // a backslash as the very last code unit is dropped
        const char c = text[slash + 1];
        i = slash + 2;
        switch (c) {
            case '"':
            case '\\':
            case '/': out += c; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                const std::optional<char16_t> unit = escapedUnit(text, i);
                if (!unit) {
                    throw NumberFormatException("For input string: \"" + std::string(text.substr(i, 4)) + "\"");
                }
                i += 4;
                char32_t point = *unit;
                if (isHighSurrogate(*unit)) {
                    // A pair spelled as two escapes is one character; a half alone is U+FFFD.
                    const std::optional<char16_t> low =
                        i + 1 < text.size() && text[i] == '\\' && text[i + 1] == 'u' ? escapedUnit(text, i + 2) : std::nullopt;
                    if (low && isLowSurrogate(*low)) {
                        point = 0x10000 + ((static_cast<char32_t>(*unit) - 0xD800) << 10) + (*low - 0xDC00);
                        i += 6;
                    } else {
                        point = 0xFFFD;
                    }
                } else if (isLowSurrogate(*unit)) {
                    point = 0xFFFD;
                }
                appendCodePoint(out, point);
                break;
            }
            default: {
                const size_t length = std::min(sequenceLength(static_cast<unsigned char>(c)), text.size() - (slash + 1));
                throw SerializationException("Illegal escaped character: \\" +
                                             toValidUtf8(text.substr(slash + 1, length)));
            }
        }
    }
    return out;
}

void JsonReader::addChild(std::optional<std::string> name, std::unique_ptr<JsonValue> child) {
    child->name = std::move(name);
    addChild(std::move(child));
}

void JsonReader::addChild(std::unique_ptr<JsonValue> child) {
    if (current == nullptr) {
        current = child.get();
        root = current;
        top_ = std::move(child);
        return;
    }
    if (!current->isObject() && !current->isArray()) {
        root = current;
        return;
    }
    JsonValue* placed = child.get();
    child->parent = current;
    if (!current->child) {
        current->child = std::move(child);
    } else {
        JsonValue* last = lastChild.back();
        lastChild.pop_back();
        child->prev = last;
        last->next = std::move(child);
    }
    lastChild.push_back(placed);
    ++current->size;
}

void JsonReader::openNode(std::unique_ptr<JsonValue> container) {
    JsonValue* raw = container.get();
    if (current != nullptr) addChild(std::move(container));
    else top_ = std::move(container);
    elements.push_back(raw);
    current = raw;
}

void JsonReader::startObject(std::optional<std::string> name) {
    auto value = std::make_unique<JsonValue>(ValueType::object);
    if (current != nullptr) value->name = std::move(name);
    openNode(std::move(value));
}

void JsonReader::startArray(std::optional<std::string> name) {
    auto value = std::make_unique<JsonValue>(ValueType::array);
    if (current != nullptr) value->name = std::move(name);
    openNode(std::move(value));
}

void JsonReader::pop() {
    root = elements.back();
    elements.pop_back();
    if (root->child) lastChild.pop_back();
    current = elements.empty() ? nullptr : elements.back();
}

void JsonReader::string(std::optional<std::string> name, std::optional<std::string> value) {
    addChild(std::move(name), std::make_unique<JsonValue>(std::move(value)));
}

void JsonReader::number(std::optional<std::string> name, double value, std::string text) {
    addChild(std::move(name), std::make_unique<JsonValue>(value, std::optional<std::string>(std::move(text))));
}

void JsonReader::number(std::optional<std::string> name, int64_t value, std::string text) {
    addChild(std::move(name), std::make_unique<JsonValue>(value, std::optional<std::string>(std::move(text))));
}

void JsonReader::boolean(std::optional<std::string> name, bool value) {
    addChild(std::move(name), std::make_unique<JsonValue>(value));
}

}  // namespace doz::utils
