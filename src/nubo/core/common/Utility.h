#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "doz/utils/JsonValue.h"

namespace nubo::core::wrappers {
class AbstractCompressor;
}

namespace nubo::core::common {

/// The platform library's static helpers: frame-length bytes, JSON from bytes, "cdata" payloads,
/// SHA-256, hexadecimal text, ISO-8601 dates, e-mail checks, small text functions, and the text
/// of received messages fit for a log line. Safe from any thread.
class Utility {
public:
    Utility() = delete;

    /// Log lines quote at most this many bytes of a received text.
    static constexpr size_t MAX_LOGGED_TEXT = 4096;
    /// Log lines quote at most this many characters of a compressed payload.
    static constexpr size_t MAX_LOGGED_PAYLOAD = 64;

    /// The four bytes of v, most significant first.
    static std::array<uint8_t, 4> intToByteArray(int32_t v);
    /// Exactly four bytes read big-endian as a signed integer; another length is an
    /// invalid-argument error "Invalid data size: " + length.
    static int32_t byteArrayToInt(std::span<const uint8_t> bytes);

    /// The bytes as UTF-8 JSON, bytes that are not UTF-8 read as U+FFFD; null after logging
    /// "JSON: " + the text (credentials left out, cut to MAX_LOGGED_TEXT) when they are not one
    /// JSON value.
    static std::unique_ptr<doz::utils::JsonValue> byteArrayToJson(std::span<const uint8_t> bytes);
    /// Base64, then the compressor of the installed host, then JSON (bytes that are not UTF-8 read
    /// as U+FFFD); null after logging
    /// "Exception. B64Data: " + the start of the text on any failure.
    static std::unique_ptr<doz::utils::JsonValue> base64ZlibStringToJson(std::string_view text);
    /// The same with the compressor given.
    static std::unique_ptr<doz::utils::JsonValue> base64ZlibStringToJson(std::string_view text,
                                                                         wrappers::AbstractCompressor& compressor);
    /// The decoded value when `value` has a child "cdata" (any letter case) holding a string; null
    /// otherwise (without a log line) or when decoding fails.
    static std::unique_ptr<doz::utils::JsonValue> cdataToJson(const doz::utils::JsonValue* value);

    /// The child of that name, or null when the value or the child is missing.
    static const doz::utils::JsonValue* getValueOrNull(const doz::utils::JsonValue* value, std::string_view name);
    /// The child as a 32-bit integer when it is a whole number; nullopt for anything else.
    static std::optional<int32_t> getIntegerOrNull(const doz::utils::JsonValue* value, std::string_view name);

    /// SHA-256 of the UTF-8 bytes, 64 lower-case hexadecimal digits; nullopt when the digest
    /// cannot be computed.
    static std::optional<std::string> sha256(std::string_view text);
    /// Each UTF-16 unit's code in lower-case hexadecimal without leading zeros, concatenated.
    static std::string stringToHex(std::string_view text);
    /// Two hexadecimal digits at a time, each pair one character (a final odd digit is ignored);
    /// a pair that is not hexadecimal is a NumberFormatException.
    static std::string hexToString(std::string_view hex);

    /// "2023-11-14T22:13:20Z", "...+0200", "...+02:00" or "...-05:30": milliseconds since the
    /// epoch, or nullopt when the text does not match (or no host is installed).
    static std::optional<int64_t> parseISO8601DateString(std::string_view text);
    /// Whether the whole text is an e-mail address: a local part of word characters and
    /// !#$%&'*+/=?`{|}~^- with single dots, "@", then domain labels and a last label of 2 to 63
    /// ASCII letters. false for empty text.
    static bool isValidEmail(std::string_view text);
    /// Whether the text is an optional "-" followed by at least one digit of the radix (any
    /// script's digits count).
    static bool isInteger(std::string_view text, int32_t radix = 10);
    static std::string repeatedString(std::string_view text, int32_t count);
    /// The characters in reverse order; surrogate pairs stay whole.
    static std::string reversed(std::string_view text);
    /// Without ":" and "-", trimmed and lower-cased (a Bluetooth address used as a key).
    static std::string normalizedAddress(std::string_view text);
    static int32_t compare(int32_t a, int32_t b) { return a < b ? -1 : (a == b ? 0 : 1); }
    static int32_t compare(int64_t a, int64_t b) { return a < b ? -1 : (a == b ? 0 : 1); }
    /// The host's tablet flag when it describes the screen, else whether the screen's diagonal is
    /// at least 7 inches.
    static bool isTablet();

    /// JSON text fit for a log line: the values of "token", "plexaToken" and "sessionId" (any
    /// letter case, quoted or not) replaced by "***", "cdata" strings cut to MAX_LOGGED_PAYLOAD
    /// characters, the whole cut to MAX_LOGGED_TEXT bytes. Works on text that is not valid JSON.
    static std::string toLogText(std::string_view json);
    /// At most `maxBytes` of the text (never splitting a character), then "... (N bytes)" when cut.
    static std::string excerpt(std::string_view text, size_t maxBytes);
};

}  // namespace nubo::core::common
