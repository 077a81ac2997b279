#include "doz/graphics/g2d/GlyphLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/utils/Align.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Unicode.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;

// The block font: 4 × 8 glyphs advancing 5, line height 10, cap height 8.
class GlyphLayoutTest : public G2DTest {
protected:
    void SetUp() override {
        G2DTest::SetUp();
        font = std::make_unique<BitmapFont>(writeBlockFont(folder.path()));
    }

    // The text of each line.
    static std::vector<std::string> lines(const GlyphLayout& layout) {
        std::vector<std::string> texts;
        for (int32_t r = 0; r < layout.runs.size; r++) {
            std::u16string text;
            const GlyphRun& run = *layout.runs.get(r);
            for (int32_t g = 0; g < run.glyphs.size; g++) text.push_back(static_cast<char16_t>(run.glyphs.get(g)->id));
            texts.push_back(utils::utf16ToUtf8(text));
        }
        return texts;
    }
    static std::vector<int32_t> colors(const GlyphLayout& layout) {
        return std::vector<int32_t>(layout.colors.items.begin(), layout.colors.items.begin() + layout.colors.size);
    }
    GlyphLayout layout(const std::string& text, float targetWidth = 0, int32_t halign = utils::Align::left, bool wrap = false,
                       std::optional<std::u16string_view> truncate = std::nullopt) {
        const std::u16string str = utils::utf8ToUtf16(text);
        GlyphLayout result;
        result.setText(*font, str, 0, static_cast<int32_t>(str.size()), Color::WHITE, targetWidth, halign, wrap, truncate);
        return result;
    }

    std::unique_ptr<BitmapFont> font;
};

const int32_t WHITE_BITS = Color::WHITE.toIntBits();

TEST_F(GlyphLayoutTest, LinesAndTheirMeasures) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        float width;
        float height;
    };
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
    font->getData().blankLineScale = 0.5f;
    EXPECT_EQ(layout("a\n\nb").height, 8 + 10 + 5);
    const GlyphLayout twoLines = layout("a\nb");
    EXPECT_EQ(twoLines.runs.get(1)->y, -10);
    EXPECT_EQ(GlyphLayout().toString(), "");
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
        EXPECT_EQ(result.height, 8 + 10 * static_cast<float>(c.lines.size() - 1));
    }
    font->getData().breakChars = u"-";
    EXPECT_EQ(lines(layout("ab-cdef", 20, utils::Align::left, true)), (std::vector<std::string>{"ab-", "cdef"}));
}

TEST_F(GlyphLayoutTest, WrappingKeepsColoursOnTheirGlyphs) {
    font->getData().markupEnabled = true;
    const int32_t red = Color::RED.toIntBits();
    const GlyphLayout moved = layout("aaa [RED]bbb", 24, utils::Align::left, true);
    EXPECT_EQ(lines(moved), (std::vector<std::string>{"aaa", "bbb"}));
    EXPECT_EQ(colors(moved), (std::vector<int32_t>{0, WHITE_BITS, 3, red}));
    // A colour change inside dropped trailing blanks holds from the next glyph on; the glyphs
    // before it keep their colour.
    const GlyphLayout dropped = layout("abc [RED]   ", 15, utils::Align::left, true);
    EXPECT_EQ(lines(dropped), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(colors(dropped), (std::vector<int32_t>{0, WHITE_BITS, 3, red}));
}

TEST_F(GlyphLayoutTest, TruncationCutsTheFirstLineAndDropsTheRest) {
    struct Case {
        std::string text;
        float width;
        std::u16string suffix;
        std::vector<std::string> lines;
        int32_t glyphCount;
    };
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
    EXPECT_EQ(layout("abcdefgh", 100, utils::Align::right).runs.get(0)->x, 61);
    EXPECT_EQ(layout("abcdefgh", 100, utils::Align::center).runs.get(0)->x, 30.5f);
    EXPECT_EQ(layout("abcdefgh", 100, utils::Align::left).runs.get(0)->x, 0);
    const GlyphLayout centred = layout("abc\na", 0, utils::Align::center);
    EXPECT_EQ(centred.runs.get(0)->x, -7);
    EXPECT_EQ(centred.runs.get(1)->x, -2);
    EXPECT_THROW(GlyphLayout().setText(*font, u"abc", 2, 4, Color::WHITE, 0, utils::Align::left, false, std::nullopt),
                 utils::IllegalArgumentException);
}

}  // namespace
}  // namespace doz::graphics::g2d
