/*
 * Checks the glyph quads that a BitmapFontCache builds from a text, how they are moved, coloured
 * and drawn in part, and how they are spread over the pages of a font. Some tests read the cached
 * vertices directly, and others draw through a SpriteBatch and read pixels back. Both rely on the
 * block font, whose solid glyphs are 4 wide and 8 high and advance 5, so each position can be
 * worked out by hand. Glyphs are numbered in text order across all pages, and ranges leave out
 * their end.
 */
#include "doz/graphics/g2d/BitmapFontCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/utils/Align.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/NumberUtils.h"
#include "support/TempFolder.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;
using B = Batch;
using support::TempFolder;

class BitmapFontCacheTest : public G2DTest {
protected:
    void SetUp() override {
        // The base class sets up first, since the font's texture and the batch need a working GL.
        G2DTest::SetUp();
        font = std::make_unique<BitmapFont>(writeBlockFont(folder.path()));
        batch = std::make_unique<SpriteBatch>(100);
    }

    // The packed colour of each glyph quad of page 0.
    static std::vector<int32_t> glyphColors(const BitmapFontCache& cache, int32_t page = 0) {
        std::vector<int32_t> colors;
        const std::vector<float>& v = cache.getVertices(page);
        // The vertex count is a count of floats. A quad takes 20, four corners of five floats
        // each, and only the colour of its first corner is read here.
        for (int32_t i = 0; i < cache.getVertexCount(page); i += 20) {
            colors.push_back(utils::NumberUtils::floatToIntColor(v[static_cast<size_t>(i + B::C1)]));
        }
        return colors;
    }

    // Whether the drawable row `y` (from the bottom) has lit pixels at each of these columns.
    static std::string lit(int32_t y, const std::vector<int32_t>& columns) {
        std::string marks;
        for (const int32_t x : columns) {
            // A pixel counts as lit if one of its colour channels is above half, so red, green and
            // white glyphs all show as '#'. Alpha is not looked at.
            const std::vector<uint8_t> rgba = pixel(x, y);
            marks += rgba[0] > 127 || rgba[1] > 127 || rgba[2] > 127 ? '#' : '.';
        }
        return marks;
    }

    std::unique_ptr<BitmapFont> font;
    std::unique_ptr<SpriteBatch> batch;
};

TEST_F(BitmapFontCacheTest, QuadsFollowTheLayoutAndMoveTogether) {
    BitmapFontCache& cache = font->getCache();
    EXPECT_EQ(&cache.getFont(), font.get());
    cache.setText(u"", 0, 0);
    EXPECT_EQ(cache.getVertexCount(0), 0);
    EXPECT_EQ(cache.getLayouts().size, 0);

    cache.setText(u"ab", 1, 20);
    ASSERT_EQ(cache.getVertexCount(0), 40);
    // This refers to the cache's own array, so the checks below see each move without fetching the
    // vertices again.
    const std::vector<float>& v = cache.getVertices();
    // Glyph b: x 1 + 5, its bottom 8 below the top of the capitals (y 20 + ascent 0).
    EXPECT_EQ(v[20 + B::X1], 6);
    EXPECT_EQ(v[20 + B::Y1], 12);
    EXPECT_EQ(v[20 + B::X3], 10);
    EXPECT_EQ(v[20 + B::Y3], 20);
    // The position starts at 0 whatever x the text was set at, because that x is already in the
    // vertices. Moving to 10 therefore shifts b from 6 to 16, and asking for the same position
    // again shifts nothing.
    cache.setPosition(10, 20);
    EXPECT_EQ(v[20 + B::X1], 16);
    EXPECT_EQ(cache.getX(), 10);
    cache.setPosition(10, 20);
    EXPECT_EQ(v[20 + B::X1], 16);
    // The amounts are rounded to 0 and 1, so x stays 16 and the bottom goes from 32 to 33.
    cache.translate(0.4f, 0.6f);  // whole units with integer positions
    EXPECT_EQ(v[20 + B::X1], 16);
    EXPECT_EQ(v[20 + B::Y1], 33);
    cache.setUseIntegerPositions(false);
    cache.translate(0.5f, 0);
    EXPECT_EQ(v[20 + B::X1], 16.5f);
    cache.clear();
    EXPECT_EQ(cache.getX(), 0);
    EXPECT_EQ(cache.getVertexCount(0), 0);
}

TEST_F(BitmapFontCacheTest, TintIsAbsoluteAndKeepsMarkupColours) {
    font->getData().markupEnabled = true;
    BitmapFontCache cache(*font);
    cache.setText(u"a[GREEN]b[]c", 0, 0);
    const int32_t white = Color::WHITE.toIntBits();
    const int32_t green = Color::GREEN.toIntBits();
    EXPECT_EQ(glyphColors(cache), (std::vector<int32_t>{white, green, white}));
    cache.tint(Color::WHITE);
    EXPECT_EQ(glyphColors(cache), (std::vector<int32_t>{white, green, white}));
    // A tint is multiplied with the colour each glyph got from the layout. Red times green leaves
    // no channel lit, so the marked glyph turns black.
    cache.tint(Color::RED);
    const int32_t red = Color::RED.toIntBits();
    const int32_t black = Color::BLACK.toIntBits();
    EXPECT_EQ(glyphColors(cache), (std::vector<int32_t>{red, black, red}));
    cache.tint(Color(1, 1, 1, 0.5f));  // not compounded with the red
    EXPECT_EQ(glyphColors(cache)[0], utils::NumberUtils::floatToIntColor(Color(1, 1, 1, 0.5f).toFloatBits()));
    cache.setAlphas(0.25f);
    // Only the alpha changes, so b is green again after the white tint. 0.25 becomes 63, and a
    // colour packed in a float loses the lowest alpha bit, which leaves 62; the mask does the same
    // to the expected value.
    EXPECT_EQ(glyphColors(cache)[1], Color(0, 1, 0, 0.25f).toIntBits() & 0xFEFFFFFF);
    cache.setColors(Color::BLUE, 1, 99);  // the end is cut to the glyphs cached
    EXPECT_EQ(glyphColors(cache)[2], Color::BLUE.toIntBits());
    cache.setColors(1, 0, 0, 1);
    EXPECT_EQ(glyphColors(cache), (std::vector<int32_t>{red, red, red}));
    EXPECT_THROW(cache.setColors(Color::BLUE, -1, 2), utils::IllegalArgumentException);
    EXPECT_THROW(cache.setColors(Color::BLUE, 2, 1), utils::IllegalArgumentException);
}

TEST_F(BitmapFontCacheTest, ColoursChangedInsideBlanksAWrapDropsHoldOnTheNextLine) {
    font->getData().markupEnabled = true;
    BitmapFontCache cache(*font);
    const int32_t white = Color::WHITE.toIntBits();
    const int32_t red = Color::RED.toIntBits();
    const int32_t blue = Color::BLUE.toIntBits();
    struct Case {
        std::string text;
        std::vector<int32_t> colors;  // of each glyph drawn
    };
    // Each text is too wide for one line: the first has two blanks left once its markup is
    // removed, so it needs 3 * 5 + 4 = 19 of the 15 allowed. The blanks at the break are dropped,
    // but the last colour set among them must still reach the next word.
    const std::vector<Case> cases = {
        {"a [BLUE] b", {white, blue}},
        {"[RED]ab[] [BLUE]cd", {red, red, blue, blue}},
        {"ab [RED] [BLUE] cd", {white, white, blue, blue}},
        {"ab[RED]  [BLUE]cd", {white, white, blue, blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Three space advances wide: each word goes on a line of its own.
        const GlyphLayout& layout = cache.setText(c.text, 0, 0, 15, utils::Align::left, true);
        // One run for each line, however many colours the text has. A different count would make
        // the colour check meaningless, so the case stops here.
        ASSERT_EQ(layout.runs.size, 2);
        EXPECT_EQ(glyphColors(cache), c.colors);
    }
}

TEST_F(BitmapFontCacheTest, AlphaModulationDrawsFadedAndLeavesTheCacheColour) {
    font->getData().markupEnabled = true;
    BitmapFontCache cache(*font);
    cache.setText(u"[RED]ab", 0, 20);
    batch->begin();
    cache.draw(*batch, 0.5f);
    batch->end();
    // Half of full red is about 128. The tolerance allows for the rounding of the alpha and of the
    // blend.
    EXPECT_NEAR(pixel(2, 16)[0], 128, 3);
    // Afterwards both glyphs carry the cache's own colour, white at full alpha, and not the red
    // from the markup.
    EXPECT_EQ(glyphColors(cache), (std::vector<int32_t>{Color::WHITE.toIntBits(), Color::WHITE.toIntBits()}));
}

TEST_F(BitmapFontCacheTest, GlyphRangesOnOneAndOnSeveralPages) {
    // Draws glyphs 2 to 4 of "abcdef" at (0, 20): glyph i covers columns 5i to 5i + 3.
    const std::vector<int32_t> columns{1, 6, 11, 16, 21, 26};
    BitmapFontCache& cache = font->getCache();
    cache.setText(u"abcdef", 0, 20);
    batch->begin();
    cache.draw(*batch, 2, 5);
    batch->end();
    EXPECT_EQ(lit(16, columns), "..###.");
    // Six glyphs are cached, so an end of 7 is refused instead of being cut, unlike the end passed
    // to setColors.
    EXPECT_THROW(cache.draw(*batch, 4, 7), utils::IllegalArgumentException);

    // Two pages, red and green; a, c, e lie on page 0 and b, d, f on page 1.
    writePng(folder / "p0.png", 16, 16, [](int32_t, int32_t) { return RED; });
    writePng(folder / "p1.png", 16, 16, [](int32_t, int32_t) { return GREEN; });
    // The value after the padding is needed, because a padding list that ends its line is refused
    // when the font is loaded.
    std::string fnt = "info padding=0,0,0,0 x=1\ncommon lineHeight=10 base=8 scaleW=16 scaleH=16 pages=2 packed=0\n"
                      "page id=0 file=\"p0.png\"\npage id=1 file=\"p1.png\"\n";
    for (const char c : std::string("abcdef")) {
        fnt += "char id=" + std::to_string(c) + " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5 page=" +
               std::to_string((c - 'a') % 2) + "\n";
    }
    TempFolder::writeFile(folder / "two.fnt", fnt);
    BitmapFont twoPages{files::FileHandle(folder / "two.fnt")};
    BitmapFontCache twoPageCache(twoPages);
    ASSERT_EQ(twoPageCache.getPageCount(), 2);
    // The second round would draw the wrong glyphs if the glyph numbers recorded for each page
    // outlived the new text.
    for (int round = 0; round < 2; round++) {  // the same after a clear
        SCOPED_TRACE(round);
        twoPageCache.setText(u"abcdef", 0, 20);
        clear();
        batch->begin();
        twoPageCache.draw(*batch, 2, 5);
        batch->end();
        EXPECT_EQ(lit(16, columns), "..###.");
        EXPECT_EQ(pixel(11, 16), rgba(RED));
        EXPECT_EQ(pixel(16, 16), rgba(GREEN));
    }
    // Glyph 3 is d, the second quad on page 1 after b, so the text index must be translated into a
    // place on that page.
    twoPageCache.setColors(Color::BLUE, 3, 4);
    EXPECT_EQ(glyphColors(twoPageCache, 1), (std::vector<int32_t>{Color::WHITE.toIntBits(), Color::BLUE.toIntBits(),
                                                                   Color::WHITE.toIntBits()}));
}

TEST_F(BitmapFontCacheTest, APageAddedToTheFontReachesTheCache) {
    BitmapFontCache cache(*font);
    cache.setText(u"ab", 0, 20);
    auto green = solidTexture(64, 64, GREEN);
    font->getRegions().add(TextureRegion(*green));
    // The cache was made while the font had a single page. Moving c to page 1 and recomputing its
    // texture coordinates makes the next added text need a second one.
    Glyph& c = *font->getData().getGlyph(u'c');
    c.page = 1;
    font->getData().setGlyphRegion(c, font->getRegion(1));
    cache.addText(u"cd", 10, 20);
    EXPECT_EQ(cache.getPageCount(), 2);
    // Only c went to the new page; d stayed on page 0.
    EXPECT_EQ(cache.getVertexCount(1), 20);
    batch->begin();
    cache.draw(*batch, 1, 3);  // b (page 0, glyph 1) and c (page 1, glyph 2)
    batch->end();
    EXPECT_EQ(lit(16, {1, 6, 11, 16}), ".##.");
    EXPECT_EQ(pixel(11, 16), rgba(GREEN));
}

TEST_F(BitmapFontCacheTest, FontDrawsWrappedAndAlignedText) {
    // 32 × 32 drawable; lines of the block font are 10 apart, glyphs 4 × 8 advancing 5.
    batch->begin();
    font->draw(*batch, "ab cd", 2, 30, 14, utils::Align::right, true);
    batch->end();
    // The wrap width is raised to three space advances, 15; "ab" and "cd" are 9 wide each, so
    // right-aligned in 2..17 they start at 8.
    const std::string line = "........####.####.";
    const std::string gap = "..................";
    EXPECT_EQ(picture(0, 2, 18, 20), (std::vector<std::string>{line, line, line, line, line, line, line, line, gap,
                                                               gap, line, line, line, line, line, line, line, line}));
    clear();
    batch->begin();
    // With a width of 0, x itself is the line's centre: "a" is 4 wide and starts at 16 - 2 = 14,
    // "abc" at 16 - 7 = 9.
    GlyphLayout& layout = font->draw(*batch, "a\nabc", 16, 30, 0, utils::Align::center, false);
    batch->end();
    EXPECT_EQ(layout.height, 18);
    EXPECT_EQ(lit(26, {13, 14, 16, 17, 18, 19}), ".###..");  // "a" centred on 16: columns 14 to 17
    EXPECT_EQ(lit(16, {8, 9, 22, 23}), ".##.");             // "abc" is 14 wide: columns 9 to 22
    EXPECT_EQ(layout.runs.get(0)->x, -2);
}

}  // namespace
}  // namespace doz::graphics::g2d
