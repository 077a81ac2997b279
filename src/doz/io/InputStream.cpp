#include "doz/io/InputStream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace doz::io {

void checkRange(size_t bufferSize, int32_t offset, int32_t count) {
    if (offset < 0 || count < 0 || static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) > bufferSize) {
        throw utils::IndexOutOfBoundsException("Range [" + std::to_string(offset) + ", " + std::to_string(offset) +
                                               " + " + std::to_string(count) + ") out of bounds for length " +
                                               std::to_string(bufferSize));
    }
}

int32_t InputStream::read() {
    uint8_t byte = 0;
    int32_t n;
    while ((n = read(std::span<uint8_t>(&byte, 1), 0, 1)) == 0) {
    }
    return n < 0 ? -1 : byte;
}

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
    if (position_ >= bytes_.size()) return -1;
    return bytes_[position_++];
}

int32_t ByteArrayInputStream::read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (count == 0) return 0;
    if (position_ >= bytes_.size()) return -1;
    const size_t n = std::min<size_t>(static_cast<size_t>(count), bytes_.size() - position_);
    std::memcpy(buffer.data() + offset, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<int32_t>(n);
}

int64_t ByteArrayInputStream::skip(int64_t count) {
    if (count <= 0) return 0;
    const size_t n = std::min<size_t>(static_cast<uint64_t>(count), bytes_.size() - position_);
    position_ += n;
    return static_cast<int64_t>(n);
}

BufferedInputStream::BufferedInputStream(std::unique_ptr<InputStream> in, int32_t bufferSize) : in_(std::move(in)) {
    if (!in_) throw utils::NullPointerException("in cannot be null.");
    if (bufferSize <= 0) throw utils::IllegalArgumentException("Buffer size <= 0");
    buffer_.resize(static_cast<size_t>(bufferSize));
}

bool BufferedInputStream::fill() {
    if (closed_) throw IOException("Stream closed");
    position_ = 0;
    limit_ = 0;
    const int32_t n = in_->read(std::span<uint8_t>(buffer_));
    if (n <= 0) return false;
    limit_ = n;
    return true;
}

int32_t BufferedInputStream::read() {
    if (closed_) throw IOException("Stream closed");
    if (position_ >= limit_ && !fill()) return -1;
    return buffer_[static_cast<size_t>(position_++)];
}

int32_t BufferedInputStream::read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (closed_) throw IOException("Stream closed");
    if (count == 0) return 0;
    if (position_ >= limit_) {
        // A large read bypasses the buffer rather than copying through it.
        if (count >= static_cast<int32_t>(buffer_.size())) return in_->read(buffer, offset, count);
        if (!fill()) return -1;
    }
    const int32_t n = std::min(count, limit_ - position_);
    std::memcpy(buffer.data() + offset, buffer_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int32_t BufferedInputStream::available() {
    if (closed_) throw IOException("Stream closed");
    const int64_t total = static_cast<int64_t>(limit_ - position_) + in_->available();
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

void BufferedInputStream::close() {
    if (closed_) return;
    closed_ = true;
    position_ = limit_ = 0;
    in_->close();
}

}  // namespace doz::io
