/*
 * Turns name and value pairs into URL-encoded form text. convertHttpParameters passes each name
 * and value through encode and joins the results with separators. encode first converts the UTF-8
 * text to the requested charset, using ICU unless that is UTF-8 itself, and then escapes byte by
 * byte, so one character can become several escapes.
 */
#include "doz/net/HttpParametersUtils.h"

#include <unicode/ucnv.h>

#include <exception>
#include <vector>

#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace doz::net {

namespace {

bool isUtf8Name(const std::string& name) {
    std::string lower;
    // Folds ASCII letters only, which keeps the comparison independent of the locale.
    for (char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return lower == "utf-8" || lower == "utf8";
}

// The text's bytes in the named charset; characters it cannot hold become its substitute.
std::string toCharset(const std::string& content, const std::string& encoding) {
    if (isUtf8Name(encoding)) return content;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status)) {
        try {
            // Thrown and caught at once so that it is the current exception, which
            // throw_with_nested then attaches as the cause.
            throw io::IOException("Unsupported encoding: " + encoding);
        } catch (...) {
            std::throw_with_nested(utils::IllegalArgumentException("Unsupported encoding: " + encoding));
        }
    }
    // The converter only served to check the name; ucnv_convert opens its own.
    ucnv_close(converter);
    status = U_ZERO_ERROR;
    // A first pass without a buffer returns the length needed. It reports an overflow for
    // non-empty output, so that status is expected here.
    const int32_t length = ucnv_convert(encoding.c_str(), "UTF-8", nullptr, 0, content.data(),
                                        static_cast<int32_t>(content.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        throw utils::IllegalArgumentException("Cannot encode text as " + encoding + ": " + u_errorName(status));
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    // ICU calls do nothing when handed a failing status, and the overflow from the first pass
    // counts as one.
    status = U_ZERO_ERROR;
    ucnv_convert(encoding.c_str(), "UTF-8", bytes.data(), length, content.data(), static_cast<int32_t>(content.size()),
                 &status);
    if (U_FAILURE(status)) {
        throw utils::IllegalArgumentException("Cannot encode text as " + encoding + ": " + u_errorName(status));
    }
    return bytes;
}

}  // namespace

std::string HttpParametersUtils::convertHttpParameters(utils::ObjectMap<std::string, std::string>& parameters) {
    std::string result;
    for (const std::string& name : parameters.keys()) {
        result += encode(name, defaultEncoding);
        result += nameValueSeparator;
        result += encode(parameters.get(name), defaultEncoding);
        result += parameterSeparator;
    }
    // Removes the separator after the last pair, which relies on it being one byte long. An empty
    // map gives an empty string.
    if (!result.empty()) result.pop_back();
    return result;
}

std::string HttpParametersUtils::encode(const std::string& content, const std::string& encoding) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const std::string bytes = toCharset(content, encoding);
    std::string encoded;
    encoded.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed, and a byte above 127 would then give a negative index into
        // hex.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '.' || b == '-' ||
            b == '*' || b == '_') {
            encoded += c;
        } else if (b == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            // High half first: byte 0xC3 gives 12 and 3, hence %C3. A literal plus sign also comes
            // this way, as %2B, which keeps it distinct from a space.
            encoded += hex[b >> 4];
            encoded += hex[b & 0x0F];
        }
    }
    return encoded;
}

}  // namespace doz::net
