#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doz/Input.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/utils/ArraySelection.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d::utils {
namespace {

using Keys = Input::Keys;
using Items = doz::utils::Array<std::string>;

// Selections fire their change events at an actor; ctrl and shift come from real key presses.
class SelectionTest : public ui::testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        actor = std::make_shared<Actor>();
        actor->addListener(std::make_shared<LambdaChangeListener>([this](ChangeListener::ChangeEvent& event, Actor*) {
            events++;
            if (veto) event.cancel();
        }));
        selection.setActor(actor.get());
    }
    static std::string text(Selection<std::string>& selection) { return selection.toString(); }

    std::shared_ptr<Actor> actor;
    Selection<std::string> selection;
    int32_t events = 0;
    bool veto = false;
};

TEST_F(SelectionTest, ChoosingFollowsTheFlagsAndTheModifierKeys) {
    selection.choose("a");
    selection.choose("b");
    EXPECT_EQ(text(selection), "{b}");
    EXPECT_EQ(events, 2);
    selection.choose("b");
    EXPECT_EQ(events, 2) << "the only selected item again";

    selection.setToggle(true);
    selection.choose("b");
    EXPECT_EQ(text(selection), "{}");
    selection.choose("b");
    selection.setRequired(true);
    selection.choose("b");
    EXPECT_EQ(text(selection), "{b}") << "required keeps the last one";

    Selection<std::string> multiple;
    multiple.setMultiple(true);
    multiple.choose("a");
    multiple.choose("b");
    EXPECT_EQ(text(multiple), "{b}") << "without ctrl a choice replaces";
    keyDown(Keys::CONTROL_LEFT);
    multiple.choose("a");
    EXPECT_EQ(text(multiple), "{b, a}");
    multiple.choose("b");
    EXPECT_EQ(text(multiple), "{a}");
    keyUp(Keys::CONTROL_LEFT);
}

TEST_F(SelectionTest, TheSelectedItemsAreWalkedInTheOrderTheyWereSelected) {
    selection.setMultiple(true);
    selection.add("c");
    selection.add("a");
    selection.add("b");
    std::vector<std::string> walked;
    auto& items = selection.iterator();
    while (items.hasNext()) walked.push_back(items.next());
    EXPECT_EQ(walked, (std::vector<std::string>{"c", "a", "b"}));
    walked.clear();
    for (const std::string& item : selection) walked.push_back(item);
    EXPECT_EQ(walked, (std::vector<std::string>{"c", "a", "b"})) << "range-for walks the same way";
}

TEST_F(SelectionTest, ACancelledChangePutsTheSetBackAndTheChoiceStaysLastSelected) {
    selection.choose("a");
    veto = true;
    selection.choose("b");
    EXPECT_EQ(text(selection), "{a}");
    EXPECT_EQ(selection.getLastSelected(), "b") << "the cancelled choice";
    selection.set("c");
    EXPECT_EQ(text(selection), "{a}");
    EXPECT_EQ(selection.getLastSelected(), "b") << "a cancelled set gives it nothing";
}

TEST_F(SelectionTest, ProgrammaticChangesFireWhileProgrammaticEventsAreOn) {
    selection.set("a");
    selection.set("a");
    EXPECT_EQ(events, 1) << "the same only item";
    selection.setProgrammaticChangeEvents(false);
    selection.set("b");
    EXPECT_EQ(events, 1);
    selection.choose("c");
    EXPECT_EQ(events, 2) << "the user's choice always fires";
    selection.setProgrammaticChangeEvents(true);
    selection.setAll(Items());
    EXPECT_EQ(text(selection), "{}");
    EXPECT_EQ(events, 2) << "emptied silently";
    selection.clear();
    EXPECT_EQ(events, 2);
}

TEST_F(SelectionTest, AnArrayFormWithANullItemChangesNothing) {
    Selection<std::shared_ptr<int>> pointers;
    pointers.setActor(actor.get());
    doz::utils::Array<std::shared_ptr<int>> items;
    items.add(std::make_shared<int>(1));
    items.add(nullptr);
    EXPECT_THROW(pointers.addAll(items), doz::utils::IllegalArgumentException);
    EXPECT_EQ(pointers.size(), 0) << "the first item was not added";
    EXPECT_EQ(events, 0);
    EXPECT_THROW(pointers.setAll(items), doz::utils::IllegalArgumentException);
    EXPECT_EQ(pointers.size(), 0);
    EXPECT_THROW(pointers.choose(nullptr), doz::utils::IllegalArgumentException);
}

TEST_F(SelectionTest, ShiftSelectsARangeFromTheAnchor) {
    Items items;
    for (const char* item : {"a", "b", "c", "d", "e"}) items.add(item);
    ArraySelection<std::string> range(items);
    range.setMultiple(true);
    range.choose("b");
    keyDown(Keys::SHIFT_LEFT);
    range.choose("e");
    EXPECT_EQ(range.toString(), "{b, c, d, e}");
    range.choose("a");
    EXPECT_EQ(range.toString(), "{a, b}") << "the anchor stayed b";
    keyDown(Keys::CONTROL_LEFT);
    range.choose("d");
    EXPECT_EQ(range.toString(), "{a, b, c, d}") << "with ctrl the range is added";
}

TEST_F(SelectionTest, ValidationDropsItemsThatLeftTheArrayWithoutAnEvent) {
    Items items;
    items.add("a");
    items.add("b");
    ArraySelection<std::string> list(items);
    list.setActor(actor.get());
    list.set("b");
    events = 0;
    items.removeValue("b", false);
    list.validate();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(events, 0) << "the owner changed its items itself: the removal fires nothing";

    // The removal still counts as a change: the range anchor goes with it.
    items.add("c");
    items.add("d");
    list.setMultiple(true);
    list.choose("a");
    keyDown(Keys::CONTROL_LEFT);
    list.choose("c");
    keyUp(Keys::CONTROL_LEFT);
    EXPECT_EQ(list.toString(), "{a, c}");
    items.removeValue("a", false);
    events = 0;
    list.validate();
    EXPECT_EQ(list.toString(), "{c}");
    EXPECT_EQ(events, 0);
    keyDown(Keys::SHIFT_LEFT);
    list.choose("d");
    keyUp(Keys::SHIFT_LEFT);
    EXPECT_EQ(list.toString(), "{d}") << "no range from the anchor c: validate dropped it";

    list.setRequired(true);
    list.set("a");
    items.clear();
    items.add("x");
    items.add("y");
    events = 0;
    list.validate();
    EXPECT_EQ(list.toString(), "{x}") << "a required selection takes the first item";
    EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace doz::scenes::scene2d::utils
