#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "doz/io/OutputStream.h"

namespace doz::io {

/// A sink of text given as UTF-8. Failures raise IOException. Not thread-safe.
class Writer {
public:
    virtual ~Writer() = default;

    virtual void write(std::string_view text) = 0;
    void write(char unit) { write(std::string_view(&unit, 1)); }
    virtual void flush() {}
    /// Flushes and releases the sink; idempotent.
    virtual void close() {}
};

/// Collects the text in memory.
class StringWriter : public Writer {
public:
    using Writer::write;
    void write(std::string_view text) override { this->text.append(text); }

    const std::string& toString() const { return text; }
    std::string& buffer() { return text; }

private:
    std::string text;
};

/// Encodes UTF-8 text into a byte stream (owned) of a named charset; an unknown charset name
/// raises IOException at construction; characters the charset cannot hold become its substitute.
class OutputStreamWriter : public Writer {
public:
    explicit OutputStreamWriter(std::unique_ptr<OutputStream> out, const std::string& charset = "UTF-8");
    ~OutputStreamWriter() override;

    using Writer::write;
    void write(std::string_view text) override;
    void flush() override;
    void close() override;

private:
    std::unique_ptr<OutputStream> out;
    struct Encoder;
    std::unique_ptr<Encoder> encoder;  // null for UTF-8, which passes through
    bool closed = false;
};

}  // namespace doz::io
