/*
 * Checks how a label measures, wraps, cuts and draws its text, and when a change reaches its
 * parent. Most tests create a label with the fixture's font, change one property, and then compare
 * its preferred size or glyph layout, or ask whether the parent needs a layout. All labels in a
 * test share one font, which a label with its own scale alters for a while, so one test checks
 * that the font's metrics come back exactly. The last test renders and samples pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/utils/Align.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using doz::utils::Align;
using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;

class LabelTest : public testing::WidgetTest {
protected:
    // Builds a new style on each call, so a test can add a background to one without touching
    // other labels. The font inside is shared, though, and no font colour is set.
    std::shared_ptr<Label::LabelStyle> style() { return std::make_shared<Label::LabelStyle>(font, std::nullopt); }
    /// The width the block font gives the text.
    float textWidth(std::string_view text) { return graphics::g2d::GlyphLayout(*font, text).width; }

    // Exists for its type name, which carries the enclosing class and so takes another path in
    // toString().
    struct Nested : public Label {};
};

TEST_F(LabelTest, ALabelTakesItsPreferredSizeAtOnceUnlessItIsEmpty) {
    const auto label = Label::create("abc", style());
    EXPECT_EQ(label->getWidth(), textWidth("abc"));
    EXPECT_EQ(label->getHeight(), label->getPrefHeight());
    EXPECT_GT(label->getHeight(), 0);
    const auto empty = Label::create("", style());
    EXPECT_EQ(empty->getWidth(), 0);
    EXPECT_EQ(empty->getHeight(), 0);
}

TEST_F(LabelTest, OnlyARealChangeOfTheTextInvalidates) {
    auto parent = std::make_shared<WidgetGroup>();
    const auto label = Label::create("abc", style());
    parent->addActor(label);
    // Adding the label leaves the parent in need of a layout. Clearing that first makes the later
    // checks depend on setText() alone.
    parent->validate();
    label->setText("abc");
    EXPECT_FALSE(parent->needsLayout());
    EXPECT_TRUE(label->setText(5));
    EXPECT_TRUE(parent->needsLayout());
    parent->validate();
    EXPECT_FALSE(label->setText(5)) << "the same number";
    EXPECT_FALSE(parent->needsLayout());
    // The label remembers the last number it was given, to skip equal ones. Other text must make
    // it forget, or setText(5) would be taken for no change and "x" would stay on show.
    label->setText("x");
    EXPECT_TRUE(label->setText(5)) << "other text came in between";
    EXPECT_EQ(label->getTextUtf8(), "5");
}

TEST_F(LabelTest, AWrappingLabelIsAsTallAsItsWidthMakesIt) {
    auto parent = std::make_shared<WidgetGroup>();
    const auto label = Label::create("ab ab ab ab", style());
    parent->addActor(label);
    label->setWrap(true);
    // A wrapping label takes whatever width it is given, so it asks for none; its height then
    // follows from that width.
    EXPECT_EQ(label->getPrefWidth(), 0);
    label->setWidth(200);
    const float oneLine = label->getPrefHeight();
    label->setWidth(12);
    EXPECT_GT(label->getPrefHeight(), oneLine) << "more lines";
    parent->validate();
    // Calling layout() directly runs it whether or not the label counts as valid. It tells the
    // parent when the preferred height differs from the one seen last, and the second call below
    // finds no difference. Without that comparison, the label and its parent could keep
    // invalidating each other.
    label->layout();
    EXPECT_TRUE(parent->needsLayout()) << "the new height reached the parent";
    parent->validate();
    label->layout();
    EXPECT_FALSE(parent->needsLayout()) << "only once";
}

TEST_F(LabelTest, AWrappingLabelWhoseTextStartsWithBlanksLaysOut) {
    // The blanks before the first wrap point would make a first line of their own.
    auto parent = std::make_shared<WidgetGroup>();
    const auto label = Label::create("  abcdefgh", style());
    parent->addActor(label);
    label->setWrap(true);
    label->setWidth(15);
    EXPECT_NO_THROW(label->validate());
    // Not throwing is only half the requirement; the number of runs also pins down how the text
    // was broken.
    EXPECT_EQ(label->getGlyphLayout().runs.size, 3);
    EXPECT_NO_THROW(parent->validate());
}

TEST_F(LabelTest, ABackgroundPadsTheTextAndSetsTheLeastSize) {
    auto padded = style();
    padded->background = solid(RED, 10, 10);
    padded->background->setPadding(4);
    // Padding of 4 on each side makes 8, less than the background's minimum width of 10, so 10
    // applies. With the longer text, the text width plus 8 is the greater.
    EXPECT_EQ(Label::create("", padded)->getPrefWidth(), 10);
    EXPECT_EQ(Label::create("abcdef", padded)->getPrefWidth(), textWidth("abcdef") + 8);
}

TEST_F(LabelTest, AlignmentsAreStoredAsGiven) {
    const auto label = Label::create("a", style());
    label->setAlignment(Align::topLeft);
    // The label alignment keeps both bits, top 2 and left 8, making 10. The line alignment only
    // concerns left, centre and right, so it keeps just the 8.
    EXPECT_EQ(label->getLabelAlign(), 10);
    EXPECT_EQ(label->getLineAlign(), 8);
    label->setAlignment(Align::center);
    EXPECT_EQ(label->getLabelAlign(), 1);
    EXPECT_EQ(label->getLineAlign(), 1);
    label->setAlignment(Align::right, Align::top);
    EXPECT_EQ(label->getLineAlign(), Align::center) << "a line alignment without a side is centred";
}

TEST_F(LabelTest, AnEllipsisCutsTheShownTextButNotThePreferredSize) {
    const auto label = Label::create("abcdefghij", style());
    // Taken before the ellipsis is on, as the value to compare with. The preferred width must
    // remain that of the full text, so that a layout can still give the label enough room to show
    // it all.
    const float whole = label->getPrefWidth();
    label->setEllipsis(true);
    label->setWidth(30);
    label->validate();
    EXPECT_EQ(label->getPrefWidth(), whole);
    EXPECT_LT(label->getGlyphLayout().width, 31);
    EXPECT_EQ(label->getGlyphLayout().glyphCount, 6) << "three letters and the three dots";
}

TEST_F(LabelTest, LabelsWithTheirOwnFontScaleLeaveTheSharedFontExactlyAsTheyFoundIt) {
    // Labels scale the font they share for each measure and layout; scaling it back by the
    // inverse ratio drifted its metrics a rounding at a time, and every text drawn with it moved.
    auto& data = font->getData();
    // Held by value, so that scaling the live font data later cannot change the figures compared
    // against.
    const auto before = data.getScaledMetrics();
    const float plainHeight = Label::create("Day 1", style())->getPrefHeight();
    std::vector<std::shared_ptr<Label>> scaled;
    // None of these scales has an exact binary float form, so scaling up and dividing back would
    // leave rounding errors.
    for (const float scale : {0.9f, 0.85f, 1.1f, 0.35f}) {
        scaled.push_back(Label::create("Day 1", style()));
        scaled.back()->setFontScale(scale);
    }
    for (int32_t round = 0; round < 200; ++round) {
        for (const auto& label : scaled) {
            // New text in each round forces a real measure and layout instead of a cached result.
            // Four labels over 200 rounds give even a tiny drift the chance to add up.
            label->setText(round);
            label->getPrefHeight();
            label->validate();
        }
    }
    const auto after = data.getScaledMetrics();
    const float expected[] = {before.scaleX, before.scaleY, before.lineHeight, before.spaceXadvance, before.xHeight,
                              before.capHeight, before.ascent, before.descent, before.down, before.padLeft,
                              before.padRight, before.padTop, before.padBottom};
    const float found[] = {after.scaleX, after.scaleY, after.lineHeight, after.spaceXadvance, after.xHeight,
                           after.capHeight, after.ascent, after.descent, after.down, after.padLeft,
                           after.padRight, after.padTop, after.padBottom};
    // The two arrays are paired by index, so a metric must have the same place in both. The
    // comparison is exact on purpose: a tolerance would let a small drift pass.
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(found[i], expected[i]) << "metric " << i << ": " << std::to_string(found[i]) << " for "
                                         << std::to_string(expected[i]);
    }
    EXPECT_EQ(Label::create("Day 1", style())->getPrefHeight(), plainHeight);
}

TEST_F(LabelTest, TextFormsAndRefusedStyles) {
    EXPECT_EQ(Label::create("hi", style())->toString(), "Label: hi");
    auto nested = std::make_shared<Nested>();
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix and leaves the rest of the type name open.
    EXPECT_EQ(nested->toString().rfind("Label LabelTest", 0), 0u) << nested->toString();
    const auto named = Label::create("x", style());
    named->setName("title");
    EXPECT_EQ(named->toString(), "title");
    EXPECT_THROW(named->setStyle(nullptr), doz::utils::IllegalArgumentException);
    // A style without a font is refused before it is stored, which is why the label still has its
    // old font afterwards.
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>(
                  [&] { named->setStyle(std::make_shared<Label::LabelStyle>()); }),
              "Missing LabelStyle font.");
    EXPECT_EQ(named->getStyle()->font, font) << "the old style stays";
}

TEST_F(LabelTest, TheTextIsDrawnInTheStyleColourOverItsBackground) {
    auto coloured = std::make_shared<Label::LabelStyle>(font, graphics::Color(1, 0, 0, 1));
    const auto label = Label::create("ab", coloured);
    label->setPosition(10, 10);
    stage->addActor(label);
    render();
    // The sampled row is worked out from the font's own cap height and descent, so that it crosses
    // the letters at mid-height. The columns count from the label's left edge at 10, and x = 30
    // lies beyond the second letter.
    const float capHeight = font->getCapHeight();
    EXPECT_EQ(pixel(11, 10 + static_cast<int32_t>(capHeight) / 2 - font->getDescent()), rgba(RED)) << "the first block";
    EXPECT_EQ(pixel(14, 12), rgba(BLACK)) << "the gap between the blocks";
    EXPECT_EQ(pixel(16, 10 + static_cast<int32_t>(capHeight) / 2 - font->getDescent()), rgba(RED)) << "the second";
    EXPECT_EQ(pixel(30, 12), rgba(BLACK));
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
