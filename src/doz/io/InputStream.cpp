/*
 * Builds byte-at-a-time reading and skipping on the block read that each subclass supplies, then
 * adds an in-memory source and a buffering wrapper. The wrapper serves bytes between position and
 * limit and asks its inner stream for more only once they are used up. Block reads pass through
 * checkRange before touching memory.
 */
#include "doz/io/InputStream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "doz/io/IOException.h"
#include "doz/utils/detail/Throw.h"

namespace doz::io {

void checkRange(size_t bufferSize, int32_t offset, int32_t count) {
    // Signs are tested first because the casts would turn a negative into a huge number. The
    // 64-bit sum cannot wrap: for length 8, offset 4 with count 4 passes and offset 5 with count 4
    // fails.
    if (offset < 0 || count < 0 || static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) > bufferSize) {
        utils::throwIndexOutOfBoundsException("Range [" + std::to_string(offset) + ", " + std::to_string(offset) +
                                              " + " + std::to_string(count) + ") out of bounds for length " +
                                              std::to_string(bufferSize));
    }
}

int32_t InputStream::read() {
    uint8_t byte = 0;
    int32_t n;
    while ((n = read(std::span<uint8_t>(&byte, 1), 0, 1)) == 0) {
    }
    // The byte is unsigned, so 0xFF comes back as 255 and cannot be mistaken for the end.
    return n < 0 ? -1 : byte;
}

// Skips by reading into a scratch array: 5000 goes as 2048, 2048 and 904. A negative count skips
// nothing.
int64_t InputStream::skip(int64_t count) {
    uint8_t scratch[2048];
    int64_t skipped = 0;
    while (skipped < count) {
        const int32_t chunk = static_cast<int32_t>(std::min<int64_t>(count - skipped, sizeof scratch));
        const int32_t n = read(std::span<uint8_t>(scratch), 0, chunk);
        if (n < 0) break;
        skipped += n;
    }
    return skipped;
}

int32_t ByteArrayInputStream::read() {
    if (position >= bytes.size()) return -1;
    return bytes[position++];
}

int32_t ByteArrayInputStream::read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    // Answered before the end test, so an empty request at the end gives 0, not -1.
    if (count == 0) return 0;
    if (position >= bytes.size()) return -1;
    const size_t n = std::min<size_t>(static_cast<size_t>(count), bytes.size() - position);
    std::memcpy(buffer.data() + offset, bytes.data() + position, n);
    position += n;
    return static_cast<int32_t>(n);
}

int64_t ByteArrayInputStream::skip(int64_t count) {
    // A negative count must stop here, as the unsigned cast below would make it skip to the end.
    if (count <= 0) return 0;
    const size_t n = std::min<size_t>(static_cast<uint64_t>(count), bytes.size() - position);
    position += n;
    return static_cast<int64_t>(n);
}

BufferedInputStream::BufferedInputStream(std::unique_ptr<InputStream> in, int32_t bufferSize) : in(std::move(in)) {
    if (!this->in) utils::throwNullPointerException("in cannot be null.");
    if (bufferSize <= 0) utils::throwIllegalArgumentException("Buffer size <= 0");
    buffer.resize(static_cast<size_t>(bufferSize));
}

bool BufferedInputStream::fill() {
    if (closed) throw IOException("Stream closed");
    // Emptied before the read, so if that throws, old bytes are not served again. Callers come
    // here only when the buffer is used up.
    position = 0;
    limit = 0;
    const int32_t n = in->read(std::span<uint8_t>(buffer));
    if (n <= 0) return false;
    limit = n;
    return true;
}

int32_t BufferedInputStream::read() {
    if (closed) throw IOException("Stream closed");
    if (position >= limit && !fill()) return -1;
    return buffer[static_cast<size_t>(position++)];
}

int32_t BufferedInputStream::read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (closed) throw IOException("Stream closed");
    if (count == 0) return 0;
    if (position >= limit) {
        // A large read bypasses the buffer rather than copying through it.
        if (count >= static_cast<int32_t>(this->buffer.size())) return in->read(buffer, offset, count);
        if (!fill()) return -1;
    }
    // Hands out what is buffered without refilling: with 10 bytes left, a request for 100 returns
    // 10.
    const int32_t n = std::min(count, limit - position);
    std::memcpy(buffer.data() + offset, this->buffer.data() + position, static_cast<size_t>(n));
    position += n;
    return n;
}

int32_t BufferedInputStream::available() {
    if (closed) throw IOException("Stream closed");
    const int64_t total = static_cast<int64_t>(limit - position) + in->available();
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

void BufferedInputStream::close() {
    if (closed) return;
    // Marked first, so a second call does nothing even if the inner close throws.
    closed = true;
    position = limit = 0;
    in->close();
}

}  // namespace doz::io
