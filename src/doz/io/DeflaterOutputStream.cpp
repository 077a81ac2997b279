#include "doz/io/DeflaterOutputStream.h"

#include <zlib.h>

#include <string>

#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/utils/Exceptions.h"

namespace doz::io {

DeflaterOutputStream::DeflaterOutputStream(std::unique_ptr<OutputStream> out, int32_t level, ZlibFraming framing,
                                           int32_t bufferSize)
    : out_(std::move(out)), stream_(std::make_unique<z_stream>()),
      name_(framing == ZlibFraming::GZIP ? "gzip" : "zlib") {
    if (!out_) throw utils::NullPointerException("The target stream is null");
    if (level < -1 || level > 9) {
        throw utils::IllegalArgumentException("invalid compression level: " + std::to_string(level));
    }
    if (bufferSize <= 0) throw utils::IllegalArgumentException("Buffer size <= 0");
    output_.resize(static_cast<size_t>(bufferSize));
    // 15 bits of window; +16 writes the gzip wrapper instead of the zlib one.
    const int windowBits = framing == ZlibFraming::GZIP ? 15 + 16 : 15;
    if (deflateInit2(stream_.get(), level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw IOException(std::string("Cannot start the ") + name_ + " compressor");
    }
}

DeflaterOutputStream::~DeflaterOutputStream() { deflateEnd(stream_.get()); }

void DeflaterOutputStream::write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    checkOpen();
    if (finished_) throw IOException("write beyond end of stream");
    stream_->next_in = const_cast<Bytef*>(buffer.data() + offset);
    stream_->avail_in = static_cast<uInt>(count);
    while (stream_->avail_in > 0) pump(Z_NO_FLUSH);
}

void DeflaterOutputStream::finish() {
    checkOpen();
    if (finished_) return;
    stream_->next_in = nullptr;
    stream_->avail_in = 0;
    while (pump(Z_FINISH) != Z_STREAM_END) {
    }
    finished_ = true;
}

void DeflaterOutputStream::flush() {
    checkOpen();
    out_->flush();
}

void DeflaterOutputStream::close() {
    if (closed_) return;
    try {
        finish();
    } catch (...) {
        closed_ = true;
        try {
            out_->close();
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
    closed_ = true;
    out_->close();
}

void DeflaterOutputStream::checkOpen() const {
    if (closed_) throw IOException("Stream closed");
}

int DeflaterOutputStream::pump(int flush) {
    stream_->next_out = output_.data();
    stream_->avail_out = static_cast<uInt>(output_.size());
    const int result = deflate(stream_.get(), flush);
    if (result == Z_STREAM_ERROR) throw IOException(std::string(name_) + " compression failed");
    const size_t produced = output_.size() - stream_->avail_out;
    if (produced > 0) out_->write(std::span<const uint8_t>(output_.data(), produced));
    return result;
}

}  // namespace doz::io
