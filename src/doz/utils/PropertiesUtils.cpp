/*
 * Reads and writes key=value property text. Loading runs in two stages: one turns the reader's
 * UTF-8 bytes into UTF-16 units, the other is a state machine that takes them one by one, collects
 * key and value in a single buffer and puts an entry into the map at the end of each logical line.
 * Storing builds the whole text in memory, with optional comment, date line and escaped entries,
 * then hands it to the writer in one call and flushes. The escapes written for separators, comment
 * signs and spaces are the ones the loader undoes.
 */
#include "doz/utils/PropertiesUtils.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <span>

#include "doz/io/Reader.h"
#include "doz/io/Writer.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/OrderedMap.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/PropertiesText.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

using StringMap = ObjectMap<std::string, std::string>;

// Hands out the reader's text as UTF-16 units, a chunk at a time, never splitting a UTF-8
// sequence across two chunks.
class UnitSource {
public:
    explicit UnitSource(io::Reader& reader) : reader(reader) {}

    /// The next unit, or -1 at the end.
    int32_t next() {
        // A unit is 0 to 0xFFFF, so widened to int32_t it can't be mistaken for the -1 that marks
        // the end.
        if (position_ == units.size() && !refill()) return -1;
        return units[position_++];
    }

private:
    bool refill() {
        units.clear();
        position_ = 0;
        // Loops because a read may yield no whole character, for instance zero bytes or only the
        // first byte of a sequence. An empty result must not look like the end of the text.
        while (units.empty()) {
            if (ended) return false;
            const int32_t n = reader.read(std::span<char>(chunk), 0, static_cast<int32_t>(chunk.size()));
            if (n < 0) {
                ended = true;
                // No more bytes will come to complete a sequence, so whatever is left is converted
                // as it stands. If that gives no units, the next round sees ended and returns
                // false.
                units = utf8ToUtf16(pending);
                pending.clear();
            } else {
                pending.append(chunk.data(), static_cast<size_t>(n));
                const size_t complete = completePrefix(pending);
                units = utf8ToUtf16(std::string_view(pending).substr(0, complete));
                pending.erase(0, complete);
            }
        }
        return true;
    }

    // The length of the text without a multi-byte sequence cut off at its end.
    static size_t completePrefix(const std::string& text) {
        // Walks back over at most four bytes to the last lead byte and compares the length it
        // announces with the bytes present. For a text ending in E2 82, the lead E2 asks for 3
        // bytes but only 2 are there, so both stay in pending for the next chunk. With no lead
        // byte among the four, the whole text is passed on.
        size_t lead = text.size();
        for (int back = 0; back < 4 && lead > 0; back++) {
            const auto unit = static_cast<unsigned char>(text[lead - 1]);
            if ((unit & 0xC0) != 0x80) {
                const size_t length = unit >= 0xF0 ? 4 : unit >= 0xE0 ? 3 : unit >= 0xC0 ? 2 : 1;
                return text.size() - (lead - 1) < length ? lead - 1 : text.size();
            }
            lead--;
        }
        return text.size();
    }

    io::Reader& reader;
    std::array<char, 8192> chunk{};
    std::string pending;
    std::u16string units;
    size_t position_ = 0;
    bool ended = false;
};

enum class State { NONE, SLASH, UNICODE, CONTINUE, KEY_DONE, IGNORE };

bool isWhitespace(int32_t c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

int32_t hexDigit(int32_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The buffer holds key and value back to back without the separator; keyLength marks where the
// value starts and is -1 while the key is still open. For "a = b" the buffer ends as "ab" with
// keyLength 1.
class LineReader {
public:
    explicit LineReader(StringMap& properties) : properties(properties) { buffer.reserve(40); }

    void read(UnitSource& source) {
        for (int32_t c = source.next(); c >= 0; c = source.next()) {
            // Both escape states come before the switch, so an escaped '=', '#' or space never
            // acts as a separator, comment sign or padding.
            if (state == State::UNICODE) {
                unicode(c);
                continue;
            }
            if (state == State::SLASH) {
                escaped(static_cast<char16_t>(c));
                continue;
            }
            switch (c) {
                case '#':
                case '!':
                    if (firstChar) {
                        skipComment(source);
                        continue;
                    }
                    break;
                case '\n':
                    // The second half of an escaped "\r\n": it belongs to the continuation and
                    // must not end the line.
                    if (state == State::CONTINUE) {
                        state = State::IGNORE;
                        continue;
                    }
                    endLine();
                    continue;
                case '\r':
                    endLine();
                    continue;
                case '\\':
                    // Whatever the escape gives (a character, a hexadecimal code unit or a
                    // continued line), the line has begun: a sign after it is text, not a comment.
                    firstChar = false;
                    // The state is about to be overwritten with SLASH, so the end of the key has
                    // to be recorded now. Otherwise "a \tb" would run key and value together.
                    if (state == State::KEY_DONE) keyLength = length();
                    state = State::SLASH;
                    continue;
                case ':':
                case '=':
                    if (keyLength == -1) {
                        // An empty key ends here; a sign right after it starts the value.
                        firstChar = false;
                        keyLength = length();
                        state = State::NONE;
                        continue;
                    }
                    break;
                default:
                    break;
            }
            if (isWhitespace(c)) {
                if (state == State::CONTINUE) state = State::IGNORE;
                // Drops white space before the key, between separator and value, and at the start
                // of a continued line. Once the value has begun, white space is kept, including
                // any at its end.
                if (buffer.empty() || length() == keyLength || state == State::IGNORE) continue;
                if (keyLength == -1) {
                    state = State::KEY_DONE;
                    continue;
                }
            }
            if (state == State::IGNORE || state == State::CONTINUE) state = State::NONE;
            store(static_cast<char16_t>(c));
        }
        finish();
    }

private:
    int32_t length() const { return static_cast<int32_t>(buffer.size()); }

    void unicode(int32_t c) {
        const int32_t digit = hexDigit(c);
        if (digit < 0) throwIllegalArgumentException("Invalid Unicode sequence: illegal character");
        // Shifts in one hex digit at a time: 0041 gives 0, 0, 4, then 4 * 16 + 1 = 65, 'A'. Four
        // digits can't exceed 0xFFFF, so the value fits one unit; a character beyond that takes
        // two escapes, joined when put() converts the buffer.
        unicodeValue = unicodeValue * 16 + digit;
        if (++unicodeCount == 4) {
            state = State::NONE;
            buffer += static_cast<char16_t>(unicodeValue);
        }
    }

    void escaped(char16_t c) {
        state = State::NONE;
        switch (c) {
            case u'\r': state = State::CONTINUE; return;
            case u'\n': state = State::IGNORE; return;
            case u'b': c = u'\b'; break;
            case u'f': c = u'\f'; break;
            case u'n': c = u'\n'; break;
            case u'r': c = u'\r'; break;
            case u't': c = u'\t'; break;
            case u'u':
                state = State::UNICODE;
                unicodeCount = 0;
                unicodeValue = 0;
                return;
            // Any other escaped character stands for itself, so "\=" gives '=' and "\q" gives 'q'.
            default: break;
        }
        store(c);
    }

    void store(char16_t c) {
        firstChar = false;
        // The first character after the white space shows that the value starts here, as in "a b",
        // which gives key "a" and value "b".
        if (state == State::KEY_DONE) {
            keyLength = length();
            state = State::NONE;
        }
        buffer += c;
    }

    // Only white space came before the sign on this line, so nothing is lost with it.
    void skipComment(UnitSource& source) {
        for (int32_t c = source.next(); c >= 0 && c != '\n' && c != '\r'; c = source.next()) {
        }
        resetLine();
    }

    void endLine() {
        // Blank lines add nothing, but a lone "=" has keyLength 0 and puts an empty key with an
        // empty value. For "\r\n" the '\r' puts the entry and the '\n' then finds an empty line.
        if (!buffer.empty() || keyLength == 0) put();
        resetLine();
    }

    void finish() {
        // The text may end without a line break, so the last entry is put here. An escape cut
        // short is an error, while a key with no separator gets an empty value.
        if (state == State::UNICODE) {
            throwIllegalArgumentException("Invalid Unicode sequence: expected format \\uxxxx");
        }
        if (keyLength == -1 && !buffer.empty()) keyLength = length();
        // A lone backslash at the very end escapes nothing and adds nothing.
        if (keyLength >= 0) put();
    }

    void put() {
        // A line without a separator is all key. This also covers a key followed only by white
        // space, where keyLength is still -1.
        const size_t keyLength = this->keyLength == -1 ? buffer.size() : static_cast<size_t>(this->keyLength);
        const std::u16string_view line(buffer);
        properties.put(utf16ToUtf8(line.substr(0, keyLength)), utf16ToUtf8(line.substr(keyLength)));
    }

    void resetLine() {
        state = State::NONE;
        firstChar = true;
        keyLength = -1;
        buffer.clear();
    }

    StringMap& properties;
    std::u16string buffer;
    State state = State::NONE;
    int32_t keyLength = -1;
    bool firstChar = true;
    int32_t unicodeCount = 0;
    int32_t unicodeValue = 0;
};

// Keys need every space escaped, since an unescaped one would end the key on loading. In a value
// only a first space needs it: once that is stored, the value has begun and later spaces are kept.
void appendEscaped(std::string& out, std::string_view text, bool escapeSpace) {
    for (size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        // Bytes of non-ASCII characters are above '~' and go out unchanged like those characters.
        if (c >= '>' && c <= '~') {
            if (c == '\\') out += '\\';
            out += c;
            continue;
        }
        switch (c) {
            case ' ':
                if (i == 0 || escapeSpace) out += '\\';
                out += ' ';
                break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\f': out += "\\f"; break;
            case '=':
            case ':':
            case '#':
            case '!':
                out += '\\';
                out += c;
                break;
            default: out += c; break;
        }
    }
}

void appendComment(std::string& out, std::string_view comment) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::u16string units = utf8ToUtf16(comment);
    out += '#';
    size_t copiedFrom = 0;  // start of the run of units copied unchanged
    const auto copyRun = [&](size_t end) {
        appendUtf16AsUtf8(out, std::u16string_view(units).substr(copiedFrom, end - copiedFrom));
    };
    for (size_t i = 0; i < units.size(); i++) {
        const char16_t c = units[i];
        if (c > 0xFF) {
            copyRun(i);
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
            copiedFrom = i + 1;
        } else if (c == u'\n' || c == u'\r') {
            copyRun(i);
            // Treats "\r\n" as one break, so it doesn't produce an extra comment line.
            if (c == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') i++;
            out += '\n';
            // Each further line must also start as a comment or it would load as an entry. "a\nb"
            // becomes "#a" and "#b", while a line that already begins with '#' or '!' is left
            // alone.
            if (i + 1 == units.size() || (units[i + 1] != u'#' && units[i + 1] != u'!')) out += '#';
            copiedFrom = i + 1;
        }
    }
    copyRun(units.size());
    out += '\n';
}

// The date in the fixed English form "Tue Mar 05 14:07:09 UTC 2024", whatever the locale.
std::string dateLine() {
    // Own name tables, because strftime's day and month names follow the locale.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    char day[4];
    std::snprintf(day, sizeof day, "%02d", local.tm_mday);
    const std::string zone = local.tm_zone != nullptr ? local.tm_zone : "GMT";
    return std::string(kDays[local.tm_wday]) + " " + kMonths[local.tm_mon] + " " + day + " " + clock + " " + zone +
           " " + std::to_string(local.tm_year + 1900);
}

}  // namespace

void detail::appendPropertiesEntry(std::string& out, std::string_view key, std::string_view value) {
    appendEscaped(out, key, true);
    out += '=';
    appendEscaped(out, value, false);
}

void PropertiesUtils::load(ObjectMap<std::string, std::string>& properties, io::Reader& reader) {
    UnitSource source(reader);
    LineReader(properties).read(source);
}

namespace {

// The comment block, the date line and the entries `eachEntry` hands to its callback, in its order.
template <typename EachEntry>
void storeEntries(io::Writer& writer, std::optional<std::string_view> comment, EachEntry eachEntry) {
    std::string out;
    // An absent comment writes nothing, while an empty one still writes a line with a lone '#'.
    if (comment) appendComment(out, *comment);
    out += '#';
    out += dateLine();
    out += PropertiesUtils::LINE_SEPARATOR;
    eachEntry([&](const std::string& key, const std::string& value) {
        out += PropertiesUtils::LINE_SEPARATOR;
        detail::appendPropertiesEntry(out, key, value);
    });
    writer.write(out);
    writer.flush();
}

}  // namespace

void PropertiesUtils::store(const ObjectMap<std::string, std::string>& properties, io::Writer& writer,
                            std::optional<std::string_view> comment) {
    // An ordered map keeps its own order whatever reference it comes through.
    if (const auto* ordered = dynamic_cast<const OrderedMap<std::string, std::string>*>(&properties)) {
        // The static type of *ordered picks the other overload, so this doesn't call itself.
        store(*ordered, writer, comment);
        return;
    }
    storeEntries(writer, comment, [&](const auto& write) {
        // Slot order, as the map's iterators walk it, read without disturbing them.
        const auto keys = properties.keyTable();
        const auto values = properties.valueTable();
        for (size_t slot = 0; slot < keys.size(); slot++) {
            // The two tables run in parallel by slot, and slots without a key are unused.
            if (keys[slot]) write(*keys[slot], values[slot]);
        }
    });
}

void PropertiesUtils::store(const OrderedMap<std::string, std::string>& properties, io::Writer& writer,
                            std::optional<std::string_view> comment) {
    storeEntries(writer, comment, [&](const auto& write) {
        for (int32_t i = 0; i < properties.size; i++) {
            const std::string& key = properties.keysArray.items[static_cast<size_t>(i)];
            write(key, properties.get(key));
        }
    });
}

}  // namespace doz::utils
