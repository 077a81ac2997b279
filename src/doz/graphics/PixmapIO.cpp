/*
 * Moves pixmaps to CIM and PNG files and reads CIM files back. A CIM write pushes a twelve-byte
 * header and the raw pixel memory through a deflating stream; the read inflates them and checks
 * the byte count against the header. For PNG, rows become RGBA bytes, are filtered against the row
 * above and go through the compressor into a chunk buffer, which then reaches the output with its
 * length and checksum. The compressor only borrows that buffer, so it has to be reset onto it
 * before a row is written and finished before the chunk ends. CIM pixel copies share static
 * buffers, so writers take turns among themselves, as do readers.
 */
#include "doz/graphics/PixmapIO.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/g2d/Doz2DPixmap.h"
#include "doz/graphics/g2d/Image.h"
#include "doz/graphics/g2d/PixelFormat.h"
#include "doz/io/ByteBuffer.h"
#include "doz/io/DeflaterOutputStream.h"
#include "doz/io/IOException.h"
#include "doz/io/InflaterInputStream.h"
#include "doz/utils/ByteArray.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/StreamUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics {

namespace pixmap_io_detail {

/// The PNG writer's zlib compressor, kept between images: each image restarts it (a reset, not a
/// new compressor state of some 270 KB) and it writes into the writer's own chunk buffer, which
/// it borrows. Files written whole go through io::DeflaterOutputStream instead.
class Deflater {
public:
    explicit Deflater(int32_t level) : level(level) {
        // If this throws, the destructor does not run, so deflateEnd is called only for a
        // compressor that was started.
        if (deflateInit(&stream, level) != Z_OK) throw io::IOException("Cannot start the zlib compressor");
    }
    ~Deflater() { deflateEnd(&stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Takes effect at the next reset(); an image already being compressed keeps its level.
    void setLevel(int32_t newLevel) { level = newLevel; }

    /// Starts a fresh zlib stream at the configured level, writing to `target`.
    void reset(io::OutputStream& target) {
        out = &target;
        deflateReset(&stream);
        // deflateReset keeps the previous level, so the configured one is applied here, before the
        // image's first byte.
        deflateParams(&stream, level, Z_DEFAULT_STRATEGY);
    }

    void write(const uint8_t* bytes, size_t count) {
        // zlib may declare next_in as a pointer to non-const, hence the cast; deflate only reads
        // the input. Consumed input can still sit inside zlib when this returns, until finish()
        // drains it.
        stream.next_in = const_cast<Bytef*>(bytes);
        stream.avail_in = static_cast<uInt>(count);
        while (stream.avail_in > 0) run(Z_NO_FLUSH);
    }

    /// Ends the zlib stream; every compressed byte has reached the target afterwards.
    void finish() {
        stream.next_in = nullptr;
        stream.avail_in = 0;
        // One run hands over at most 16384 bytes, so finishing can take several: with 40000 bytes
        // pending, the runs deliver 16384, 16384 and 7232, and the last returns Z_STREAM_END.
        while (run(Z_FINISH) != Z_STREAM_END) {
        }
    }

private:
    // Makes one deflate call into the scratch array and passes on what came out, so the array is
    // free again for the next call.
    int run(int flush) {
        stream.next_out = scratch.data();
        stream.avail_out = static_cast<uInt>(scratch.size());
        const int result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR) throw io::IOException("zlib compression failed");
        // avail_out is the space left over: 16000 left of 16384 means 384 bytes were produced.
        // Zero is normal while zlib is still gathering input.
        const size_t produced = scratch.size() - stream.avail_out;
        if (produced > 0) out->write(std::span<const uint8_t>(scratch.data(), produced));
        return result;
    }

    // Zeroed because deflateInit reads the allocator fields: null ones select zlib's own
    // allocation functions.
    z_stream stream{};
    int32_t level;
    // Borrowed, not owned. It is null until reset(), which therefore has to come before write()
    // and finish().
    io::OutputStream* out = nullptr;
    std::array<uint8_t, 16384> scratch{};
};

}  // namespace pixmap_io_detail

namespace {

using pixmap_io_detail::Deflater;

std::mutex& cimWriteLock() {
    static std::mutex lock;
    return lock;
}

std::mutex& cimReadLock() {
    static std::mutex lock;
    return lock;
}

// One static array for all CIM writes: its contents mean something only while cimWriteLock() is
// held.
std::array<uint8_t, PixmapIO::CIM::BUFFER_SIZE>& cimWriteBuffer() {
    static std::array<uint8_t, PixmapIO::CIM::BUFFER_SIZE> buffer{};
    return buffer;
}

std::array<uint8_t, PixmapIO::CIM::BUFFER_SIZE>& cimReadBuffer() {
    static std::array<uint8_t, PixmapIO::CIM::BUFFER_SIZE> buffer{};
    return buffer;
}

void putInt(uint8_t* at, int32_t value) {
    // Going through unsigned makes the shifts work on the plain bit pattern, negative values
    // included: 258 becomes 0, 0, 1, 2 and -1 becomes four bytes of 255.
    const auto bits = static_cast<uint32_t>(value);
    at[0] = static_cast<uint8_t>(bits >> 24);
    at[1] = static_cast<uint8_t>(bits >> 16);
    at[2] = static_cast<uint8_t>(bits >> 8);
    at[3] = static_cast<uint8_t>(bits);
}

void writeIntTo(io::OutputStream& out, int32_t value) {
    uint8_t bytes[4];
    putInt(bytes, value);
    out.write(std::span<const uint8_t>(bytes, 4));
}

int32_t readInt(io::InputStream& in) {
    uint8_t bytes[4];
    int32_t got = 0;
    while (got < 4) {
        // A read may deliver fewer bytes than asked for, for instance three and then one, so the
        // loop continues at the offset reached.
        const int32_t n = in.read(std::span<uint8_t>(bytes), got, 4 - got);
        if (n <= 0) throw io::IOException("Unexpected end of the CIM header");
        got += n;
    }
    // The bytes are widened to unsigned first; as a signed int, a top byte of 128 or more would be
    // shifted into the sign bit.
    return static_cast<int32_t>((uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
                                uint32_t{bytes[3]});
}

}  // namespace

// CIM

void PixmapIO::CIM::write(const files::FileHandle& file, Pixmap& pixmap) {
    try {
        // After a failure the file is released with the stream, without a compressed tail.
        io::DeflaterOutputStream data(file.write(false));
        // The header order of width, height and format code is the one read() expects.
        writeIntTo(data, pixmap.getWidth());
        writeIntTo(data, pixmap.getHeight());
        writeIntTo(data, Pixmap::toDoz2DPixmapFormat(pixmap.getFormat()));

        io::ByteBuffer& pixels = pixmap.getPixels();
        // The whole pixel memory is written wherever the caller left the position and limit. After
        // a successful copy they end at 0 and the capacity, not at their earlier values.
        pixels.position(0);
        pixels.limit(pixels.capacity());
        {
            // Held while the pieces are compressed and written too, because each piece stays in
            // the shared buffer until data.write returns.
            std::lock_guard<std::mutex> guard(cimWriteLock());
            auto& piece = cimWriteBuffer();
            // For example, 40000 pixel bytes make one whole piece of 32000 and a rest of 8000. An
            // exact multiple leaves a rest of 0, and the last two calls then get empty spans.
            const int32_t whole = pixels.capacity() / BUFFER_SIZE;
            const int32_t rest = pixels.capacity() % BUFFER_SIZE;
            for (int32_t i = 0; i < whole; ++i) {
                pixels.get(std::span<uint8_t>(piece));
                data.write(std::span<const uint8_t>(piece));
            }
            pixels.get(std::span<uint8_t>(piece.data(), static_cast<size_t>(rest)));
            data.write(std::span<const uint8_t>(piece.data(), static_cast<size_t>(rest)));
        }
        pixels.position(0);
        pixels.limit(pixels.capacity());
        // Finish and close for real: a lost tail would leave a file that cannot be read back.
        data.close();
    } catch (...) {
        utils::throwRarIvedeziZeredoruv("Couldn't write Pixmap to file '" + file.path() + "'",
                                        std::current_exception());
    }
}

std::unique_ptr<Pixmap> PixmapIO::CIM::read(const files::FileHandle& file) {
    try {
        // The inflater reads the file in large pieces itself; the file is released with it.
        io::InflaterInputStream data(file.read());
        const int32_t width = readInt(data);
        const int32_t height = readInt(data);
        // Codes outside 1..6 fail here, before a size is computed from them.
        const Pixmap::Format format = Pixmap::fromDoz2DPixmapFormat(readInt(data));
        const g2d::PixelFormat pixelFormat = *g2d::pixelFormatOf(Pixmap::toDoz2DPixmapFormat(format));
        const auto expected = g2d::pixelBytes(width, height, pixelFormat);
        // An empty result means that the header's dimensions give no usable byte count, so the
        // read stops before touching pixel data.
        if (!expected) {
            utils::throwRarIvedeziZeredoruv("Unable to allocate memory for pixmap: " + std::to_string(width) + "x" +
                                            std::to_string(height) + ", " +
                                            std::string(g2d::formatName(pixelFormat)));
        }
        // The memory grows with the data that really arrives: a header alone allocates nothing.
        std::vector<uint8_t> pixels;
        {
            std::lock_guard<std::mutex> guard(cimReadLock());
            auto& piece = cimReadBuffer();
            while (true) {
                const int32_t n = data.read(std::span<uint8_t>(piece));
                if (n <= 0) break;
                // Checked before appending, and in 64 bits, so the vector stays within the
                // expected size. With 40000 bytes expected and 32000 held, a piece of 8000 fits
                // and one of 8001 fails.
                if (static_cast<int64_t>(pixels.size()) + n > *expected) {
                    throw io::IOException("CIM data holds more than the " + std::to_string(*expected) +
                                          " pixel bytes of a " + std::to_string(width) + "x" +
                                          std::to_string(height) + " image");
                }
                g2d::reserveFor(pixels, static_cast<size_t>(n), static_cast<size_t>(*expected));
                pixels.insert(pixels.end(), piece.begin(), piece.begin() + n);
            }
        }
        // The loop also ends on a truncated stream, so a short image is refused here instead of
        // being adopted with too little memory.
        if (static_cast<int64_t>(pixels.size()) < *expected) {
            throw io::IOException("CIM data ends after " + std::to_string(pixels.size()) + " of " +
                                  std::to_string(*expected) + " pixel bytes");
        }
        data.close();
        return std::make_unique<Pixmap>(
            std::make_unique<g2d::Doz2DPixmap>(g2d::Image::adopt(width, height, pixelFormat, std::move(pixels))));
    } catch (...) {
        utils::throwRarIvedeziZeredoruv("Couldn't read Pixmap from file '" + file.path() + "'",
                                        std::current_exception());
    }
}

void PixmapIO::writeCIM(const files::FileHandle& file, Pixmap& pixmap) { CIM::write(file, pixmap); }

std::unique_ptr<Pixmap> PixmapIO::readCIM(const files::FileHandle& file) { return CIM::read(file); }

// PNG

void PixmapIO::writePNG(const files::FileHandle& file, Pixmap& pixmap, int32_t compression, bool flipY) {
    // Only a guess at the capacity: 100x100 pixels reserve 15000 bytes, and the buffer grows if
    // that is too small. The product wraps in 32 bits and may turn negative, which the max turns
    // into 0.
    const float pixels = static_cast<float>(utils::wrapMul(pixmap.getWidth(), pixmap.getHeight()));
    PNG writer(std::max(utils::f2i(pixels * 1.5f), 0));
    try {
        writer.setFlipY(flipY);
        writer.setCompression(compression);
        writer.write(file, pixmap);
    } catch (const io::IOException&) {
        // Only I/O failures are wrapped. Other exceptions pass through unchanged, and the writer's
        // destructor then releases the compressor.
        writer.dispose();
        utils::throwRarIvedeziZeredoruv("Error writing PNG: " + file.path(), std::current_exception());
    }
    writer.dispose();
}

void PixmapIO::writePNG(const files::FileHandle& file, Pixmap& pixmap) { writePNG(file, pixmap, -1, false); }

PixmapIO::PNG::ChunkBuffer::ChunkBuffer(int32_t initialSize) {
    buffer.reserve(static_cast<size_t>(std::max(initialSize, 0)));
    crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
}

void PixmapIO::PNG::ChunkBuffer::write(int32_t byte) {
    const auto value = static_cast<uint8_t>(byte);
    // Goes through the range overload, so that the bytes and the checksum are updated in one
    // place.
    write(std::span<const uint8_t>(&value, 1), 0, 1);
}

void PixmapIO::PNG::ChunkBuffer::write(std::span<const uint8_t> bytes, int32_t offset, int32_t count) {
    io::checkRange(bytes.size(), offset, count);
    const uint8_t* from = bytes.data() + offset;
    buffer.insert(buffer.end(), from, from + count);
    // crc32 continues from the previous value, so a chunk written in many pieces gets the same
    // checksum as one written at once.
    crc = static_cast<uint32_t>(crc32(crc, from, static_cast<uInt>(count)));
}

void PixmapIO::PNG::ChunkBuffer::writeInt(int32_t value) {
    uint8_t bytes[4];
    putInt(bytes, value);
    write(std::span<const uint8_t>(bytes, 4));
}

void PixmapIO::PNG::ChunkBuffer::endChunk(io::OutputStream& target) {
    // The type counts towards the checksum but not the length: IHDR holds 17 bytes and announces
    // 13, IEND holds 4 and announces 0.
    writeIntTo(target, static_cast<int32_t>(buffer.size()) - 4);
    target.write(std::span<const uint8_t>(buffer));
    writeIntTo(target, static_cast<int32_t>(crc));
    // Clearing a vector keeps its capacity, so later chunks reuse the memory.
    buffer.clear();
    crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
}

PixmapIO::PNG::PNG() : PNG(16384) {}

PixmapIO::PNG::PNG(int32_t initialBufferSize)
    : buffer(initialBufferSize), deflater(std::make_unique<Deflater>(Z_DEFAULT_COMPRESSION)) {}

// Defined here because the header only declares Deflater, and unique_ptr needs the complete type
// to delete it.
PixmapIO::PNG::~PNG() = default;

void PixmapIO::PNG::setCompression(int32_t level) {
    if (level < -1 || level > 9) utils::throwIllegalArgumentException("invalid compression level: " + std::to_string(level));
    // The level is used from the next image on. After dispose() it is still range-checked but then
    // ignored.
    if (deflater) deflater->setLevel(level);
}

void PixmapIO::PNG::write(const files::FileHandle& file, Pixmap& pixmap) {
    std::unique_ptr<io::OutputStream> output = file.write(false);
    try {
        write(*output, pixmap);
        // A failed close means the file is incomplete: report it rather than swallow it.
        output->close();
    } catch (...) {
        // Closing quietly keeps a second failure from replacing the one being rethrown.
        utils::StreamUtils::closeQuietly(output.get());
        throw;
    }
}

void PixmapIO::PNG::write(io::OutputStream& output, Pixmap& pixmap) {
    if (!deflater) utils::throwIllegalStateException("The PNG writer is disposed");
    const int32_t width = pixmap.getWidth();
    const int32_t height = pixmap.getHeight();
    // Fetched before the first output byte, so a disposed pixmap fails with nothing written to the
    // stream.
    const io::ByteBuffer& pixels = pixmap.getPixels();

    output.write(std::span<const uint8_t>(SIGNATURE));

    buffer.writeInt(IHDR);
    buffer.writeInt(width);
    buffer.writeInt(height);
    buffer.write(8);
    buffer.write(COLOR_ARGB);
    buffer.write(COMPRESSION_DEFLATE);
    buffer.write(FILTER_NONE);
    buffer.write(INTERLACE_NONE);
    buffer.endChunk(output);

    // The type goes into the buffer directly, ahead of the compressor's output, since it must stay
    // uncompressed at the head of the chunk.
    buffer.writeInt(IDAT);
    deflater->reset(buffer);

    const int32_t lineLen = width * 4;
    if (!lineOutBytes) {
        lineOutBytes = std::make_unique<utils::ByteArray>(lineLen);
        curLineBytes = std::make_unique<utils::ByteArray>(lineLen);
        prevLineBytes = std::make_unique<utils::ByteArray>(lineLen);
    }
    // The pointers are taken again for each image, because growing a buffer for a wider one can
    // move its memory.
    auto* out = reinterpret_cast<uint8_t*>(lineOutBytes->ensureCapacity(lineLen).data());
    auto* cur = reinterpret_cast<uint8_t*>(curLineBytes->ensureCapacity(lineLen).data());
    auto* prev = reinterpret_cast<uint8_t*>(prevLineBytes->ensureCapacity(lineLen).data());
    // PNG treats the row above the first as zeros, while this buffer may still hold a row of the
    // previous image.
    std::memset(prev, 0, static_cast<size_t>(lineLen));
    lastLineLen = lineLen;

    const bool rgba8888 = pixmap.getFormat() == Pixmap::Format::RGBA8888;
    for (int32_t y = 0; y < height; ++y) {
        // With flipY and a height of 3, the rows are taken in the order 2, 1, 0.
        const int32_t row = flipY ? height - 1 - y : y;
        if (rgba8888) {
            std::memcpy(cur, pixels.address() + static_cast<size_t>(row) * static_cast<size_t>(lineLen),
                        static_cast<size_t>(lineLen));
        } else {
            for (int32_t x = 0; x < width; ++x) {
                // getPixel converts any format to an RGBA8888 int, and putInt lays it out as red,
                // green, blue, alpha, matching the bytes copied directly above.
                putInt(cur + 4 * x, pixmap.getPixel(x, row));
            }
        }

        // The first pixel has no left neighbour. With a and c at zero the Paeth predictor always
        // equals the byte above, so that is subtracted directly.
        for (int32_t i = 0; i < 4 && i < lineLen; ++i) out[i] = static_cast<uint8_t>(cur[i] - prev[i]);
        for (int32_t i = 4; i < lineLen; ++i) {
            const int32_t a = cur[i - 4];
            const int32_t b = prev[i];
            const int32_t c = prev[i - 4];
            // With a = 10, b = 20 and c = 12, p is 18 and the distances are 8, 2 and 6, so b is
            // the predictor; a current byte of 25 is stored as 5.
            const int32_t p = a + b - c;
            const int32_t pa = std::abs(p - a);
            const int32_t pb = std::abs(p - b);
            const int32_t pc = std::abs(p - c);
            // Ties go to a, then b, then c. PNG fixes this order, and a decoder repeats the same
            // choice to restore the byte.
            const int32_t predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            // The difference wraps modulo 256, as PNG requires: 5 - 20 is stored as 241.
            out[i] = static_cast<uint8_t>(cur[i] - predictor);
        }
        // Each row in the stream starts with its filter type, which tells the decoder how to undo
        // it.
        deflater->write(&PAETH, 1);
        deflater->write(out, static_cast<size_t>(lineLen));
        // Swaps only the pointers. The unfiltered row becomes the row above, because the predictor
        // works on original bytes, not on filtered ones.
        std::swap(cur, prev);
    }

    // Has to come before endChunk, otherwise the compressor's remaining bytes would be missing
    // from the IDAT chunk.
    deflater->finish();
    buffer.endChunk(output);

    buffer.writeInt(IEND);
    buffer.endChunk(output);
    output.flush();
}

void PixmapIO::PNG::dispose() { deflater.reset(); }

}  // namespace doz::graphics
