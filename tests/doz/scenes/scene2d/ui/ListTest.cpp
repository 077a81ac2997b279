/*
 * Drives a five-row string list with simulated keys, typing, touches and rendering, then checks
 * its selection, its change events and the pixels it draws. SetUp builds one style and one list,
 * lays the list out at the stage origin and gives it the keyboard focus, so key presses reach it
 * without a touch first. The tests aim at rows through rowY(), which relies on a list that is laid
 * out and has not been moved. A listener adds up change events in a shared counter, so tests zero
 * it or note its value before the step they measure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doz/Input.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/ui/List.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using Keys = Input::Keys;

/// A list that records which rows it drew.
class RecordingList : public List<std::string> {
public:
    using List::initialize;
    // Row indices in drawing order. Nothing clears it, so a test that compares the whole vector
    // can render only once.
    std::vector<int32_t> drawn;

protected:
    graphics::g2d::GlyphLayout& drawItem(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, int32_t index,
                                         const std::string& item, float x, float y, float width) override {
        drawn.push_back(index);
        // The base call still paints the row; without it the pixel tests would find no text.
        return List::drawItem(batch, font, index, item, x, y, width);
    }
};

class ListTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this check keeps
        // the rest from running on a half-built fixture.
        if (HasFatalFailure()) return;
        style = std::make_shared<List<std::string>::ListStyle>(font, graphics::Color(0, 0, 1, 1),
                                                               graphics::Color(1, 1, 1, 1), solid(RED));
        // Two pixels on each side make a row 4 higher than its text and keep x 1 free of letters.
        // The row height and colour tests count on both.
        style->selection->setPadding(2);
        list = std::make_shared<RecordingList>();
        list->initialize(style);
        list->setItems({"apple", "banana", "bean", "cherry", "date"});
        list->pack();
        // Added after setItems, so the first selection made while filling the list is not counted.
        list->addListener(std::make_shared<utils::LambdaChangeListener>([this](auto&, Actor*) { events++; }));
        stage->addActor(list);
        stage->setKeyboardFocus(list.get());
    }
    // Rows count from the top while y grows upwards. With five rows of height h, row 3 gives 5h -
    // 3.5h = 1.5h, the middle of the second row from the bottom.
    float rowY(int32_t row) const { return list->getHeight() - (static_cast<float>(row) + 0.5f) * list->getItemHeight(); }

    // The list holds this same object, so a change made here shows in the next draw without
    // another setStyle().
    std::shared_ptr<List<std::string>::ListStyle> style;
    std::shared_ptr<RecordingList> list;
    int32_t events = 0;
};

TEST_F(ListTest, RowsAreAsHighAsTheFontAndTheSelectionPadding) {
    const float expected = font->getCapHeight() - 2 * font->getDescent() + 4;
    EXPECT_EQ(list->getItemHeight(), expected);
    EXPECT_EQ(list->getPrefHeight(), 5 * expected);
    EXPECT_EQ(list->getSelected(), "apple") << "a required selection starts on the first item";
    EXPECT_EQ(list->getItemIndexAt(list->getHeight() + 1), 0) << "truncated toward zero";
    // One below the bottom edge would be row 5 of a list whose last row is 4, so the answer is -1.
    EXPECT_EQ(list->getItemIndexAt(-1), -1);
}

TEST_F(ListTest, AStyleWithoutFontOrSelectionIsRefusedAndTheOldOneKept) {
    // Works on copies, so that clearing a part leaves the style in use intact.
    auto noFont = std::make_shared<List<std::string>::ListStyle>(*style);
    noFont->font = nullptr;
    auto noSelection = std::make_shared<List<std::string>::ListStyle>(*style);
    noSelection->selection = nullptr;
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] { list->setStyle(noFont); }),
              "Missing ListStyle font.");
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] { list->setStyle(noSelection); }),
              "Missing ListStyle selection.");
    EXPECT_EQ(list->getStyle(), style);
}

TEST_F(ListTest, KeysMoveTheSelectionAroundTheEnds) {
    struct Step {
        int32_t keycode;
        int32_t index;
    };
    // Each step starts where the one before ended: from 0, UP wraps to 4, DOWN wraps back to 0,
    // END goes to 4, and so on.
    const Step steps[] = {{Keys::UP, 4}, {Keys::DOWN, 0}, {Keys::END, 4}, {Keys::DOWN, 0}, {Keys::HOME, 0}, {Keys::DOWN, 1}};
    for (const Step& step : steps) {
        press(step.keycode);
        EXPECT_EQ(list->getSelectedIndex(), step.index) << step.keycode;
    }
    // -1 clears the selection even though the fixture's selection is a required one.
    list->setSelectedIndex(-1);
    EXPECT_EQ(list->getSelectedIndex(), -1);
    press(Keys::UP);
    EXPECT_EQ(list->getSelectedIndex(), 4) << "up with nothing selected selects the last";
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] { list->setSelectedIndex(5); }),
              "index must be >= -1 and < 5: 5");
}

TEST_F(ListTest, TypingSelectsByTheStartOfTheText) {
    list->setTypeToSelect(true);
    // The capital letter still finds "banana", so case is ignored.
    type(u"B");
    EXPECT_EQ(list->getSelected(), "banana");
    advanceMillis(100);
    type(u"e");
    EXPECT_EQ(list->getSelected(), "bean") << "the prefix grew to \"be\"";
    // This pause is long enough to drop the old prefix. Had it been kept, "bec" would match no
    // item and "bean" would stay selected.
    advanceMillis(400);
    type(u"c");
    EXPECT_EQ(list->getSelected(), "cherry") << "a pause starts a new prefix";
}

TEST_F(ListTest, ATouchChoosesItsRowButASecondFingerDoesNothing) {
    touchDown(10, rowY(3));
    EXPECT_EQ(list->getSelected(), "cherry");
    EXPECT_EQ(list->getPressedIndex(), 3);
    touchUp(10, rowY(3));
    EXPECT_EQ(list->getPressedIndex(), -1);
    // The first touch has already raised the counter, so the second finger is measured against
    // this value.
    const int32_t before = events;
    touchDown(10, rowY(1), 1);
    EXPECT_EQ(list->getSelected(), "cherry");
    EXPECT_EQ(events, before);
    touchUp(10, rowY(1), 1);
}

TEST_F(ListTest, ASelectionSetOnTheListIsTheOneItUses) {
    // Built over the list's own item array, so the selection and the list speak of the same items.
    auto chosen = std::make_shared<utils::ArraySelection<std::string>>(list->getItems());
    chosen->setActor(list.get());
    chosen->setMultiple(true);
    chosen->set("bean");
    list->setSelection(chosen);
    EXPECT_EQ(&list->getSelection(), chosen.get());
    EXPECT_EQ(list->getSelected(), "bean");
    EXPECT_EQ(list->getSelectedIndex(), 2);
    // From "bean" at index 2 to "cherry" at index 3. Checking chosen and not the list shows that
    // no second selection is kept beside it.
    press(Keys::DOWN);
    EXPECT_EQ(chosen->first(), "cherry") << "the keys move the selection the list was given";
    touchDown(10, rowY(0));
    touchUp(10, rowY(0));
    EXPECT_EQ(chosen->first(), "apple") << "a touch chooses in it";
    list->setSelected(std::string("date"));
    EXPECT_EQ(chosen->first(), "date");

    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] { list->setSelection(nullptr); }),
              "selection cannot be null.");
    EXPECT_EQ(&list->getSelection(), chosen.get()) << "a refused selection changes nothing";
}

TEST_F(ListTest, NewItemsWithoutTheSelectedOneSelectTheFirst) {
    list->setSelected(std::string("date"));
    // setSelected() has just fired an event of its own, which must not count below.
    events = 0;
    list->setItems({"x", "y"});
    EXPECT_EQ(list->getSelected(), "x");
    // Dropping "date" and choosing "x" is announced as one change, not two.
    EXPECT_EQ(events, 1);
    // The argument is the very array the list stores. Emptying that array before copying from it
    // would lose the items.
    list->setItems(list->getItems());
    EXPECT_EQ(list->getSelected(), "x") << "the list's own array keeps the selection";
}

TEST_F(ListTest, OnlyRowsInTheCullingAreaAreDrawn) {
    // With row height h the area runs from h + 1 to 3h - 1. Row 3 covers h to 2h and row 2 covers
    // 2h to 3h; the margin of 1 keeps the area from touching rows 1 and 4.
    math::Rectangle area(0, list->getHeight() - 4 * list->getItemHeight() + 1, 50, 2 * list->getItemHeight() - 2);
    list->setCullingArea(&area);
    render();
    EXPECT_EQ(list->drawn, (std::vector<int32_t>{2, 3}));
    // The list was given the address of a local, so it is taken back before that local goes out of
    // scope.
    list->setCullingArea(nullptr);
}

TEST_F(ListTest, TheSelectedRowIsDrawnOnItsBackgroundInItsColour) {
    style->over = solid(GREEN);
    list->setSelectedIndex(1);
    mouseMoved(1, rowY(3));
    // One draw shows three cases: row 1 selected, row 3 under the mouse, and row 0 neither, where
    // the black stage shows through.
    render();
    EXPECT_EQ(pixel(1, static_cast<int32_t>(rowY(1))), rgba(RED)) << "the selected row's background";
    EXPECT_EQ(pixel(1, static_cast<int32_t>(rowY(3))), rgba(GREEN)) << "the hovered row's";
    EXPECT_EQ(pixel(1, static_cast<int32_t>(rowY(0))), rgba(graphics::g2d::testing::BLACK));
    const int32_t textY = static_cast<int32_t>(rowY(1));
    // x 3 lies past the left padding of 2 and so hits the first letter, while x 1 above hit only
    // the background.
    EXPECT_EQ(pixel(3, textY), rgba(BLUE)) << "the selected text colour";
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
