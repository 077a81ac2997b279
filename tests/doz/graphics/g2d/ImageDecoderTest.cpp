#include "doz/graphics/g2d/ImageDecoder.h"

#include <gtest/gtest.h>
#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "doz/graphics/g2d/G2DTestSupport.h"
#include "support/LargestAllocation.h"

namespace doz::graphics::g2d {
namespace {

using Bytes = std::vector<uint8_t>;

// PNG files made by libspng's own encoder.
struct PngPicture {
    uint32_t width;
    uint32_t height;
    uint8_t colorType;
    uint8_t bitDepth;
    Bytes rows;  // the image as the PNG file stores it (16-bit samples big-endian), rows back to back
    std::vector<std::array<uint8_t, 3>> palette{};
    std::optional<spng_trns> transparency{};
    bool interlaced = false;
};

Bytes encodePng(const PngPicture& picture) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{picture.width, picture.height, picture.bitDepth, picture.colorType, 0, 0,
                     static_cast<uint8_t>(picture.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE)};
    EXPECT_EQ(spng_set_ihdr(ctx, &header), 0);
    if (!picture.palette.empty()) {
        spng_plte plte{};
        plte.n_entries = static_cast<uint32_t>(picture.palette.size());
        for (size_t i = 0; i < picture.palette.size(); ++i) {
            plte.entries[i] = {picture.palette[i][0], picture.palette[i][1], picture.palette[i][2], 255};
        }
        EXPECT_EQ(spng_set_plte(ctx, &plte), 0);
    }
    if (picture.transparency) {
        spng_trns trns = *picture.transparency;
        EXPECT_EQ(spng_set_trns(ctx, &trns), 0);
    }
    EXPECT_EQ(spng_encode_image(ctx, picture.rows.data(), picture.rows.size(), SPNG_FMT_RAW, SPNG_ENCODE_FINALIZE), 0);
    size_t length = 0;
    int error = 0;
    auto* buffer = static_cast<uint8_t*>(spng_get_png_buffer(ctx, &length, &error));
    Bytes png(buffer, buffer + length);
    std::free(buffer);
    spng_ctx_free(ctx);
    return png;
}

void putBe32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

/// A PNG signature and header chunk with nothing after them, so a decoder that allocates the
/// image before it has data shows it.
Bytes pngHeaderOnly(uint32_t width, uint32_t height, uint8_t colorType) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes chunk{'I', 'H', 'D', 'R'};
    putBe32(chunk, width);
    putBe32(chunk, height);
    chunk.insert(chunk.end(), {8, colorType, 0, 0, 0});
    putBe32(png, 13);
    png.insert(png.end(), chunk.begin(), chunk.end());
    putBe32(png, static_cast<uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
    return png;
}

// JPEG files made by libjpeg's own encoder.
struct JpegPicture {
    int width;
    int height;
    J_COLOR_SPACE space;
    int components;
    Bytes pixel;  // every pixel the same
    bool progressive = false;
    std::vector<jpeg_scan_info> scans{};  // a scan script of its own, when not empty
};

Bytes encodeJpeg(const JpegPicture& picture) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = picture.components;
    info.in_color_space = picture.space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (picture.progressive) jpeg_simple_progression(&info);
    if (!picture.scans.empty()) {
        info.scan_info = picture.scans.data();
        info.num_scans = static_cast<int>(picture.scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    Bytes row;
    for (int x = 0; x < picture.width; ++x) row.insert(row.end(), picture.pixel.begin(), picture.pixel.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes jpeg(buffer, buffer + length);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return jpeg;
}

/// The scans of a greyscale progressive file that refines one coefficient band at a time, bit by
/// bit: valid, and far more scans than any real file has.
std::vector<jpeg_scan_info> bitByBitScans() {
    std::vector<jpeg_scan_info> scans;
    auto scan = [&](int ss, int se, int ah, int al) {
        jpeg_scan_info s{};
        s.comps_in_scan = 1;
        s.component_index[0] = 0;
        s.Ss = ss;
        s.Se = se;
        s.Ah = ah;
        s.Al = al;
        scans.push_back(s);
    };
    scan(0, 0, 0, 10);
    for (int al = 10; al > 0; --al) scan(0, 0, al, al - 1);
    for (int k = 1; k < 64; ++k) {
        scan(k, k, 0, 8);
        for (int al = 8; al > 0; --al) scan(k, k, al, al - 1);
    }
    return scans;
}

/// The entropy-coded bits of a JPEG scan, first bit highest: a 0 follows each 0xFF byte, and the
/// last byte is padded with 1 bits.
class ScanBits {
public:
    /// `count` 0 bits, a byte at a time where they fill whole bytes.
    void putZeros(int64_t count) {
        for (; count > 0 && filled != 0; --count) put(0, 1);
        bytes.insert(bytes.end(), static_cast<size_t>(count / 8), 0);
        put(0, static_cast<int>(count % 8));
    }
    void put(uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            current = static_cast<uint8_t>((current << 1) | ((bits >> i) & 1));
            if (++filled == 8) flush();
        }
    }
    Bytes finish() {
        while (filled != 0) put(1, 1);
        return std::move(bytes);
    }

private:
    void flush() {
        bytes.push_back(current);
        if (current == 0xFF) bytes.push_back(0);
        current = 0;
        filled = 0;
    }

    Bytes bytes;
    uint8_t current = 0;
    int filled = 0;
};

/// A greyscale progressive JPEG of `scans` valid scans over a width x height picture (sides
/// multiples of 8), written byte by byte: a DC scan, then the AC coefficients one at a time, each
/// refined bit by bit (up to 14 scans each). Every coefficient is zero, so a DC scan is a bit a
/// block and an AC scan a few dozen bytes of runs of empty blocks, while the decoder still walks
/// every block in every scan: a few hundred scans over a large picture in a small file. Its
/// pixels are all 128.
Bytes progressiveGreyOfScans(uint16_t width, uint16_t height, int scans) {
    Bytes jpeg{0xFF, 0xD8};
    const auto segment = [&jpeg](uint8_t marker, const Bytes& body) {
        const size_t length = body.size() + 2;
        jpeg.insert(jpeg.end(), {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
        jpeg.insert(jpeg.end(), body.begin(), body.end());
    };
    Bytes quantisation{0x00};
    quantisation.resize(65, 1);
    segment(0xDB, quantisation);
    segment(0xC2, {8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height), static_cast<uint8_t>(width >> 8),
                   static_cast<uint8_t>(width), 1, 1, 0x11, 0});
    // DC: difference category 0 as "0". AC: the runs of empty blocks, 2^n to 2^(n+1) - 1 of them
    // (symbol n << 4, n more bits): the longest (n = 14) as "0", the others as 5 bits, 16 + n.
    Bytes dcTable(18, 0);
    dcTable[1] = 1;
    segment(0xC4, dcTable);
    Bytes acTable(17, 0);
    acTable[0] = 0x10;
    acTable[1] = 1;
    acTable[5] = 14;
    acTable.push_back(0xE0);
    for (uint8_t n = 0; n < 14; ++n) acTable.push_back(static_cast<uint8_t>(n << 4));
    segment(0xC4, acTable);

    const int64_t blocks = int64_t{width / 8} * (height / 8);
    const auto scan = [&](int coefficient, int ah, int al) {
        segment(0xDA, {1, 1, 0x00, static_cast<uint8_t>(coefficient), static_cast<uint8_t>(coefficient),
                       static_cast<uint8_t>(ah << 4 | al)});
        ScanBits bits;
        if (coefficient == 0) {
            bits.putZeros(blocks);
        } else {
            for (int64_t left = blocks; left > 0;) {
                const int64_t run = std::min<int64_t>(left, 32767);
                int n = 0;
                while ((int64_t{2} << n) <= run) ++n;
                if (n == 14) {
                    bits.put(0, 1);
                } else {
                    bits.put(static_cast<uint32_t>(16 + n), 5);
                }
                bits.put(static_cast<uint32_t>(run - (int64_t{1} << n)), n);
                left -= run;
            }
        }
        const Bytes data = bits.finish();
        jpeg.insert(jpeg.end(), data.begin(), data.end());
    };
    scan(0, 0, 0);
    int left = scans - 1;
    for (int coefficient = 1; coefficient < 64 && left > 0; ++coefficient) {
        const int first = std::min(13, left - 1);
        scan(coefficient, 0, first);
        --left;
        for (int al = first; al > 0 && left > 0; --al, --left) scan(coefficient, al, al - 1);
    }
    EXPECT_EQ(left, 0) << "at most 883 scans";
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

/// The file with the size in its frame header (SOF0 or SOF2) replaced.
Bytes withFrameSize(Bytes jpeg, uint16_t width, uint16_t height) {
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

/// The file cut right after its first scan header: a frame with no picture data.
Bytes cutAfterFirstScanHeader(Bytes jpeg) {
    for (size_t i = 2; i + 3 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            const size_t length = (size_t{jpeg[i + 2]} << 8) | jpeg[i + 3];
            jpeg.resize(i + 2 + length);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no scan header";
    return jpeg;
}

std::string decoderFailureOf(const Bytes& encoded, const ImageLimits& limits = {}) {
    try {
        decodeImage(encoded, limits);
    } catch (const ImageError& e) {
        return e.what();
    }
    return "decoded";
}

spng_trns greyTransparency(uint16_t grey) {
    spng_trns trns{};
    trns.gray = grey;
    return trns;
}

spng_trns paletteTransparency(std::vector<uint8_t> alphas) {
    spng_trns trns{};
    trns.n_type3_entries = static_cast<uint32_t>(alphas.size());
    for (size_t i = 0; i < alphas.size(); ++i) trns.type3_alpha[i] = alphas[i];
    return trns;
}

TEST(ImageDecoderTest, PngChannelsChooseTheFormat) {
    struct Case {
        const char* name;
        PngPicture picture;
        PixelFormat format;
        std::vector<uint32_t> pixels;  // getPixel of each pixel, row by row
    };
    const std::vector<Case> cases{
        {"grey", {2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 8, {0x40, 0x80}}, PixelFormat::Alpha, {0xFFFFFF40, 0xFFFFFF80}},
        {"grey, 16 bits", {2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 16, {0x40, 0x11, 0x80, 0xFF}}, PixelFormat::Alpha,
         {0xFFFFFF40, 0xFFFFFF80}},
        {"grey, 2 bits", {4, 1, SPNG_COLOR_TYPE_GRAYSCALE, 2, {0b00011011}}, PixelFormat::Alpha,
         {0xFFFFFF00, 0xFFFFFF55, 0xFFFFFFAA, 0xFFFFFFFF}},
        {"grey and alpha", {1, 1, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, {0x40, 0x10}}, PixelFormat::LuminanceAlpha,
         {0x40404010}},
        {"transparent grey", {2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 8, {0x40, 0x80}, {}, greyTransparency(0x40)},
         PixelFormat::LuminanceAlpha, {0x40404000, 0x808080FF}},
        {"colour", {2, 1, SPNG_COLOR_TYPE_TRUECOLOR, 8, {1, 2, 3, 4, 5, 6}}, PixelFormat::RGB888,
         {0x010203FF, 0x040506FF}},
        {"colour, 16 bits", {1, 1, SPNG_COLOR_TYPE_TRUECOLOR, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}},
         PixelFormat::RGB888, {0x12569AFF}},
        {"colour and alpha", {1, 2, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
         PixelFormat::RGBA8888, {0x01020304, 0x05060708}},
        {"palette", {2, 1, SPNG_COLOR_TYPE_INDEXED, 8, {1, 0}, {{10, 20, 30}, {40, 50, 60}}}, PixelFormat::RGB888,
         {0x28323CFF, 0x0A141EFF}},
        {"palette with transparency",
         {2, 1, SPNG_COLOR_TYPE_INDEXED, 8, {1, 0}, {{10, 20, 30}, {40, 50, 60}}, paletteTransparency({0x80})},
         PixelFormat::RGBA8888, {0x28323CFF, 0x0A141E80}},
        {"interlaced",
         {3, 3, SPNG_COLOR_TYPE_TRUECOLOR, 8, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8,
                                               9, 9, 9}, {}, {}, true},
         PixelFormat::RGB888,
         {0x010101FF, 0x020202FF, 0x030303FF, 0x040404FF, 0x050505FF, 0x060606FF, 0x070707FF, 0x080808FF,
          0x090909FF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = decodeImage(encodePng(c.picture));
        ASSERT_EQ(image->getWidth(), static_cast<int32_t>(c.picture.width)) << c.name;
        EXPECT_EQ(image->getFormat(), c.format) << c.name;
        EXPECT_EQ(image->pixelBuffer().capacity(),
                  image->getWidth() * image->getHeight() * bytesPerPixel(c.format))
            << c.name;
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < image->getHeight(); ++y) {
            for (int32_t x = 0; x < image->getWidth(); ++x) pixels.push_back(image->getPixel(x, y));
        }
        EXPECT_EQ(pixels, c.pixels) << c.name;
    }
}

TEST(ImageDecoderTest, JpegColourSpacesChooseTheFormat) {
    struct Case {
        const char* name;
        JpegPicture picture;
        PixelFormat format;
        std::array<int, 4> rgba;
    };
    const std::vector<Case> cases{
        {"colour", {16, 8, JCS_RGB, 3, {200, 100, 50}}, PixelFormat::RGB888, {200, 100, 50, 255}},
        {"progressive colour", {16, 8, JCS_RGB, 3, {200, 100, 50}, true}, PixelFormat::RGB888, {200, 100, 50, 255}},
        {"grey", {8, 8, JCS_GRAYSCALE, 1, {0x80}}, PixelFormat::Alpha, {255, 255, 255, 0x80}},
        // Adobe CMYK stores each ink inverted (255 is none): magenta ink alone.
        {"cmyk", {8, 8, JCS_CMYK, 4, {255, 0, 255, 255}}, PixelFormat::RGB888, {255, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        const auto image = decodeImage(encodeJpeg(c.picture));
        EXPECT_EQ(image->getWidth(), c.picture.width) << c.name;
        EXPECT_EQ(image->getHeight(), c.picture.height) << c.name;
        EXPECT_EQ(image->getFormat(), c.format) << c.name;
        const uint32_t pixel = image->getPixel(c.picture.width - 1, c.picture.height - 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(static_cast<int>((pixel >> (24 - 8 * i)) & 0xFF), c.rgba[static_cast<size_t>(i)], 2)
                << c.name << " channel " << i;
        }
    }
}

TEST(ImageDecoderTest, OnlyPngAndJpegAreAccepted) {
    EXPECT_EQ(decoderFailureOf({}), "no image data");
    EXPECT_EQ(decoderFailureOf({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}), "not a PNG or JPEG image");
    EXPECT_EQ(decoderFailureOf({'B', 'M', 0, 0}), "not a PNG or JPEG image");
}

TEST(ImageDecoderTest, CorruptDataFailsInsteadOfGivingAPartialImage) {
    const Bytes png = encodePng({4, 4, SPNG_COLOR_TYPE_TRUECOLOR, 8, Bytes(48, 7)});
    const Bytes jpeg = encodeJpeg({32, 32, JCS_RGB, 3, {10, 20, 30}});
    Bytes badCrc = png;
    badCrc[29] ^= 0xFF;  // the header chunk's CRC
    const std::vector<std::pair<const char*, Bytes>> inputs{
        {"png cut in its data", Bytes(png.begin(), png.end() - 20)},
        {"png with a wrong header checksum", badCrc},
        {"jpeg cut in its scan", Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() - 40))},
        {"jpeg without its frame", Bytes(jpeg.begin(), jpeg.begin() + 4)},
    };
    for (const auto& [name, bytes] : inputs) {
        const std::string failure = decoderFailureOf(bytes);
        EXPECT_TRUE(failure.rfind("PNG: ", 0) == 0 || failure.rfind("JPEG: ", 0) == 0) << name << ": " << failure;
    }
}

TEST(ImageDecoderTest, SizesAreRefusedFromTheHeaderBeforeAnyBigAllocation) {
    support::LargestAllocation largest;
    const Bytes progressive = encodeJpeg({16, 16, JCS_GRAYSCALE, 1, {0x80}, true});
    const Bytes baseline = encodeJpeg({16, 16, JCS_RGB, 3, {1, 2, 3}});
    struct Case {
        const char* name;
        Bytes bytes;
        std::string failure;  // the start of the message
    };
    const std::vector<Case> cases{
        {"png wider than the side limit", pngHeaderOnly(16385, 1, SPNG_COLOR_TYPE_TRUECOLOR),
         "PNG size 16385x1 is too large: at most 16384 pixels a side"},
        {"png of more than the pixel limit", pngHeaderOnly(16384, 16384, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA),
         "PNG image too large: 16384x16384"},
        {"png header without rows", pngHeaderOnly(8000, 8000, SPNG_COLOR_TYPE_TRUECOLOR), "PNG: "},
        {"jpeg of more than the pixel limit", withFrameSize(baseline, 16384, 16384), "JPEG image too large"},
        {"jpeg header without rows", cutAfterFirstScanHeader(withFrameSize(baseline, 8000, 8000)), "JPEG: "},
        // Its coefficients alone would take 288 MB before a single scan is read.
        {"progressive jpeg beyond the working memory", cutAfterFirstScanHeader(withFrameSize(progressive, 12000, 12000)),
         "JPEG: "},
    };
    for (const Case& c : cases) EXPECT_EQ(decoderFailureOf(c.bytes).rfind(c.failure, 0), 0u) << c.name << ": " << decoderFailureOf(c.bytes);
    if (!support::LargestAllocation::available()) GTEST_SKIP() << "allocations are seen in sanitized builds only";
    EXPECT_LT(largest.bytes(), size_t{4} << 20);
}

TEST(ImageDecoderTest, APictureBeyondWhatItsUseTakesIsRefusedFromItsHeader) {
    // A picked photo's bound: 8192 pixels a side, 48 Mi pixels.
    const ImageLimits photo{8192, int64_t{8192} * 6144};
    const std::string beyondPhoto = " is too large: at most 8192 pixels a side and 50331648 pixels in all";
    // Blank pictures of one bit a pixel: 32 KB and 8 KB that describe 256 and 64 Mi pixels.
    const Bytes huge = testing::blankBitmapPng(16384, 16384);
    const Bytes large = testing::blankBitmapPng(8192, 8192);
    ASSERT_LT(huge.size(), size_t{40} << 10);
    const Bytes baseline = encodeJpeg({16, 16, JCS_RGB, 3, {1, 2, 3}});
    struct Case {
        const char* name;
        Bytes bytes;
        ImageLimits limits;
        std::string failure;
    };
    const std::vector<Case> cases{
        {"16384 square", huge, photo, "PNG size 16384x16384" + beyondPhoto},
        {"8192 square", large, photo, "PNG size 8192x8192" + beyondPhoto},
        {"one row more than the photo's pixels", pngHeaderOnly(8192, 6145, SPNG_COLOR_TYPE_TRUECOLOR), photo,
         "PNG size 8192x6145" + beyondPhoto},
        {"jpeg wider than a photo", withFrameSize(baseline, 8193, 16), photo, "JPEG size 8193x16" + beyondPhoto},
        {"a side beyond a texture's", pngHeaderOnly(65, 1, SPNG_COLOR_TYPE_TRUECOLOR), ImageLimits{64, 1 << 20},
         "PNG size 65x1 is too large: at most 64 pixels a side and 1048576 pixels in all"},
    };
    support::LargestAllocation largest;
    for (const Case& c : cases) EXPECT_EQ(decoderFailureOf(c.bytes, c.limits), c.failure) << c.name;
    // The largest photo itself is no refusal: its header passes, its missing rows fail.
    EXPECT_EQ(decoderFailureOf(pngHeaderOnly(8192, 6144, SPNG_COLOR_TYPE_TRUECOLOR), photo).rfind("PNG: ", 0), 0u);
    if (support::LargestAllocation::available()) { EXPECT_LT(largest.bytes(), size_t{1} << 20); }

    // A picture within the limits decodes as ever.
    Bytes rows;
    for (int i = 0; i < 64 * 48; ++i) rows.insert(rows.end(), {static_cast<uint8_t>(i), 20, 30});
    const auto image = decodeImage(encodePng({64, 48, SPNG_COLOR_TYPE_TRUECOLOR, 8, rows}), ImageLimits{64, 64 * 48});
    EXPECT_EQ(image->getWidth(), 64);
    EXPECT_EQ(image->getHeight(), 48);
    EXPECT_EQ(image->getPixel(5, 0), 0x05141EFFu);
}

TEST(ImageDecoderTest, ProgressiveJpegScansAreLimited) {
    JpegPicture picture{8, 8, JCS_GRAYSCALE, 1, {0x80}};
    picture.scans = bitByBitScans();
    ASSERT_GT(static_cast<int32_t>(picture.scans.size()), MAX_JPEG_SCANS);
    EXPECT_EQ(decoderFailureOf(encodeJpeg(picture)), "JPEG: more than " + std::to_string(MAX_JPEG_SCANS) + " progressive scans");
}

TEST(ImageDecoderTest, TheBlocksAllScansCoverAreBoundedBeforeTheScanThatWouldPassTheBound) {
    // 448 scans over an 8192 x 6144 picture in a file of a few hundred KB: each scan walks all
    // 786432 blocks, some seconds in all; the scan that would pass the bound is not decoded.
    const Bytes hostile = progressiveGreyOfScans(8192, 6144, 448);
    ASSERT_LT(hostile.size(), 256u * 1024);
    const std::string refused = "JPEG: its scans cover more than " + std::to_string(MAX_JPEG_SCAN_BLOCKS) + " blocks in all";
    EXPECT_EQ(decoderFailureOf(hostile, ImageLimits{8192, int64_t{8192} * 6144}), refused);

    // The bound itself is allowed: 256 scans over 4096 x 2048 (131072 blocks) cover just as many.
    ASSERT_EQ(int64_t{256} * (4096 / 8) * (2048 / 8), MAX_JPEG_SCAN_BLOCKS);
    const auto atTheBound = decodeImage(progressiveGreyOfScans(4096, 2048, 256));
    EXPECT_EQ(atTheBound->getWidth(), 4096);
    EXPECT_EQ(atTheBound->getPixel(4095, 2047), 0xFFFFFF80u) << "grey 128";

    // Over a small picture as many scans are cheap, and decode.
    const auto small = decodeImage(progressiveGreyOfScans(64, 48, 448));
    EXPECT_EQ(small->getHeight(), 48);
    EXPECT_EQ(small->getPixel(10, 10), 0xFFFFFF80u);
}

TEST(ImageDecoderTest, AProgressiveTwelveMegapixelPhotoDecodes) {
    // libjpeg's own progressive script, ten scans, over a 4000 x 3000 colour photo.
    const auto photo = decodeImage(encodeJpeg({4000, 3000, JCS_RGB, 3, {200, 100, 50}, true}),
                                   ImageLimits{8192, int64_t{8192} * 6144});
    EXPECT_EQ(photo->getWidth(), 4000);
    EXPECT_EQ(photo->getHeight(), 3000);
    const uint32_t pixel = photo->getPixel(3999, 2999);
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 200, 2);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 100, 2);
}

}  // namespace
}  // namespace doz::graphics::g2d
