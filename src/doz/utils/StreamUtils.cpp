#include "doz/utils/StreamUtils.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "doz/io/ByteBuffer.h"
#include "doz/io/Reader.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

// Lends a stream to a reader that would otherwise own and close it.
class BorrowedInputStream : public io::InputStream {
public:
    explicit BorrowedInputStream(io::InputStream& in) : in(in) {}
    using io::InputStream::read;
    int32_t read() override { return in.read(); }
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        return in.read(buffer, offset, count);
    }
    int32_t available() override { return in.available(); }

private:
    io::InputStream& in;
};

void checkBufferSize(int32_t bufferSize) {
    if (bufferSize <= 0) throwIllegalArgumentException("Buffer size <= 0");
}

}  // namespace

StreamUtils::OptimizedByteArrayOutputStream::OptimizedByteArrayOutputStream(int32_t initialCapacity) {
    if (initialCapacity < 0) throwIllegalArgumentException("Negative initial size: " + std::to_string(initialCapacity));
    buffer.resize(static_cast<size_t>(initialCapacity));
}

void StreamUtils::OptimizedByteArrayOutputStream::ensureRoom(size_t extra) {
    const size_t needed = count + extra;
    if (needed > buffer.size()) buffer.resize(needed * 2);
}

void StreamUtils::OptimizedByteArrayOutputStream::write(int32_t byte) {
    ensureRoom(1);
    buffer[count++] = static_cast<uint8_t>(byte);
}

void StreamUtils::OptimizedByteArrayOutputStream::write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    io::checkRange(buffer.size(), offset, count);
    if (count == 0) return;
    ensureRoom(static_cast<size_t>(count));
    std::memcpy(this->buffer.data() + this->count, buffer.data() + offset, static_cast<size_t>(count));
    this->count += static_cast<size_t>(count);
}

std::vector<uint8_t> StreamUtils::OptimizedByteArrayOutputStream::toByteArray() const {
    return std::vector<uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
}

std::vector<uint8_t> StreamUtils::OptimizedByteArrayOutputStream::releaseByteArray() {
    std::vector<uint8_t> bytes = count == buffer.size() ? std::move(buffer) : toByteArray();
    buffer.clear();
    count = 0;
    return bytes;
}

void StreamUtils::copyStream(io::InputStream& input, io::OutputStream& output) {
    copyStream(input, output, DEFAULT_BUFFER_SIZE);
}

void StreamUtils::copyStream(io::InputStream& input, io::OutputStream& output, int32_t bufferSize) {
    checkBufferSize(bufferSize);
    std::vector<uint8_t> buffer(static_cast<size_t>(bufferSize));
    copyStream(input, output, buffer);
}

void StreamUtils::copyStream(io::InputStream& input, io::OutputStream& output, std::span<uint8_t> buffer) {
    // An empty buffer reads nothing each time and would never reach the end.
    checkBufferSize(static_cast<int32_t>(std::min<size_t>(buffer.size(), 1)));
    int32_t n;
    while ((n = input.read(buffer)) != -1) output.write(buffer, 0, n);
}

int32_t StreamUtils::copyStream(io::InputStream& input, io::Buffer& destination) {
    return copyStream(input, destination, DEFAULT_BUFFER_SIZE);
}

int32_t StreamUtils::copyStream(io::InputStream& input, io::Buffer& destination, int32_t bufferSize) {
    checkBufferSize(bufferSize);
    std::vector<uint8_t> buffer(static_cast<size_t>(bufferSize));
    return copyStream(input, destination, buffer);
}

int32_t StreamUtils::copyStream(io::InputStream& input, io::Buffer& destination, std::span<uint8_t> buffer) {
    checkBufferSize(static_cast<int32_t>(std::min<size_t>(buffer.size(), 1)));
    const int32_t start = destination.position();
    int32_t total = 0;
    int32_t n;
    while ((n = input.read(buffer)) != -1) {
        BufferUtils::copy(std::span<const uint8_t>(buffer), 0, destination, n);
        total += n;
        destination.position(start + total);
    }
    destination.position(start);
    return total;
}

std::vector<uint8_t> StreamUtils::copyStreamToByteArray(io::InputStream& input) {
    return copyStreamToByteArray(input, input.available());
}

std::vector<uint8_t> StreamUtils::copyStreamToByteArray(io::InputStream& input, int32_t estimatedSize) {
    OptimizedByteArrayOutputStream output(std::max(0, estimatedSize));
    copyStream(input, output);
    return output.releaseByteArray();
}

std::string StreamUtils::copyStreamToString(io::InputStream& input) {
    return copyStreamToString(input, input.available());
}

std::string StreamUtils::copyStreamToString(io::InputStream& input, int32_t estimatedSize, const std::string& charset) {
    io::InputStreamReader reader(std::make_unique<BorrowedInputStream>(input), charset);
    std::string text;
    text.reserve(static_cast<size_t>(std::max(0, estimatedSize)));
    char chunk[DEFAULT_BUFFER_SIZE];
    int32_t n;
    while ((n = reader.read(std::span<char>(chunk), 0, DEFAULT_BUFFER_SIZE)) != -1) {
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

}  // namespace doz::utils
