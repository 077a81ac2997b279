#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace doz::io {

/// A sink of bytes. Failures (a full disk, a closed socket) raise IOException. Not thread-safe.
class OutputStream {
public:
    virtual ~OutputStream() = default;

    /// Writes the low 8 bits of `byte`.
    virtual void write(int32_t byte);
    /// Writes `count` bytes of `buffer` from `offset`; offsets outside the buffer raise
    /// IndexOutOfBoundsException.
    virtual void write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) = 0;
    void write(std::span<const uint8_t> buffer) {
        write(buffer, 0, static_cast<int32_t>(buffer.size()));
    }
    virtual void flush() {}
    /// Flushes and releases the sink; idempotent. A failure to flush raises IOException, so a
    /// caller that closes learns whether everything was written.
    virtual void close() {}
};

/// Collects the bytes in memory.
class ByteArrayOutputStream : public OutputStream {
public:
    using OutputStream::write;
    void write(int32_t byte) override;
    void write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> toByteArray() const { return bytes_; }
    int32_t size() const { return static_cast<int32_t>(bytes_.size()); }
    void reset() { bytes_.clear(); }

private:
    std::vector<uint8_t> bytes_;
};

/// Buffers another stream (owned); flush and close pass the buffered bytes on.
class BufferedOutputStream : public OutputStream {
public:
    explicit BufferedOutputStream(std::unique_ptr<OutputStream> out, int32_t bufferSize = 8192);
    ~BufferedOutputStream() override;

    using OutputStream::write;
    void write(int32_t byte) override;
    void write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    void flush() override;
    void close() override;

private:
    void drain();

    std::unique_ptr<OutputStream> out;
    std::vector<uint8_t> buffer;
    size_t used = 0;
    bool closed = false;  // the inner stream stays alive after close, for its owner to read
};

}  // namespace doz::io
