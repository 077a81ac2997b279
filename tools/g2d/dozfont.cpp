// Rasterises a TrueType or OpenType font with FreeType into a bitmap font: a ".fnt" text file and
// page images of white glyphs whose alpha is the coverage.
//
//   dozfont <font file> <pixel size> <output folder> <name> [first character] [last character]
//           [--chars <file>]... [--ranges <file>]... [--fallback <font file>] [--map <code>=<code>]...
//           [--missing-glyph] [--max-page <pixels>]
//
// writes <name>.fnt and <name>.png (then <name>_2.png, ... when the glyphs need more than one page
// of at most --max-page pixels a side, 1024 by default) into the folder. The characters are the
// range (32 to 126 by default), every character of each --chars file, read as UTF-8 with the
// properties files' "\uXXXX" escapes decoded, and every code point of each --ranges file (one
// "first-last" or single code in hex a line, "#" starting a comment). A character the font lacks
// is taken from the --fallback font, drawn with its capitals as tall as the font's; one that both
// lack is left out: listed when a --chars file or the range asked for it, counted when a --ranges
// file did. --map 149=8226 also writes character 149 with the glyph of 8226. --missing-glyph adds
// glyph 0, which the reader shows for characters the font does not have: the replacement mark
// U+FFFD when the font or the fallback has it, else a box.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <spng.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace dozfont {

struct Glyph {
    int32_t id = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t xoffset = 0, yoffset = 0, xadvance = 0;
    int32_t page = 0;
    bool fallback = false;  // drawn from the fallback font
    bool ranged = false;    // only a ranges file asked for it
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

// The code points of UTF-8 text, with "\uXXXX" escapes (as in properties files) decoded. Malformed
// bytes are skipped.
void collectCharacters(const std::string& text, std::set<int32_t>& out) {
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (byte == '\\' && i + 5 < text.size() && text[i + 1] == 'u') {
            const std::string hex = text.substr(i + 2, 4);
            if (hex.size() == 4 && hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
                out.insert(static_cast<int32_t>(std::stoi(hex, nullptr, 16)));
                i += 6;
                continue;
            }
        }
        int32_t code = 0;
        size_t length = 1;
        if (byte < 0x80) {
            code = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            code = byte & 0x1F;
            length = 2;
        } else if ((byte & 0xF0) == 0xE0) {
            code = byte & 0x0F;
            length = 3;
        } else if ((byte & 0xF8) == 0xF0) {
            code = byte & 0x07;
            length = 4;
        } else {
            i++;
            continue;
        }
        if (i + length > text.size()) break;
        bool valid = true;
        for (size_t k = 1; k < length; k++) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        i += valid ? length : 1;
        if (valid && code >= 0x20) out.insert(code);
    }
}

// The code points of a ranges file: "first-last" or one code in hex a line, "#" starting a
// comment. False with the line on a line that is neither.
bool collectRanges(const std::string& text, std::set<int32_t>& out, std::string& badLine) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string content = line.substr(0, line.find('#'));
        const size_t start = content.find_first_not_of(" \t\r");
        if (start == std::string::npos) continue;
        const std::string range = content.substr(start, content.find_last_not_of(" \t\r") - start + 1);
        const size_t dash = range.find('-');
        const std::string firstText = range.substr(0, dash);
        const std::string lastText = dash == std::string::npos ? firstText : range.substr(dash + 1);
        const auto hex = [](const std::string& digits) {
            return !digits.empty() && digits.size() <= 6 &&
                   digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        };
        if (!hex(firstText) || !hex(lastText)) {
            badLine = line;
            return false;
        }
        const int32_t first = static_cast<int32_t>(std::stol(firstText, nullptr, 16));
        const int32_t last = static_cast<int32_t>(std::stol(lastText, nullptr, 16));
        if (first > last || last > 0x10FFFF) {
            badLine = line;
            return false;
        }
        for (int32_t code = std::max(first, 0x20); code <= last; code++) out.insert(code);
    }
    return true;
}

// The height of the font's capital H in pixels at its current size; 0 without one.
int32_t capitalHeight(FT_Face face) {
    if (FT_Load_Char(face, 'H', FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<int32_t>(face->glyph->metrics.height >> 6);
}

bool writePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_png_file(ctx, file);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    // Unfiltered rows, as the other pictures (tools/g2d/PngFile.cpp): the game decodes them faster.
    spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
    const int rc = spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    spng_ctx_free(ctx);
    const bool closed = std::fclose(file) == 0;
    return rc == 0 && closed;
}

std::string pageFile(const std::string& name, int32_t page) {
    return page == 0 ? name + ".png" : name + "_" + std::to_string(page + 1) + ".png";
}

int run(int argc, char** argv) {
    std::vector<std::string> positional;
    std::vector<std::string> charFiles;
    std::vector<std::string> rangeFiles;
    std::string fallbackPath;
    std::vector<std::pair<int32_t, int32_t>> maps;
    bool missingGlyph = false;
    int32_t maxPage = 1024;
    try {
        for (int i = 1; i < argc; i++) {
            const std::string arg = argv[i];
            if (arg == "--chars" && i + 1 < argc) {
                charFiles.emplace_back(argv[++i]);
            } else if (arg == "--ranges" && i + 1 < argc) {
                rangeFiles.emplace_back(argv[++i]);
            } else if (arg == "--fallback" && i + 1 < argc) {
                fallbackPath = argv[++i];
            } else if (arg == "--map" && i + 1 < argc) {
                const std::string value = argv[++i];
                const size_t eq = value.find('=');
                if (eq == std::string::npos) return fail("--map wants <code>=<code>, not " + value);
                maps.emplace_back(std::stoi(value.substr(0, eq)), std::stoi(value.substr(eq + 1)));
            } else if (arg == "--missing-glyph") {
                missingGlyph = true;
            } else if (arg == "--max-page" && i + 1 < argc) {
                maxPage = std::stoi(argv[++i]);
            } else if (arg.rfind("--", 0) == 0) {
                return fail("unknown option " + arg);
            } else {
                positional.push_back(arg);
            }
        }
        if (positional.size() < 4) {
            return fail("usage: dozfont <font file> <pixel size> <output folder> <name> [first] [last] "
                        "[--chars <file>]... [--ranges <file>]... [--fallback <font file>] [--map <code>=<code>]... "
                        "[--missing-glyph] [--max-page <pixels>]");
        }
        const std::string fontPath = positional[0];
        const int32_t pixelSize = std::stoi(positional[1]);
        const std::string folder = positional[2];
        const std::string name = positional[3];
        const int32_t first = positional.size() > 4 ? std::stoi(positional[4]) : 32;
        const int32_t last = positional.size() > 5 ? std::stoi(positional[5]) : 126;
        if (pixelSize < 4 || pixelSize > 512) return fail("pixel size out of range");
        if (maxPage < 64 || maxPage > 8192) return fail("page size out of range");

        std::set<int32_t> wanted;
        for (int32_t c = first; c <= last; c++) wanted.insert(c);
        const auto readText = [](const std::string& path, std::string& text) {
            std::ifstream in(path, std::ios::binary);
            if (!in) return false;
            std::stringstream content;
            content << in.rdbuf();
            text = content.str();
            return true;
        };
        for (const std::string& path : charFiles) {
            std::string text;
            if (!readText(path, text)) return fail("cannot read " + path);
            collectCharacters(text, wanted);
        }
        // Characters only a ranges file asks for are counted, not listed, when no font has them.
        std::set<int32_t> fromRanges;
        for (const std::string& path : rangeFiles) {
            std::string text;
            std::string badLine;
            if (!readText(path, text)) return fail("cannot read " + path);
            if (!collectRanges(text, fromRanges, badLine)) return fail(path + ": not a range: " + badLine);
        }
        std::set<int32_t> named = wanted;
        wanted.insert(fromRanges.begin(), fromRanges.end());

        FT_Library library;
        FT_Face face;
        FT_Face fallback = nullptr;
        if (FT_Init_FreeType(&library) != 0) return fail("FreeType does not start");
        if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) return fail("cannot open " + fontPath);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return fail("no such size");
        if (!fallbackPath.empty()) {
            if (FT_New_Face(library, fallbackPath.c_str(), 0, &fallback) != 0) return fail("cannot open " + fallbackPath);
            // Sized so that its capitals stand as tall as the font's, whatever their designs' proportions.
            if (FT_Set_Pixel_Sizes(fallback, 0, static_cast<FT_UInt>(pixelSize)) != 0) return fail("no such size in " + fallbackPath);
            const int32_t own = capitalHeight(face);
            const int32_t other = capitalHeight(fallback);
            if (own > 0 && other > 0) {
                const auto size = static_cast<FT_F26Dot6>(std::lround(64.0 * pixelSize * own / other));
                if (FT_Set_Char_Size(fallback, 0, size, 72, 72) != 0) return fail("no such size in " + fallbackPath);
            }
        }

        const int32_t base = static_cast<int32_t>(face->size->metrics.ascender >> 6);
        const int32_t lineHeight = static_cast<int32_t>(face->size->metrics.height >> 6);

        std::vector<Glyph> glyphs;
        auto rasteriseFrom = [&](FT_Face from, int32_t c, int32_t id) {
            if (FT_Get_Char_Index(from, static_cast<FT_ULong>(c)) == 0) return false;
            if (FT_Load_Char(from, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) return false;
            const FT_GlyphSlot slot = from->glyph;
            Glyph glyph;
            glyph.id = id;
            glyph.fallback = from != face;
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
            return true;
        };
        auto rasterise = [&](int32_t c, int32_t id) {
            return rasteriseFrom(face, c, id) || (fallback != nullptr && rasteriseFrom(fallback, c, id));
        };
        if (missingGlyph && !rasterise(0xFFFD, 0)) {
            // Without a replacement mark: a box as tall as a capital and half an em wide, with a
            // stroke of about a tenth of it.
            Glyph box;
            box.id = 0;
            const int32_t capital = std::max(4, pixelSize * 7 / 10);
            box.width = std::max(3, pixelSize / 2);
            box.height = capital;
            box.xoffset = std::max(1, pixelSize / 12);
            box.yoffset = base - capital;
            box.xadvance = box.width + 2 * box.xoffset;
            const int32_t stroke = std::max(1, pixelSize / 12);
            for (int32_t row = 0; row < box.height; row++) {
                for (int32_t column = 0; column < box.width; column++) {
                    const bool edge = row < stroke || row >= box.height - stroke || column < stroke || column >= box.width - stroke;
                    box.coverage.push_back(edge ? 255 : 0);
                }
            }
            glyphs.push_back(std::move(box));
        }
        std::set<int32_t> written;
        std::vector<int32_t> lacking;
        size_t lackingFromRanges = 0;
        size_t fromFallback = 0;
        for (int32_t c : wanted) {
            if (rasterise(c, c)) {
                written.insert(c);
                if (glyphs.back().fallback) fromFallback++;
            } else if (named.count(c) != 0) {
                lacking.push_back(c);
            } else {
                lackingFromRanges++;
            }
        }
        for (const auto& [code, from] : maps) {
            if (written.count(code) != 0) continue;
            if (!rasterise(from, code)) return fail("--map " + std::to_string(code) + ": the font lacks " + std::to_string(from));
            written.insert(code);
        }
        // The reader takes the font's depth below the baseline from its deepest glyph, and every
        // line's height with it: the glyphs only the ranges asked for (and the missing glyph) are
        // cut at the depth the other characters reach, so adding them moves no text.
        int32_t lowest = 0;
        for (Glyph& g : glyphs) {
            g.ranged = g.id == 0 || (named.count(g.id) == 0 && fromRanges.count(g.id) != 0);
            if (!g.ranged && g.height > 0 && g.width > 0) lowest = std::max(lowest, g.yoffset + g.height);
        }
        size_t cut = 0;
        for (Glyph& g : glyphs) {
            if (!g.ranged || lowest <= 0 || g.yoffset + g.height <= lowest) continue;
            g.height = std::max(0, lowest - g.yoffset);
            g.coverage.resize(static_cast<size_t>(g.height) * static_cast<size_t>(g.width));
            if (g.height == 0) g.width = 0;
            cut++;
        }
        if (written.empty()) return fail("the font has none of the characters");

        // Shelves of glyphs, one pixel apart, on pages as wide as needed for about a square (at most
        // maxPage a side); a glyph that does not fit starts the next page.
        int64_t area = 0;
        for (const Glyph& g : glyphs) area += static_cast<int64_t>(g.width + 1) * (g.height + 1);
        const int32_t pageWidth =
            std::min(maxPage, std::max(64, nextPowerOfTwo(static_cast<int32_t>(std::sqrt(static_cast<double>(area))) + 1)));
        std::vector<int32_t> pageHeights;
        int32_t x = 1, y = 1, shelf = 0, page = 0;
        for (Glyph& g : glyphs) {
            if (g.width + 2 > pageWidth || g.height + 2 > maxPage) return fail("a glyph is larger than a page");
            if (x + g.width + 1 > pageWidth) {
                x = 1;
                y += shelf + 1;
                shelf = 0;
            }
            if (y + g.height + 1 > maxPage) {
                pageHeights.push_back(maxPage);
                page++;
                x = 1;
                y = 1;
                shelf = 0;
            }
            g.x = x;
            g.y = y;
            g.page = page;
            x += g.width + 1;
            shelf = std::max(shelf, g.height);
        }
        pageHeights.push_back(nextPowerOfTwo(y + shelf + 1));

        for (int32_t p = 0; p < static_cast<int32_t>(pageHeights.size()); p++) {
            const int32_t pageHeight = pageHeights[static_cast<size_t>(p)];
            // White everywhere, so that filtering at glyph edges blends toward white, not black.
            std::vector<uint8_t> rgba(static_cast<size_t>(pageWidth) * static_cast<size_t>(pageHeight) * 4, 255);
            for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
            for (const Glyph& g : glyphs) {
                if (g.page != p) continue;
                for (int32_t row = 0; row < g.height; row++) {
                    for (int32_t column = 0; column < g.width; column++) {
                        const size_t at = (static_cast<size_t>(g.y + row) * static_cast<size_t>(pageWidth) + static_cast<size_t>(g.x + column)) * 4;
                        rgba[at + 3] = g.coverage[static_cast<size_t>(row * g.width + column)];
                    }
                }
            }
            if (!writePng(folder + "/" + pageFile(name, p), pageWidth, pageHeight, rgba)) {
                return fail("cannot write " + folder + "/" + pageFile(name, p));
            }
        }

        std::ofstream fnt(folder + "/" + name + ".fnt");
        fnt << "info face=\"" << face->family_name << "\" size=" << pixelSize
            << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
        fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageWidth
            << " scaleH=" << pageHeights[0] << " pages=" << pageHeights.size() << " packed=0\n";
        for (size_t p = 0; p < pageHeights.size(); p++) {
            fnt << "page id=" << p << " file=\"" << pageFile(name, static_cast<int32_t>(p)) << "\"\n";
        }
        fnt << "chars count=" << glyphs.size() << "\n";
        for (const Glyph& g : glyphs) {
            fnt << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
                << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance << " page=" << g.page
                << " chnl=15\n";
        }
        std::vector<std::string> kernings;
        if (FT_HAS_KERNING(face)) {
            for (const Glyph& a : glyphs) {
                for (const Glyph& b : glyphs) {
                    // The fallback's glyphs have no pairs with the font's.
                    if (a.id == 0 || b.id == 0 || a.fallback || b.fallback) continue;
                    FT_Vector kerning;
                    FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(a.id)),
                                   FT_Get_Char_Index(face, static_cast<FT_ULong>(b.id)), FT_KERNING_DEFAULT, &kerning);
                    // Amounts are stored in a signed byte.
                    const int32_t amount = std::clamp(static_cast<int32_t>(kerning.x >> 6), -128, 127);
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
        if (fallback != nullptr) FT_Done_Face(fallback);
        FT_Done_FreeType(library);
        std::cout << name << ": " << glyphs.size() << " glyphs on " << pageHeights.size() << " page(s) " << pageWidth
                  << " wide, " << kernings.size() << " kerning pairs";
        if (fallback != nullptr) std::cout << ", " << fromFallback << " from the fallback";
        if (cut != 0) std::cout << ", " << cut << " cut at the font's depth";
        if (!lacking.empty()) {
            std::cout << "; the font" << (fallback != nullptr ? "s lack" : " lacks");
            for (int32_t c : lacking) std::cout << " U+" << std::hex << c << std::dec;
        }
        if (lackingFromRanges != 0) std::cout << "; " << lackingFromRanges << " characters of the ranges are in no font";
        std::cout << "\n";
        return 0;
    } catch (const std::exception& error) {
        return fail(std::string("bad argument: ") + error.what());
    }
}

}  // namespace dozfont

int main(int argc, char** argv) { return dozfont::run(argc, argv); }
