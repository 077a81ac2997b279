/*
 * Opens, uses and closes the drop-down of a select box by touch and key, and checks where it
 * appears, what it selects and which change events it fires. A touch on the box puts a scroll pane
 * holding the list on the stage; choosing a row, Escape, disabling the box or a touch elsewhere
 * closes it. Closing takes effect at once for input, but the pane stays on the stage until it has
 * faded, so tests call settle() before opening it again. Row positions come from rowY(), which is
 * meaningful only while the list is on the stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "doz/Input.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/ui/SelectBox.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using Keys = Input::Keys;
using Box = SelectBox<std::string>;

// A box of five fruits on a 128 x 128 stage; the drop-down opens on a touch of the box.
class SelectBoxTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        auto listStyle = std::make_shared<List<std::string>::ListStyle>(font, graphics::Color(1, 1, 1, 1),
                                                              graphics::Color(1, 1, 1, 1), solid(RED));
        style = std::make_shared<Box::SelectBoxStyle>(font, graphics::Color(1, 1, 1, 1), solid(BLUE),
                                                     std::make_shared<ScrollPane::ScrollPaneStyle>(), listStyle);
        box = Box::create(style);
        box->setItems({"apple", "banana", "cherry", "date", "elder"});
        box->setBounds(10, 60, 50, 12);
        stage->addActor(box);
        // Attached after the items are set, so the first selection is not counted. Events are
        // counted before a veto cancels them.
        box->addListener(std::make_shared<utils::LambdaChangeListener>([this](auto& event, Actor*) {
            events++;
            if (veto) event.cancel();
        }));
    }
    // Both parts are needed: a closing list refuses touches at once while its pane still has a
    // parent during the fade.
    bool open() { return box->getScrollPane()->hasParent() && box->getList().isTouchable(); }
    /// Lets a closing drop-down finish its fade and leave the stage.
    void settle() {
        for (int32_t i = 0; i < 3; i++) stage->act(0.1f);
    }
    /// The centre of the drop-down's row.
    float rowY(int32_t row) {
        auto& list = box->getList();
        // Counted down from the list's top edge, since row 0 is uppermost, and then converted
        // because the list lies inside a scroll pane at its own place on the stage.
        math::Vector2 point(5, list.getHeight() - (static_cast<float>(row) + 0.5f) * list.getItemHeight());
        list.localToStageCoordinates(point);
        return point.y;
    }

    std::shared_ptr<Box::SelectBoxStyle> style;
    std::shared_ptr<Box> box;
    int32_t events = 0;
    bool veto = false;
};

TEST_F(SelectBoxTest, ATouchOpensTheListBelowOrAboveWhereThereIsRoom) {
    tap(20, 65);
    ASSERT_TRUE(open());
    const ScrollPane& pane = *box->getScrollPane();
    const float rows = 5 * box->getList().getItemHeight();
    EXPECT_EQ(pane.getHeight(), rows);
    // The pane's top edge meets the box's bottom edge at y 60.
    EXPECT_EQ(pane.getY(), 60 - rows) << "below, where it fits";
    tap(20, 65);
    EXPECT_FALSE(box->getList().isTouchable()) << "a second touch closes it";
    settle();

    // Leaves only 5 below the box, too little for the rows, so the list opens from the box's top
    // edge at 5 + 12 = 17.
    box->setY(5);
    tap(20, 8);
    EXPECT_EQ(box->getScrollPane()->getY(), 5 + 12) << "more room above";
    press(Keys::ESCAPE);
    EXPECT_FALSE(open());
    settle();

    // Caps the height at two rows, although there are five items.
    box->setMaxListCount(2);
    // From x 100 to the stage's right edge at 128 only 28 remain, so a wider list has to move
    // left.
    box->setBounds(100, 5, 20, 12);
    tap(105, 8);
    // An ASSERT, because with a narrower list the last check would not show any shift.
    ASSERT_GT(box->getScrollPane()->getWidth(), 28) << "the list is wider than the room right of the box";
    EXPECT_EQ(box->getScrollPane()->getHeight(), 2 * box->getList().getItemHeight());
    EXPECT_EQ(box->getScrollPane()->getRight(), box->getRight() + 1) << "moved left along the box's right edge";
}

TEST_F(SelectBoxTest, ChoosingARowSelectsItAndCloses) {
    tap(20, 65);
    // rowY() can be asked only after the tap before it has opened the list.
    tap(20, rowY(2));
    EXPECT_EQ(box->getSelected(), "cherry");
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(box->getList().isTouchable());
    settle();
    tap(20, 65);
    tap(20, rowY(2));
    EXPECT_EQ(events, 2) << "the selected row chosen again is a change";
    settle();
    // Enter confirms the row already marked in the list, which is the box's own item, so there is
    // nothing to announce.
    tap(20, 65);
    press(Keys::ENTER);
    EXPECT_EQ(events, 2) << "but Enter on it is not";
}

TEST_F(SelectBoxTest, ACancelledChoiceKeepsTheSelection) {
    box->setSelected(std::string("date"));
    // Set only now; earlier it would have cancelled the choice of "date" as well.
    veto = true;
    tap(20, 65);
    tap(20, rowY(1));
    EXPECT_EQ(box->getSelected(), "date") << "never emptied, though required";
    settle();
    tap(20, 65);
    // Row 3 is "date" itself. Choosing it fires an event too, so here the veto meets a choice
    // where old and new are the same.
    tap(20, rowY(3));
    EXPECT_EQ(box->getSelected(), "date");
}

TEST_F(SelectBoxTest, ATouchOutsideClosesTheListAndReachesItsTarget) {
    auto target = std::make_shared<Actor>();
    // Lies clear of the box and its list, so the touch below counts as outside both.
    target->setBounds(90, 90, 20, 20);
    bool touched = false;
    class Recorder : public InputListener {
    public:
        // Holds a reference to the test's local flag, so the listener must not be called after the
        // test body ends.
        explicit Recorder(bool& touched) : touched(touched) {}
        // Sets the flag and returns true in one go, which accepts the touch.
        bool touchDown(InputEvent&, float, float, int32_t, int32_t) override { return touched = true; }
        bool& touched;
    };
    target->addListener(std::make_shared<Recorder>(touched));
    stage->addActor(target);
    tap(20, 65);
    // One touch has to do two things: close the list and still arrive at the actor under it.
    tap(95, 95);
    EXPECT_FALSE(box->getList().isTouchable());
    EXPECT_TRUE(touched);
    EXPECT_EQ(box->getSelected(), "apple");
}

TEST_F(SelectBoxTest, AStyleMissingAPartItNeedsIsRefusedAndTheOldOneKept) {
    using Style = Box::SelectBoxStyle;
    // Returns a new object for each case, so the pointer comparison at the end can tell a kept
    // style from a replaced one.
    auto without = [&](auto change) {
        auto copy = std::make_shared<Style>(*style);
        change(*copy);
        return copy;
    };
    const std::pair<std::shared_ptr<Style>, std::string> cases[] = {
        {without([](Style& s) { s.font = nullptr; }), "Missing SelectBoxStyle font."},
        {without([](Style& s) { s.scrollStyle = nullptr; }), "Missing SelectBoxStyle scrollStyle."},
        {without([](Style& s) { s.listStyle = nullptr; }), "Missing SelectBoxStyle listStyle."},
        {without([](Style& s) { s.listStyle->font = nullptr; }), "Missing SelectBoxStyle listStyle font or selection."},
        {without([](Style& s) { s.listStyle->selection = nullptr; }),
         "Missing SelectBoxStyle listStyle font or selection."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] { box->setStyle(c.first); }), c.second);
    }
    EXPECT_EQ(box->getStyle(), style);
}

TEST_F(SelectBoxTest, SelectionsByProgram) {
    box->setSelected(std::string("kiwi"));
    EXPECT_EQ(box->getSelected(), "apple") << "an unknown item selects the first";
    // Unlike the plain list, where -1 clears the selection, the box rejects it and keeps what it
    // had.
    EXPECT_EQ(support::messageOf<doz::utils::ArrayIndexOutOfBoundsException>([&] { box->setSelectedIndex(-1); }),
              "index=-1")
        << "-1 is no index of the items";
    EXPECT_EQ(box->getSelected(), "apple");
    box->setSelectedIndex(4);
    EXPECT_EQ(box->getSelected(), "elder");
    box->clearItems();
    // With no items the tap does not open an empty pane.
    tap(20, 65);
    EXPECT_FALSE(open()) << "nothing to choose from";
}

TEST_F(SelectBoxTest, ADisabledBoxIgnoresTouchesAndClosesItsList) {
    tap(20, 65);
    ASSERT_TRUE(open());
    // Disabled while open, which has to close the list as well as stop later touches.
    box->setDisabled(true);
    EXPECT_FALSE(box->getList().isTouchable());
    tap(20, 65);
    EXPECT_FALSE(box->getList().isTouchable());
}

TEST_F(SelectBoxTest, TheDropDownLeavesWithItsBox) {
    tap(20, 65);
    ASSERT_TRUE(open());
    // A weak pointer, so the test itself does not keep the pane alive.
    std::weak_ptr<Actor> pane = box->getScrollPane()->weak_from_this();
    box->remove();
    // Drops the fixture's own reference; otherwise the box would live on and could hold its pane.
    box.reset();
    for (int32_t i = 0; i < 20; i++) render();
    EXPECT_TRUE(pane.expired()) << "faded out and gone";
}

TEST_F(SelectBoxTest, TheBoxShowsItsSelectedItemAndTheListItsRows) {
    // The box holds this same style object, so the open look takes effect without another
    // setStyle().
    style->backgroundOpen = solid(GREEN);
    render();
    EXPECT_EQ(pixel(11, 61), rgba(BLUE));
    EXPECT_EQ(pixel(11, 66), rgba(graphics::g2d::testing::WHITE)) << "the first letter of the selection";
    tap(20, 65);
    // Two seconds in small steps let the list finish fading in. A half-transparent row would not
    // give the pure red expected below.
    for (int32_t i = 0; i < 40; i++) {
        stage->act(0.05f);
    }
    render();
    EXPECT_EQ(pixel(55, 61), rgba(GREEN)) << "the open look";
    EXPECT_EQ(pixel(40, static_cast<int32_t>(rowY(0))), rgba(RED)) << "the selected row of the list";
    // Row 1 is not selected and has no background of its own, so the black stage shows through.
    EXPECT_EQ(pixel(40, static_cast<int32_t>(rowY(1))), rgba(BLACK));
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
