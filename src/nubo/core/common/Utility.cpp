/*
 * Converts received bytes and text into JSON, numbers, dates and keys, and prepares received text
 * for log lines. A compressed payload goes from cdataToJson through Base64, the compressor and the
 * JSON reader; a failure at any of these steps is logged and gives null. Text that byteArrayToJson
 * cannot parse is logged through toLogText, which scans with the small index functions at the top
 * instead of a parser, so it also copes with broken JSON. Platform services come from
 * PlatformHelper::installed(), which is asked on each use and may give null. Nothing here keeps
 * state between calls.
 */
#include "nubo/core/common/Utility.h"

#include <openssl/evp.h>
#include <unicode/regex.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/utils/Base64Coder.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/ScreenInfo.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/wrappers/AbstractCompressor.h"
#include "nubo/core/wrappers/AbstractDateTimeFormatter.h"

namespace nubo::core::common {
namespace {

using doz::utils::throwIllegalArgumentException;
using doz::utils::JsonValue;
using doz::utils::throwNumberFormatException;
using logger::Log;

constexpr const char* iso8601Pattern = "yyyy-MM-dd'T'HH:mm:ssZ";
// 64 / 2 = 32 bytes, the part of an overlong payload that appendGuardedValue shows.
constexpr size_t kept = Utility::MAX_LOGGED_PAYLOAD / 2;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

size_t skipSpaces(std::string_view text, size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

// The index just after the comment that starts at `at` ("//" to the line's end, "/*" to "*/" or
// the text's end, as the lenient reader takes them); `at` itself when no comment starts there.
size_t commentEnd(std::string_view text, size_t at) {
    // The length test comes first because the code below reads text[at + 1]; it also covers an
    // `at` past the end.
    if (at + 1 >= text.size() || text[at] != '/') return at;
    if (text[at + 1] == '/') {
        const size_t lineFeed = text.find('\n', at + 2);
        // The line feed itself is not part of the comment; skipSpaces takes it as a blank.
        return lineFeed == std::string_view::npos ? text.size() : lineFeed;
    }
    if (text[at + 1] == '*') {
        const size_t close = text.find("*/", at + 2);
        return close == std::string_view::npos ? text.size() : close + 2;
    }
    return at;
}

// Skips blanks and comments, which the lenient reader allows between a name, its colon and its
// value.
size_t skipSpacesAndComments(std::string_view text, size_t at) {
    // Blanks and comments may alternate, so both are tried until neither moves the index. Each
    // round that finds a comment advances, so the loop ends.
    for (;;) {
        at = skipSpaces(text, at);
        const size_t end = commentEnd(text, at);
        if (end == at) return at;
        at = end;
    }
}

// The index just after the string that starts with the double quote at `at` (the end of the text
// when it is never closed).
size_t stringEnd(std::string_view text, size_t at) {
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // Steps over the escaped character, so in "a\"b" the inner quote does not close the
            // string. A backslash at the very end moves `i` past the text and the loop stops.
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return text.size();
}

// The index just after the value that starts at `at`: a string, a bracketed group, or a bare word.
size_t valueEnd(std::string_view text, size_t at) {
    if (at >= text.size()) return at;
    const char first = text[at];
    if (first == '"') return stringEnd(text, at);
    if (first == '{' || first == '[') {
        // Both kinds of bracket share one depth count; whether they pair up correctly is not
        // checked.
        int32_t depth = 0;
        for (size_t i = at; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                // Strings are jumped over so that brackets inside them do not count: {"a":"}"}
                // ends at index 9, after the last brace. The -1 makes up for the loop's own
                // increment.
                i = stringEnd(text, i) - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
        }
        // A group that is never closed runs to the end of the text, so a credential cut off in the
        // middle is still replaced whole.
        return text.size();
    }
    // A bare word may contain blanks: for `abc def ,` the value is `abc def`, and the blank before
    // the comma is left to the caller.
    size_t end = at;
    while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']' && text[end] != '\n' &&
           text[end] != '\r') {
        ++end;
    }
    while (end > at && isSpace(text[end - 1])) --end;
    return end;
}

// A member name with its simple escapes resolved, lower-cased (ASCII), for comparison.
std::string comparableName(std::string_view raw) {
    std::string name;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\\' && i + 1 < raw.size()) {
            const char escaped = raw[++i];
            if (escaped == 'u' && i + 4 < raw.size()) {
                unsigned code = 0;
                const auto [stop, error] = std::from_chars(raw.data() + i + 1, raw.data() + i + 5, code, 16);
                if (error == std::errc() && stop == raw.data() + i + 5 && code < 0x80) {
                    c = static_cast<char>(code);
                    i += 4;
                } else {
                    c = escaped;
                }
            } else {
                c = escaped;
            }
        }
        name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return name;
}

// At most `maxBytes` of the text, never splitting a character.
std::string cutAt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // text[cut] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut would split a character, so it moves back: "é" cut at 1 byte gives an empty string.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut));
}

// How toLogText treats a member's value: Plain is scanned on as ordinary text, Credential is
// replaced, Payload is shortened when long.
enum class MemberKind { Plain, Credential, Payload };

MemberKind kindOf(std::string_view rawName) {
    const std::string name = comparableName(rawName);
    // comparableName has lower-cased the name, so names listed here must be lower case or they
    // never match.
    if (name == "token" || name == "plexatoken" || name == "sessionid") return MemberKind::Credential;
    if (name == "cdata") return MemberKind::Payload;
    return MemberKind::Plain;
}

// Writes the value of a credential or payload member starting at `at`; the index after it.
size_t appendGuardedValue(std::string& out, std::string_view text, size_t at, MemberKind kind) {
    const size_t start = skipSpacesAndComments(text, at);
    // Blanks and comments before the value are copied, so the log keeps the layout of the message.
    out += text.substr(at, start - at);
    at = start;
    const size_t end = valueEnd(text, at);
    const std::string_view value = text.substr(at, end - at);
    if (kind == MemberKind::Credential) {
        // Applies to every form of value, including numbers and whole groups. When nothing stands
        // after the colon, nothing is written.
        if (!value.empty()) out += "\"***\"";
    } else if (value.size() > Utility::MAX_LOGGED_PAYLOAD + 2 && value[0] == '"') {
        // The + 2 in the condition stands for the two quotes, so 64 characters still appear in
        // full. With 100 characters, the first 32 are written, followed by "... (100 bytes)",
        // inside the quotes.
        out += value[0];
        out += Utility::excerpt(value.substr(1, value.size() - 2), kept);
        out += value[0];
    } else {
        out += value;
    }
    // An index into the source text, not the output, so the caller resumes after the original
    // value whatever was written for it.
    return end;
}

// Two digits for every byte, high half first, so the length is fixed, unlike in stringToHex.
std::string hexDigits(const unsigned char* bytes, size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0F];
    }
    return hex;
}

// A fresh pattern on every call.
std::unique_ptr<icu::RegexPattern> emailPattern() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        "^[\\w!#$%&'*+/=?`{|}~^-]+(?:\\.[\\w!#$%&'*+/=?`{|}~^-]+)*@(?:[a-zA-Z0-9-]+\\.)+[a-zA-Z]{2,63}$");
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(text, 0, status));
    // A failed compile gives null, which isValidEmail answers with false.
    return U_SUCCESS(status) ? std::move(compiled) : nullptr;
}

}  // namespace

std::array<uint8_t, 4> Utility::intToByteArray(int32_t v) {
    // Shifting the unsigned form keeps negative values well defined; each cast keeps the low 8
    // bits. 258 gives {0, 0, 1, 2}, and -2 gives {255, 255, 255, 254}.
    const auto bits = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
            static_cast<uint8_t>(bits)};
}

int32_t Utility::byteArrayToInt(std::span<const uint8_t> bytes) {
    if (bytes.size() != 4) throwIllegalArgumentException("Invalid data size: " + std::to_string(bytes.size()));
    // Each byte is widened to unsigned before the shift, since a promoted signed int would have
    // its sign bit hit by a first byte of 128 or more. Reverses intToByteArray.
    return static_cast<int32_t>((static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
                                (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]));
}

std::unique_ptr<JsonValue> Utility::byteArrayToJson(std::span<const uint8_t> bytes) {
    // Bytes that are not UTF-8 become U+FFFD: the message is read with them, and logged as text.
    const std::string text =
        doz::utils::toValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    try {
        doz::utils::JsonReader reader;
        // A null result falls through to the same log line as an exception.
        if (std::unique_ptr<JsonValue> value = reader.parse(text)) return value;
    } catch (const std::exception&) {
        // Logged below without the parser's excerpt, which could quote a credential.
    }
    Log::e("JSON: " + toLogText(text));
    return nullptr;
}

std::unique_ptr<JsonValue> Utility::base64ZlibStringToJson(std::string_view text) {
    const std::shared_ptr<PlatformHelper> helper = PlatformHelper::installed();
    // Without a platform helper there is no compressor, so the text is reported and given up
    // before decoding starts.
    if (!helper) {
        Log::e("Exception. B64Data: " + excerpt(text, MAX_LOGGED_PAYLOAD) + " (no platform helper)");
        return nullptr;
    }
    return base64ZlibStringToJson(text, *helper->createCompressor());
}

std::unique_ptr<JsonValue> Utility::base64ZlibStringToJson(std::string_view text, wrappers::AbstractCompressor& compressor) {
    // Names the step in progress, so it must be updated before each step: when the compressor
    // throws, the log line ends in "(invalid compressed payload)".
    const char* stage = "invalid Base64";
    try {
        const std::vector<uint8_t> compressed = doz::utils::Base64Coder::decode(text);
        stage = "invalid compressed payload";
        const std::string json = compressor.decompressToString(compressed);
        stage = "invalid JSON";
        doz::utils::JsonReader reader;
        if (std::unique_ptr<JsonValue> value = reader.parse(json)) return value;
    } catch (const std::exception&) {
        // Logged below.
    }
    Log::e("Exception. B64Data: " + excerpt(text, MAX_LOGGED_PAYLOAD) + " (" + stage + ")");
    return nullptr;
}

std::unique_ptr<JsonValue> Utility::cdataToJson(const JsonValue* value) {
    const JsonValue* cdata = getValueOrNull(value, "cdata");
    // A missing or non-string "cdata" is an ordinary case and is not logged, unlike a payload that
    // fails to decode.
    if (cdata == nullptr || !cdata->isString()) return nullptr;
    return base64ZlibStringToJson(cdata->asString().value_or(""));
}

const JsonValue* Utility::getValueOrNull(const JsonValue* value, std::string_view name) {
    return value == nullptr ? nullptr : value->get(name);
}

std::optional<int32_t> Utility::getIntegerOrNull(const JsonValue* value, std::string_view name) {
    const JsonValue* child = getValueOrNull(value, name);
    if (child == nullptr || !child->isLong()) return std::nullopt;
    return static_cast<int32_t>(child->asLong());
}

std::optional<std::string> Utility::sha256(std::string_view text) {
    // Large enough for any digest OpenSSL offers; SHA-256 sets `length` to 32, giving 64
    // hexadecimal digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        Log::e("SHA-256 not available");
        return std::nullopt;
    }
    return hexDigits(digest, length);
}

std::string Utility::stringToHex(std::string_view text) {
    std::string hex;
    char digits[8];
    for (char16_t unit : doz::utils::utf8ToUtf16(text)) {
        // Units are not padded, so "a" followed by a line feed gives "61a". hexToString restores
        // the text only when every unit took exactly two digits.
        std::snprintf(digits, sizeof digits, "%x", static_cast<unsigned>(unit));
        hex += digits;
    }
    return hex;
}

std::string Utility::hexToString(std::string_view hex) {
    std::u16string units;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        unsigned code = 0;
        const char* begin = hex.data() + i;
        const auto [stop, error] = std::from_chars(begin, begin + 2, code, 16);
        // The check on `stop` rejects pairs such as "4g", where from_chars succeeds after reading
        // just one digit.
        if (error != std::errc() || stop != begin + 2) {
            throwNumberFormatException("For input string: \"" + std::string(hex.substr(i, 2)) + "\" under radix 16");
        }
        // Each pair becomes one UTF-16 unit from 0 to 255, not a UTF-8 byte: "c3a9" gives the two
        // characters "Ã©", not "é".
        units += static_cast<char16_t>(code);
    }
    return doz::utils::utf16ToUtf8(units);
}

std::optional<int64_t> Utility::parseISO8601DateString(std::string_view text) {
    // "+02:00" becomes "+0200", for every offset.
    std::string date;
    date.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length test precedes the reads up to text[i + 5]. The hyphens of the date itself do
        // not match, because no colon stands three places after them.
        const bool offset = (text[i] == '+' || text[i] == '-') && i + 5 < text.size() &&
                            std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
                            std::isdigit(static_cast<unsigned char>(text[i + 2])) && text[i + 3] == ':' &&
                            std::isdigit(static_cast<unsigned char>(text[i + 4])) &&
                            std::isdigit(static_cast<unsigned char>(text[i + 5]));
        if (offset) {
            // For "+02:00" this appends "+02" and then "00"; i += 5 together with the loop's
            // increment passes all six characters.
            date.append(text.substr(i, 3)).append(text.substr(i + 4, 2));
            i += 5;
        } else {
            date += text[i];
        }
    }
    const size_t zulu = date.find('Z');
    // The pattern ends in a numeric zone, so a closing "Z" is spelled out as "+0000". A "Z"
    // elsewhere stays and is left for the formatter to judge.
    if (zulu != std::string::npos && zulu == date.size() - 1) date.replace(zulu, 1, "+0000");
    const std::shared_ptr<PlatformHelper> helper = PlatformHelper::installed();
    if (!helper) return std::nullopt;
    return helper->createDateTimeFormatter()->parse(date, iso8601Pattern);
}

bool Utility::isValidEmail(std::string_view text) {
    if (text.empty()) return false;
    const std::unique_ptr<icu::RegexPattern> pattern = emailPattern();
    if (!pattern) return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // An ICU matcher refers to its pattern and input without copying them, so both must outlive
    // it. Declared earlier, they are destroyed later.
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status)) return false;
    const bool matches = matcher->matches(status);
    // The match itself can fail with an error status, which also counts as not valid.
    return U_SUCCESS(status) && matches;
}

bool Utility::isInteger(std::string_view text, int32_t radix) {
    if (text.empty()) return false;
    int32_t at = 0;
    const auto length = static_cast<int32_t>(text.size());
    if (text[0] == '-') {
        // A lone "-" has no digit.
        if (length == 1) return false;
        at = 1;
    }
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        // U8_NEXT moves `at` past a whole character and makes `c` negative for malformed UTF-8.
        // "-1f" passes with radix 16 but not with 10. The size of the number is not checked, so a
        // long row of digits passes even if it fits no integer type.
        if (c < 0 || u_digit(c, static_cast<int8_t>(radix)) < 0) return false;
    }
    return true;
}

std::string Utility::repeatedString(std::string_view text, int32_t count) {
    std::string result;
    // Must come before reserve, where a negative count cast to size_t would become a huge size.
    if (count <= 0) return result;
    result.reserve(text.size() * static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) result += text;
    return result;
}

std::string Utility::reversed(std::string_view text) {
    std::u16string units = doz::utils::utf8ToUtf16(text);
    std::reverse(units.begin(), units.end());
    for (size_t i = 0; i + 1 < units.size(); ++i) {
        // Plain reversal leaves each surrogate pair as low, high; the swap restores the order and
        // the extra ++i steps past the pair. Combining marks get no such care and end up before
        // their letter.
        if (doz::utils::isLowSurrogate(units[i]) && doz::utils::isHighSurrogate(units[i + 1])) {
            std::swap(units[i], units[i + 1]);
            ++i;
        }
    }
    return doz::utils::utf16ToUtf8(units);
}

std::string Utility::normalizedAddress(std::string_view text) {
    std::string kept;
    // Separators go before trimming, so blanks they enclosed are trimmed too: "- AB:CD -" becomes
    // "abcd".
    for (char c : text) {
        if (c != ':' && c != '-') kept += c;
    }
    size_t start = 0;
    size_t end = kept.size();
    while (start < end && static_cast<unsigned char>(kept[start]) <= ' ') ++start;
    while (end > start && static_cast<unsigned char>(kept[end - 1]) <= ' ') --end;
    icu::UnicodeString lower = icu::UnicodeString::fromUTF8(icu::StringPiece(kept.data() + start, static_cast<int32_t>(end - start)));
    // The root locale keeps the key independent of the device language; Turkish rules would turn
    // "I" into a dotless "ı".
    lower.toLower(icu::Locale::getRoot());
    std::string result;
    lower.toUTF8String(result);
    return result;
}

bool Utility::isTablet() {
    if (const std::shared_ptr<PlatformHelper> helper = PlatformHelper::installed()) {
        // A helper without screen information falls through to the measurement below.
        if (const std::shared_ptr<const ScreenInfo> info = helper->getScreenInfo()) return info->isTablet;
    }
    doz::Graphics* graphics = doz::Doz::graphics;
    if (graphics == nullptr) return false;
    // Pixels divided by pixels per inch give inches: 1200 x 1920 at 320 ppi is 3.75 x 6, a
    // diagonal of about 7.08, so a tablet.
    const float width = static_cast<float>(graphics->getWidth()) / graphics->getPpiX();
    const float height = static_cast<float>(graphics->getHeight()) / graphics->getPpiY();
    return std::sqrt(width * width + height * height) >= 7.0f;
}

std::string Utility::toLogText(std::string_view json) {
    std::string out;
    out.reserve(std::min(json.size(), MAX_LOGGED_TEXT) + 16);
    size_t at = 0;
    // Scanning stops once the output passes the limit, so a huge message is not read to its end.
    // The last piece may overshoot; cutAt trims it below.
    while (at < json.size() && out.size() <= MAX_LOGGED_TEXT) {
        const char c = json[at];
        size_t nameEnd = at;
        std::string_view rawName;
        if (const size_t end = commentEnd(json, at); end != at) {
            // Copied as it is: a quote inside a comment starts no string.
            out += json.substr(at, end - at);
            at = end;
            continue;
        }
        if (c == '"') {
            nameEnd = stringEnd(json, at);
            // The length test keeps a lone quote at the end of the text from counting as its own
            // closing quote.
            const bool closed = nameEnd - at >= 2 && json[nameEnd - 1] == c;
            rawName = json.substr(at + 1, nameEnd - at - (closed ? 2 : 1));
        } else if (isNameCharacter(c)) {
            while (nameEnd < json.size() && isNameCharacter(json[nameEnd])) ++nameEnd;
            rawName = json.substr(at, nameEnd - at);
        } else {
            out += c;
            ++at;
            continue;
        }
        out += json.substr(at, nameEnd - at);
        const size_t colon = skipSpacesAndComments(json, nameEnd);
        // A word or string is a member name only when a colon follows, so the value in
        // {"a":"token"} is left alone.
        const MemberKind kind = colon < json.size() && json[colon] == ':' ? kindOf(rawName) : MemberKind::Plain;
        if (kind == MemberKind::Plain) {
            // Resumes right after the name, not after its value, so nested members are still
            // found: {"a":{"token":"x"}} becomes {"a":{"token":"***"}}.
            at = nameEnd;
            continue;
        }
        out += json.substr(nameEnd, colon + 1 - nameEnd);
        at = appendGuardedValue(out, json, colon + 1, kind);
    }
    if (out.size() <= MAX_LOGGED_TEXT && at >= json.size()) return out;
    // Cut, telling the length of the text received.
    return cutAt(out, MAX_LOGGED_TEXT) + "... (" + std::to_string(json.size()) + " bytes)";
}

std::string Utility::excerpt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // The suffix comes on top of `maxBytes`, so the result can be longer than the limit.
    return cutAt(text, maxBytes) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace nubo::core::common
