#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "doz/io/InputStream.h"

namespace doz::io {

/// A source of text, delivered as UTF-8 code units whatever the encoding underneath. Failures
/// raise IOException. Not thread-safe.
class Reader {
public:
    virtual ~Reader() = default;

    /// Reads up to `count` units into `buffer` from `offset`; the number read, -1 at the end.
    virtual int32_t read(std::span<char> buffer, int32_t offset, int32_t count) = 0;
    /// The next unit (0..255), or -1 at the end.
    virtual int32_t read();
    /// Everything that is left.
    std::string readAll();
    virtual void close() {}
};

/// Reads a text the reader owns.
class StringReader : public Reader {
public:
    explicit StringReader(std::string text) : text(std::move(text)) {}

    using Reader::read;
    int32_t read(std::span<char> buffer, int32_t offset, int32_t count) override;

private:
    std::string text;
    size_t position = 0;
};

/// Decodes a byte stream (owned) of a named charset ("UTF-8", "ISO-8859-1", "UTF-16LE", any name
/// ICU knows) into UTF-8. An unknown charset name raises IOException at construction; malformed
/// input becomes U+FFFD.
class InputStreamReader : public Reader {
public:
    explicit InputStreamReader(std::unique_ptr<InputStream> in, const std::string& charset = "UTF-8");
    ~InputStreamReader() override;

    using Reader::read;
    int32_t read(std::span<char> buffer, int32_t offset, int32_t count) override;
    void close() override;

private:
    bool decodeMore();

    std::unique_ptr<InputStream> in;
    struct Decoder;
    std::unique_ptr<Decoder> decoder;  // null for UTF-8, which passes through
    std::string pending;               // decoded text not yet handed out
    size_t pendingPosition = 0;
    bool ended = false;
    bool closed = false;
};

}  // namespace doz::io
