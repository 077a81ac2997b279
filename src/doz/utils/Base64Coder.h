#pragma once

// Base64 text of bytes and back (RFC 4648), with the standard or the URL-safe alphabet, with or
// without line breaks. Text is ASCII, carried in std::string; bytes are uint8_t. A failure
// leaves no output: results are built apart and returned whole.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace doz::utils {

class Base64Coder {
public:
    /// Value (0..63) to character.
    using EncodingMap = std::array<char, 64>;
    /// Character (0..127) to value, -1 for a character outside the alphabet.
    using DecodingMap = std::array<int8_t, 128>;

    /// One alphabet: A-Z, a-z, 0-9 and the two given characters for 62 and 63.
    class CharMap {
    public:
        CharMap(char char62, char char63);

        /// The tables themselves; callers must not change them.
        const EncodingMap& getEncodingMap() const { return encodingMap; }
        const DecodingMap& getDecodingMap() const { return decodingMap; }

    private:
        EncodingMap encodingMap{};
        DecodingMap decodingMap{};
    };

    static constexpr std::string_view systemLineSeparator = "\n";
    /// "+" and "/".
    static const CharMap& regularMap();
    /// "-" and "_".
    static const CharMap& urlsafeMap();

    /// The Base64 text of the UTF-8 bytes of `text`, on one line.
    static std::string encodeString(std::string_view text, bool useUrlsafeEncoding = false);

    /// Lines of 76 characters, each ended by a line feed, standard alphabet.
    static std::string encodeLines(std::span<const uint8_t> in);
    /// The bytes [offset, offset + length) in lines of `lineLength` characters (the last may be
    /// shorter), each line, the last included, ended by `lineSeparator`. A line length below 2
    /// fails with IllegalArgumentException without a message.
    static std::string encodeLines(std::span<const uint8_t> in, int32_t offset, int32_t length, int32_t lineLength,
                                   std::string_view lineSeparator, const CharMap& charMap);
    static std::string encodeLines(std::span<const uint8_t> in, int32_t offset, int32_t length, int32_t lineLength,
                                   std::string_view lineSeparator, const EncodingMap& encodingMap);

    /// The Base64 text of the bytes, padded with "=", without line breaks.
    static std::string encode(std::span<const uint8_t> in);
    static std::string encode(std::span<const uint8_t> in, const CharMap& charMap);
    static std::string encode(std::span<const uint8_t> in, const EncodingMap& encodingMap);
    /// The first `length` bytes, standard alphabet.
    static std::string encode(std::span<const uint8_t> in, int32_t length);
    static std::string encode(std::span<const uint8_t> in, int32_t offset, int32_t length, const CharMap& charMap);
    static std::string encode(std::span<const uint8_t> in, int32_t offset, int32_t length,
                              const EncodingMap& encodingMap);

    /// The decoded bytes read as UTF-8 text (malformed sequences become U+FFFD).
    static std::string decodeString(std::string_view text, bool useUrlSafeEncoding = false);

    /// Decodes text that may hold blanks, tabs, carriage returns and line feeds.
    static std::vector<uint8_t> decodeLines(std::string_view text);
    static std::vector<uint8_t> decodeLines(std::string_view text, const CharMap& inverse);
    static std::vector<uint8_t> decodeLines(std::string_view text, const DecodingMap& inverse);

    /// Decodes Base64 text; a length that is no multiple of 4 or a character outside the
    /// alphabet ("=" included, except at the end) fails with IllegalArgumentException.
    /// Lengths count UTF-16 code units, so a non-ASCII character counts as one.
    static std::vector<uint8_t> decode(std::string_view text);
    static std::vector<uint8_t> decode(std::string_view text, const CharMap& inverse);
    static std::vector<uint8_t> decode(std::string_view text, const DecodingMap& inverse);
    /// The units [offset, offset + length) of `in`.
    static std::vector<uint8_t> decode(std::u16string_view in, int32_t offset, int32_t length,
                                       const CharMap& inverse);
    static std::vector<uint8_t> decode(std::u16string_view in, int32_t offset, int32_t length,
                                       const DecodingMap& inverse);
};

}  // namespace doz::utils
