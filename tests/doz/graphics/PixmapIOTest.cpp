/*
 * Checks PNG and CIM output down to single bytes. Local helpers split a PNG into chunks, inflate
 * zlib data and build CIM files by hand, so the layout is judged without leaning on the reader
 * alone. PNG tests take a painted pixmap through a writer into memory or a file, then compare
 * filtered scanlines or decode the result again. CIM tests inflate the file or read it back.
 * Failure tests use a full device, a directory, malformed data and a lowered file size limit, and
 * look at the exception that wraps the error. FileSizeLimit changes process-wide state and undoes
 * it on leaving its scope.
 */
#include "doz/graphics/PixmapIO.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <csignal>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/io/ByteBuffer.h"
#include "doz/io/IOException.h"
#include "doz/io/OutputStream.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"

namespace doz::graphics {
namespace {

using Format = Pixmap::Format;
using Bytes = std::vector<uint8_t>;

// Needs four readable bytes from `at`; the index is not checked here.
uint32_t be32(const Bytes& bytes, size_t at) {
    // Each byte is widened to uint32_t before shifting. A plain uint8_t would be promoted to
    // signed int, and a value such as 0x89 shifted by 24 would not fit there. {0, 0, 0, 200} gives
    // 200.
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

// Appends the highest byte first, the inverse of be32: 4 becomes 0, 0, 0, 4. The shift must be
// signed, because the loop ends when it drops from 0 to -8.
void putBe32(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Inflates a complete zlib stream in one call. The output buffer is fixed at 1 MiB, far above the
// largest input used here (80012 bytes of CIM data), and a test with larger data must raise it, or
// inflate cannot reach Z_STREAM_END.
Bytes inflateAll(const Bytes& compressed) {
    z_stream stream{};
    EXPECT_EQ(inflateInit(&stream), Z_OK);
    Bytes out(1 << 20);
    // zlib declares next_in as a pointer to non-const by default, though inflate only reads
    // through it, hence the const_cast.
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

Bytes deflateAll(const Bytes& raw) {
    // compressBound gives the worst-case size, which the buffer must have before compress runs.
    // compress then overwrites `size` with the real length, and the resize below drops the unused
    // tail.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

struct Chunk {
    std::string type;
    Bytes data;
    uint32_t crc;
};

/// Splits a PNG file into its chunks, checking the signature and each length.
std::vector<Chunk> chunksOf(const Bytes& png) {
    const Bytes signature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), signature);
    std::vector<Chunk> chunks;
    size_t at = 8;
    // A chunk takes at least 12 bytes: length, type and CRC at four each. The loop stops when
    // fewer remain, so stray bytes after the last chunk show up as a mismatch between `at` and the
    // file size.
    while (at + 12 <= png.size()) {
        const uint32_t length = be32(png, at);
        Chunk chunk;
        chunk.type.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        chunk.data.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        chunk.crc = be32(png, at + 8 + length);
        chunks.push_back(chunk);
        // The stored length counts only the data, so the other 12 bytes are added. IHDR with its
        // 13 data bytes moves `at` from 8 to 33.
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    return chunks;
}

/// The inflated scanlines of a written PNG.
Bytes scanlinesOf(const Bytes& png) {
    const auto chunks = chunksOf(png);
    // Expects exactly IHDR, one IDAT and IEND, so index 1 holds the whole compressed image. Should
    // the writer ever split the image over several IDAT chunks, their data would have to be joined
    // before inflating.
    EXPECT_EQ(chunks.size(), 3u);
    return inflateAll(chunks.at(1).data);
}

// Takes the writer by reference so that a test can set flip and compression first, or use one
// writer for several images.
Bytes write(PixmapIO::PNG& writer, Pixmap& pixmap) {
    io::ByteArrayOutputStream out;
    writer.write(out, pixmap);
    return out.toByteArray();
}

Bytes bytesOf(Pixmap& pixmap) {
    // Reads from the start address over the full capacity, so the buffer's current position and
    // limit have no influence on the comparison.
    const io::ByteBuffer& pixels = pixmap.getPixels();
    return Bytes(pixels.address(), pixels.address() + pixels.capacity());
}

/// A pixmap whose pixel at (x, y) is 0xXY1020FF-like distinct opaque colours.
void paint(Pixmap& pixmap) {
    // Replacing instead of blending makes each stored pixel depend on its own colour alone and not
    // on what the pixmap held before.
    pixmap.setBlending(Pixmap::Blending::None);
    for (int32_t y = 0; y < pixmap.getHeight(); ++y) {
        for (int32_t x = 0; x < pixmap.getWidth(); ++x) {
            // Pixel (1, 1) becomes 0x283C90FF: 40 is 0x28 and 60 is 0x3C. From x = 7 on, the
            // product exceeds 255 and its high bits fall off the unsigned shift, which is why the
            // arithmetic is done in uint32_t.
            pixmap.drawPixel(x, y, static_cast<int32_t>((uint32_t(x * 40) << 24) | (uint32_t(y * 60) << 16) | 0x9000u | 0xFFu));
        }
    }
}

TEST(PixmapIOTest, OnePixelPngHasTheExactLayout) {
    support::TempFolder folder;
    Pixmap pixmap(1, 1, Format::RGBA8888);
    pixmap.setColor(static_cast<int32_t>(0xFF0000FFu));
    pixmap.fill();
    const files::FileHandle file(folder / "red.png");
    PixmapIO::writePNG(file, pixmap);
    const std::string text = support::TempFolder::readFile(file.path());
    const Bytes png(text.begin(), text.end());

    const auto chunks = chunksOf(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // Width 1 and height 1 as big-endian words, then bit depth 8, colour type 6 (RGB with alpha),
    // and zero for compression, filter and interlace method.
    EXPECT_EQ(chunks[0].data, (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    // The leading 4 marks the row as Paeth filtered. The first pixel of the first row has no
    // neighbours, so its prediction is zero and the colour bytes appear unchanged.
    EXPECT_EQ(inflateAll(chunks[1].data), (Bytes{0x04, 0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    // IEND has no data, so its CRC covers only the type name and is the same four bytes in any
    // PNG.
    EXPECT_EQ(Bytes(png.end() - 4, png.end()), (Bytes{0xAE, 0x42, 0x60, 0x82}));
    for (const auto& chunk : chunks) {
        // A PNG chunk's CRC covers the type and the data but not the length, so the sum is started
        // on the four type bytes and continued over the data.
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.type.data()), 4);
        // The data pointer of an empty vector may be null, and crc32 answers a null buffer with
        // its start value, which would throw away the sum over the type. The IEND chunk has no
        // data and needs this guard.
        if (!chunk.data.empty()) crc = crc32(crc, chunk.data.data(), static_cast<uInt>(chunk.data.size()));
        EXPECT_EQ(chunk.crc, static_cast<uint32_t>(crc)) << chunk.type;
    }
}

TEST(PixmapIOTest, RowsArePaethFilteredAgainstThePreviousRow) {
    struct Case {
        const char* name;
        int32_t width, height;
        std::vector<uint32_t> pixels;
        Bytes scanlines;
    };
    // Each row starts with filter byte 4, followed by differences modulo 256. In the first case
    // the second pixel equals its left neighbour and leaves zeros. In the last one 0x10 - 0x40
    // wraps to 0xD0 in the first row, and 0x20 minus the predicted 0x10 leaves 0x10 in the second.
    const std::vector<Case> cases{
        {"same colour twice", 2, 1, {0xFF0000FFu, 0xFF0000FFu}, {4, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0}},
        // Row 2 predicts from above (b) when the left neighbour is far off.
        {"two rows", 1, 2, {0x10203040u, 0x11223344u}, {4, 0x10, 0x20, 0x30, 0x40, 4, 0x01, 0x02, 0x03, 0x04}},
        // a = 0x50, b = 0x10, c = 0x40: p = 0x20, pa = 0x30, pb = 0x10, pc = 0x20, so b predicts.
        {"paeth picks b", 2, 2, {0x40000000u, 0x10000000u, 0x50000000u, 0x20000000u},
         {4, 0x40, 0, 0, 0, 0xD0, 0, 0, 0, 4, 0x10, 0, 0, 0, 0x10, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Pixmap pixmap(c.width, c.height, Format::RGBA8888);
        // Several table colours have alpha 0. Blended over the pixmap they would leave no trace,
        // so they have to replace the pixel.
        pixmap.setBlending(Pixmap::Blending::None);
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            // The table lists pixels row by row: with width 2, index 2 lands on (0, 1).
            pixmap.drawPixel(static_cast<int32_t>(i) % c.width, static_cast<int32_t>(i) / c.width,
                             static_cast<int32_t>(c.pixels[i]));
        }
        PixmapIO::PNG writer;
        // A new writer flips, which would put the last row first and change what each row is
        // predicted from.
        writer.setFlipY(false);
        EXPECT_EQ(scanlinesOf(write(writer, pixmap)), c.scanlines) << c.name;
    }
}

TEST(PixmapIOTest, FlipWritesTheLastRowFirst) {
    Pixmap pixmap(3, 2, Format::RGBA8888);
    paint(pixmap);
    PixmapIO::PNG flipped;  // flips by default
    PixmapIO::PNG straight;
    straight.setFlipY(false);
    const Bytes flippedPng = write(flipped, pixmap);
    const Pixmap decodedFlipped(flippedPng, 0, static_cast<int32_t>(flippedPng.size()));
    const Bytes straightPng = write(straight, pixmap);
    const Pixmap decodedStraight(straightPng, 0, static_cast<int32_t>(straightPng.size()));
    // The flipped picture must match the source with rows 0 and 1 exchanged, the straight one row
    // for row. Columns keep their order in both.
    for (int32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(decodedFlipped.getPixel(x, 0), pixmap.getPixel(x, 1));
        EXPECT_EQ(decodedFlipped.getPixel(x, 1), pixmap.getPixel(x, 0));
        EXPECT_EQ(decodedStraight.getPixel(x, 0), pixmap.getPixel(x, 0));
        EXPECT_EQ(decodedStraight.getPixel(x, 1), pixmap.getPixel(x, 1));
    }
}

TEST(PixmapIOTest, OtherFormatsAreWrittenAsEightBitRgba) {
    for (Format format : {Format::RGB565, Format::RGB888, Format::Alpha, Format::LuminanceAlpha, Format::RGBA4444}) {
        Pixmap pixmap(2, 2, format);
        paint(pixmap);
        PixmapIO::PNG writer;
        writer.setFlipY(false);
        const Bytes png = write(writer, pixmap);
        // Byte 9 of the IHDR data follows width (4), height (4) and bit depth (1), and is the
        // colour type. 6 means RGBA whatever format the source pixmap had.
        EXPECT_EQ(chunksOf(png)[0].data[9], 6) << utils::enumName(format);
        const Pixmap decoded(png, 0, static_cast<int32_t>(png.size()));
        EXPECT_EQ(decoded.getFormat(), Format::RGBA8888);
        for (int32_t i = 0; i < 4; ++i) {
            // Raw bytes cannot be compared, since the source may use one to four bytes per pixel.
            // getPixel gives both sides as RGBA; precision lost to a small format was already lost
            // when painting, so the values match exactly.
            EXPECT_EQ(decoded.getPixel(i % 2, i / 2), pixmap.getPixel(i % 2, i / 2)) << utils::enumName(format);
        }
    }
}

TEST(PixmapIOTest, AReusedWriterWritesWhatAFreshOneWould) {
    Pixmap wide(4, 3, Format::RGBA8888);
    paint(wide);
    Pixmap narrow(1, 2, Format::RGBA8888);
    narrow.setColor(static_cast<int32_t>(0x778899AAu));
    narrow.fill();
    PixmapIO::PNG reused;
    // The order wide, narrow, wide matters. A writer that kept stale row data would spoil the
    // narrow image after the wide one, and one that kept the smaller sizes would spoil the third.
    // Each result is compared with that of a new writer.
    const Bytes first = write(reused, wide);
    const Bytes second = write(reused, narrow);
    const Bytes third = write(reused, wide);
    PixmapIO::PNG fresh;
    EXPECT_EQ(third, write(fresh, wide));
    EXPECT_EQ(first, third);
    PixmapIO::PNG freshNarrow;
    EXPECT_EQ(second, write(freshNarrow, narrow));
}

TEST(PixmapIOTest, CompressionLevelsChangeTheBytesNotThePicture) {
    Pixmap pixmap(16, 16, Format::RGBA8888);
    paint(pixmap);
    PixmapIO::PNG stored;
    stored.setFlipY(false);
    stored.setCompression(0);
    PixmapIO::PNG best;
    best.setFlipY(false);
    best.setCompression(9);
    const Bytes a = write(stored, pixmap);
    const Bytes b = write(best, pixmap);
    // Level 0 stores the 16 rows of 65 bytes uncompressed, while level 9 shrinks the repetitive
    // pattern. The filtered scanlines inside must still be identical, because the level belongs to
    // the zlib step alone.
    EXPECT_GT(a.size(), b.size());
    EXPECT_EQ(scanlinesOf(a), scanlinesOf(b));
    // zlib's levels run from -1 to 9, so these are the nearest values outside that range.
    for (int32_t level : {-2, 10}) {
        try {
            best.setCompression(level);
            FAIL() << level;
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), "invalid compression level: " + std::to_string(level));
        }
    }
}

TEST(PixmapIOTest, ADisposedWriterRefusesToWrite) {
    Pixmap pixmap(1, 1, Format::RGBA8888);
    PixmapIO::PNG writer;
    writer.dispose();
    // The second dispose has to pass without an exception.
    writer.dispose();
    io::ByteArrayOutputStream out;
    try {
        writer.write(out, pixmap);
        FAIL();
    } catch (const utils::IllegalStateException& e) {
        EXPECT_EQ(std::string(e.what()), "The PNG writer is disposed");
    }
    // The disposed check has to come before any output: not even the PNG signature may reach the
    // stream.
    EXPECT_EQ(out.size(), 0);
}

TEST(PixmapIOTest, WritePngReportsWriteFailuresWithThePath) {
    Pixmap pixmap(64, 64, Format::RGBA8888);
    paint(pixmap);
    // On Linux /dev/full can be opened, but writes to it fail with a no-space error. The failure
    // therefore arises while writing and not while opening.
    const files::FileHandle full("/dev/full");
    try {
        PixmapIO::writePNG(full, pixmap);
        FAIL();
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_EQ(std::string(e.what()), "Error writing PNG: /dev/full");
        ASSERT_TRUE(e.cause());
        // The wrapper must carry the original I/O error, which can only be examined by throwing it
        // again.
        EXPECT_THROW(std::rethrow_exception(e.cause()), io::IOException);
    }

    // The file layer's own refusal passes through unchanged.
    support::TempFolder folder;
    const files::FileHandle directory(folder.path());
    try {
        PixmapIO::writePNG(directory, pixmap);
        FAIL();
    } catch (const utils::RarIvedeziZeredoruv& e) {
        // Searching backwards from index 0 can match only at the very start, so this is a "starts
        // with" test. npos means the message does not have the PNG prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Error writing PNG", 0), std::string::npos) << e.what();
    }
}

TEST(PixmapIOTest, WritePngDefaultsToNoFlip) {
    support::TempFolder folder;
    Pixmap pixmap(2, 3, Format::RGBA8888);
    paint(pixmap);
    const files::FileHandle file(folder / "out.png");
    PixmapIO::writePNG(file, pixmap);
    const Pixmap plain(file);
    // Overwrites the same file. The first picture was already decoded above, so the two results do
    // not depend on each other.
    PixmapIO::writePNG(file, pixmap, 9, true);
    const Pixmap flipped(file);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 2; ++x) {
            EXPECT_EQ(plain.getPixel(x, y), pixmap.getPixel(x, y));
            // With three rows, 2 - y maps row 0 to row 2 and leaves row 1 in place.
            EXPECT_EQ(flipped.getPixel(x, y), pixmap.getPixel(x, 2 - y));
        }
    }
}

TEST(PixmapIOTest, CimHoldsTheHeaderAndRawPixelsInOneZlibStream) {
    support::TempFolder folder;
    Pixmap pixmap(200, 100, Format::RGBA8888);
    paint(pixmap);
    // Moves the position away from the start, so that the checks below prove writeCIM writes all
    // pixels regardless and leaves the buffer rewound with its limit at the full 80000 bytes.
    pixmap.getPixels().position(7);
    const files::FileHandle file(folder / "big.cim");
    PixmapIO::writeCIM(file, pixmap);
    EXPECT_EQ(pixmap.getPixels().position(), 0);
    EXPECT_EQ(pixmap.getPixels().limit(), 80000);

    const std::string text = support::TempFolder::readFile(file.path());
    const Bytes raw = inflateAll(Bytes(text.begin(), text.end()));
    // Three four-byte integers (width, height, format code) come before 200 * 100 * 4 pixel bytes.
    ASSERT_EQ(raw.size(), 12u + 80000u);
    EXPECT_EQ(be32(raw, 0), 200u);
    EXPECT_EQ(be32(raw, 4), 100u);
    EXPECT_EQ(be32(raw, 8), 4u);
    EXPECT_EQ(Bytes(raw.begin() + 12, raw.end()), bytesOf(pixmap));
}

TEST(PixmapIOTest, CimRoundTripsEveryFormat) {
    support::TempFolder folder;
    struct Case {
        Format format;
        // Differs from `format` in one row: Intensity and Alpha share one native code, so the file
        // cannot tell them apart and Alpha comes back.
        Format readBack;
    };
    const std::vector<Case> cases{{Format::Alpha, Format::Alpha},
                                  {Format::Intensity, Format::Alpha},
                                  {Format::LuminanceAlpha, Format::LuminanceAlpha},
                                  {Format::RGB565, Format::RGB565},
                                  {Format::RGBA4444, Format::RGBA4444},
                                  {Format::RGB888, Format::RGB888},
                                  {Format::RGBA8888, Format::RGBA8888}};
    for (const auto& c : cases) {
        Pixmap pixmap(181, 97, c.format);  // pixel bytes not a multiple of the piece size
        paint(pixmap);
        const files::FileHandle file(folder / "image.cim");
        PixmapIO::writeCIM(file, pixmap);
        auto read = PixmapIO::readCIM(file);
        EXPECT_EQ(read->getWidth(), 181);
        EXPECT_EQ(read->getHeight(), 97);
        EXPECT_EQ(read->getFormat(), c.readBack) << utils::enumName(c.format);
        EXPECT_EQ(bytesOf(*read), bytesOf(pixmap)) << utils::enumName(c.format);
        EXPECT_EQ(read->getPixels().position(), 0);
        EXPECT_EQ(read->getPixels().limit(), read->getPixels().capacity());
    }
}

TEST(PixmapIOTest, BrokenCimFilesFailWithThePathAndTheReason) {
    support::TempFolder folder;
    // Builds a CIM file whose header need not agree with the number of pixel bytes after it. Pixel
    // byte i has the value i, so 4x4 with code 4 needs 64 bytes to be well formed.
    auto cim = [](int32_t width, int32_t height, int32_t code, size_t pixelBytes) {
        Bytes raw;
        putBe32(raw, static_cast<uint32_t>(width));
        putBe32(raw, static_cast<uint32_t>(height));
        putBe32(raw, static_cast<uint32_t>(code));
        for (size_t i = 0; i < pixelBytes; ++i) raw.push_back(static_cast<uint8_t>(i));
        return deflateAll(raw);
    };
    const Bytes good = cim(4, 4, 4, 64);
    struct Case {
        const char* name;
        Bytes file;  // empty: no file at all
        std::string cause;  // "" = any message
    };
    // The negative and the oversized image carry no pixel bytes, yet the expected reason is the
    // failed allocation, so the size has to be judged before missing pixels are noticed. 65536 *
    // 65536 * 4 is 2^34, beyond a 32-bit size. Cutting ten bytes removes the four-byte zlib
    // checksum and part of the data before it.
    const std::vector<Case> cases{
        {"missing", {}, ""},
        {"unknown format", cim(2, 2, 9, 16), "Unknown Doz2DPixmap Format: 9"},
        {"short pixels", cim(4, 4, 4, 63), "CIM data ends after 63 of 64 pixel bytes"},
        {"long pixels", cim(4, 4, 4, 65), "CIM data holds more than the 64 pixel bytes of a 4x4 image"},
        {"truncated header", deflateAll(Bytes{0, 0, 0, 4, 0, 0}), "Unexpected end of the CIM header"},
        {"negative size", cim(-4, 4, 4, 0), "Unable to allocate memory for pixmap: -4x4, rgba8888"},
        {"oversized", cim(65536, 65536, 4, 0), "Unable to allocate memory for pixmap: 65536x65536, rgba8888"},
        {"cut zlib stream", Bytes(good.begin(), good.end() - 10), "Unexpected end of ZLIB input stream"},
        {"not zlib", Bytes{1, 2, 3, 4, 5, 6, 7, 8}, ""},
    };
    for (const auto& c : cases) {
        const std::string path = folder / (std::string(c.name) + ".cim");
        if (!c.file.empty()) support::TempFolder::writeFile(path, std::string(c.file.begin(), c.file.end()));
        const files::FileHandle file(path);
        try {
            PixmapIO::readCIM(file);
            FAIL() << c.name;
        } catch (const utils::RarIvedeziZeredoruv& e) {
            // The outer message names just the file, the same for each kind of damage; what went
            // wrong is found only in the cause.
            EXPECT_EQ(std::string(e.what()), "Couldn't read Pixmap from file '" + file.path() + "'") << c.name;
            const std::string cause = utils::RarIvedeziZeredoruv::messageOf(e.cause());
            if (c.cause.empty()) {
                EXPECT_FALSE(cause.empty()) << c.name;
            } else {
                EXPECT_EQ(cause, c.cause) << c.name;
            }
        }
    }
    // The well-formed file of the same table reads.
    support::TempFolder::writeFile(folder / "good.cim", std::string(good.begin(), good.end()));
    // The first four pixel bytes are 0, 1, 2 and 3, read as red, green, blue and alpha.
    EXPECT_EQ(PixmapIO::readCIM(files::FileHandle(folder / "good.cim"))->getPixel(0, 0), 0x00010203);
}

TEST(PixmapIOTest, CimWriteFailuresNameTheFile) {
    Pixmap pixmap(300, 300, Format::RGBA8888);
    paint(pixmap);
    const files::FileHandle full("/dev/full");
    try {
        PixmapIO::writeCIM(full, pixmap);
        FAIL();
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_EQ(std::string(e.what()), "Couldn't write Pixmap to file '/dev/full'");
        EXPECT_TRUE(e.cause());
    }
}

// Files of this process may grow to `bytes` only; a write past it fails (EFBIG) instead of
// ending the process. The old limit comes back at the end of the scope.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process. std::signal returns the previous handler, which is kept for the destructor.
    explicit FileSizeLimit(rlim_t bytes) : signal(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limited = old;
        // Only the soft limit is lowered. An unprivileged process may raise it again up to the
        // hard limit, which the destructor relies on.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the handler returns, so there is no moment in which a write
        // could meet both the low limit and the default action.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, signal);
    }

private:
    rlimit old{};
    void (*signal)(int);
};

TEST(PixmapIOTest, ACimFileWhoseLastBytesCannotBeWrittenIsAFailure) {
    Pixmap pixmap(64, 64, Format::RGBA8888);
    paint(pixmap);
    support::TempFolder folder;
    const files::FileHandle whole(folder.path() + "/whole.cim");
    PixmapIO::writeCIM(whole, pixmap);
    const auto size = std::filesystem::file_size(whole.path());
    // The compressed stream's end, written as the file is closed, no longer fits.
    const files::FileHandle cut(folder.path() + "/cut.cim");
    // One byte less than the same image needs when written whole, so just the very end is refused.
    // The limit must be set after the first file is written, and being declared last it is lifted
    // before the folder is destroyed.
    const FileSizeLimit limit(size - 1);
    EXPECT_THROW(PixmapIO::writeCIM(cut, pixmap), utils::RarIvedeziZeredoruv);
}

}  // namespace
}  // namespace doz::graphics
