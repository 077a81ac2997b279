/*
 * Checks a software image whose pixels are stored in one of six formats, codes 1 to 6, while
 * colours go in and out as 32-bit values with red in the top byte and alpha in the lowest. The
 * tests build an image from a size, from encoded bytes or from a stream, draw on it, then compare
 * getPixel or the raw bytes with exact values. A new image blends what is drawn onto it, so tests
 * that need a colour stored as given turn blending off before drawing. Constructors report failure
 * by throwing, while newPixmap returns null for the same input. Decoding tests take their bytes
 * from pngOf, and shape tests compare the rows built by picture.
 */
#include "doz/graphics/g2d/Doz2DPixmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/io/OutputStream.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::g2d {
namespace {

using Native = Doz2DPixmap;

TEST(Doz2DPixmapTest, FormatStringsAndGlMappings) {
    struct Case {
        int32_t code;
        std::string text;
        int32_t glFormat;
        int32_t glType;
    };
    // Format and type have to be checked as a pair: codes 3 and 5 share the format 6407 and differ
    // just in the type, 5121 against 33635. Codes 4 and 6 are told apart in the same way.
    const std::vector<Case> cases{{1, "alpha", 6406, 5121},         {2, "luminance alpha", 6410, 5121},
                                  {3, "rgb888", 6407, 5121},        {4, "rgba8888", 6408, 5121},
                                  {5, "rgb565", 6407, 33635},       {6, "rgba4444", 6408, 32819}};
    for (const auto& c : cases) {
        EXPECT_EQ(Native::getFormatString(c.code), c.text);
        EXPECT_EQ(Native::toGlFormat(c.code), c.glFormat) << c.code;
        EXPECT_EQ(Native::toGlType(c.code), c.glType) << c.code;
    }
    // The name lookup answers "unknown" for a bad code instead of throwing, because the allocation
    // error message below needs a name even for format 9.
    EXPECT_EQ(Native::getFormatString(7), "unknown");
    EXPECT_EQ(Native::getFormatString(0), "unknown");
}

TEST(Doz2DPixmapTest, UnknownCodeHasNoGlMapping) {
    for (int32_t code : {0, 7, -1}) {
        try {
            Native::toGlFormat(code);
            // FAIL returns from the test at once, so the catch block runs only if the call threw.
            // An exception of another type is not caught here and fails the test too.
            FAIL() << code;
        } catch (const utils::RarIvedeziZeredoruv& e) {
            EXPECT_EQ(std::string(e.what()), "unknown format: " + std::to_string(code));
        }
        try {
            Native::toGlType(code);
            FAIL() << code;
        } catch (const utils::RarIvedeziZeredoruv& e) {
            EXPECT_EQ(std::string(e.what()), "unknown format: " + std::to_string(code));
        }
    }
}

TEST(Doz2DPixmapTest, SizeFormAllocatesTheImageBytes) {
    for (int32_t code = 1; code <= 6; ++code) {
        Native image(3, 5, code);
        // Bytes per pixel: codes 2, 5 and 6 fall through to 2. A 3 x 5 image thus needs 15 bytes
        // in code 1, 45 in code 3, 60 in code 4 and 30 in the others, with no padding at the row
        // ends.
        const int32_t bpp = code == 1 ? 1 : code == 3 ? 3 : code == 4 ? 4 : 2;
        EXPECT_EQ(image.getPixels().capacity(), 3 * 5 * bpp) << code;
        EXPECT_EQ(image.getWidth(), 3);
        EXPECT_EQ(image.getHeight(), 5);
        EXPECT_EQ(image.getFormat(), code);
        EXPECT_EQ(image.getFormatString(), Native::getFormatString(code));
    }
}

TEST(Doz2DPixmapTest, SizesThatCannotBeAllocatedAreRefusedBeforeAllocating) {
    struct Case {
        int32_t width, height, format;
        std::string message;
    };
    // Each row is refused for a different reason. The second needs 100000 * 100000 * 4 =
    // 40000000000 bytes, more than a 32-bit size can hold. The third has a product of 0 bytes, so
    // looking at the total alone would let it pass. The message must repeat the width, height and
    // format name as they were given.
    const std::vector<Case> cases{
        {-1, 5, 4, "Unable to allocate memory for pixmap: -1x5, rgba8888"},
        {100000, 100000, 4, "Unable to allocate memory for pixmap: 100000x100000, rgba8888"},
        {2147483647, 0, 1, "Unable to allocate memory for pixmap: 2147483647x0, alpha"},
        {2, 2, 9, "Unable to allocate memory for pixmap: 2x2, unknown"},
    };
    for (const auto& c : cases) {
        try {
            Native image(c.width, c.height, c.format);
            FAIL() << c.message;
        } catch (const utils::RarIvedeziZeredoruv& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The factory takes the same arguments as the constructor but turns the exception into a
        // null pointer.
        EXPECT_EQ(Native::newPixmap(c.width, c.height, c.format), nullptr);
    }
    // Without this a newPixmap that returned null for good sizes as well would still pass the loop
    // above.
    EXPECT_NE(Native::newPixmap(1, 1, 4), nullptr);
}

TEST(Doz2DPixmapTest, PixelsConvertToAndFromEveryFormat) {
    // Colour drawn with blending off -> what getPixel reads back.
    struct Case {
        int32_t format;
        uint32_t drawn;
        uint32_t read;
        std::vector<uint8_t> bytes;  // bytes of the one pixel (16-bit formats in machine order)
    };
    auto u16 = [](uint16_t v) {
        std::vector<uint8_t> b(2);
        std::memcpy(b.data(), &v, 2);
        return b;
    };
    // Alpha format keeps the low byte and reads back as white with that alpha. Luminance weighs
    // the channels: pure red gives 0.299 * 255, about 76 or 0x4C. Format 3 drops alpha, so it
    // reads as 0xFF. In 565, green 0x80 is cut to 32 of 63 and widened again to 130, or 0x82, and
    // blue 0x40 becomes 8 of 31 and then 66, or 0x42. In 4444 each channel keeps its top four
    // bits, repeated on reading: 0xE0 gives 0xEE.
    const std::vector<Case> cases{
        {1, 0x12345678u, 0xFFFFFF78u, {0x78}},
        {2, 0xFFFFFF80u, 0xFFFFFF80u, {0xFF, 0x80}},
        {2, 0xFF000040u, 0x4C4C4C40u, {0x4C, 0x40}},
        {3, 0x11223344u, 0x112233FFu, {0x11, 0x22, 0x33}},
        {4, 0x11223344u, 0x11223344u, {0x11, 0x22, 0x33, 0x44}},
        {5, 0xFF8040FFu, 0xFF8242FFu, u16(static_cast<uint16_t>((31 << 11) | (32 << 5) | 8))},
        {6, 0xF0E0D0C0u, 0xFFEEDDCCu, u16(0xFEDC)},
    };
    for (const auto& c : cases) {
        Native image(1, 1, c.format);
        // With blending on, the result would also depend on what the new pixel's memory held.
        image.setBlend(Native::DOZ2D_BLEND_NONE);
        image.setPixel(0, 0, static_cast<int32_t>(c.drawn));
        const auto* memory = image.getPixels().address();
        EXPECT_EQ(std::vector<uint8_t>(memory, memory + c.bytes.size()), c.bytes) << c.format;
        EXPECT_EQ(static_cast<uint32_t>(image.getPixel(0, 0)), c.read) << c.format;
    }
}

TEST(Doz2DPixmapTest, ReadsOutsideTheImageGiveZeroAndWritesThereAreDropped) {
    Native image(2, 2, 4);
    image.clear(0);
    // (2, 0) matters in a 2 x 2 image: its linear index 0 * 2 + 2 is the valid pixel (0, 1), so x
    // and y must each be tested on their own. The last pair would overflow 32-bit index arithmetic
    // if the bounds were tested after it.
    for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT32_MIN, INT32_MAX}}) {
        // The colour -1 is opaque white, so a write that got through would leave nonzero bytes
        // among the 2 * 2 * 4 = 16 checked below.
        image.setPixel(x, y, -1);
        EXPECT_EQ(image.getPixel(x, y), 0);
    }
    const auto* memory = image.getPixels().address();
    EXPECT_EQ(std::vector<uint8_t>(memory, memory + 16), std::vector<uint8_t>(16, 0));
}

TEST(Doz2DPixmapTest, SourceOverCompositesNonPremultipliedColours) {
    struct Case {
        uint32_t under, over, result;
    };
    // Colour channels are not multiplied by alpha in storage. In the first row the source alpha is
    // 128 of 255, so red becomes 255 * 128 / 255 = 128 (0x80), blue keeps 255 * 127 / 255 = 127
    // (0x7F) and alpha stays 255. In the last row the sum is divided by the resulting alpha, which
    // is why red is still 0xFF and not 0x80.
    const std::vector<Case> cases{
        {0x0000FFFFu, 0xFF000080u, 0x80007FFFu},  // half red over opaque blue
        {0x0000FFFFu, 0xFF0000FFu, 0xFF0000FFu},  // opaque replaces
        {0x0000FFFFu, 0xFF000000u, 0x0000FFFFu},  // transparent leaves the pixel
        {0x00000000u, 0xFF000080u, 0xFF000080u},  // onto nothing: the source itself
    };
    for (const auto& c : cases) {
        Native image(1, 1, 4);
        image.clear(static_cast<int32_t>(c.under));
        image.setPixel(0, 0, static_cast<int32_t>(c.over));
        EXPECT_EQ(static_cast<uint32_t>(image.getPixel(0, 0)), c.result) << std::hex << c.over;
    }
    // With blending off the same half-transparent red overwrites the blue, alpha included.
    Native replace(1, 1, 4);
    replace.clear(static_cast<int32_t>(0x0000FFFFu));
    replace.setBlend(Native::DOZ2D_BLEND_NONE);
    replace.setPixel(0, 0, static_cast<int32_t>(0xFF000080u));
    EXPECT_EQ(static_cast<uint32_t>(replace.getPixel(0, 0)), 0xFF000080u);
}

/// The image as rows of '#' (the colour) and '.' (anything else), for shape checks.
std::vector<std::string> picture(const Native& image, uint32_t color) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < image.getHeight(); ++y) {
        std::string row;
        for (int32_t x = 0; x < image.getWidth(); ++x) {
            // The comparison is exact, so a pixel that is one step away from the colour counts as
            // '.'.
            row += static_cast<uint32_t>(image.getPixel(x, y)) == color ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Opaque, so blending, which stays on in the shape tests, stores it unchanged and picture can
// match it exactly.
constexpr uint32_t kInk = 0xFFFFFFFFu;

TEST(Doz2DPixmapTest, PrimitivesCoverTheirPixelsAndClipAtTheEdges) {
    struct Case {
        const char* name;
        void (*draw)(Native&);
        std::vector<std::string> expected;
    };
    // Where the line lies midway between two rows, the larger y wins: at x = 1 the ideal y is 0.5
    // and row 1 is drawn. Clipping must not move a shape: the rectangle at (-1, -1) of size 3
    // spans -1 to 1, so just its right and bottom edges show. The filled circle takes points with
    // dx * dx + dy * dy <= 4 and is narrower in its top row than the outline, so the two can't
    // share one expectation. The triangle includes its slanted edge.
    const std::vector<Case> cases{
        {"line", [](Native& i) { i.drawLine(0, 0, 4, 2, static_cast<int32_t>(kInk)); },
         {"#....", ".##..", "...##", ".....", "....."}},
        {"line beyond the edges", [](Native& i) { i.drawLine(-2, 2, 7, 2, static_cast<int32_t>(kInk)); },
         {".....", ".....", "#####", ".....", "....."}},
        {"rect outline", [](Native& i) { i.drawRect(1, 1, 4, 3, static_cast<int32_t>(kInk)); },
         {".....", ".####", ".#..#", ".####", "....."}},
        {"rect clipped", [](Native& i) { i.drawRect(-1, -1, 3, 3, static_cast<int32_t>(kInk)); },
         {".#...", "##...", ".....", ".....", "....."}},
        {"fill rect clipped", [](Native& i) { i.fillRect(3, 3, 10, 10, static_cast<int32_t>(kInk)); },
         {".....", ".....", ".....", "...##", "...##"}},
        {"circle", [](Native& i) { i.drawCircle(2, 2, 2, static_cast<int32_t>(kInk)); },
         {".###.", "#...#", "#...#", "#...#", ".###."}},
        {"filled circle", [](Native& i) { i.fillCircle(2, 2, 2, static_cast<int32_t>(kInk)); },
         {"..#..", ".###.", "#####", ".###.", "..#.."}},
        {"circle radius 0", [](Native& i) { i.drawCircle(1, 1, 0, static_cast<int32_t>(kInk)); },
         {".....", ".#...", ".....", ".....", "....."}},
        {"triangle", [](Native& i) { i.fillTriangle(0, 0, 4, 0, 0, 4, static_cast<int32_t>(kInk)); },
         {"#####", "####.", "###..", "##...", "#...."}},
        {"triangle far outside", [](Native& i) {
             // The corners are 2000000 apart, and products of such distances reach 4000000000000,
             // far beyond 32 bits. The edge arithmetic needs a wider type to find the whole 5 x 5
             // image inside.
             i.fillTriangle(-1000000, -1000000, 1000000, -1000000, 0, 1000000, static_cast<int32_t>(kInk));
         },
         {"#####", "#####", "#####", "#####", "#####"}},
        {"nothing for empty sizes", [](Native& i) {
             // A zero width, a negative width and a negative radius each draw nothing, whereas
             // radius 0 above still draws its centre.
             i.fillRect(1, 1, 0, 3, static_cast<int32_t>(kInk));
             i.drawRect(1, 1, -2, 3, static_cast<int32_t>(kInk));
             i.fillCircle(2, 2, -1, static_cast<int32_t>(kInk));
         },
         {".....", ".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        Native image(5, 5, 4);
        image.clear(0);
        c.draw(image);
        EXPECT_EQ(picture(image, kInk), c.expected) << c.name;
    }
}

TEST(Doz2DPixmapTest, OutlinesBlendEachPixelOnce) {
    Native image(3, 3, 4);
    image.clear(static_cast<int32_t>(0x000000FFu));
    image.drawRect(0, 0, 3, 3, static_cast<int32_t>(0xFFFFFF80u));
    image.drawCircle(1, 1, 1, static_cast<int32_t>(0xFFFFFF80u));
    // Corners belong to the rectangle only and are blended once; edge middles belong to both
    // shapes and are blended twice.
    EXPECT_EQ(static_cast<uint32_t>(image.getPixel(0, 0)), 0x808080FFu);
    // The first pass over black gives 128 (0x80). The second gives 128 + 128 * 127 / 255 = 191.75,
    // stored as 191 (0xBF).
    EXPECT_EQ(static_cast<uint32_t>(image.getPixel(1, 0)), 0xBFBFBFFFu);
    EXPECT_EQ(static_cast<uint32_t>(image.getPixel(1, 1)), 0x000000FFu);
}

TEST(Doz2DPixmapTest, DrawPixmapCopiesClippedRegions) {
    Native source(2, 2, 4);
    source.setBlend(Native::DOZ2D_BLEND_NONE);
    source.setPixel(0, 0, 0x11);
    source.setPixel(1, 0, 0x22);
    source.setPixel(0, 1, 0x33);
    source.setPixel(1, 1, 0x44);
    Native target(3, 3, 4);
    target.setBlend(Native::DOZ2D_BLEND_NONE);
    target.clear(0);
    // Arguments run source x and y, target x and y, then width and height.
    target.drawPixmap(source, 0, 0, 2, 2, 2, 2);  // only (0, 0) of the source lands inside
    // Target (0, 0) would need source pixel (2, 2), which lies outside the 2 x 2 source, so it
    // keeps its 0. Clipping has to look at both images.
    target.drawPixmap(source, 1, 1, -1, -1, 2, 2);  // source (1, 1) would land at (-1, -1)
    std::vector<int32_t> pixels;
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 3; ++x) pixels.push_back(target.getPixel(x, y));
    }
    EXPECT_EQ(pixels, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0x11}));
}

TEST(Doz2DPixmapTest, DrawPixmapConvertsFormats) {
    Native source(1, 1, 4);
    source.setBlend(Native::DOZ2D_BLEND_NONE);
    source.setPixel(0, 0, static_cast<int32_t>(0xF0E0D0C0u));
    Native target(1, 1, 6);
    target.setBlend(Native::DOZ2D_BLEND_NONE);
    // The source is format 4 and the target format 6, so the copy cuts each channel to four bits:
    // 0xF0 comes back as 0xFF and 0xC0 as 0xCC.
    target.drawPixmap(source, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(static_cast<uint32_t>(target.getPixel(0, 0)), 0xFFEEDDCCu);
}

TEST(Doz2DPixmapTest, DrawPixmapOntoItselfReadsThePixelsAsTheyWere) {
    Native image(4, 1, 4);
    image.setBlend(Native::DOZ2D_BLEND_NONE);
    for (int32_t x = 0; x < 4; ++x) image.setPixel(x, 0, x + 1);
    // Source and target overlap by two pixels. Copying left to right in place would read pixels
    // already overwritten and smear the row to 1 1 1 1.
    image.drawPixmap(image, 0, 0, 1, 0, 3, 1);
    std::vector<int32_t> row;
    for (int32_t x = 0; x < 4; ++x) row.push_back(image.getPixel(x, 0));
    EXPECT_EQ(row, (std::vector<int32_t>{1, 1, 2, 3}));
}

TEST(Doz2DPixmapTest, ScaledCopiesUseTheScaleMode) {
    Native source(2, 1, 4);
    source.setBlend(Native::DOZ2D_BLEND_NONE);
    source.setPixel(0, 0, static_cast<int32_t>(0x000000FFu));
    source.setPixel(1, 0, static_cast<int32_t>(0xFFFFFFFFu));
    struct Case {
        int32_t scale;
        std::vector<uint32_t> row;
    };
    // Linear mode samples at pixel centres. Target x maps to (x + 0.5) * 2 / 4 - 0.5, which is
    // -0.25, 0.25, 0.75 and 1.25, held to the range 0 to 1. A quarter of 255 is then 64 (0x40) and
    // three quarters 191 (0xBF).
    const std::vector<Case> cases{
        {Native::DOZ2D_SCALE_NEAREST, {0x000000FFu, 0x000000FFu, 0xFFFFFFFFu, 0xFFFFFFFFu}},
        {Native::DOZ2D_SCALE_LINEAR, {0x000000FFu, 0x404040FFu, 0xBFBFBFFFu, 0xFFFFFFFFu}},
    };
    for (const auto& c : cases) {
        Native target(4, 1, 4);
        target.setBlend(Native::DOZ2D_BLEND_NONE);
        // The mode is taken from the image drawn onto, not from the source.
        target.setScale(c.scale);
        target.drawPixmap(source, 0, 0, 2, 1, 0, 0, 4, 1);
        std::vector<uint32_t> row;
        for (int32_t x = 0; x < 4; ++x) row.push_back(static_cast<uint32_t>(target.getPixel(x, 0)));
        EXPECT_EQ(row, c.row) << c.scale;
    }
}

// Encodes a picture of one solid colour in memory. Since its pixels are equal, the tests can read
// whichever one they like without regard to row order.
std::vector<uint8_t> pngOf(int32_t width, int32_t height, uint32_t color) {
    Pixmap pixmap(width, height, Pixmap::Format::RGBA8888);
    pixmap.setColor(static_cast<int32_t>(color));
    pixmap.fill();
    io::ByteArrayOutputStream out;
    PixmapIO::PNG writer;
    writer.write(out, pixmap);
    return out.toByteArray();
}

TEST(Doz2DPixmapTest, DecodingWithARequestedFormatConverts) {
    const auto png = pngOf(3, 2, 0x10203040u);
    // A requested format of 0 keeps the one the decoder produced, here 4 for a PNG with alpha.
    Native kept(png, 0, static_cast<int32_t>(png.size()), 0);
    EXPECT_EQ(kept.getFormat(), 4);
    Native same(png, 0, static_cast<int32_t>(png.size()), 4);
    EXPECT_EQ(same.getFormat(), 4);
    Native converted(png, 0, static_cast<int32_t>(png.size()), 3);
    EXPECT_EQ(converted.getFormat(), 3);
    EXPECT_EQ(converted.getWidth(), 3);
    EXPECT_EQ(converted.getHeight(), 2);
    // 3 * 2 pixels at 3 bytes each. The pixel below shows that conversion drops alpha 0x40 without
    // blending, since the colour channels stay 0x102030.
    EXPECT_EQ(converted.getPixels().capacity(), 18);
    EXPECT_EQ(static_cast<uint32_t>(converted.getPixel(2, 1)), 0x102030FFu);
}

TEST(Doz2DPixmapTest, DecodingReadsTheGivenRangeOnly) {
    auto png = pngOf(1, 1, 0xFF0000FFu);
    std::vector<uint8_t> padded(5, 0xEE);
    padded.insert(padded.end(), png.begin(), png.end());
    Native image(padded, 5, static_cast<int32_t>(png.size()), 0);
    EXPECT_EQ(static_cast<uint32_t>(image.getPixel(0, 0)), 0xFF0000FFu);
    // From offset 6 the range ends one byte past the array, which has to be caught before decoding
    // starts.
    EXPECT_THROW(Native(padded, 6, static_cast<int32_t>(png.size()), 0), utils::ArrayIndexOutOfBoundsException);
}

TEST(Doz2DPixmapTest, UndecodableBytesFailWithTheReason) {
    const auto png = pngOf(4, 4, 0xFF0000FFu);
    // An empty array, bytes with no known signature, and a PNG cut in half, which starts well and
    // fails later in the decoder.
    const std::vector<std::vector<uint8_t>> inputs{
        {},
        {1, 2, 3, 4, 5},
        std::vector<uint8_t>(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)),
    };
    for (const auto& bytes : inputs) {
        try {
            Native image(bytes, 0, static_cast<int32_t>(bytes.size()), 0);
            FAIL() << bytes.size();
        } catch (const io::IOException& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so this tests for
            // the prefix. The size check after it demands that some reason follows.
            EXPECT_EQ(message.rfind("Error loading pixmap: ", 0), 0u) << message;
            EXPECT_GT(message.size(), std::string("Error loading pixmap: ").size()) << message;
        }
    }
}

/// Counts the reads it serves, in chunks of at most the size asked.
class CountingStream : public io::InputStream {
public:
    explicit CountingStream(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}
    using io::InputStream::read;
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        // Recorded before the end test, so the final call that returns -1 is counted as well.
        sizes.push_back(count);
        if (at == bytes.size()) return -1;
        // Hands out what is left when less than count remains. The caller must provide room for
        // count bytes from offset on.
        const auto n = std::min<size_t>(static_cast<size_t>(count), bytes.size() - at);
        std::memcpy(buffer.data() + offset, bytes.data() + at, n);
        at += n;
        return static_cast<int32_t>(n);
    }
    void close() override { closed = true; }

    std::vector<uint8_t> bytes;
    // Index of the next byte to serve. It never passes bytes.size(), and being equal to it means
    // the end.
    size_t at = 0;
    std::vector<int32_t> sizes;
    bool closed = false;
};

TEST(Doz2DPixmapTest, StreamFormReadsInKilobyteChunksAndLeavesTheStreamOpen) {
    auto bytes = pngOf(2, 2, 0x00FF00FFu);
    bytes.resize(2500, 0);  // bytes after the image end are ignored by the decoder
    CountingStream in(bytes);
    Native image(in, 0);
    // The 2500 bytes arrive as 1024, 1024 and 452, and a fourth request is needed to learn that
    // the stream has ended.
    EXPECT_EQ(in.sizes, (std::vector<int32_t>{1024, 1024, 1024, 1024}));
    EXPECT_EQ(in.at, 2500u);
    EXPECT_FALSE(in.closed);
    EXPECT_EQ(static_cast<uint32_t>(image.getPixel(1, 1)), 0x00FF00FFu);

    CountingStream bad(std::vector<uint8_t>(10, 7));
    // Ten bytes that form no image: the stream form of newPixmap also returns null instead of
    // letting the exception out.
    EXPECT_EQ(Native::newPixmap(bad, 0), nullptr);
}

TEST(Doz2DPixmapTest, DisposeIsIdempotentAndLeavesAnInertHandle) {
    Native image(2, 2, 4);
    image.dispose();
    image.dispose();
    // After dispose the buffer has capacity 0, so the calls below must do nothing even though (0,
    // 0) was a valid pixel before.
    EXPECT_EQ(image.getPixels().capacity(), 0);
    image.setPixel(0, 0, -1);
    image.fillRect(0, 0, 2, 2, -1);
    EXPECT_EQ(image.getPixel(0, 0), 0);
}

}  // namespace
}  // namespace doz::graphics::g2d
