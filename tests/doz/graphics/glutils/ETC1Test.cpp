/*
 * Checks the ETC1 codec, its PKM header and file form, and the texture data that uploads such
 * images. Stored files are gzip streams holding a big-endian 32-bit length followed by the PKM
 * bytes, and the helpers build these by hand so that the length, header and blocks can be made to
 * disagree. The codec tests compare decoded pixels, sizes and error texts, and their fixture
 * demands that no unsafe buffer is left when a test ends. The texture tests run on a GL context
 * and look at both the drawn pixels and the recorded GL calls.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../TextureTestSupport.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/glutils/ETC1.h"
#include "doz/graphics/glutils/ETC1TextureData.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"

namespace doz::graphics::glutils {
namespace {

using testing::GLCall;
using utils::BufferUtils;
using utils::RarIvedeziZeredoruv;

/// Writes `content` as one gzip stream.
void writeGzip(const std::string& path, const std::vector<uint8_t>& content) {
    gzFile out = gzopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    // An empty vector may have a null data(), so the write is skipped for it.
    if (!content.empty()) gzwrite(out, content.data(), static_cast<unsigned>(content.size()));
    gzclose(out);
}

// Puts a big-endian 32-bit length in front of the bytes. The announced length is independent of
// the real one so that tests can lie about it. Going through uint32_t keeps the shifts defined for
// negative values: -5 becomes FF FF FF FB.
std::vector<uint8_t> lengthPrefixed(int32_t announced, const std::vector<uint8_t>& bytes) {
    const auto n = static_cast<uint32_t>(announced);
    std::vector<uint8_t> content{static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                                 static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
    content.insert(content.end(), bytes.begin(), bytes.end());
    return content;
}

// Copies from the start up to the capacity and ignores position and limit, so a header in front of
// the current position is included.
std::vector<uint8_t> bytesOf(const io::ByteBuffer& buffer) {
    return {buffer.address(), buffer.address() + buffer.capacity()};
}

/// A PKM header and blocks for a width x height image whose blocks are all `block`.
std::vector<uint8_t> pkm(int32_t width, int32_t height, const std::vector<uint8_t>& block, int32_t blockCount) {
    // The header takes its size from width and height while the blocks follow blockCount, and
    // nothing compares the two. That lets a test declare 16x16, which needs 16 blocks, and supply
    // 4.
    io::ByteBuffer header = BufferUtils::newByteBuffer(16);
    ETC1::formatHeader(header, 0, width, height);
    std::vector<uint8_t> bytes = bytesOf(header);
    for (int32_t i = 0; i < blockCount; ++i) bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

// Largest difference of a colour channel over the pixels of `a`; `b` must be at least as large.
// Pixels are packed as RGBA from the top byte down, so shifts 8, 16 and 24 read blue, green and
// red, and alpha at shift 0 is left out.
int32_t maxChannelError(Pixmap& a, Pixmap& b) {
    int32_t worst = 0;
    for (int32_t y = 0; y < a.getHeight(); ++y) {
        for (int32_t x = 0; x < a.getWidth(); ++x) {
            const auto p = static_cast<uint32_t>(a.getPixel(x, y)), q = static_cast<uint32_t>(b.getPixel(x, y));
            for (int shift = 8; shift <= 24; shift += 8) {
                worst = std::max(worst, std::abs(static_cast<int32_t>((p >> shift) & 0xFF) -
                                                 static_cast<int32_t>((q >> shift) & 0xFF)));
            }
        }
    }
    return worst;
}

// Fixture that turns the unsafe-buffer counter into a leak check. The locals of a test body are
// destroyed before TearDown runs, so an ETC1Data that was never disposed has to free its buffer in
// its destructor to pass.
class ETC1Test : public ::testing::Test {
protected:
    void SetUp() override { BufferUtils::resetForTests(); }
    void TearDown() override { EXPECT_EQ(0, BufferUtils::getAllocatedBytesUnsafe()); }
    support::TempFolder temp;
};

TEST_F(ETC1Test, DecodesBlocksAsThePublishedFormatDefinesThem) {
    // Without the flip bit a block is split into a left and a right half of 2x4 pixels, so the
    // corners (0, 0) and (3, 3) show one half each.
    struct Row {
        const char* what;
        std::vector<uint8_t> block;
        uint32_t left;   // pixel (0, 0)
        uint32_t right;  // pixel (3, 3)
    };
    // In the first row 15 widens to 255 and 255 + 2 is clamped, giving FF 02 02 on the left. In
    // the second, R1 31 widens to 255 and 255 - 183 = 72 (0x48). R2 is 31 - 4 = 27, which widens
    // to 222, and 222 - 8 = 214 (0xD6). Blue 16 widens to 132, so it clamps to 0 on the left and
    // gives 132 - 8 = 124 (0x7C) on the right.
    const Row rows[] = {
        // Individual: R1 15, G2 15, tables 0 and 0, no flip, every index 0 (+2).
        {"individual", {0xF0, 0x0F, 0x00, 0x00, 0, 0, 0, 0}, 0xFF0202FF, 0x02FF02FF},
        // Differential: R1 31, dR -4, G1 0, B1 16; table 7 / 0; index 3 (-183 on the left half).
        {"differential", {0xFC, 0x00, 0x80, 0xE2, 0xFF, 0xFF, 0xFF, 0xFF}, 0x480000FF, 0xD6007CFF}};
    for (const Row& row : rows) {
        io::ByteBuffer compressed = BufferUtils::newByteBuffer(8);
        compressed.put(std::span<const uint8_t>(row.block));
        Pixmap decoded(4, 4, Pixmap::Format::RGB888);
        // The last argument is the bytes per pixel and has to match the RGB888 target.
        ETC1::decodeImage(compressed, 0, decoded.getPixels(), 0, 4, 4, 3);
        EXPECT_EQ(row.left, static_cast<uint32_t>(decoded.getPixel(0, 0))) << row.what;
        EXPECT_EQ(row.right, static_cast<uint32_t>(decoded.getPixel(3, 3))) << row.what;
    }
}

TEST_F(ETC1Test, EncodingKeepsTheImageCloseInBothPixelSizes) {
    for (const Pixmap::Format format : {Pixmap::Format::RGB888, Pixmap::Format::RGB565}) {
        Pixmap image(8, 8, format);
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                // A gentle ramp: red rises from 40 to 96 along x and green falls from 200 to 144
                // along y. A block holds few base colours, so the result may be close but not
                // equal.
                image.drawPixel(x, y, static_cast<int32_t>((uint32_t(40 + x * 8) << 24) | (uint32_t(200 - y * 8) << 16) |
                                                           (uint32_t(128) << 8) | 0xFF));
            }
        }
        std::unique_ptr<ETC1::ETC1Data> data = ETC1::encodeImagePKM(image);
        EXPECT_TRUE(data->hasPKMHeader());
        // 8x8 is four blocks of 8 bytes, so 16 + 32 = 48 bytes.
        EXPECT_EQ(16 + ETC1::getCompressedDataSize(8, 8), data->compressedData.capacity());
        std::unique_ptr<Pixmap> decoded = ETC1::decodeImage(*data, format);
        EXPECT_EQ(8, decoded->getWidth());
        EXPECT_LE(maxChannelError(image, *decoded), 24) << utils::enumName(format);

        Pixmap flat(5, 3, format);  // partial blocks repeat the edge
        // 5x3 is rounded up to 8x4, two blocks or 16 bytes. With a single colour the remaining
        // error is mostly quantisation, hence the tighter limit of 8.
        flat.setColor(0x336699FF);
        flat.fill();
        std::unique_ptr<ETC1::ETC1Data> raw = ETC1::encodeImage(flat);
        EXPECT_FALSE(raw->hasPKMHeader());
        EXPECT_EQ(ETC1::getCompressedDataSize(5, 3), raw->compressedData.capacity());
        EXPECT_LE(maxChannelError(flat, *ETC1::decodeImage(*raw, format)), 8);
    }
}

TEST_F(ETC1Test, CompressedSizesAndPixelSizes) {
    EXPECT_EQ(8, ETC1::getCompressedDataSize(4, 4));
    // Sides round up to a multiple of 4: 5x5 is stored as 8x8, four blocks of 8 bytes. A zero side
    // gives no blocks at all.
    EXPECT_EQ(32, ETC1::getCompressedDataSize(5, 5));
    EXPECT_EQ(0, ETC1::getCompressedDataSize(0, 4));
    EXPECT_EQ(2, ETC1::getPixelSize(Pixmap::Format::RGB565));
    EXPECT_EQ(3, ETC1::getPixelSize(Pixmap::Format::RGB888));
    // Formats with an alpha channel are refused, since the codec works on opaque colour.
    for (const Pixmap::Format format : {Pixmap::Format::RGBA8888, Pixmap::Format::Alpha}) {
        try {
            ETC1::getPixelSize(format);
            FAIL();
        } catch (const RarIvedeziZeredoruv& e) {
            EXPECT_STREQ("Can only handle RGB565 or RGB888 images", e.what());
        }
    }
}

TEST_F(ETC1Test, PkmHeadersReadBackAndRejectDamage) {
    // Room for a 16-byte header at offset 4, which ends exactly at the buffer's end (4 + 16 = 20).
    io::ByteBuffer header = BufferUtils::newByteBuffer(20);
    ETC1::formatHeader(header, 4, 100, 64);
    EXPECT_TRUE(ETC1::isValidPKM(header, 4));
    EXPECT_EQ(100, ETC1::getWidthPKM(header, 4));
    EXPECT_EQ(64, ETC1::getHeightPKM(header, 4));
    // Offset 0 fits, but the bytes there are not the start of a header.
    EXPECT_FALSE(ETC1::isValidPKM(header, 0));
    EXPECT_FALSE(ETC1::isValidPKM(header, 8));  // runs past the buffer
    // An absolute put on the first byte of the header, so the magic no longer matches.
    header.put(4, 'X');
    EXPECT_FALSE(ETC1::isValidPKM(header, 4));
    // A header at 6 would end at 22, past the 20 bytes; the getter throws where isValidPKM() just
    // returns false.
    EXPECT_THROW(ETC1::getWidthPKM(header, 6), utils::IllegalArgumentException);
    // 70000 does not fit the 16-bit size fields of the header.
    EXPECT_THROW(ETC1::formatHeader(header, 0, 70000, 4), utils::IllegalArgumentException);
}

TEST_F(ETC1Test, CodecRefusesRangesOutsideItsBuffers) {
    io::ByteBuffer compressed = BufferUtils::newByteBuffer(8);
    // Exactly an 8x8 image at 3 bytes a pixel, 192 bytes, so the cases below miss by the offset or
    // the pixel size.
    io::ByteBuffer decoded = BufferUtils::newByteBuffer(8 * 8 * 3);
    try {
        ETC1::decodeImage(compressed, 0, decoded, 0, 8, 8, 3);
        FAIL();
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ("The ETC1 blocks of a 8x8 image at offset 0 needs 32 bytes, the buffer has 8", e.what());
    }
    // The 32 bytes of blocks suffice here; it is the target that is one byte short, 1 + 192 = 193.
    EXPECT_THROW(ETC1::decodeImage(BufferUtils::newByteBuffer(32), 0, decoded, 1, 8, 8, 3),
                 utils::IllegalArgumentException);
    // At 4 bytes a pixel the source would need 256 bytes.
    EXPECT_THROW(ETC1::encodeImage(decoded, 0, 8, 8, 4), utils::IllegalArgumentException);
}

TEST_F(ETC1Test, WrittenFilesReadBackWithTheSameBytes) {
    Pixmap image(8, 4, Pixmap::Format::RGB888);
    image.setColor(0x80FF20FF);
    image.fill();
    std::unique_ptr<ETC1::ETC1Data> data = ETC1::encodeImagePKM(image);
    const files::FileHandle file(temp / "image.etc1");
    data->write(file);
    // Writing must leave the position where it was, just behind the 16-byte header, so the data
    // can still be uploaded or written again.
    EXPECT_EQ(16, data->compressedData.position());
    ETC1::ETC1Data read(file);
    EXPECT_EQ(8, read.width);
    EXPECT_EQ(4, read.height);
    EXPECT_EQ(16, read.dataOffset);
    EXPECT_EQ(16, read.compressedData.position());
    EXPECT_EQ(bytesOf(data->compressedData), bytesOf(read.compressedData));
    EXPECT_EQ("valid pkm [8x4], compressed: 16", read.toString());
    read.dispose();
    // Disposing twice must be harmless, and the destructor runs after both calls.
    read.dispose();
    std::unique_ptr<ETC1::ETC1Data> raw = ETC1::encodeImage(image);
    EXPECT_EQ("raw [8x4], compressed: 0", raw->toString());
}

TEST_F(ETC1Test, DamagedFilesFailWithTheFileName) {
    const std::vector<uint8_t> block{0xF0, 0x0F, 0, 0, 0, 0, 0, 0};
    // 16 header bytes and four blocks, 48 bytes. The rows below announce 56 and 40 for them.
    const std::vector<uint8_t> good = pkm(8, 8, block, 4);
    // `gzip` set means the content already carries its own length and is compressed as it stands.
    // Otherwise a correct length is put in front, so that the damage lies in the PKM data alone.
    struct Row {
        const char* what;
        std::vector<uint8_t> content;
        bool gzip;
    };
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'Q';
    const Row rows[] = {
        {"fewer bytes than announced", lengthPrefixed(static_cast<int32_t>(good.size()) + 8, good), true},
        {"more bytes than announced", lengthPrefixed(static_cast<int32_t>(good.size()) - 8, good), true},
        {"negative length", lengthPrefixed(-5, good), true},
        {"header size beyond the blocks", pkm(16, 16, block, 4), false},
        {"bad header", badMagic, false},
        {"not gzip", {1, 2, 3, 4, 5}, true},
    };
    for (const Row& row : rows) {
        const std::string path = temp / "bad.etc1";
        // This row skips the compression as well; it is picked by its name.
        if (row.gzip && std::string(row.what) == "not gzip") {
            support::TempFolder::writeFile(path, std::string(row.content.begin(), row.content.end()));
        } else {
            writeGzip(path, row.gzip ? row.content
                                     : lengthPrefixed(static_cast<int32_t>(row.content.size()), row.content));
        }
        try {
            ETC1::ETC1Data data{files::FileHandle(path)};
            ADD_FAILURE() << row.what;
        } catch (const RarIvedeziZeredoruv& e) {
            // Whatever went wrong inside, the caller sees one message with the path, and the
            // specific failure stays attached as the cause.
            EXPECT_EQ("Couldn't load pkm file '" + path + "'", e.what()) << row.what;
            EXPECT_NE(nullptr, e.cause()) << row.what;
        }
    }
    try {
        ETC1::ETC1Data data{files::FileHandle(temp / "missing.etc1")};
        FAIL();
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_EQ("Couldn't load pkm file '" + (temp / "missing.etc1") + "'", e.what());
    }
}

TEST_F(ETC1Test, NonPowerOfTwoSizesPrintOneWarning) {
    const std::string path = temp / "npot.etc1";
    // 100 / 4 = 25 blocks across and 64 / 4 = 16 down. Only the width is not a power of two, which
    // is enough for the warning.
    const std::vector<uint8_t> bytes = pkm(100, 64, {0, 0, 0, 0, 0, 0, 0, 0}, 25 * 16);
    writeGzip(path, lengthPrefixed(static_cast<int32_t>(bytes.size()), bytes));
    ::testing::internal::CaptureStdout();
    ETC1::ETC1Data data{files::FileHandle(path)};
    EXPECT_EQ("ETC1Data warning: non-power-of-two ETC1 textures may crash the driver of PowerVR GPUs\n",
              ::testing::internal::GetCapturedStdout());
    EXPECT_EQ(100, data.width);
    ::testing::internal::CaptureStdout();
    // A power-of-two size stays silent. The unsafe buffer passes to `square`, whose destructor has
    // to free it for the counter in TearDown to reach zero.
    ETC1::ETC1Data square(4, 4, BufferUtils::newUnsafeByteBuffer(8), 0);
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
}

// Fixture on a real GL context whose calls are recorded, with a folder for the files that textures
// load from.
class ETC1TextureDataTest : public testing::TextureGLTest {
protected:
    support::TempFolder temp;
};

TEST_F(ETC1TextureDataTest, DataSourceUploadsOnceAndFileSourceAgain) {
    Pixmap image(4, 4, Pixmap::Format::RGB888);
    image.setColor(0xFF0000FF);
    image.fill();
    // Texture data built from an image in memory has no file to go back to, so it can be uploaded
    // once.
    auto source = std::make_shared<ETC1TextureData>(ETC1::encodeImagePKM(image), false);
    EXPECT_EQ(TextureData::TextureDataType::Custom, source->getType());
    EXPECT_EQ(Pixmap::Format::RGB565, source->getFormat());
    Texture texture(source);
    EXPECT_EQ(4, texture.getWidth());
    texture.bind(0);
    const std::vector<uint8_t> red = testing::drawTexture2D(10, 10);
    // ETC1 is lossy, so pure red is accepted with some slack.
    EXPECT_GE(red[0], 240);
    EXPECT_LE(red[1], 12);
    EXPECT_THROW(source->consumePixmap(), RarIvedeziZeredoruv);
    try {
        // Reloading prepares the source again, but its data was given up in the first upload.
        texture.reload();
        FAIL();
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_STREQ("Can only load once from ETC1Data", e.what());
    }
    // The file does not exist yet: constructing the data does not read it, and the missing
    // prepare() is reported first.
    ETC1TextureData unprepared{files::FileHandle(temp / "x.etc1")};
    try {
        unprepared.consumeCustomData(GL20::GL_TEXTURE_2D);
        FAIL();
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_STREQ("Call prepare() before calling consumeCompressedData()", e.what());
    }

    ETC1::encodeImagePKM(image)->write(files::FileHandle(temp / "x.etc1"));
    Texture fromFile(files::FileHandle(temp / "x.etc1"));
    // The texture built from memory counts as managed too, beside the one built from the file.
    EXPECT_EQ(2, Texture::getNumManagedTextures());
    // With a file behind it the same call succeeds, because the blocks are read again.
    fromFile.reload();
    fromFile.bind(0);
    EXPECT_GE(testing::drawTexture2D(10, 10)[0], 240);
}

TEST_F(ETC1TextureDataTest, UploadsAsStoredWhereGLTakesETC1) {
    // The upload path depends on what the context offers, so the test asks for the extension and
    // skips itself if the driver has none.
    useExtensions({"GL_OES_compressed_ETC1_RGB8_texture"});
    if (!testing::contextHasExtension("GL_OES_compressed_ETC1_RGB8_texture")) {
        GTEST_SKIP() << "the GL ES driver has no ETC1 textures";
    }
    Pixmap image(4, 4, Pixmap::Format::RGB888);
    image.setColor(0x00FF00FF);
    image.fill();
    recording.calls.clear();
    Texture texture(std::make_shared<ETC1TextureData>(ETC1::encodeImagePKM(image), true));
    // The final 8 is the byte count of one 4x4 block: the 16-byte PKM header must not be sent to
    // GL.
    EXPECT_EQ((std::vector<GLCall>{{"glCompressedTexImage2D", {GL20::GL_TEXTURE_2D, 0, 0x8D64, 4, 4, 0, 8}}}),
              recording.named("glCompressedTexImage2D"));
    EXPECT_EQ((std::vector<GLCall>{{"glGenerateMipmap", {GL20::GL_TEXTURE_2D}}}), recording.named("glGenerateMipmap"));
    texture.bind(0);
    EXPECT_GE(testing::drawTexture2D(10, 10)[1], 240);
}

}  // namespace
}  // namespace doz::graphics::glutils
