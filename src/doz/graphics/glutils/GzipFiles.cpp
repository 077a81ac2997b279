/*
 * Reads and writes a gzip-compressed block of bytes that carries its own length in front. Both
 * directions move the content in pieces of at most CHUNK_SIZE bytes. The reader uses the length
 * only after a range check and then demands exactly that many bytes; the writer takes the length
 * from the buffer's capacity, whatever its position and limit.
 */
#include "doz/graphics/glutils/GzipFiles.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/io/DeflaterOutputStream.h"
#include "doz/io/IOException.h"
#include "doz/io/InflaterInputStream.h"
#include "doz/utils/BufferUtils.h"

namespace doz::graphics::glutils {

namespace {

/// Up to `count` bytes into `out`; 0 only at the end of the data.
int32_t readSome(io::InputStream& in, uint8_t* out, int32_t count) {
    // A negative result, the stream's end mark, becomes 0 so that callers have one value to test.
    const int32_t n = in.read(std::span<uint8_t>(out, static_cast<size_t>(count)), 0, count);
    return std::max(n, 0);
}

void readFully(io::InputStream& in, uint8_t* out, int32_t count) {
    int32_t done = 0;
    // One read may return fewer bytes than asked for, even in the middle of the data.
    while (done < count) {
        const int32_t n = readSome(in, out + done, count - done);
        if (n == 0) {
            throw io::IOException("The data ends after " + std::to_string(done) + " of " + std::to_string(count) +
                                  " bytes");
        }
        done += n;
    }
}

}  // namespace

io::ByteBuffer GzipFiles::readLengthPrefixed(const files::FileHandle& file) {
    // The file is released with the reader; closing a stream that was only read loses nothing.
    io::InflaterInputStream reader(file.read(), io::ZlibFraming::GZIP, CHUNK_SIZE);
    std::array<uint8_t, 4> header{};
    readFully(reader, header.data(), 4);
    // Widening to unsigned first keeps the shift by 24 defined for bytes of 128 and more. The
    // bytes 0, 0, 40, 0 give 40 * 256 = 10240; a first byte of 128 or more gives a negative
    // length, refused below.
    const int32_t length = static_cast<int32_t>((static_cast<uint32_t>(header[0]) << 24) |
                                                (static_cast<uint32_t>(header[1]) << 16) |
                                                (static_cast<uint32_t>(header[2]) << 8) | header[3]);
    if (length < 0 || length > MAX_LENGTH) {
        throw io::IOException("Invalid data length: " + std::to_string(length));
    }
    io::ByteBuffer buffer = utils::BufferUtils::newUnsafeByteBuffer(length);
    try {
        std::vector<uint8_t> chunk(CHUNK_SIZE);
        int32_t filled = 0;
        while (filled < length) {
            const int32_t n = readSome(reader, chunk.data(), std::min(CHUNK_SIZE, length - filled));
            if (n == 0) {
                throw io::IOException("The data ends after " + std::to_string(filled) + " of " +
                                      std::to_string(length) + " bytes");
            }
            buffer.put(std::span<const uint8_t>(chunk.data(), static_cast<size_t>(n)));
            filled += n;
        }
        // One more byte is asked for to prove that the stream ends here; a length of 0 skips the
        // loop but not this test.
        uint8_t extra = 0;
        if (readSome(reader, &extra, 1) != 0) {
            throw io::IOException("The data holds more than the " + std::to_string(length) + " bytes it announces");
        }
    } catch (...) {
        // The buffer was allocated before these reads, so a failure among them has to release it
        // by hand before the error is passed on.
        utils::BufferUtils::disposeUnsafeByteBuffer(buffer);
        throw;
    }
    buffer.position(0);
    buffer.limit(buffer.capacity());
    return buffer;
}

void GzipFiles::writeLengthPrefixed(const files::FileHandle& file, const io::ByteBuffer& data) {
    // After a failed write the file is released with the stream, without a compressed tail.
    io::DeflaterOutputStream output(file.write(false), -1, io::ZlibFraming::GZIP, CHUNK_SIZE);
    const auto capacity = static_cast<uint32_t>(data.capacity());
    const std::array<uint8_t, 4> header{static_cast<uint8_t>(capacity >> 24), static_cast<uint8_t>(capacity >> 16),
                                        static_cast<uint8_t>(capacity >> 8), static_cast<uint8_t>(capacity)};
    output.write(std::span<const uint8_t>(header));
    int32_t written = 0;
    // A capacity of 25000 goes out as pieces of 10240, 10240 and 4520 bytes; a capacity of 0
    // writes the header alone.
    while (written < data.capacity()) {
        const int32_t piece = std::min(CHUNK_SIZE, data.capacity() - written);
        output.write(std::span<const uint8_t>(data.address() + written, static_cast<size_t>(piece)));
        written += piece;
    }
    // Finishes the gzip data; a failed close means the file is incomplete: that is a failed write.
    output.close();
}

}  // namespace doz::graphics::glutils
