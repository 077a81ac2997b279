/*
 * Turns bytes into Base64 text and back through lookup tables, 3 bytes to 4 characters. Many
 * overloads only fill in defaults or take a table out of a CharMap; the work itself is done in one
 * encode overload and in decodeUnits. encodeLines cuts the input into blocks and encodes them one
 * by one, while decodeLines strips the white space and hands the rest to decode. The tables of the
 * two built-in alphabets are the only shared state, built on first use and only read afterwards.
 * Ranges given with an offset pass checkRange before a pointer is formed from them.
 */
#include "doz/utils/Base64Coder.h"

#include <algorithm>

#include "doz/utils/ArrayChecks.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

// The encoder prefills its output with this character and the decoder trims it from the end, so
// both directions depend on this one value.
constexpr char kPad = '=';

// The cast matters where char is signed: a byte of 0x80 or more would be negative there and pass
// the comparison.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The decoder over any unit type (UTF-8 bytes of ASCII text, or UTF-16 units).
template <typename Unit>
std::vector<uint8_t> decodeUnits(const Unit* in, int32_t length, const Base64Coder::DecodingMap& map) {
    // Padding counts towards the length, so "QQ" without its "==" is refused although its two
    // characters would carry a whole byte.
    if (length % 4 != 0) {
        throwIllegalArgumentException("Length of Base64 encoded input string is not a multiple of 4.");
    }
    // All padding at the end is cut off, so "====" gives no bytes. For "QQ==" end becomes 2 and
    // outLength 2 * 3 / 4 = 1; with three characters left it is 9 / 4 = 2.
    int32_t end = length;
    while (end > 0 && in[end - 1] == static_cast<Unit>(kPad)) end--;
    const int32_t outLength = end * 3 / 4;
    std::vector<uint8_t> out(static_cast<size_t>(outLength));
    int32_t ip = 0;
    int32_t op = 0;
    while (ip < end) {
        // The second unit always exists: a range cut short by padding still holds the "=".
        const uint32_t i0 = static_cast<std::make_unsigned_t<Unit>>(in[ip++]);
        const uint32_t i1 = static_cast<std::make_unsigned_t<Unit>>(in[ip++]);
        // A short last group is filled up with 'A', which has the value 0 in a CharMap, so the bit
        // arithmetic below needs no special case.
        const uint32_t i2 = ip < end ? static_cast<std::make_unsigned_t<Unit>>(in[ip++]) : 'A';
        const uint32_t i3 = ip < end ? static_cast<std::make_unsigned_t<Unit>>(in[ip++]) : 'A';
        // The table has 128 entries, so larger units must be stopped before the lookup. The
        // unsigned casts above turn negative chars into large values that are caught here too.
        if (i0 > 127 || i1 > 127 || i2 > 127 || i3 > 127) {
            throwIllegalArgumentException("Illegal character in Base64 encoded data.");
        }
        const int b0 = map[i0];
        const int b1 = map[i1];
        const int b2 = map[i2];
        const int b3 = map[i3];
        // A -1 has to be caught before the shifts, which would smear its sign bits over the
        // output. With the built-in alphabets this also rejects "=" in the middle of the text.
        if (b0 < 0 || b1 < 0 || b2 < 0 || b3 < 0) {
            throwIllegalArgumentException("Illegal character in Base64 encoded data.");
        }
        // Four 6-bit values make three bytes. "QQ==" gives 16, 16, 0, 0, so o0 = 64 | 1 = 65, the
        // letter A.
        const int o0 = (b0 << 2) | (b1 >> 4);
        const int o1 = ((b1 & 0xF) << 4) | (b2 >> 2);
        const int o2 = ((b2 & 3) << 6) | b3;
        // The bound drops bytes that exist only because of the 'A' filling. Left-over low bits go
        // with them, so "QR==" decodes to 65 just as "QQ==" does.
        if (op < outLength) out[op++] = static_cast<uint8_t>(o0);
        if (op < outLength) out[op++] = static_cast<uint8_t>(o1);
        if (op < outLength) out[op++] = static_cast<uint8_t>(o2);
    }
    return out;
}

// The end is computed in 64 bits, so a large offset plus a large length cannot wrap round to a
// small or negative value.
void checkRange(size_t available, int32_t offset, int32_t length) {
    if (length < 0) throwIllegalArgumentException("length must be >= 0: " + std::to_string(length));
    checkArrayRange(available, offset, static_cast<int64_t>(offset) + length);
}

}  // namespace

Base64Coder::CharMap::CharMap(char char62, char char63) {
    int i = 0;
    for (char c = 'A'; c <= 'Z'; c++) encodingMap[i++] = c;
    for (char c = 'a'; c <= 'z'; c++) encodingMap[i++] = c;
    for (char c = '0'; c <= '9'; c++) encodingMap[i++] = c;
    encodingMap[i++] = char62;
    encodingMap[i++] = char63;
    decodingMap.fill(-1);
    // The inverse is derived from the finished encoding table, so the two cannot drift apart. The
    // mask keeps the index within the 128 entries, and a character present twice decodes to its
    // later value.
    for (i = 0; i < 64; i++) decodingMap[static_cast<unsigned char>(encodingMap[i]) & 0x7F] = static_cast<int8_t>(i);
}

// The table is built on the first call, which the language makes thread-safe, and the reference
// stays valid for the rest of the program's normal run.
const Base64Coder::CharMap& Base64Coder::regularMap() {
    static const CharMap map('+', '/');
    return map;
}

const Base64Coder::CharMap& Base64Coder::urlsafeMap() {
    static const CharMap map('-', '_');
    return map;
}

std::string Base64Coder::encodeString(std::string_view text, bool useUrlsafeEncoding) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return encode(bytes, useUrlsafeEncoding ? urlsafeMap() : regularMap());
}

std::string Base64Coder::encodeLines(std::span<const uint8_t> in) {
    return encodeLines(in, 0, static_cast<int32_t>(in.size()), 76, systemLineSeparator, regularMap());
}

std::string Base64Coder::encodeLines(std::span<const uint8_t> in, int32_t offset, int32_t length, int32_t lineLength,
                                     std::string_view lineSeparator, const CharMap& charMap) {
    return encodeLines(in, offset, length, lineLength, lineSeparator, charMap.getEncodingMap());
}

std::string Base64Coder::encodeLines(std::span<const uint8_t> in, int32_t offset, int32_t length, int32_t lineLength,
                                     std::string_view lineSeparator, const EncodingMap& encodingMap) {
    // Number of input bytes per line: 76 characters take 76 * 3 / 4 = 57 bytes. A line length of 1
    // gives 0, which would keep the loop below from advancing.
    const int64_t blockLength = static_cast<int64_t>(lineLength) * 3 / 4;
    if (blockLength <= 0) throwIllegalArgumentException();
    checkRange(in.size(), offset, length);
    // Rounded up, and used only to reserve space: 100 bytes in blocks of 57 are 2 lines, so 136
    // characters plus 2 separators.
    const int64_t lines = (static_cast<int64_t>(length) + blockLength - 1) / blockLength;
    std::string out;
    out.reserve(static_cast<size_t>((static_cast<int64_t>(length) + 2) / 3 * 4 +
                                    lines * static_cast<int64_t>(lineSeparator.size())));
    int32_t ip = 0;
    while (ip < length) {
        const auto l = static_cast<int32_t>(std::min<int64_t>(length - ip, blockLength));
        out += encode(in, offset + ip, l, encodingMap);
        out += lineSeparator;
        ip += l;
    }
    return out;
}

std::string Base64Coder::encode(std::span<const uint8_t> in) {
    return encode(in, 0, static_cast<int32_t>(in.size()), regularMap().getEncodingMap());
}

std::string Base64Coder::encode(std::span<const uint8_t> in, const CharMap& charMap) {
    return encode(in, 0, static_cast<int32_t>(in.size()), charMap.getEncodingMap());
}

std::string Base64Coder::encode(std::span<const uint8_t> in, const EncodingMap& encodingMap) {
    return encode(in, 0, static_cast<int32_t>(in.size()), encodingMap);
}

std::string Base64Coder::encode(std::span<const uint8_t> in, int32_t length) {
    return encode(in, 0, length, regularMap().getEncodingMap());
}

std::string Base64Coder::encode(std::span<const uint8_t> in, int32_t offset, int32_t length, const CharMap& charMap) {
    return encode(in, offset, length, charMap.getEncodingMap());
}

std::string Base64Coder::encode(std::span<const uint8_t> in, int32_t offset, int32_t length,
                                const EncodingMap& encodingMap) {
    checkRange(in.size(), offset, length);
    const int64_t outLength = (static_cast<int64_t>(length) + 2) / 3 * 4;
    // Characters that carry data, the rest being padding: 1 byte gives 2, 2 bytes give 3 and 3
    // bytes give 4, while outLength is 4 each time.
    const int64_t dataLength = (static_cast<int64_t>(length) * 4 + 2) / 3;
    std::string out(static_cast<size_t>(outLength), kPad);
    const uint8_t* p = in.data() + offset;
    const uint8_t* const end = p + length;
    int64_t op = 0;
    while (p < end) {
        const unsigned i0 = *p++;
        const unsigned i1 = p < end ? *p++ : 0;
        const unsigned i2 = p < end ? *p++ : 0;
        out[op] = encodingMap[i0 >> 2];
        out[op + 1] = encodingMap[((i0 & 3) << 4) | (i1 >> 4)];
        // Positions from dataLength on are skipped and keep the pad character the string was
        // filled with. The single byte 65 writes "QQ" and leaves "==".
        if (op + 2 < dataLength) out[op + 2] = encodingMap[((i1 & 0xF) << 2) | (i2 >> 6)];
        if (op + 3 < dataLength) out[op + 3] = encodingMap[i2 & 0x3F];
        op += 4;
    }
    return out;
}

std::string Base64Coder::decodeString(std::string_view text, bool useUrlSafeEncoding) {
    const std::vector<uint8_t> bytes = decode(text, useUrlSafeEncoding ? urlsafeMap() : regularMap());
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return utf16ToUtf8(utf8ToUtf16(raw));
}

std::vector<uint8_t> Base64Coder::decodeLines(std::string_view text) {
    return decodeLines(text, regularMap().getDecodingMap());
}

std::vector<uint8_t> Base64Coder::decodeLines(std::string_view text, const CharMap& inverse) {
    return decodeLines(text, inverse.getDecodingMap());
}

// The multiple-of-4 rule applies to what is left after stripping, so line breaks may fall
// anywhere, even inside a group of four.
std::vector<uint8_t> Base64Coder::decodeLines(std::string_view text, const DecodingMap& inverse) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t') kept += c;
    }
    return decode(kept, inverse);
}

std::vector<uint8_t> Base64Coder::decode(std::string_view text) {
    return decode(text, regularMap().getDecodingMap());
}

std::vector<uint8_t> Base64Coder::decode(std::string_view text, const CharMap& inverse) {
    return decode(text, inverse.getDecodingMap());
}

std::vector<uint8_t> Base64Coder::decode(std::string_view text, const DecodingMap& inverse) {
    if (isAscii(text)) return decodeUnits(text.data(), static_cast<int32_t>(text.size()), inverse);
    // Non-ASCII text is judged unit by unit, as the length rule counts UTF-16 units.
    const std::u16string units = utf8ToUtf16(text);
    return decodeUnits(units.data(), static_cast<int32_t>(units.size()), inverse);
}

std::vector<uint8_t> Base64Coder::decode(std::u16string_view in, int32_t offset, int32_t length,
                                         const CharMap& inverse) {
    return decode(in, offset, length, inverse.getDecodingMap());
}

std::vector<uint8_t> Base64Coder::decode(std::u16string_view in, int32_t offset, int32_t length,
                                         const DecodingMap& inverse) {
    // Only the chosen range is decoded, so the length rule and the trimming of padding apply to it
    // and not to the whole of the input.
    checkRange(in.size(), offset, length);
    return decodeUnits(in.data() + offset, length, inverse);
}

}  // namespace doz::utils
