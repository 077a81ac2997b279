#include "doz/io/OutputStream.h"

#include <cstring>

#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/utils/detail/Throw.h"

namespace doz::io {

void OutputStream::write(int32_t byte) {
    const uint8_t unit = static_cast<uint8_t>(byte);
    write(std::span<const uint8_t>(&unit, 1), 0, 1);
}

void ByteArrayOutputStream::write(int32_t byte) { bytes_.push_back(static_cast<uint8_t>(byte)); }

void ByteArrayOutputStream::write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    bytes_.insert(bytes_.end(), buffer.begin() + offset, buffer.begin() + offset + count);
}

BufferedOutputStream::BufferedOutputStream(std::unique_ptr<OutputStream> out, int32_t bufferSize)
    : out(std::move(out)) {
    if (!this->out) utils::throwNullPointerException("out cannot be null.");
    if (bufferSize <= 0) utils::throwIllegalArgumentException("Buffer size <= 0");
    buffer.resize(static_cast<size_t>(bufferSize));
}

BufferedOutputStream::~BufferedOutputStream() {
    // Hand the buffered bytes on but leave closing to the inner stream's own destructor, so an
    // atomic file that was never closed is still discarded.
    if (closed) return;
    try {
        drain();
    } catch (...) {
    }
}

void BufferedOutputStream::drain() {
    if (used == 0) return;
    const size_t used = this->used;
    this->used = 0;
    out->write(std::span<const uint8_t>(buffer.data(), used), 0, static_cast<int32_t>(used));
}

void BufferedOutputStream::write(int32_t byte) {
    if (closed) throw IOException("Stream closed");
    if (used == buffer.size()) drain();
    buffer[used++] = static_cast<uint8_t>(byte);
}

void BufferedOutputStream::write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (closed) throw IOException("Stream closed");
    const size_t n = static_cast<size_t>(count);
    if (n >= this->buffer.size()) {
        drain();
        out->write(buffer, offset, count);
        return;
    }
    if (n > this->buffer.size() - used) drain();
    std::memcpy(this->buffer.data() + used, buffer.data() + offset, n);
    used += n;
}

void BufferedOutputStream::flush() {
    if (closed) throw IOException("Stream closed");
    drain();
    out->flush();
}

void BufferedOutputStream::close() {
    if (closed) return;
    closed = true;
    // When the buffered bytes cannot be passed on, the inner stream is left unclosed: an atomic
    // file then keeps its old content when it is destroyed instead of publishing a truncated one.
    drain();
    out->close();
}

}  // namespace doz::io
