/*
 * Feeds written bytes through zlib's deflate and passes the compressed result to the target
 * stream. Writing and finishing drive the same single-step call, which refills one output buffer
 * from its start each time. Closing finishes first, because the compressor holds data back and its
 * tail must reach the target while that is still open.
 */
#include "doz/io/DeflaterOutputStream.h"

#include <zlib.h>

#include <string>

#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/utils/detail/Throw.h"

namespace doz::io {

DeflaterOutputStream::DeflaterOutputStream(std::unique_ptr<OutputStream> out, int32_t level, ZlibFraming framing,
                                           int32_t bufferSize)
    : out(std::move(out)), stream(std::make_unique<z_stream>()),
      name(framing == ZlibFraming::GZIP ? "gzip" : "zlib") {
    if (!this->out) utils::throwNullPointerException("The target stream is null");
    if (level < -1 || level > 9) {
        utils::throwIllegalArgumentException("invalid compression level: " + std::to_string(level));
    }
    if (bufferSize <= 0) utils::throwIllegalArgumentException("Buffer size <= 0");
    output.resize(static_cast<size_t>(bufferSize));
    // 15 bits of window; +16 writes the gzip wrapper instead of the zlib one.
    const int windowBits = framing == ZlibFraming::GZIP ? 15 + 16 : 15;
    if (deflateInit2(stream.get(), level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw IOException(std::string("Cannot start the ") + name + " compressor");
    }
}

DeflaterOutputStream::~DeflaterOutputStream() { deflateEnd(stream.get()); }

void DeflaterOutputStream::write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    checkOpen();
    if (finished) throw IOException("write beyond end of stream");
    // zlib declares this pointer non-const but does not write through it. The loop below runs
    // until the input is used up, so a normal return leaves nothing to read from the caller's
    // buffer.
    stream->next_in = const_cast<Bytef*>(buffer.data() + offset);
    stream->avail_in = static_cast<uInt>(count);
    while (stream->avail_in > 0) pump(Z_NO_FLUSH);
}

void DeflaterOutputStream::finish() {
    checkOpen();
    if (finished) return;
    stream->next_in = nullptr;
    stream->avail_in = 0;
    // A tail larger than the buffer takes several calls: 20000 bytes with a buffer of 8192 leave
    // as 8192, 8192 and 3616, and only the last call returns Z_STREAM_END.
    while (pump(Z_FINISH) != Z_STREAM_END) {
    }
    finished = true;
}

void DeflaterOutputStream::flush() {
    checkOpen();
    out->flush();
}

void DeflaterOutputStream::close() {
    if (closed) return;
    try {
        finish();
    } catch (...) {
        closed = true;
        try {
            out->close();
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
    // Set before the target is closed, so if that throws, a second close does nothing.
    closed = true;
    out->close();
}

void DeflaterOutputStream::checkOpen() const {
    if (closed) throw IOException("Stream closed");
}

int DeflaterOutputStream::pump(int flush) {
    stream->next_out = output.data();
    stream->avail_out = static_cast<uInt>(output.size());
    const int result = deflate(stream.get(), flush);
    if (result == Z_STREAM_ERROR) throw IOException(std::string(name) + " compression failed");
    const size_t produced = output.size() - stream->avail_out;
    if (produced > 0) out->write(std::span<const uint8_t>(output.data(), produced));
    return result;
}

}  // namespace doz::io
