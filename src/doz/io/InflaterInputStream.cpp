/*
 * Decompresses zlib or gzip data pulled from a source stream, straight into the caller's buffer.
 * Reading refills the input buffer only when the decompressor has used it up, and input left over
 * stays there for the next call. Zlib data ends with its first stream, while gzip data may hold
 * several members in a row, which are read as one continuous text.
 */
#include "doz/io/InflaterInputStream.h"

#include <zlib.h>

#include <string>

#include "doz/io/IOException.h"
#include "doz/utils/detail/Throw.h"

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
    : in(std::move(in)), stream(std::make_unique<z_stream>()), framing(framing) {
    if (!this->in) utils::throwNullPointerException("The source stream is null");
    if (bufferSize <= 0) utils::throwIllegalArgumentException("Buffer size <= 0");
    input.resize(static_cast<size_t>(bufferSize));
    // 15 bits of window; +16 reads the gzip wrapper instead of the zlib one.
    const int windowBits = framing == ZlibFraming::GZIP ? 15 + 16 : 15;
    if (inflateInit2(stream.get(), windowBits) != Z_OK) throw IOException(messagesFor(framing).cannotStart);
}

InflaterInputStream::~InflaterInputStream() { inflateEnd(stream.get()); }

int32_t InflaterInputStream::read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (closed) throw IOException("Stream closed");
    if (count == 0) return 0;
    if (ended) return -1;
    z_stream& z = *stream;
    const Messages& messages = messagesFor(framing);
    z.next_out = buffer.data() + offset;
    z.avail_out = static_cast<uInt>(count);
    // Runs until at least one byte comes out, since a header or a short piece of input may yield
    // none. A read can therefore return less than asked: 30 bytes for a count of 100 is normal.
    while (z.avail_out == static_cast<uInt>(count)) {
        if (memberEnded) {
            // A gzip member has ended, so running out of input here is the regular end of the
            // data, whereas inside a member it means truncation.
            if (!fill()) {
                ended = true;
                break;
            }
            // Resets the decoding state but keeps next_in and avail_in, so a following member that
            // is already buffered is not lost.
            inflateReset(&z);
            memberEnded = false;
        }
        if (z.avail_in == 0 && !fill()) throw IOException(messages.truncated);
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            if (framing == ZlibFraming::ZLIB) {
                ended = true;
                break;
            }
            // The end is not decided yet: output made by this call is returned first, and the
            // search for another member waits until more is needed.
            memberEnded = true;
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            throw IOException(std::string(messages.damaged) + (z.msg != nullptr ? z.msg : messages.unknown));
        }
    }
    const int32_t produced = count - static_cast<int32_t>(z.avail_out);
    return produced == 0 && ended ? -1 : produced;
}

void InflaterInputStream::close() {
    if (closed) return;
    closed = true;
    in->close();
}

bool InflaterInputStream::fill() {
    // Unused input must not be overwritten; it may already hold the start of the next member.
    if (stream->avail_in > 0) return true;
    const int32_t n = in->read(std::span<uint8_t>(input));
    if (n <= 0) return false;
    stream->next_in = input.data();
    stream->avail_in = static_cast<uInt>(n);
    return true;
}

}  // namespace doz::io
