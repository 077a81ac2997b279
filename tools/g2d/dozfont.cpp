// Rasterises a TrueType or OpenType font with FreeType into a bitmap font: a ".fnt" text file and
// one page image of white glyphs whose alpha is the coverage.
//
//   dozfont <font file> <pixel size> <output folder> <name> [first character] [last character]
//
// writes <name>.fnt and <name>.png into the folder; the characters default to 32 to 126.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"

namespace {

struct Glyph {
    int32_t id = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<uint8_t> coverage;
};

int32_t nextPowerOfTwo(int32_t value) {
    int32_t power = 1;
    while (power < value) power *= 2;
    return power;
}

int fail(const std::string& message) {
    std::cerr << "dozfont: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return fail("usage: dozfont <font file> <pixel size> <output folder> <name> [first] [last]");
    }
    const std::string fontPath = argv[1];
    const int32_t pixelSize = std::stoi(argv[2]);
    const std::string folder = argv[3];
    const std::string name = argv[4];
    const int32_t first = argc > 5 ? std::stoi(argv[5]) : 32;
    const int32_t last = argc > 6 ? std::stoi(argv[6]) : 126;

    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0) return fail("FreeType does not start");
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) return fail("cannot open " + fontPath);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return fail("no such size");

    const int32_t base = static_cast<int32_t>(face->size->metrics.ascender >> 6);
    const int32_t lineHeight = static_cast<int32_t>(face->size->metrics.height >> 6);

    std::vector<Glyph> glyphs;
    for (int32_t c = first; c <= last; c++) {
        if (FT_Get_Char_Index(face, static_cast<FT_ULong>(c)) == 0) continue;
        if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph glyph;
        glyph.id = c;
        glyph.width = static_cast<int32_t>(slot->bitmap.width);
        glyph.height = static_cast<int32_t>(slot->bitmap.rows);
        glyph.xoffset = slot->bitmap_left;
        glyph.yoffset = base - slot->bitmap_top;
        glyph.xadvance = static_cast<int32_t>(slot->advance.x >> 6);
        for (int32_t row = 0; row < glyph.height; row++) {
            const uint8_t* line = slot->bitmap.buffer + row * slot->bitmap.pitch;
            glyph.coverage.insert(glyph.coverage.end(), line, line + glyph.width);
        }
        glyphs.push_back(std::move(glyph));
    }
    if (glyphs.empty()) return fail("the font has none of the characters");

    // Shelves of glyphs, one pixel apart, on a page as wide as needed for about a square.
    int32_t area = 0;
    for (const Glyph& g : glyphs) area += (g.width + 1) * (g.height + 1);
    const int32_t pageWidth = std::max(64, nextPowerOfTwo(static_cast<int32_t>(std::sqrt(static_cast<double>(area))) + 1));
    int32_t x = 1, y = 1, shelf = 0;
    for (Glyph& g : glyphs) {
        if (x + g.width + 1 > pageWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
        shelf = std::max(shelf, g.height);
    }
    const int32_t pageHeight = nextPowerOfTwo(y + shelf + 1);

    doz::graphics::Pixmap page(pageWidth, pageHeight, doz::graphics::Pixmap::Format::RGBA8888);
    page.setBlending(doz::graphics::Pixmap::Blending::None);
    for (const Glyph& g : glyphs) {
        for (int32_t row = 0; row < g.height; row++) {
            for (int32_t column = 0; column < g.width; column++) {
                const uint8_t alpha = g.coverage[static_cast<size_t>(row * g.width + column)];
                page.drawPixel(g.x + column, g.y + row, static_cast<int32_t>(0xFFFFFF00u | alpha));
            }
        }
    }
    doz::graphics::PixmapIO::writePNG(doz::files::FileHandle(folder + "/" + name + ".png"), page);

    std::ofstream fnt(folder + "/" + name + ".fnt");
    fnt << "info face=\"" << face->family_name << "\" size=" << pixelSize
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageWidth << " scaleH=" << pageHeight
        << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << name << ".png\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        fnt << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(face)) {
        for (const Glyph& a : glyphs) {
            for (const Glyph& b : glyphs) {
                FT_Vector kerning;
                FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(a.id)),
                               FT_Get_Char_Index(face, static_cast<FT_ULong>(b.id)), FT_KERNING_DEFAULT, &kerning);
                const int32_t amount = static_cast<int32_t>(kerning.x >> 6);
                if (amount != 0) {
                    kernings.push_back("kerning first=" + std::to_string(a.id) + " second=" + std::to_string(b.id) +
                                       " amount=" + std::to_string(amount));
                }
            }
        }
    }
    fnt << "kernings count=" << kernings.size() << "\n";
    for (const std::string& line : kernings) fnt << line << "\n";
    fnt.close();
    if (!fnt) return fail("cannot write " + folder + "/" + name + ".fnt");

    FT_Done_Face(face);
    FT_Done_FreeType(library);
    std::cout << name << ": " << glyphs.size() << " glyphs on a " << pageWidth << " x " << pageHeight << " page, "
              << kernings.size() << " kerning pairs\n";
    return 0;
}
