#include "doz/io/InflaterInputStream.h"

#include <zlib.h>

#include <string>

#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace doz::io {

namespace {

struct Messages {
    const char* cannotStart;
    const char* truncated;
    const char* damaged;
    const char* unknown;
};

const Messages& messagesFor(ZlibFraming framing) {
    static const Messages zlib{"Cannot start the zlib decompressor", "Unexpected end of ZLIB input stream",
                               "Invalid ZLIB data: ", "unknown error"};
    static const Messages gzip{"Cannot start the gzip decoder", "Unexpected end of the gzip stream",
                               "Damaged gzip stream: ", "inflate failed"};
    return framing == ZlibFraming::GZIP ? gzip : zlib;
}

}  // namespace

InflaterInputStream::InflaterInputStream(std::unique_ptr<InputStream> in, ZlibFraming framing, int32_t bufferSize)
    : in_(std::move(in)), stream_(std::make_unique<z_stream>()), framing_(framing) {
    if (!in_) throw utils::NullPointerException("The source stream is null");
    if (bufferSize <= 0) throw utils::IllegalArgumentException("Buffer size <= 0");
    input_.resize(static_cast<size_t>(bufferSize));
    // 15 bits of window; +16 reads the gzip wrapper instead of the zlib one.
    const int windowBits = framing == ZlibFraming::GZIP ? 15 + 16 : 15;
    if (inflateInit2(stream_.get(), windowBits) != Z_OK) throw IOException(messagesFor(framing).cannotStart);
}

InflaterInputStream::~InflaterInputStream() { inflateEnd(stream_.get()); }

int32_t InflaterInputStream::read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (closed_) throw IOException("Stream closed");
    if (count == 0) return 0;
    if (ended_) return -1;
    z_stream& z = *stream_;
    const Messages& messages = messagesFor(framing_);
    z.next_out = buffer.data() + offset;
    z.avail_out = static_cast<uInt>(count);
    while (z.avail_out == static_cast<uInt>(count)) {
        if (memberEnded_) {
            if (!fill()) {
                ended_ = true;
                break;
            }
            inflateReset(&z);
            memberEnded_ = false;
        }
        if (z.avail_in == 0 && !fill()) throw IOException(messages.truncated);
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            if (framing_ == ZlibFraming::ZLIB) {
                ended_ = true;
                break;
            }
            memberEnded_ = true;
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            throw IOException(std::string(messages.damaged) + (z.msg != nullptr ? z.msg : messages.unknown));
        }
    }
    const int32_t produced = count - static_cast<int32_t>(z.avail_out);
    return produced == 0 && ended_ ? -1 : produced;
}

void InflaterInputStream::close() {
    if (closed_) return;
    closed_ = true;
    in_->close();
}

bool InflaterInputStream::fill() {
    if (stream_->avail_in > 0) return true;
    const int32_t n = in_->read(std::span<uint8_t>(input_));
    if (n <= 0) return false;
    stream_->next_in = input_.data();
    stream_->avail_in = static_cast<uInt>(n);
    return true;
}

}  // namespace doz::io
