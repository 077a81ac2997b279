/*
 * Builds the textures, PNG files and bitmap fonts that the 2D drawing tests use, and the fixture
 * whose framebuffer they draw into and read back. Textures and PNG files share one path: a colour
 * function is evaluated per pixel into a pixmap, which is then either kept alive behind a texture
 * or written out. The font writers put a text description and a white page image side by side in
 * one folder. G2DTest::SetUp has to run before a test draws, since it gives the window, the
 * drawable and the viewport the same square size that picture relies on.
 */
#include "G2DTestSupport.h"

#include <zlib.h>

#include <string>

#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"

namespace doz::graphics::g2d::testing {

// Splits a packed colour into bytes in the order red, green, blue, alpha: 0xFF8040FF becomes FF,
// 80, 40, FF. The narrowing casts drop the higher bits after each shift.
std::vector<uint8_t> rgba(int32_t color) {
    const auto c = static_cast<uint32_t>(color);
    return {static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
            static_cast<uint8_t>(c)};
}

namespace {

std::unique_ptr<Pixmap> makePixmap(int32_t width, int32_t height,
                                   const std::function<int32_t(int32_t x, int32_t y)>& color) {
    auto pixmap = std::make_unique<Pixmap>(width, height, Pixmap::Format::RGBA8888);
    // Blending would mix translucent colours with what the pixmap already holds. Without it, each
    // value from color is stored as given.
    pixmap->setBlending(Pixmap::Blending::None);
    for (int32_t y = 0; y < height; y++) {
        for (int32_t x = 0; x < width; x++) pixmap->drawPixel(x, y, color(x, y));
    }
    return pixmap;
}

// A texture borrows its pixmap: this one keeps it (the holder is built before the texture).
struct PixmapHolder {
    std::unique_ptr<Pixmap> pixmap;
};

// Bases are built in the order listed and destroyed in reverse, so the pixmap exists before
// Texture reads it and outlives it. As an ordinary member it would be built after Texture. Callers
// own the object through a pointer to Texture, so that class must have a virtual destructor.
class PixmapTexture : private PixmapHolder, public Texture {
public:
    explicit PixmapTexture(std::unique_ptr<Pixmap> image) : PixmapHolder{std::move(image)}, Texture(*pixmap) {}
};

}  // namespace

std::unique_ptr<Texture> makeTexture(int32_t width, int32_t height,
                                     const std::function<int32_t(int32_t x, int32_t y)>& color) {
    auto texture = std::make_unique<PixmapTexture>(makePixmap(width, height, color));
    // Nearest filtering in both directions keeps neighbouring texels from mixing, so tests can
    // expect exact colours.
    texture->setFilter(TextureFilter::Nearest, TextureFilter::Nearest);
    return texture;
}

std::unique_ptr<Texture> solidTexture(int32_t width, int32_t height, int32_t color) {
    return makeTexture(width, height, [color](int32_t, int32_t) { return color; });
}

void writePng(const std::string& path, int32_t width, int32_t height,
              const std::function<int32_t(int32_t x, int32_t y)>& color) {
    std::unique_ptr<Pixmap> pixmap = makePixmap(width, height, color);
    PixmapIO::writePNG(files::FileHandle(path), *pixmap);
}

// Assembles a one-bit greyscale PNG by hand, so that tests can have a picture of huge dimensions
// in a small file. The height must be at least 1, because the compressed stream is finished while
// the last row is handled.
std::vector<uint8_t> blankBitmapPng(uint32_t width, uint32_t height) {
    const auto be32 = [](std::vector<uint8_t>& out, uint32_t value) {
        // PNG stores its integers with the most significant byte first.
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
    };
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        // The length counts the data alone, while the checksum covers the four type letters and
        // the data. That is why body joins those two and the length stays outside.
        be32(png, static_cast<uint32_t>(data.size()));
        png.insert(png.end(), body.begin(), body.end());
        be32(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    };
    std::vector<uint8_t> header;
    be32(header, width);
    be32(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // one bit of grey, no interlacing
    chunk("IHDR", header);
    // Row by row: filter byte 0 and the row's zero bits, so no picture-sized buffer is made here.
    z_stream stream{};
    // The zeroed stream leaves the allocator hooks null, which makes zlib use its own defaults.
    EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
    // One filter byte plus the pixels packed eight to a byte and rounded up: a width of 10 needs 1
    // + 2 = 3 bytes.
    std::vector<uint8_t> row(1 + (width + 7) / 8, 0), data, out(1 << 16);
    for (uint32_t y = 0; y < height; y++) {
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room. By then the row has been consumed and next_in can be set back to the start
        // for the next one.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            data.insert(data.end(), out.data(), out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    chunk("IDAT", data);
    chunk("IEND", {});
    return png;
}

files::FileHandle writeOffsetFont(const std::string& folder, const std::string& name) {
    const std::string chars = BLOCK_FONT_CHARS;
    std::string fnt =
        "info face=\"Offset\" size=8 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 "
        "padding=0,0,0,0 spacing=1,1\n"
        "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1 packed=0\n"
        "page id=0 file=\"" + name + ".png\"\n"
        "chars count=" + std::to_string(chars.size() + 1) + "\n";
    fnt += "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=0\n";
    for (size_t i = 0; i < chars.size(); i++) {
        // Glyphs sit in cells of 5 x 9 pixels, twelve to a row: index 13 lands at x = 5, y = 9.
        // The 64 x 64 page has room for seven such rows, or 84 characters.
        const int32_t x = static_cast<int32_t>(i % 12) * 5;
        const int32_t y = static_cast<int32_t>(i / 12) * 9;
        const int32_t n = static_cast<int32_t>(i);
        // Widths cycle through 2 to 4, x offsets through -1 to 2 and advances through 5 and 6.
        // Index 7 gets width 3, offset 2 and advance 6. The cast to unsigned char keeps the id
        // from going negative.
        fnt += "char id=" + std::to_string(static_cast<unsigned char>(chars[i])) + " x=" + std::to_string(x) +
               " y=" + std::to_string(y) + " width=" + std::to_string(2 + n % 3) + " height=8 xoffset=" +
               std::to_string(n % 4 - 1) + " yoffset=0 xadvance=" + std::to_string(5 + n % 2) + " page=0 chnl=0\n";
    }
    support::TempFolder::writeFile(folder + "/" + name + ".fnt", fnt);
    writePng(folder + "/" + name + ".png", 64, 64, [](int32_t, int32_t) { return WHITE; });
    return files::FileHandle(folder + "/" + name + ".fnt");
}

// The regular counterpart of writeOffsetFont: glyphs are 4 x 8 with an advance of 5 and a line
// height of 10, which leaves one blank column between characters and two blank rows between lines.
files::FileHandle writeBlockFont(const std::string& folder, const std::string& name) {
    const std::string chars = BLOCK_FONT_CHARS;
    std::string fnt =
        "info face=\"Block\" size=8 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 "
        "padding=0,0,0,0 spacing=1,1\n"
        "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1 packed=0\n"
        "page id=0 file=\"" + name + ".png\"\n"
        "chars count=" + std::to_string(chars.size() + 1) + "\n";
    fnt += "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=0\n";
    for (size_t i = 0; i < chars.size(); i++) {
        const int32_t x = static_cast<int32_t>(i % 12) * 5;
        const int32_t y = static_cast<int32_t>(i / 12) * 9;
        fnt += "char id=" + std::to_string(static_cast<unsigned char>(chars[i])) + " x=" + std::to_string(x) +
               " y=" + std::to_string(y) + " width=4 height=8 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=0\n";
    }
    support::TempFolder::writeFile(folder + "/" + name + ".fnt", fnt);
    // The page is white throughout, so a glyph appears as a solid block and its shape depends on
    // the metrics alone.
    writePng(folder + "/" + name + ".png", 64, 64, [](int32_t, int32_t) { return WHITE; });
    return files::FileHandle(folder + "/" + name + ".fnt");
}

void G2DTest::SetUp() {
    // The base class goes first, since the lines below already use the application and Doz::gl.
    HeadlessGLTest::SetUp();
    application().app().getHeadlessGraphics().setSize(size, size, size, size);
    support::HeadlessGL::setDrawableSize(size, size);
    Doz::gl->glViewport(0, 0, size, size);
    clear();
}

// Fills with opaque black, which picture shows as '.'. The call goes through Doz::gl, so a fill
// meter installed there counts it, and an enabled scissor box would limit it.
void G2DTest::clear() {
    Doz::gl->glClearColor(0, 0, 0, 1);
    Doz::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
}

std::vector<std::string> G2DTest::picture() const { return picture(0, 0, size, size); }

// Gives the rows from y0 up to but not including y1, and the columns likewise, with y = 0 at the
// top. The bounds must lie within 0 to size, as the index is not checked. An empty range gives no
// rows.
std::vector<std::string> G2DTest::picture(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    const std::vector<uint8_t> pixels = support::HeadlessGL::readPixels(0, 0, size, size);
    std::vector<std::string> rows;
    for (int32_t y = y0; y < y1; y++) {
        std::string row;
        // The pixels read back start with the bottom row, so rows are flipped: with size 16, y = 0
        // reads row 15.
        const int32_t glRow = size - 1 - y;
        for (int32_t x = x0; x < x1; x++) {
            const size_t at = (static_cast<size_t>(glRow) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            // A pixel counts as lit when red, green or blue is above half. Alpha is ignored,
            // because the background is opaque as well.
            row += pixels[at] > 127 || pixels[at + 1] > 127 || pixels[at + 2] > 127 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace doz::graphics::g2d::testing
