/*
 * Checks the path of a font from its text description to drawn glyphs. The data tests write small
 * font files, load them and compare the parsed metrics, glyphs and error messages, without needing
 * a texture. The font tests add GL and check texture coordinates, texture ownership, fixed widths
 * and the built-in font. The header lines below are joined in the order the parser expects, info,
 * common, page and chars, and a test swaps or appends a line to reach the case it wants.
 */
#include "doz/graphics/g2d/BitmapFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessFiles.h"
#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/BitmapFontCache.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"
#include "support/TempFolder.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;
using support::messageOf;
using support::TempFolder;

const std::string INFO = "info face=\"T\" size=10 padding=0,0,0,0 spacing=1,1\n";
const std::string COMMON = "common lineHeight=12 base=9 scaleW=64 scaleH=64 pages=1 packed=0\n";
const std::string PAGE = "page id=0 file=\"t.png\"\n";
// M, x and g are chosen for the metrics derived from them: M gives the cap height, x the x-height,
// and g, which reaches below the base of 9, the descent.
const std::string CHARS =
    "chars count=3\n"
    "char id=77 x=0 y=0 width=8 height=9 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\n"
    "char id=120 x=10 y=0 width=6 height=6 xoffset=1 yoffset=3 xadvance=7 page=0 chnl=15\n"
    "char id=103 x=20 y=0 width=6 height=8 xoffset=0 yoffset=3 xadvance=7 page=0 chnl=15\n";

// Writes font texts to one file in a temporary folder and loads them. Every write replaces the
// same t.fnt, so a handle returned earlier reads the newest text.
class FontFiles {
public:
    files::FileHandle write(const std::string& text) {
        TempFolder::writeFile(folder / "t.fnt", text);
        return files::FileHandle(folder / "t.fnt");
    }
    std::unique_ptr<BitmapFontData> load(const std::string& text, bool flip = false) {
        return std::make_unique<BitmapFontData>(write(text), flip);
    }
    // The failure's message and its cause's.
    std::pair<std::string, std::string> failure(const std::string& text) {
        // Only the loader's own exception is turned into messages. Another type escapes and fails
        // the test, which shows that the loader did not wrap it.
        try {
            load(text);
        } catch (const utils::RarIvedeziZeredoruv& e) {
            return {e.what(), utils::RarIvedeziZeredoruv::messageOf(e.cause())};
        }
        return {"<no failure>", ""};
    }
    TempFolder folder;
};

TEST(BitmapFontDataTest, ReadsMetricsAndGlyphs) {
    FontFiles files;
    // The four padding values differ, so that a mix-up of their order, top, right, bottom, left,
    // would show.
    const auto data = files.load("info face=\"T\" padding=1,2,3,4 spacing=1,1\n" + COMMON + PAGE + CHARS);
    EXPECT_EQ(data->name, "t");
    EXPECT_EQ(data->padTop, 1);
    EXPECT_EQ(data->padRight, 2);
    EXPECT_EQ(data->padBottom, 3);
    EXPECT_EQ(data->padLeft, 4);
    // The image name in the page line is resolved against the folder of the font file.
    EXPECT_EQ(data->imagePaths, (std::vector<std::string>{files.folder / "t.png"}));
    EXPECT_EQ(data->lineHeight, 12);
    EXPECT_EQ(data->down, -12);
    const Glyph& x = *data->getGlyph(u'x');
    EXPECT_EQ(x.yoffset, -(6 + 3));  // the glyph's bottom below the baseline, y up
    EXPECT_EQ(x.xoffset, 1);
    EXPECT_EQ(data->capHeight, 9 - 4);    // M's height less the vertical padding
    EXPECT_EQ(data->xHeight, 6 - 4);      // x's height less the vertical padding
    EXPECT_EQ(data->ascent, 9 - 5);       // base less the cap height
    EXPECT_EQ(data->descent, -2 + 3);     // g reaches 11 below the top, 2 below the base; plus padBottom
    // No space glyph: one is made with the advance of "l", or of the first sized glyph.
    const Glyph& space = *data->getGlyph(u' ');
    EXPECT_EQ(space.xadvance, 9);
    // The made space spans its advance and the padding on both sides, left 4, advance 9 and right
    // 2, and starts 4 to the left.
    EXPECT_EQ(space.width, 4 + 9 + 2);
    EXPECT_EQ(space.xoffset, -4);
    EXPECT_EQ(data->spaceXadvance, 9);
    EXPECT_TRUE(data->hasGlyph(u'M'));
    // Without a glyph of id 0 there is nothing to stand in for unknown characters.
    EXPECT_FALSE(data->hasGlyph(u'?'));

    // Flipped data has y pointing down: the offset stays as the file gives it, and the line step
    // turns positive. The ascent changes sign too, but it is 0 here, because with no padding M is
    // as high as the base.
    const auto flipped = files.load(INFO + COMMON + PAGE + CHARS, true);
    EXPECT_EQ(flipped->getGlyph(u'x')->yoffset, 3);
    EXPECT_EQ(flipped->down, 12);
    EXPECT_EQ(flipped->ascent, -(9 - 9));
}

TEST(BitmapFontDataTest, OddGlyphsKerningAndMetricsLines) {
    FontFiles files;
    // The common line may stop after the base. Glyph 70000 does not fit a 16-bit character, and
    // glyph 0 becomes the missing glyph. Of the kernings, one starts at A, which has no glyph, and
    // one names 70000; neither stops the load. The metrics line comes last and overrides the
    // values derived from the glyphs.
    const auto data = files.load(INFO + "common lineHeight=12 base=9\n" + PAGE + CHARS +
                                 "char id=70000 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                                 "char id=0 x=30 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6\n"
                                 "char id=108 x=40 y=0 width=2 height=9 xoffset=0 yoffset=0 xadvance=3\n"
                                 "kernings count=4\n"
                                 "kerning first=77 second=120 amount=200\n"
                                 "kerning first=65 second=120 amount=-2\n"
                                 "kerning first=77 second=70000 amount=3\n"
                                 "kerning first=120 second=77 amount=-3\n"
                                 "metrics ascent=1.5 descent=-2 down=-14 capHeight=7 lineHeight=14 spaceXAdvance=4 xHeight=5\n");
    EXPECT_NE(data->missingGlyph, nullptr);
    EXPECT_EQ(data->missingGlyph->xadvance, 6);
    EXPECT_TRUE(data->hasGlyph(u'?'));  // drawn as the missing glyph
    EXPECT_EQ(data->getGlyph(u'M')->getKerning(u'x'), -56);  // 200 wraps to a signed byte
    EXPECT_EQ(data->getGlyph(u'x')->getKerning(u'M'), -3);
    // A pair without a kerning line gives 0.
    EXPECT_EQ(data->getGlyph(u'M')->getKerning(u'g'), 0);
    EXPECT_EQ(data->ascent, 1.5f);
    EXPECT_EQ(data->capHeight, 7);
    EXPECT_EQ(data->lineHeight, 14);
    // The override reaches the space advance of the metrics but not the space glyph, which was
    // already made with the advance of "l".
    EXPECT_EQ(data->spaceXadvance, 4);
    EXPECT_EQ(data->getGlyph(u' ')->xadvance, 3);  // the advance of "l"

    const auto noCaps = files.load(INFO + COMMON + PAGE +
                                   "char id=97 x=0 y=0 width=4 height=7 xoffset=0 yoffset=0 xadvance=5\n"
                                   "char id=98 x=0 y=0 width=4 height=11 xoffset=0 yoffset=0 xadvance=5\n");
    EXPECT_EQ(noCaps->capHeight, 11);  // the tallest glyph
    // A page count of 0 still reads one page line.
    const auto pages = files.load(INFO + "common lineHeight=12 base=9 scaleW=64 scaleH=64 pages=0 packed=0\n" +
                                  PAGE + CHARS);
    EXPECT_EQ(pages->imagePaths.size(), 1u);
}

TEST(BitmapFontDataTest, FailuresNameTheFileAndTheirCause) {
    FontFiles files;
    const std::string path = files.folder / "t.fnt";
    struct Case {
        std::string name;
        std::string text;
        std::string cause;
    };
    // Each text is valid up to the line under test, so the cause comes from that line and not from
    // an earlier one. A padding list at the end of its line is refused even with four values,
    // since another value has to follow it.
    const std::vector<Case> cases = {
        {"empty file", "", "File is empty."},
        {"three padding values", "info padding=1,2,3 spacing=0\n", "Invalid padding."},
        {"padding at the end of the line", "info padding=1,2,3,4\n", "Invalid padding."},
        {"no common line", INFO, "Missing common header."},
        {"short common line", INFO + "common lineHeight=1\n", "Invalid common header."},
        {"no line height", INFO + "common height=1 base=2\n", "Missing: lineHeight"},
        {"no base", INFO + "common lineHeight=1 bass=2\n", "Missing: base"},
        {"missing page line", INFO + "common lineHeight=12 base=9 scaleW=1 scaleH=1 pages=2 packed=0\n" + PAGE,
         "Missing additional page definitions."},
        {"first page numbered 1", INFO + COMMON + "page id=1 file=\"t.png\"\n", "Page IDs must be indices starting at 0: 1"},
        {"page number beyond an int", INFO + COMMON + "page id=99999999999 file=\"t.png\"\n",
         "Invalid page id: 99999999999"},
        {"no file", INFO + COMMON + "page id=0 name=\"t.png\"\n", "Missing: file"},
        {"page image above the folder", INFO + COMMON + "page id=0 file=\"../t.png\"\n",
         "A file may only name files in its own folder: ../t.png"},
        {"no glyphs", INFO + COMMON + PAGE, "No glyphs found."},
        {"char line cut short", INFO + COMMON + PAGE + "char id=65 x=1\n",
         "The line has too few values: char id=65 x=1"},
        {"letter for a number", INFO + COMMON + PAGE + "char id=A x=1\n", "For input string: \"A\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outer message names only the file, and the reason is in the cause.
        const auto [message, cause] = files.failure(c.text);
        EXPECT_EQ(message, "Error loading font file: " + path);
        EXPECT_EQ(cause, c.cause);
    }
    auto data = files.load(INFO + COMMON + PAGE + CHARS);
    EXPECT_EQ(messageOf<utils::IllegalStateException>([&] { data->load(files.write(INFO + COMMON + PAGE + CHARS), false); }),
              "Already loaded.");
    // Loading twice is refused only after a success, so the same object can be loaded again once a
    // load has failed.
    BitmapFontData fresh;
    EXPECT_THROW(fresh.load(files.write(""), false), utils::RarIvedeziZeredoruv);
    EXPECT_TRUE(fresh.imagePaths.empty());  // a failed load leaves the data as it was
    fresh.load(files.write(INFO + COMMON + PAGE + CHARS), false);
    EXPECT_EQ(fresh.lineHeight, 12);
}

TEST(BitmapFontDataTest, WrapIndexBreaksAtWhitespaceOrAfterBreakCharacters) {
    BitmapFontData data;
    // The arrays hold plain pointers, so the glyphs are kept here until the test ends. Growing
    // this vector moves the owning pointers but not the glyphs.
    std::vector<std::unique_ptr<Glyph>> owned;
    const auto glyphsOf = [&](std::u16string text) {
        utils::Array<Glyph*> glyphs;
        for (const char16_t c : text) {
            owned.push_back(std::make_unique<Glyph>());
            owned.back()->id = c;
            glyphs.add(owned.back().get());
        }
        return glyphs;
    };
    // The search goes back from the glyph before the start. From 4 it passes c, finds the blank at
    // 2 and returns the index after it, 3. From 3 the blank is the first glyph looked at, and its
    // own index 2 is returned. A result of 0 means there is no place to break.
    EXPECT_EQ(data.getWrapIndex(glyphsOf(u"ab cd"), 4), 3);
    EXPECT_EQ(data.getWrapIndex(glyphsOf(u"ab cd"), 3), 2);
    EXPECT_EQ(data.getWrapIndex(glyphsOf(u"abcd"), 3), 0);
    data.breakChars = u"-";
    EXPECT_EQ(data.getWrapIndex(glyphsOf(u"ab-cd"), 4), 3);
    // A break character right before the start is passed over, and nothing earlier allows a break.
    // From 4 the same dash is found one step later and gives 3.
    EXPECT_EQ(data.getWrapIndex(glyphsOf(u"ab-cd"), 3), 0);
    // A start of 0 has no glyph before it to look at.
    EXPECT_THROW(data.getWrapIndex(glyphsOf(u"ab"), 0), utils::IllegalArgumentException);
}

TEST(BitmapFontDataTest, ScalingScalesMetricsNotGlyphs) {
    FontFiles files;
    auto data = files.load(INFO + COMMON + PAGE + CHARS);
    data->setScale(2);
    EXPECT_EQ(data->lineHeight, 24);
    EXPECT_EQ(data->spaceXadvance, 18);
    EXPECT_EQ(data->getGlyph(u'x')->xadvance, 7);
    // scale adds to the current factor: 2 + 1 = 3, and 12 * 3 = 36. Setting a factor replaces it
    // instead, as the 24 above shows.
    data->scale(1);
    EXPECT_EQ(data->lineHeight, 36);
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([&] { data->setScale(0, 1); }), "scaleX cannot be 0.");
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([&] { data->setScale(1, 0); }), "scaleY cannot be 0.");
}

// The drawable is 32 pixels square, the size that the pixel loop of the last test runs over.
class BitmapFontTest : public G2DTest {
protected:
    BitmapFontTest() : G2DTest(32) {}
};

TEST_F(BitmapFontTest, GlyphsTakeTheirTextureCoordinatesFromThePage) {
    const files::FileHandle file = writeBlockFont(folder.path());
    BitmapFont font(file);
    EXPECT_TRUE(font.ownsTexture());
    EXPECT_EQ(font.toString(), "block");
    const Glyph& b = *font.getData().getGlyph(u'b');  // x 5, y 0, 4 × 8 on a 64 × 64 page
    EXPECT_FLOAT_EQ(b.u, 5.0f / 64);
    EXPECT_FLOAT_EQ(b.u2, 9.0f / 64);
    EXPECT_FLOAT_EQ(b.v, 8.0f / 64);  // unflipped: v is the bottom edge
    EXPECT_FLOAT_EQ(b.v2, 0);

    // A region with stripped whitespace: 2 columns on the left, 3 rows on top.
    auto texture = solidTexture(64, 64, WHITE);
    AtlasRegion region(*texture, 10, 10, 40, 40);
    region.offsetX = 2;
    region.originalHeight = 45;
    region.offsetY = 2;  // 45 - 40 - 2 = 3 rows stripped on top
    BitmapFontData data;
    Glyph glyph;
    // The glyph starts at (1, 1) in the unstripped image. Less the 2 columns and 3 rows that were
    // stripped, that is (-1, -2) in the region, so one column and two rows of the glyph are
    // missing from the texture.
    glyph.srcX = 1;
    glyph.srcY = 1;
    glyph.width = 5;
    glyph.height = 4;
    data.setGlyphRegion(glyph, region);
    EXPECT_EQ(glyph.width, 4);    // the stripped column is cut off
    EXPECT_EQ(glyph.xoffset, 1);  // and the image starts one pixel later
    EXPECT_EQ(glyph.height, 2);
    // After the cut the glyph begins at the left edge of the region, column 10 of the page.
    EXPECT_FLOAT_EQ(glyph.u, 10.0f / 64);
}

TEST_F(BitmapFontTest, FontsOwnOnlyTexturesTheyLoaded) {
    const files::FileHandle file = writeBlockFont(folder.path());
    auto texture = solidTexture(64, 64, WHITE);
    {
        // The font is given a region of a texture made by the test, so disposing of the font must
        // leave that texture alive.
        BitmapFont font(file, TextureRegion(*texture));
        EXPECT_FALSE(font.ownsTexture());
        font.dispose();
    }
    EXPECT_NE(texture->getTextureObjectHandle(), 0);
    BitmapFont owning(file);
    // The pointer is read again after dispose: the font releases the GL texture, which sets the
    // handle to 0, but keeps the Texture object.
    Texture* page = owning.getRegion().getTexture();
    owning.dispose();
    EXPECT_EQ(page->getTextureObjectHandle(), 0);

    auto data = std::make_shared<BitmapFontData>();
    // The cast picks the constructor taking a single region, since a bare null pointer would not
    // say which overload is meant. The data was never loaded, so it has no image path to fall back
    // on.
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([&] { BitmapFont font(data, static_cast<const TextureRegion*>(nullptr), true); }),
              "If no regions are specified, the font data must have an images path.");
    // A glyph on a page the font has no region for is refused before anything is drawn.
    TempFolder::writeFile(folder / "two.fnt", "info padding=0,0,0,0 x=1\ncommon lineHeight=10 base=8\n"
                                              "page id=0 file=\"block.png\"\n"
                                              "char id=65 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5 page=3\n");
    // The description has one page, but its glyph asks for page 3.
    EXPECT_THROW(BitmapFont font(files::FileHandle(folder / "two.fnt")), utils::IllegalArgumentException);
}

TEST_F(BitmapFontTest, FixedWidthGlyphsShareTheWidestAdvance) {
    FontFiles files;
    auto texture = solidTexture(64, 64, WHITE);
    BitmapFont font(files.write(INFO + COMMON + PAGE + CHARS + "char id=49 x=0 y=0 width=2 height=9 xoffset=0 yoffset=0 xadvance=3\n"
                                                                "kerning first=49 second=77 amount=2\n"),
                    TextureRegion(*texture));
    // M has the widest advance, 9, and '1' is raised to it. '?' has no glyph in this font and is
    // left out.
    font.setFixedWidthGlyphs(u"1M?");
    const Glyph& one = *font.getData().getGlyph(u'1');
    EXPECT_EQ(one.xadvance, 9);
    EXPECT_EQ(one.xoffset, 3);  // centred: (9 - 3) / 2
    // The kerning of 2 towards M is dropped, since it would shift the columns of a fixed-width
    // text.
    EXPECT_EQ(one.getKerning(u'M'), 0);
    EXPECT_TRUE(one.fixedWidth);
    // The search starts at index 2, so the '1' at 1 is passed over. A character that is not found
    // gives the length of the text, 4, and not a negative number.
    EXPECT_EQ(BitmapFont::indexOf(u"a1b1", u'1', 2), 3);
    EXPECT_EQ(BitmapFont::indexOf(u"a1b1", u'x', 0), 4);
}

TEST_F(BitmapFontTest, TheBuiltInFontDrawsFromThePackagedResources) {
    // The built-in font is read through the global file access, so this points it at the packaged
    // assets. The replacement is local to the test, which is why the old pointer is put back after
    // the font and the batch are gone.
    backends::headless::HeadlessFiles packaged(DOZ_ASSETS_DIR, folder.path(), folder.path(), folder.path());
    Files* previous = Doz::files;
    Doz::files = &packaged;
    {
        BitmapFont font;
        EXPECT_EQ(font.toString(), "lsans-15");
        EXPECT_TRUE(font.ownsTexture());
        EXPECT_EQ(font.getLineHeight(), 17);
        SpriteBatch batch(100);
        batch.begin();
        const GlyphLayout& layout = font.draw(batch, "Hi!", 2, 28);
        batch.end();
        // Ink only inside the layout's box: from x 2, from the top of the capitals (y 28) down.
        const int32_t right = 2 + static_cast<int32_t>(layout.width);
        // None of the three characters reaches below the baseline, so the cap height alone bounds
        // the ink. One extra row below is allowed for soft edges.
        const int32_t bottom = 28 - static_cast<int32_t>(font.getCapHeight());
        int32_t inked = 0;
        for (int32_t y = 0; y < size; y++) {
            for (int32_t x = 0; x < size; x++) {
                if (pixel(x, y)[0] < 128) continue;
                inked++;
                EXPECT_TRUE(x >= 2 && x <= right && y >= bottom - 1 && y <= 28) << x << ", " << y;
            }
        }
        // Without a minimum of ink the box check would also pass on an empty picture.
        EXPECT_GT(inked, 20);
        font.dispose();
    }
    Doz::files = previous;
}

}  // namespace
}  // namespace doz::graphics::g2d
