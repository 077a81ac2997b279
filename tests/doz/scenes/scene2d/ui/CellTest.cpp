/*
 * Checks the layout constraints that a table cell carries: how defaults build up, how setters
 * combine and refuse arguments, how one cell's constraints pass to another, and how a cell follows
 * its actor. Most tests set up a bare cell and read it back through its getters. Layering and
 * actor changes go through a table, whose add() hands out the cell. Since the defaults for new
 * cells are static, a change to them in one test can reach cells built later, and the fixture
 * resets the scene state around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "doz/Doz.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/ui/Value.h"
#include "doz/utils/Align.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d::ui {
namespace {

using doz::utils::Align;

class CellTest : public ::testing::Test {
protected:
    void SetUp() override { scene2d::testing::resetSceneState(); }
    void TearDown() override { scene2d::testing::resetSceneState(); }
};

TEST_F(CellTest, ConstraintsLayerFromTableToColumnToRowDefaults) {
    Table table;
    table.defaults().padRight(7);
    table.columnDefaults(0).padLeft(3);
    // Each layer sets something the others leave alone, so a wrong value below points at its
    // source: 7 comes from the table, 3 from the column and 1 from the row.
    table.row().expandX();
    Cell& cell = table.add(std::make_shared<Actor>());
    EXPECT_EQ(cell.getPadLeft(), 3);
    EXPECT_EQ(cell.getPadRight(), 7);
    EXPECT_EQ(cell.getExpandX(), 1);
    EXPECT_EQ(cell.getExpandY(), 0);
    EXPECT_EQ(cell.getColspan(), 1);
    EXPECT_EQ(cell.getAlign(), Align::center);
    EXPECT_EQ(cell.getPrefWidthValue().get(), Value::prefWidth().get());
    EXPECT_FALSE(cell.getUniformX().has_value());
}

TEST_F(CellTest, AlignmentSettersChangeTheirAxisOnly) {
    Cell cell;
    // A new cell is already centred, and top() adds its bit without removing the centre bit. After
    // clear() there is no alignment to build on, so top stands alone.
    EXPECT_EQ(cell.top().getAlign(), Align::center | Align::top);
    cell.clear();
    EXPECT_EQ(cell.top().getAlign(), Align::top);
    // A side replaces its opposite and keeps the other axis: left ousts right while top stays,
    // then bottom ousts top while left stays.
    EXPECT_EQ(cell.right().left().getAlign(), Align::top | Align::left);
    EXPECT_EQ(cell.bottom().getAlign(), Align::bottom | Align::left);
}

TEST_F(CellTest, ArgumentsAreCheckedInOrder) {
    struct Case {
        const char* expected;
        std::function<void(Cell&)> call;
    };
    const Value::Ptr v = Value::zero();
    // Where two arguments are bad, the first in parameter order is named: left before bottom for
    // the nulls, and -0.5 before -3 for the negatives.
    const Case cases[] = {
        {"width cannot be null.", [&](Cell& c) { c.size(nullptr, v); }},
        {"height cannot be null.", [&](Cell& c) { c.size(v, nullptr); }},
        {"left cannot be null.", [&](Cell& c) { c.space(v, nullptr, nullptr, v); }},
        {"padBottom cannot be null.", [&](Cell& c) { c.padBottom(nullptr); }},
        {"space cannot be < 0: -1.0", [](Cell& c) { c.space(-1); }},
        {"bottom cannot be < 0: -0.5", [](Cell& c) { c.space(1, 2, -0.5f, -3); }},
        {"spaceTop cannot be < 0: -2.0", [](Cell& c) { c.spaceTop(-2); }},
    };
    for (const Case& c : cases) {
        Cell cell;
        const Value::Ptr before = cell.getSpaceLeftValue();
        try {
            c.call(cell);
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const doz::utils::IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), c.expected);
        }
        // Comparing the pointers shows that nothing is stored before all arguments pass: space(1,
        // 2, -0.5f, -3) has a valid left, yet the old value remains.
        EXPECT_EQ(cell.getSpaceLeftValue(), before) << c.expected;
    }
    Cell cell;
    EXPECT_EQ(cell.pad(-1).getPadTop(), -1) << "padding may be negative";
}

TEST_F(CellTest, MergeTakesOnlyWhatIsSetAndSetCopiesEverything) {
    Cell base;
    Cell overlay;
    // A new cell has every default filled in, such as a colspan of 1. Clearing it leaves only the
    // two constraints set next for merge() to carry over.
    overlay.clear();
    overlay.padLeft(4).uniformX();
    base.merge(&overlay);
    EXPECT_EQ(base.getPadLeft(), 4);
    EXPECT_EQ(base.getUniformX(), true);
    EXPECT_EQ(base.getColspan(), 1);
    base.merge(nullptr);
    base.set(overlay);
    // Unlike merge(), set() copies unset constraints too, so the colspan that survived the merge
    // is now gone.
    EXPECT_FALSE(base.getColspan().has_value());
    EXPECT_EQ(base.getPadLeftValue(), overlay.getPadLeftValue());
}

TEST_F(CellTest, ReplacingTheActorTakesTheOldOneOutOfTheTable) {
    Table table;
    auto first = std::make_shared<Actor>();
    auto second = std::make_shared<Actor>();
    Cell& cell = table.add(first);
    // Setting the actor the cell already holds must neither drop it nor add it twice.
    cell.setActor(first);
    EXPECT_EQ(table.getChildren().size, 1);
    cell.setActor(second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), &table);
    EXPECT_EQ(cell.getActor(), second.get());

    Group elsewhere;
    elsewhere.addActor(second);  // no longer the table's child
    EXPECT_EQ(cell.getActor(), nullptr) << "moving the actor away empties its cell";
}

TEST_F(CellTest, TheSharedDefaultsAreRebuiltForANewApplication) {
    Cell::defaults()->padTop(9);
    EXPECT_EQ(Cell().getPadTop(), 9);
    support::TestApplication application;
    EXPECT_EQ(Cell().getPadTop(), 0);
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
