#pragma once

// ICU conversion between a named charset and another, shared by the stream reader and writer.

#include <cstdint>
#include <span>
#include <string>

struct UConverter;

namespace doz::io::detail {

/// Whether `charset` names UTF-8 ("UTF-8", "utf8", ...), whose bytes pass through unchanged.
bool isUtf8(const std::string& charset);

/// Fails with IOException "Unsupported charset: <name>" unless the charset is known.
void checkCharset(const std::string& charset);

/// Converts bytes of one charset to bytes of another, keeping partial sequences between calls.
/// Malformed or unmappable input becomes the target's substitute. An unknown or empty charset name
/// raises IOException "Unsupported charset: <name>".
class Transcoder {
public:
    Transcoder(const std::string& from, const std::string& to);
    ~Transcoder();
    Transcoder(const Transcoder&) = delete;
    Transcoder& operator=(const Transcoder&) = delete;

    /// Converts `input` and appends the result to `out`; `flush` ends the text, turning a
    /// trailing partial sequence into a substitute.
    void convert(std::span<const uint8_t> input, std::string& out, bool flush);

private:
    UConverter* from = nullptr;
    UConverter* to = nullptr;
    char16_t pivot[1024];
    char16_t* pivotSource = pivot;
    char16_t* pivotTarget = pivot;
};

}  // namespace doz::io::detail
