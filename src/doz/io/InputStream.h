#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace doz::io {

/// A source of bytes read in order. Failures raise IOException. Not thread-safe.
class InputStream {
public:
    virtual ~InputStream() = default;

    /// The next byte (0..255), or -1 at the end.
    virtual int32_t read();
    /// Reads up to `count` bytes into `buffer` from `offset`; the number read, 0 only when `count`
    /// is 0, -1 at the end. Blocks until at least one byte is there. Offsets outside the buffer
    /// raise IndexOutOfBoundsException.
    virtual int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) = 0;
    int32_t read(std::span<uint8_t> buffer) {
        return read(buffer, 0, static_cast<int32_t>(buffer.size()));
    }
    /// Bytes that can be read now without blocking (an estimate; 0 when unknown).
    virtual int32_t available() { return 0; }
    /// Skips up to `count` bytes; the number skipped.
    virtual int64_t skip(int64_t count);
    /// Releases the source; idempotent. Reading after close raises IOException.
    virtual void close() {}
};

/// Reads from a byte vector the stream owns.
class ByteArrayInputStream : public InputStream {
public:
    explicit ByteArrayInputStream(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}

    using InputStream::read;
    int32_t read() override;
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    int32_t available() override { return static_cast<int32_t>(bytes.size() - position); }
    int64_t skip(int64_t count) override;

private:
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

/// Buffers another stream (owned), so that byte-by-byte reads stay cheap.
class BufferedInputStream : public InputStream {
public:
    explicit BufferedInputStream(std::unique_ptr<InputStream> in, int32_t bufferSize = 8192);

    using InputStream::read;
    int32_t read() override;
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    int32_t available() override;
    void close() override;

private:
    bool fill();

    std::unique_ptr<InputStream> in;
    std::vector<uint8_t> buffer;
    int32_t position = 0;
    int32_t limit = 0;
    bool closed = false;  // the inner stream stays alive after close, for its owner to read
};

/// Checks a read's range against its buffer (IndexOutOfBoundsException).
void checkRange(size_t bufferSize, int32_t offset, int32_t count);

}  // namespace doz::io
