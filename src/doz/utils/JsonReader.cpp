/*
 * Turns JSON text from a string, a character reader, a byte stream or a file into a value tree,
 * and resolves backslash escapes. The sources feed one another: a file opens a reader, a reader or
 * stream is drained into one buffer and closed, and the filled part goes to the range parse. That
 * parse keeps a tree builder on its own stack and publishes it through the building pointer, which
 * addChild, openNode, closeNode, anyOpen and finish dereference, so those work only while a parse
 * runs. The default callbacks turn events into nodes and hand them to the same methods.
 */
#include "doz/utils/JsonReader.h"

#include <algorithm>
#include <exception>
#include <span>

#include "doz/files/FileHandle.h"
#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/io/Reader.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/JsonParser.h"
#include "doz/utils/detail/JsonTreeBuilder.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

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
        // Each digit moves the earlier ones up four bits: 00e9 runs through 0, 0, 14 and 233. Four
        // digits reach 0xFFFF at most, so the cast below loses nothing.
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(value);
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
        // Growing a full buffer before the read means the source is never asked for zero bytes.
        if (count == buffer.size()) {
            // Sizes go 1024, 2048 and so on up to 1073741824; doubling that would pass INT32_MAX,
            // so a source that fills it is refused.
            if (buffer.size() > static_cast<size_t>(INT32_MAX) / 2) throw io::IOException("The input is too large.");
            buffer.resize(buffer.size() * 2);
        }
        const int32_t got = read(buffer, static_cast<int32_t>(count), static_cast<int32_t>(buffer.size() - count));
        // Only a negative count ends the loop; a count of zero asks again.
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
    // The offset is clamped first because it is the lower bound for the end. For 10 bytes, offset
    // 12 and end 5 both become 10, an empty range.
    offset = std::clamp<int32_t>(offset, 0, static_cast<int32_t>(std::min<size_t>(data.size(), INT32_MAX)));
    end = std::clamp<int32_t>(end, offset, static_cast<int32_t>(std::min<size_t>(data.size(), INT32_MAX)));
    detail::JsonTreeBuilder tree;
    // The tree goes with the parse, however it ends.
    struct Building {
        JsonReader& reader;
        ~Building() { reader.building = nullptr; }
    } const scope{*this};
    building = &tree;
    // The parser for callbacks needs the derived type, so the downcast below relies on
    // buildsInPlace being false only for objects constructed as Callbacks.
    if (buildsInPlace) return detail::JsonParser<true>(*this, data, offset, end).run();
    return detail::JsonParser<false>(static_cast<Callbacks&>(*this), data, offset, end).run();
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
        // closeQuietly has finished with any exception of its own by now, so current_exception is
        // the read failure again and becomes the cause.
        throw SerializationException("Error reading input.", std::current_exception());
    } catch (...) {
        closeQuietly(reader);
        throw;
    }
    // Closed before the parse starts, so malformed text cannot leave the source open. Only the
    // first count bytes of the larger buffer are text.
    closeQuietly(reader);
    return parse(std::string_view(buffer), 0, count);
}

std::unique_ptr<JsonValue> JsonReader::parse(io::InputStream& input) {
    std::string buffer;
    int32_t count = 0;
    try {
        count = readFully(buffer, [&input](std::string& into, int32_t at, int32_t room) {
            // The bytes go into the string as they are; no decoding happens between the stream and
            // the parser.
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
    // Opening and parsing have separate try blocks so that the message tells them apart. A failed
    // read is wrapped twice: "Error parsing file" has "Error reading input." as its cause.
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

std::unique_ptr<JsonValue> JsonReader::finish() { return building->finish(); }

// Copies the runs between backslashes in one piece and decodes one escape per round.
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
        // Moving past both characters keeps the second backslash of an escaped backslash from
        // being taken as the start of another escape.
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
                    throwNumberFormatException("For input string: \"" + std::string(text.substr(i, 4)) + "\"");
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
                appendUtf8(out, point);
                break;
            }
            default: {
                // Takes the whole UTF-8 sequence after the backslash, cut at the end of the text,
                // so the message does not show half a character.
                const size_t length = std::min(utf8SequenceLength(static_cast<unsigned char>(c)), text.size() - (slash + 1));
                throw SerializationException("Illegal escaped character: \\" +
                                             toValidUtf8(text.substr(slash + 1, length)));
            }
        }
    }
    return out;
}

void JsonReader::addChild(std::optional<std::string> name, std::unique_ptr<JsonValue> child) {
    building->add(std::move(child), detail::JsonName(std::move(name)));
}

void JsonReader::openNode(std::unique_ptr<JsonValue> container) { building->open(std::move(container)); }

void JsonReader::closeNode() { building->close(); }

bool JsonReader::anyOpen() const { return building->anyOpen(); }

void JsonReader::Callbacks::startObject(std::optional<std::string> name) {
    auto value = std::make_unique<JsonValue>(JsonValue::ValueType::object);
    // The name is set here because openNode takes none; a root container stays unnamed.
    if (anyOpen()) value->name = std::move(name);
    openNode(std::move(value));
}

void JsonReader::Callbacks::startArray(std::optional<std::string> name) {
    auto value = std::make_unique<JsonValue>(JsonValue::ValueType::array);
    if (anyOpen()) value->name = std::move(name);
    openNode(std::move(value));
}

void JsonReader::Callbacks::pop() { closeNode(); }

void JsonReader::Callbacks::string(std::optional<std::string> name, std::optional<std::string> value) {
    addChild(std::move(name), std::make_unique<JsonValue>(std::move(value)));
}

// The source text travels with the value, so asString can return 1.50 as it was written.
void JsonReader::Callbacks::number(std::optional<std::string> name, double value, std::string text) {
    addChild(std::move(name), std::make_unique<JsonValue>(value, std::optional<std::string>(std::move(text))));
}

void JsonReader::Callbacks::number(std::optional<std::string> name, int64_t value, std::string text) {
    addChild(std::move(name), std::make_unique<JsonValue>(value, std::optional<std::string>(std::move(text))));
}

void JsonReader::Callbacks::boolean(std::optional<std::string> name, bool value) {
    addChild(std::move(name), std::make_unique<JsonValue>(value));
}

}  // namespace doz::utils
