/*
 * Checks the table's layout by building small grids of widgets with known minimum and preferred
 * sizes and comparing the results with sums done by hand. Building calls only describe the grid.
 * Asking for a preferred size measures it, and setting a size and validating gives the columns
 * their widths and the actors their places. Rows count from the top while y grows upward, which
 * matters wherever a test reads a y position. The later tests cover child removal, backgrounds,
 * clipping, reset and refused arguments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "doz/utils/SnapshotArray.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/utils/Align.h"
#include "doz/utils/Array.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d::ui {
namespace {

using doz::utils::Align;
using scene2d::testing::SizedWidget;

// The preferred size comes first and the minimum last, with a minimum of 0 unless one is given.
std::shared_ptr<SizedWidget> sized(float prefWidth, float prefHeight, float minWidth = 0, float minHeight = 0) {
    auto widget = std::make_shared<SizedWidget>(prefWidth, prefHeight);
    widget->minWidth = minWidth;
    widget->minHeight = minHeight;
    return widget;
}

class TableTest : public ::testing::Test {
protected:
    // The state shared between scenes is reset before and after, so a test neither inherits
    // anything from an earlier one nor leaves anything behind.
    void SetUp() override { scene2d::testing::resetSceneState(); }
    void TearDown() override { scene2d::testing::resetSceneState(); }

    // Lays the table out at a size.
    static void layOut(Table& table, float width, float height) {
        // The size is set first, as validate lays the cells out for the size the table has at that
        // time.
        table.setSize(width, height);
        table.validate();
    }
};

TEST_F(TableTest, RowsAndColumnsFollowTheBuildingCalls) {
    Table table;
    Cell& a = table.add(sized(1, 1));
    Cell& b = table.add(sized(1, 1));
    table.row();
    // Ending a row that has no cells yet does nothing, so the next cell is in row 1 and not row 2.
    table.row();
    Cell& c = table.add(sized(1, 1));
    EXPECT_EQ(a.getRow(), 0);
    EXPECT_EQ(b.getColumn(), 1);
    EXPECT_EQ(c.getRow(), 1);
    EXPECT_EQ(c.getColumn(), 0);
    // The counts are read after measuring. The last row was not ended by the caller, yet it is
    // counted.
    table.getPrefWidth();
    EXPECT_EQ(table.getRows(), 2);
    EXPECT_EQ(table.getColumns(), 2);
}

TEST_F(TableTest, AMeasuredOpenRowIsOpenedAgainByTheNextAdd) {
    Table table;
    table.add(sized(10, 10));
    // Measuring closes the unfinished row for the calculation. The next add must continue that
    // row: if it stayed closed, the cell would land in row 1, column 0.
    EXPECT_EQ(table.getPrefWidth(), 10);
    Cell& next = table.add(sized(5, 5));
    EXPECT_EQ(next.getRow(), 0);
    EXPECT_EQ(next.getColumn(), 1);
    EXPECT_EQ(table.getPrefWidth(), 15);
    EXPECT_EQ(table.getRows(), 1);
}

TEST_F(TableTest, TheCellAboveIsTheOneSpanningTheColumn) {
    Table table;
    table.add(sized(1, 1)).colspan(2).spaceBottom(5);
    table.row();
    table.add(sized(1, 1));
    table.add(sized(1, 1)).spaceTop(8);
    layOut(table, 100, 100);
    // The cell at column 1 sits below the spanning cell: its space 8 beyond the 5 the cell above keeps.
    EXPECT_EQ(table.getCells().items[2]->getComputedPadTop(), 3);
    EXPECT_EQ(table.getCells().items[0]->getComputedPadBottom(), 5);
}

TEST_F(TableTest, ColumnDefaultsAreMadeWithEmptySlotsBefore) {
    Table table;
    // Asking for column 3 first leaves columns 0 to 2 without defaults of their own. They are
    // filled in later without moving this one, which is why the same object is returned again.
    Cell& third = table.columnDefaults(3);
    EXPECT_FALSE(third.getColspan().has_value());
    EXPECT_EQ(&table.columnDefaults(3), &third);
    // Set before the cells are added, so the second cell, in column 1, takes over the left padding
    // of 2.
    table.columnDefaults(1).padLeft(2);
    table.add(sized(1, 1));
    EXPECT_EQ(table.add(sized(1, 1)).getPadLeft(), 2);
}

TEST_F(TableTest, SpacingTakesTheLargerOfNeighboursAndNoneAtTheEdges) {
    struct Case {
        float spaceLeft;
        float gap;
    };
    // The space between two cells is the larger of the two wishes, not their sum: 10 against 4
    // gives 10, and 10 against 15 gives 15. The 30 at the outer sides must have no effect.
    for (const Case c : {Case{4, 10}, Case{15, 15}}) {
        Table table;
        auto first = sized(20, 20);
        auto second = sized(20, 20);
        table.add(first).spaceRight(10).spaceLeft(30);
        table.add(second).spaceLeft(c.spaceLeft).spaceRight(30);
        // Puts the grid in the corner, so that the first actor's x shows directly whether space
        // was added before it.
        table.left().bottom();
        layOut(table, 200, 100);
        EXPECT_EQ(first->getX(), 0) << "no space before the first column";
        EXPECT_EQ(second->getX() - first->getRight(), c.gap);
        EXPECT_EQ(table.getPrefWidth(), 40 + c.gap) << "no space after the last column";
    }
}

TEST_F(TableTest, ColumnsGrowFromMinimumToPreferredThenOnlyExpandingOnesTakeMore) {
    struct Case {
        float width;
        float first, second, third;
    };
    // Minimums 10, 20, 30; preferences 20, 40, 30; the second column expands twice as much as the third.
    for (const Case c : {Case{60, 10, 20, 30}, Case{90, 20, 40, 30}, Case{75, 15, 30, 30}, Case{120, 20, 60, 40}}) {
        Table table;
        // Rounding is switched off so that the exact shares can be compared.
        table.setRound(false);
        auto a = sized(20, 5, 10, 5);
        auto b = sized(40, 5, 20, 5);
        auto d = sized(30, 5, 30, 5);
        table.add(a);
        table.add(b).expand(2, 0).fillX();
        table.add(d).expand(1, 0).fillX();
        layOut(table, c.width, 10);
        EXPECT_EQ(table.getColumnWidth(0), c.first) << c.width;
        EXPECT_EQ(table.getColumnWidth(1), c.second) << c.width;
        EXPECT_EQ(table.getColumnWidth(2), c.third) << c.width;
    }
}

TEST_F(TableTest, TheLastExpandingColumnTakesTheRemainder) {
    Table table;
    table.setRound(false);
    for (int i = 0; i < 3; i++) table.add(sized(0, 0)).expandX();
    layOut(table, 10, 10);
    // Written in the same order of operations as the expected share, as the comparison is exact.
    // Three rounded thirds need not add up to 10, so the last column gets its share plus whatever
    // is missing.
    const float share = 10.0f * 1 / 3;
    const float used = share + share + share;
    EXPECT_EQ(table.getColumnWidth(0), share);
    EXPECT_EQ(table.getColumnWidth(2), share + (10.0f - used));
}

TEST_F(TableTest, WithoutExpansionTheGridIsAligned) {
    Table table;
    auto actor = sized(20, 10);
    table.add(actor);
    layOut(table, 100, 50);
    // Centred by default: (100 - 20) / 2 = 40 across and (50 - 10) / 2 = 20 up.
    EXPECT_EQ(actor->getX(), 40);
    EXPECT_EQ(actor->getY(), 20);
    table.right().top();
    layOut(table, 100, 51);
    EXPECT_EQ(actor->getX(), 80);
    // At the top the actor starts at 51 - 10 = 41, as y is measured from the bottom.
    EXPECT_EQ(actor->getY(), 41);
}

TEST_F(TableTest, RoundingMakesWholeUnits) {
    for (const bool round : {true, false}) {
        Table table;
        table.setRound(round);
        auto actor = sized(10.2f, 5.5f);
        table.add(actor).pad(1);
        // 10.2 plus a padding of 1 on both sides is 12.2, rounded up to 13 so that the content
        // still fits.
        EXPECT_FLOAT_EQ(table.getColumnPrefWidth(0), round ? 13 : 12.2f);
        layOut(table, 33.3f, 20);
        // The cast drops the fraction, so the two sides are equal just when the position is a
        // whole number.
        EXPECT_EQ(actor->getX() == static_cast<float>(static_cast<int>(actor->getX())), round);
    }
}

TEST_F(TableTest, SpanningCellsWidenTheirColumns) {
    struct Case {
        bool expandFirst;
        float first, second;
    };
    // The single cells ask for 30 + 30 = 60, so the spanning cell lacks 40. Without expansion the
    // two columns share it, 20 each. If the first expands it takes the whole 40 and becomes 70.
    for (const Case c : {Case{false, 50, 50}, Case{true, 70, 30}}) {
        Table table;
        Cell& left = table.add(sized(30, 5));
        if (c.expandFirst) left.expandX();
        table.add(sized(30, 5));
        table.row();
        table.add(sized(100, 5)).colspan(2);
        EXPECT_EQ(table.getColumnPrefWidth(0), c.first);
        EXPECT_EQ(table.getColumnPrefWidth(1), c.second);
    }
}

TEST_F(TableTest, UniformCellsShareTheirSize) {
    Table table;
    table.add(sized(10, 5)).uniformX();
    table.add(sized(20, 5)).uniformX();
    table.add(sized(15, 7)).uniform();
    table.row();
    table.add(sized(40, 3)).colspan(2).uniform();
    // The widest of the uniform cells in the first row sets the width, 20. The spanning cell's 40
    // is left out of this, and it already fits in two columns of 20. In height the 7 is the
    // largest, so it also lifts the second row from 3.
    EXPECT_EQ(table.getColumnPrefWidth(0), 20);
    EXPECT_EQ(table.getColumnPrefWidth(1), 20);
    EXPECT_EQ(table.getColumnPrefWidth(2), 20);
    EXPECT_EQ(table.getRowPrefHeight(0), 7);
    EXPECT_EQ(table.getRowPrefHeight(1), 7) << "a spanning cell still takes part in height uniformity";
}

TEST_F(TableTest, AMaximumBelowTheMinimumWinsForThePreferredSize) {
    Table table;
    table.add(sized(30, 5)).maxWidth(5).minWidth(10);
    // The maximum is applied to the preferred size after the minimum, so 30 ends at 5. The minimum
    // size is not cut by the maximum and remains 10.
    EXPECT_EQ(table.getColumnPrefWidth(0), 5);
    EXPECT_EQ(table.getColumnMinWidth(0), 10);
    EXPECT_THROW(table.getColumnMinWidth(1), doz::utils::IndexOutOfBoundsException);
}

TEST_F(TableTest, FillIsLimitedByTheMaximumAndPlacedByTheCellsAlignment) {
    Table table;
    auto actor = sized(10, 10);
    table.add(actor).fill().maxWidth(50).expandX();
    layOut(table, 200, 10);
    // The cell expands to 200 and fill would stretch the actor to match, but the maximum stops it
    // at 50. Centred, it starts at (200 - 50) / 2 = 75.
    EXPECT_EQ(actor->getWidth(), 50);
    EXPECT_EQ(actor->getX(), 75);
}

TEST_F(TableTest, AnEmptyTableMeasuresItsPadding) {
    Table table;
    table.pad(3, 4, 5, 6);
    // The order is top, left, bottom, right, so the width is 4 + 6 = 10 and the height 3 + 5 = 8.
    EXPECT_EQ(table.getPrefWidth(), 10);
    EXPECT_EQ(table.getPrefHeight(), 8);
    EXPECT_EQ(table.getRow(1), -1);
    EXPECT_EQ(table.getRowHeight(0), 0) << "before any layout";
}

TEST_F(TableTest, RowAtACoordinate) {
    Table table;
    table.add(sized(10, 10));
    table.row();
    table.add(sized(10, 20));
    layOut(table, 10, 30);
    // The first row is the upper one, from y 20 to 30, and the second lies below it from 0 to 20.
    // A y below the table belongs to no row and gives -1.
    EXPECT_EQ(table.getRow(25), 0);
    EXPECT_EQ(table.getRow(5), 1);
    EXPECT_EQ(table.getRow(-1), -1);
}

TEST_F(TableTest, RemovingAnActorKeepsItsCell) {
    Table table;
    auto first = sized(10, 10);
    table.add(first);
    table.add(sized(10, 10));
    first->remove();
    EXPECT_EQ(table.getCells().size, 2);
    // The emptied cell stays in the grid, so the second one keeps its column. Clearing the
    // children, in contrast, drops the cells too.
    EXPECT_EQ(table.getCells().items[0]->getActor(), nullptr);
    EXPECT_EQ(table.getCell(first.get()), nullptr);
    // Null is refused outright, as it could otherwise match the cell whose actor was just removed.
    EXPECT_THROW(table.getCell(nullptr), doz::utils::IllegalArgumentException);
    table.clearChildren();
    EXPECT_EQ(table.getCells().size, 0);
    EXPECT_EQ(table.getChildren().size, 0);
}

// A drawable used for its padding alone. These tests lay the table out but do not draw it.
std::shared_ptr<utils::Drawable> padded(float top, float left, float bottom, float right) {
    auto drawable = std::make_shared<scene2d::testing::SolidDrawable>(nullptr);
    drawable->setPadding(top, left, bottom, right);
    return drawable;
}

TEST_F(TableTest, ABackgroundChangesPaddingAndInvalidatesAsFarAsNeeded) {
    struct Case {
        const char* what;
        float top, left, bottom, right;
        bool parentInvalid;
    };
    const Case cases[] = {
        {"same sums, sides swapped", 1, 4, 2, 3, false},
        {"taller", 5, 3, 2, 4, true},
    };
    for (const Case& c : cases) {
        WidgetGroup parent;
        auto table = std::make_shared<Table>();
        parent.addActor(table);
        const std::shared_ptr<utils::Drawable> first = padded(1, 3, 2, 4);
        table->setBackground(first);
        // Both are brought up to date first, or an old invalid mark could pass for the effect of
        // the new background.
        parent.validate();
        table->validate();
        table->setBackground(first);
        EXPECT_FALSE(table->needsLayout()) << "the same background again";
        table->setBackground(padded(c.top, c.left, c.bottom, c.right));
        EXPECT_TRUE(table->needsLayout()) << c.what;
        EXPECT_EQ(parent.needsLayout(), c.parentInvalid) << c.what;
        EXPECT_EQ(table->getPadTop(), c.top);
        EXPECT_EQ(table->getPadLeft(), c.left);
    }
}

TEST_F(TableTest, AClippingTableHidesChildrenBeyondItFromHits) {
    Table table;
    table.setSize(50, 50);
    auto child = std::make_shared<Actor>();
    table.addActor(child);
    child->setBounds(0, 0, 100, 100);
    // The child reaches beyond the 50 wide table, and x = 50 is the first position outside it.
    // Without clipping the child is hit there, with clipping the last hit is just inside, at 49.
    EXPECT_EQ(table.hit(50, 10, true), child.get());
    table.setClip(true);
    EXPECT_TRUE(table.isTransform());
    EXPECT_EQ(table.hit(50, 10, true), nullptr);
    EXPECT_EQ(table.hit(49, 10, true), child.get());
}

TEST_F(TableTest, ResetEmptiesTheTableButKeepsItsSettings) {
    Table table;
    table.add(sized(10, 10));
    table.pad(5).left();
    table.setClip(true);
    table.debug(Table::Debug::cell);
    table.reset();
    EXPECT_EQ(table.getCells().size, 0);
    EXPECT_EQ(table.getPadTop(), 0);
    EXPECT_EQ(table.getAlign(), Align::center);
    EXPECT_EQ(table.getTableDebug(), Table::Debug::none);
    // Clipping survives the reset, while padding, alignment and debug mode go back to their
    // defaults.
    EXPECT_TRUE(table.getClip());
}

TEST_F(TableTest, PaddingArgumentsAreChecked) {
    Table table;
    try {
        // The arguments run top, left, bottom, right, so the null is the left one, and the message
        // has to say so.
        table.pad(Value::zero(), nullptr, Value::zero(), Value::zero());
        FAIL() << "a null padding was accepted";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "left cannot be null.");
    }
    // A typed null pointer selects the overload that takes a Value, not the one for numbers.
    EXPECT_THROW(table.padTop(Value::Ptr()), doz::utils::IllegalArgumentException);
    EXPECT_THROW(table.add(sized(1, 1)).colspan(-1), doz::utils::IllegalArgumentException);
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
