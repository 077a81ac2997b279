// Feeds arbitrary bytes to the font file reader. Any input must either load or fail with the font
// error, leaving the data unloaded; a loaded font names page images inside its folder only, and
// its glyphs lay text out (advances, wrap points, scaling) without fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Unicode.h"

using doz::fuzz::check;
using doz::graphics::g2d::BitmapFontData;
using doz::graphics::g2d::GlyphRun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = doz::fuzz::writeInput("fuzz.fnt", data, size);
    BitmapFontData font;
    try {
        font.load(doz::files::FileHandle(path), size % 2 == 0);
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        check(std::string(e.what()) == "Error loading font file: " + path);
        check(font.imagePaths.empty() && font.missingGlyph == nullptr);
        return 0;
    }
    check(!font.imagePaths.empty());
    for (const std::string& image : font.imagePaths) check(doz::fuzz::insideFolder(image));

    // Lay the input itself out as text, glyph by glyph, and ask for every wrap point.
    const std::u16string text = doz::utils::utf8ToUtf16(std::string(reinterpret_cast<const char*>(data), size));
    font.markupEnabled = size % 3 == 0;
    font.breakChars = u"-/";
    GlyphRun run;
    font.getGlyphs(run, text, 0, static_cast<int32_t>(text.size()), nullptr);
    check(run.glyphs.size == 0 ? run.xAdvances.size == 0 : run.xAdvances.size == run.glyphs.size + 1);
    for (int32_t start = 1; start <= run.glyphs.size; start++) {
        const int32_t wrap = font.getWrapIndex(run.glyphs, start);
        check(wrap >= 0 && wrap < start);
    }
    font.setScale(1.5f, 0.5f);
    return 0;
}
