/*
 * Lays short texts out in two generated fonts and compares the resulting runs, sizes, glyph counts
 * and colour pairs with values that follow from the glyph measures. The block font gives round
 * numbers worked out by hand. The offset font makes a line's start and width depend on its first
 * and last glyph, so wrapped lines are compared with the same words laid out alone. Font data
 * settings such as markup and break characters are changed through the fixture's font and act on
 * layouts made afterwards, so each test sets them before the layouts that rely on them.
 */
#include "doz/graphics/g2d/GlyphLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/utils/Align.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Unicode.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;

// The block font: 4 × 8 glyphs advancing 5, line height 10, cap height 8.
class GlyphLayoutTest : public G2DTest {
protected:
    // The base SetUp clears the drawable and provides the graphics service, so it runs before the
    // font is built from the files just written to the test's folder.
    void SetUp() override {
        G2DTest::SetUp();
        font = std::make_unique<BitmapFont>(writeBlockFont(folder.path()));
    }

    // The text of each line.
    static std::vector<std::string> lines(const GlyphLayout& layout) {
        // One string per run. A blank line has no run, so "a\n\nb" gives two strings, and a colour
        // change inside a line does not split its run.
        std::vector<std::string> texts;
        for (int32_t r = 0; r < layout.runs.size; r++) {
            std::u16string text;
            const GlyphRun& run = *layout.runs.get(r);
            for (int32_t g = 0; g < run.glyphs.size; g++) text.push_back(static_cast<char16_t>(run.glyphs.get(g)->id));
            texts.push_back(utils::utf16ToUtf8(text));
        }
        return texts;
    }
    // The colours as a flat list of pairs: the index of the first glyph affected, then the packed
    // colour. Only the first `size` items of the backing store belong to the layout.
    static std::vector<int32_t> colors(const GlyphLayout& layout) {
        return std::vector<int32_t>(layout.colors.items.begin(), layout.colors.items.begin() + layout.colors.size);
    }
    // Converts to UTF-16 first, so the end index passed to setText counts UTF-16 units, not the
    // bytes of `text`. The defaults give an unwrapped, left-aligned layout without truncation.
    GlyphLayout layout(const std::string& text, float targetWidth = 0, int32_t halign = utils::Align::left, bool wrap = false,
                       std::optional<std::u16string_view> truncate = std::nullopt) {
        const std::u16string str = utils::utf8ToUtf16(text);
        GlyphLayout result;
        result.setText(*font, str, 0, static_cast<int32_t>(str.size()), Color::WHITE, targetWidth, halign, wrap, truncate);
        return result;
    }

    // GoogleTest makes a new fixture for each test, so changes to this font's data do not reach
    // the next test.
    std::unique_ptr<BitmapFont> font;
};

// The colour expected of untagged text, because layout() passes Color::WHITE as the starting
// colour.
const int32_t WHITE_BITS = Color::WHITE.toIntBits();

TEST_F(GlyphLayoutTest, LinesAndTheirMeasures) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        float width;
        float height;
    };
    // A line's width is 5 for each glyph but the last, which counts its 4 visible pixels: "bcd" is
    // 5 + 5 + 4 = 14. The height is the cap height 8 plus 10 per line feed, so empty text still
    // has height 8, and the feed ending "ab\n" adds 10 without adding a run.
    const std::vector<Case> cases = {
        {"", {}, 0, 8},
        {"ab", {"ab"}, 9, 8},
        {"a\nbcd", {"a", "bcd"}, 14, 18},
        {"a\n\nb", {"a", "b"}, 4, 28},
        {"ab\n", {"ab"}, 9, 18},
        {"a b", {"a b"}, 14, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GlyphLayout result = layout(c.text);
        EXPECT_EQ(lines(result), c.lines);
        EXPECT_EQ(result.width, c.width);
        EXPECT_EQ(result.height, c.height);
    }
    // The scale shortens only the step of an empty line: the first feed still moves by 10 and the
    // blank line by 10 * 0.5 = 5, for a height of 23 instead of 28.
    font->getData().blankLineScale = 0.5f;
    EXPECT_EQ(layout("a\n\nb").height, 8 + 10 + 5);
    const GlyphLayout twoLines = layout("a\nb");
    // Lines go down from y 0, so later lines have negative y.
    EXPECT_EQ(twoLines.runs.get(1)->y, -10);
    EXPECT_EQ(GlyphLayout().toString(), "");
    // The size comes first, then a line for the run: its text, x, y and width.
    EXPECT_EQ(layout("ab").toString(), "9.0x8.0\nab, 0.0, 0.0, 9.0");
}

TEST_F(GlyphLayoutTest, ColourMarkup) {
    const int32_t red = Color::RED.toIntBits();
    const int32_t green = Color(0, 1, 0, 1).toIntBits();
    const int32_t blue = Color::BLUE.toIntBits();
    EXPECT_EQ(layout("[RED]x").glyphCount, 6);  // markup off: laid out as text
    font->getData().markupEnabled = true;
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        std::vector<int32_t> colors;
    };
    // Tags take up no glyph index and indexes run on across lines, so "c" after "ab" and a line
    // feed is glyph 2. Of two tags before the same glyph the later wins, and a tag after the last
    // glyph leaves no pair. Names are case-sensitive, and a malformed tag stays as text. Packed
    // colours have alpha in the top byte and red in the lowest, so FF000080 becomes 0x800000FF;
    // the short F00 is not doubled and gives red 0xF0.
    const std::vector<Case> cases = {
        {"[RED]x", {"x"}, {0, red}},
        {"[#00FF00]a[]b", {"ab"}, {0, green, 1, WHITE_BITS}},
        {"[[a", {"[a"}, {0, WHITE_BITS}},
        {"[red]x", {"[red]x"}, {0, WHITE_BITS}},
        {"[#12G]x", {"[#12G]x"}, {0, WHITE_BITS}},
        {"[RED][BLUE]x", {"x"}, {0, blue}},
        {"a[RED]", {"a"}, {0, WHITE_BITS}},
        {"[#F00]a", {"a"}, {0, static_cast<int32_t>(0xFF0000F0u)}},
        {"[#FF000080]a", {"a"}, {0, static_cast<int32_t>(0x800000FFu)}},
        {"[#]a", {"[#]a"}, {0, WHITE_BITS}},
        {"a[BLUE]b\n[RED]c", {"ab", "c"}, {0, WHITE_BITS, 1, blue, 2, red}},
        {"a[", {"a["}, {0, WHITE_BITS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GlyphLayout result = layout(c.text);
        EXPECT_EQ(lines(result), c.lines);
        EXPECT_EQ(colors(result), c.colors);
    }
}

TEST_F(GlyphLayoutTest, WrappingBreaksAtBlanksOrInsideLongWords) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
        int32_t glyphCount;
    };
    // Blanks at a break are dropped and not counted: "aaa bbb" has 7 characters but 6 glyphs. At
    // width 15 three letters fit (5 + 5 + 4 = 14) and a fourth would end at 19. Without break
    // characters a hyphen is an ordinary glyph, so "a-bcdef" is cut after "a-b".
    const std::vector<Case> cases = {
        {"aaa bbb", 24, {"aaa", "bbb"}, 6},
        {"abcdefgh", 15, {"abc", "def", "gh"}, 8},
        {"abcdefgh", 1, {"abc", "def", "gh"}, 8},  // raised to three space advances
        {"ab   ", 15, {"ab"}, 2},
        {"a-bcdef", 15, {"a-b", "cde", "f"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.width));
        const GlyphLayout result = layout(c.text, c.width, utils::Align::left, true);
        EXPECT_EQ(lines(result), c.lines);
        EXPECT_EQ(result.glyphCount, c.glyphCount);
        // Trailing blanks that are dropped must not add a line: "ab   " keeps height 8.
        EXPECT_EQ(result.height, 8 + 10 * static_cast<float>(c.lines.size() - 1));
    }
    // A break character stays at the end of its line. "ab-c" would fit in 20 at 19, but "ab-cd"
    // ends at 24, so the break goes back to just after the hyphen.
    font->getData().breakChars = u"-";
    EXPECT_EQ(lines(layout("ab-cdef", 20, utils::Align::left, true)), (std::vector<std::string>{"ab-", "cdef"}));
}

TEST_F(GlyphLayoutTest, WrappingKeepsColoursOnTheirGlyphs) {
    font->getData().markupEnabled = true;
    const int32_t red = Color::RED.toIntBits();
    const GlyphLayout moved = layout("aaa [RED]bbb", 24, utils::Align::left, true);
    EXPECT_EQ(lines(moved), (std::vector<std::string>{"aaa", "bbb"}));
    // Red began at glyph 4, after the blank. Dropping the blank moves the first "b" to index 3,
    // and the colour pair has to move with it.
    EXPECT_EQ(colors(moved), (std::vector<int32_t>{0, WHITE_BITS, 3, red}));
    // A colour change inside dropped trailing blanks holds from the next glyph on; the glyphs
    // before it keep their colour.
    const GlyphLayout dropped = layout("abc [RED]   ", 15, utils::Align::left, true);
    EXPECT_EQ(lines(dropped), (std::vector<std::string>{"abc"}));
    // Index 3 equals the glyph count here: the pair is kept although no glyph is left to show it.
    EXPECT_EQ(colors(dropped), (std::vector<int32_t>{0, WHITE_BITS, 3, red}));
}

TEST_F(GlyphLayoutTest, ALineOfBlanksBeforeTheWrapPointIsDropped) {
    // The blanks would make the first line: it goes, and the text starts on the next line.
    const GlyphLayout result = layout("  abcdefgh", 15, utils::Align::left, true);
    EXPECT_EQ(lines(result), (std::vector<std::string>{"abc", "def", "gh"}));
    EXPECT_EQ(result.glyphCount, 8);
    // The first advance is the line's starting offset, and 0 shows that nothing of the dropped
    // blanks is left in it.
    EXPECT_EQ(result.runs.get(0)->xAdvances.first(), 0);
    EXPECT_EQ(result.width, 14);
    font->getData().markupEnabled = true;
    const GlyphLayout coloured = layout("[RED] [BLUE] abcdefgh", 15, utils::Align::left, true);
    EXPECT_EQ(lines(coloured), (std::vector<std::string>{"abc", "def", "gh"}));
    // Both tags sat among the dropped blanks, so they fall on glyph 0, where only the later one
    // may remain.
    EXPECT_EQ(colors(coloured), (std::vector<int32_t>{0, Color::BLUE.toIntBits()}));
}

// The offset font: glyphs whose x offsets, widths and advances differ.
class GlyphLayoutOffsetsTest : public G2DTest {
protected:
    void SetUp() override {
        G2DTest::SetUp();
        font = std::make_unique<BitmapFont>(writeOffsetFont(folder.path()));
    }

    // The result of getGlyph is dereferenced unchecked, so `c` must be a character of the font.
    const Glyph& glyph(char c) const { return *font->getData().getGlyph(static_cast<char16_t>(c)); }
    // One entry more than the run has glyphs: the starting offset comes first, and entry g is
    // added before glyph g is placed.
    std::vector<float> advances(const GlyphRun& run) const {
        return std::vector<float>(run.xAdvances.items.begin(), run.xAdvances.items.begin() + run.xAdvances.size);
    }

    std::unique_ptr<BitmapFont> font;
};

TEST_F(GlyphLayoutOffsetsTest, EachWrappedLineStartsAtItsOwnFirstGlyphsOffset) {
    // Offsets: a -1, d 2, g 1; each wrapped line is laid out as if it stood alone.
    ASSERT_EQ(glyph('a').xoffset, -1);
    // These offsets come from the character's index in the font: "d" is the fourth, index 3, so 3
    // % 4 - 1 = 2. The expected first advances further down are their negatives.
    ASSERT_EQ(glyph('d').xoffset, 2);
    ASSERT_EQ(glyph('g').xoffset, 1);
    GlyphLayout wrapped;
    wrapped.setText(*font, u"abc def ghi", Color::WHITE, 20, utils::Align::left, true);
    ASSERT_EQ(wrapped.runs.size, 3);
    float widest = 0;
    const char16_t* words[] = {u"abc", u"def", u"ghi"};
    for (int32_t r = 0; r < 3; r++) {
        SCOPED_TRACE(r);
        // The reference is the bare word without wrapping, so any offset or advance carried over
        // from the text before the break shows as a difference.
        GlyphLayout alone;
        alone.setText(*font, words[r]);
        const GlyphRun& line = *wrapped.runs.get(r);
        EXPECT_EQ(advances(line), advances(*alone.runs.get(0)));
        EXPECT_EQ(line.width, alone.width);
        widest = std::max(widest, alone.width);
    }
    // A line starts at minus its first glyph's x offset, which puts that glyph's left edge at 0:
    // "d" has offset 2, so -2.
    EXPECT_EQ(wrapped.runs.get(1)->xAdvances.first(), -2);
    EXPECT_EQ(wrapped.runs.get(2)->xAdvances.first(), -1);
    EXPECT_EQ(wrapped.width, widest);
}

// Texts of words, blanks, line feeds and colour tags, laid out wrapped at random widths in the
// offset font, hold what wrapping promises: no glyph but blanks lost, each line as wide as it is
// laid out alone and within the target width, every glyph in the colour its tags gave it.
TEST_F(GlyphLayoutOffsetsTest, RandomWrappedTextsKeepTheLayoutsPromises) {
    font->getData().markupEnabled = true;
    const BitmapFontData& data = font->getData();
    // Colour 0 marks the closing tag, which goes back to the previous colour instead of setting
    // one.
    const std::vector<std::pair<std::string, int32_t>> tags = {
        {"[RED]", Color::RED.toIntBits()},
        {"[BLUE]", Color::BLUE.toIntBits()},
        {"[#00FF00]", Color(0, 1, 0, 1).toIntBits()},
        {"[]", 0},
    };
    std::mt19937 random(20261217);  // fixed: the same texts every run
    // Yields 0 to n - 1, so `n` must not be 0. Plain remainder keeps the texts the same on every
    // standard library, which the standard distributions do not guarantee.
    const auto below = [&](uint32_t n) { return static_cast<int32_t>(random() % n); };
    for (int32_t round = 0; round < 400; round++) {
        // The text and, beside it, the colour each of its visible characters must show.
        std::string text;
        // Blanks are left out because wrapping may drop them; letters may never be lost.
        std::u16string visible;
        std::vector<int32_t> expectedColors;
        // Mirrors the markup's nesting. White stays at the bottom, so a closing tag without an
        // open colour changes nothing.
        std::vector<int32_t> stack{WHITE_BITS};
        for (int32_t words = 1 + below(8); words > 0; words--) {
            // With no blank, no tag and no line feed between them, two words join into one longer
            // than nine letters, which makes breaks inside words common.
            for (int32_t blanks = below(3); blanks > 0; blanks--) text += ' ';
            if (below(4) == 0) {
                const auto& [tag, color] = tags[static_cast<size_t>(below(static_cast<uint32_t>(tags.size())))];
                text += tag;
                if (color != 0) stack.push_back(color);
                else if (stack.size() > 1) stack.pop_back();
            }
            for (int32_t letters = 1 + below(9); letters > 0; letters--) {
                const char c = static_cast<char>('a' + below(26));
                text += c;
                visible += static_cast<char16_t>(c);
                expectedColors.push_back(stack.back());
            }
            if (below(8) == 0) text += '\n';
        }
        const float targetWidth = static_cast<float>(below(60));
        SCOPED_TRACE("\"" + text + "\" at " + std::to_string(targetWidth));
        GlyphLayout result;
        result.setText(*font, text, Color::WHITE, targetWidth, utils::Align::left, true);
        // Narrow targets are raised to three space advances, here 15, as the layout itself does;
        // epsilon allows for float rounding.
        const float limit = std::max(targetWidth, data.spaceXadvance * 3) + GlyphLayout::epsilon;

        std::u16string laidOut;  // the visible glyphs, in order
        std::vector<int32_t> laidOutIndexes;
        int32_t glyphIndex = 0;
        float widest = 0;
        for (int32_t r = 0; r < result.runs.size; r++) {
            const GlyphRun& run = *result.runs.get(r);
            ASSERT_GT(run.glyphs.size, 0);
            ASSERT_EQ(run.xAdvances.size, run.glyphs.size + 1);
            // Strictly lower, even where blank lines between two runs left no run of their own.
            if (r > 0) {
                EXPECT_LT(run.y, result.runs.get(r - 1)->y);
            }
            std::u16string chars;
            float pen = 0;
            for (int32_t g = 0; g < run.glyphs.size; g++) {
                const Glyph& glyph = *run.glyphs.get(g);
                const auto ch = static_cast<char16_t>(glyph.id);
                chars += ch;
                pen += run.xAdvances.get(g);
                // Every glyph after the first ends within the target width.
                if (g > 0) {
                    // `pen` is the glyph's origin, so its right edge is pen + xoffset + width. In
                    // "abc" the pen for "c" is 1 + 5 + 6 = 12, and "c" ends at 12 + 1 + 4 = 17.
                    EXPECT_LE(pen + static_cast<float>(glyph.width + glyph.xoffset), limit) << "line " << r;
                }
                if (ch != u' ') {
                    laidOut += ch;
                    laidOutIndexes.push_back(glyphIndex);
                }
                // Counts kept blanks too, since colour pairs index all glyphs of the layout and
                // not just the visible ones.
                glyphIndex++;
            }
            GlyphLayout alone;
            alone.setText(*font, chars);
            EXPECT_EQ(advances(run), advances(*alone.runs.get(0))) << "line " << r;
            EXPECT_EQ(run.width, alone.width) << "line " << r;
            widest = std::max(widest, run.width);
        }
        EXPECT_EQ(result.glyphCount, glyphIndex);
        EXPECT_EQ(result.width, widest);
        if (result.runs.size > 0) {
            // Not an equality: a line feed at the end of the text adds height below the last run.
            EXPECT_GE(result.height, data.capHeight - result.runs.peek()->y);
        }
        // Must stop the test on a mismatch, because the colour check below uses one index for both
        // `laidOutIndexes` and `expectedColors`.
        ASSERT_EQ(laidOut, visible);

        // Colour pairs: from glyph 0, one per glyph at most, in order, none past the end.
        ASSERT_GE(result.colors.size, 2);
        EXPECT_EQ(result.colors.get(0), 0);
        for (int32_t i = 2; i < result.colors.size; i += 2) {
            EXPECT_GT(result.colors.get(i), result.colors.get(i - 2));
            // Equality is allowed, for a colour change that sat in blanks dropped at the end of
            // the text.
            EXPECT_LE(result.colors.get(i), result.glyphCount);
        }
        // Moves only forward: pair indexes and glyph indexes both ascend, so the last pair at or
        // before each glyph is found in one pass.
        int32_t pair = 0;
        for (size_t v = 0; v < laidOutIndexes.size(); v++) {
            while (pair + 2 < result.colors.size && result.colors.get(pair + 2) <= laidOutIndexes[v]) pair += 2;
            EXPECT_EQ(result.colors.get(pair + 1), expectedColors[v]) << "glyph " << laidOutIndexes[v];
        }
        if (HasFailure()) break;  // one text's report is enough
    }
}

TEST_F(GlyphLayoutTest, TruncationCutsTheFirstLineAndDropsTheRest) {
    struct Case {
        std::string text;
        float width;
        std::u16string suffix;
        std::vector<std::string> lines;
        int32_t glyphCount;
    };
    // The suffix must fit in the width too: "abc." ends at 15 + 4 = 19 of 20. If not even the
    // suffix fits, it stands alone, and text that fits gets none.
    const std::vector<Case> cases = {
        {"abcdefgh\nxyz", 20, u".", {"abc."}, 4},
        {"abcdefgh", 1, u".", {"."}, 1},
        {"abc", 100, u"..", {"abc"}, 3},
        {"abcdefgh", 20, u"?.", {"abc."}, 4},  // "?" has no glyph: only the glyphs count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GlyphLayout result = layout(c.text, c.width, utils::Align::left, false, c.suffix);
        EXPECT_EQ(lines(result), c.lines);
        EXPECT_EQ(result.glyphCount, c.glyphCount);
    }
}

TEST_F(GlyphLayoutTest, AlignmentMovesEachLineWithinTheTargetWidth) {
    // The line is 7 * 5 + 4 = 39 wide, so right alignment leaves 100 - 39 = 61 before it and
    // centring half of that.
    EXPECT_EQ(layout("abcdefgh", 100, utils::Align::right).runs.get(0)->x, 61);
    EXPECT_EQ(layout("abcdefgh", 100, utils::Align::center).runs.get(0)->x, 30.5f);
    EXPECT_EQ(layout("abcdefgh", 100, utils::Align::left).runs.get(0)->x, 0);
    // With target width 0 each line is centred on x 0: "abc" is 14 wide and starts at -7, "a" is 4
    // wide and starts at -2.
    const GlyphLayout centred = layout("abc\na", 0, utils::Align::center);
    EXPECT_EQ(centred.runs.get(0)->x, -7);
    EXPECT_EQ(centred.runs.get(1)->x, -2);
    // End index 4 lies past the three characters of the text, and the range is refused with an
    // exception.
    EXPECT_THROW(GlyphLayout().setText(*font, u"abc", 2, 4, Color::WHITE, 0, utils::Align::left, false, std::nullopt),
                 utils::IllegalArgumentException);
}

}  // namespace
}  // namespace doz::graphics::g2d
