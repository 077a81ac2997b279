/*
 * Checks how horizontal and vertical groups line up their children, space them and wrap them into
 * rows or columns. Each test fills a group through a shared helper, sets its size, validates it
 * and compares child positions with hand-worked values. When wrapping is on, the group's given
 * size decides the number of lines, so that size must be set before validate().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/ui/HorizontalGroup.h"
#include "doz/scenes/scene2d/ui/VerticalGroup.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/utils/Align.h"

namespace doz::scenes::scene2d::ui {
namespace {

using doz::utils::Align;
using scene2d::testing::SizedWidget;

// Returns the widgets in the order they were added, so that index i is the group's i-th child.
std::vector<std::shared_ptr<SizedWidget>> addWidgets(WidgetGroup& group, std::initializer_list<std::pair<float, float>> sizes) {
    std::vector<std::shared_ptr<SizedWidget>> widgets;
    for (auto [width, height] : sizes) {
        widgets.push_back(std::make_shared<SizedWidget>(width, height));
        group.addActor(widgets.back());
    }
    return widgets;
}

TEST(HorizontalGroupTest, PlacesChildrenInARowWithSpacingAndAlignment) {
    struct Case {
        const char* what;
        int32_t align;
        float firstX;
    };
    // The widths 10 + 20 + 30 and two gaps of 5 make 70, leaving 30 of the 100 to go before, after
    // or half on each side. The second child starts 10 + 5 = 15 after the first, the third another
    // 20 + 5 later, at 40.
    for (const Case c : {Case{"left", Align::left, 0}, Case{"right", Align::right, 30}, Case{"centre", Align::center, 15}}) {
        HorizontalGroup group;
        auto widgets = addWidgets(group, {{10, 5}, {20, 5}, {30, 5}});
        group.space(5).align(c.align);
        EXPECT_EQ(group.getPrefWidth(), 70) << c.what;
        group.setSize(100, 20);
        group.validate();
        EXPECT_EQ(widgets[0]->getX(), c.firstX) << c.what;
        EXPECT_EQ(widgets[1]->getX(), c.firstX + 15) << c.what;
        EXPECT_EQ(widgets[2]->getX(), c.firstX + 40) << c.what;
    }
}

TEST(HorizontalGroupTest, RoundsPositionsDownAndSizesUp) {
    HorizontalGroup group;
    auto widgets = addWidgets(group, {{10.2f, 5}});
    group.padLeft(12.5f);
    group.setSize(100, 10);
    group.validate();
    EXPECT_EQ(widgets[0]->getX(), 12);
    EXPECT_EQ(widgets[0]->getWidth(), 11);
    HorizontalGroup empty;
    empty.space(5);
    EXPECT_EQ(empty.getPrefWidth(), -5);
}

TEST(HorizontalGroupTest, FillingAndExpandingTakeTheGroupsHeight) {
    HorizontalGroup group;
    auto widgets = addWidgets(group, {{10, 5}, {10, 5}});
    // Fill and expand ask for the full 40, but a child's own maximum still caps it.
    widgets[1]->maxHeight = 25;
    group.fill().expand();
    group.setSize(100, 40);
    group.validate();
    EXPECT_EQ(widgets[0]->getHeight(), 40);
    EXPECT_EQ(widgets[1]->getHeight(), 25);
}

TEST(HorizontalGroupTest, WrapsIntoRowsThatFit) {
    WidgetGroup parent;
    auto group = std::make_shared<HorizontalGroup>();
    parent.addActor(group);
    EXPECT_EQ(group->getRows(), 1) << "before any size computation";
    auto widgets = addWidgets(*group, {{20, 10}, {20, 10}, {20, 10}, {20, 10}});
    group->space(5).wrap();
    // Two widgets need 20 + 5 + 20 = 45 and fit in 50; a third would need 70. That makes two rows
    // of height 10. The preferred width is 0 because the rows follow from the width given.
    group->setSize(50, 100);
    // Validating the parent first clears its flag, so the last check can only see what the group's
    // own layout raised.
    parent.validate();
    group->validate();
    EXPECT_EQ(group->getRows(), 2);
    EXPECT_EQ(group->getPrefWidth(), 0);
    EXPECT_EQ(group->getPrefHeight(), 20);
    EXPECT_EQ(widgets[0]->getX(), 0);
    EXPECT_EQ(widgets[1]->getX(), 25);
    EXPECT_EQ(widgets[2]->getX(), 0);
    EXPECT_GT(widgets[0]->getY(), widgets[2]->getY()) << "rows go down";
    EXPECT_TRUE(parent.needsLayout()) << "the new preferred height reached the parent";
}

TEST(HorizontalGroupTest, AWrappingGroupMadeToWrapAfterMeasuringStillLaysOut) {
    HorizontalGroup group;
    auto widgets = addWidgets(group, {{20, 10}, {20, 10}});
    group.setSize(30, 30);
    // Measures the group as a single row before wrap() is switched on. The layout must not rely on
    // that result: 20 + 20 does not fit in 30, so two rows are needed.
    group.getPrefHeight();
    group.wrap();
    group.validate();
    EXPECT_EQ(group.getRows(), 2);
}

TEST(VerticalGroupTest, PlacesChildrenFromTheTop) {
    VerticalGroup group;
    auto widgets = addWidgets(group, {{10, 10}, {10, 20}});
    group.space(5);
    group.setSize(30, 100);
    group.validate();
    // Children go down from the top edge: 100 - 10 = 90, then 90 - 5 - 20 = 65.
    EXPECT_EQ(widgets[0]->getY(), 90);
    EXPECT_EQ(widgets[1]->getY(), 65);
    EXPECT_EQ(group.getPrefHeight(), 35);
    EXPECT_EQ(group.getColumns(), 1);
}

TEST(VerticalGroupTest, WrapsIntoColumns) {
    VerticalGroup group;
    auto widgets = addWidgets(group, {{10, 20}, {10, 20}, {10, 20}});
    group.space(5).wrapSpace(3).wrap();
    // A height of 50 holds 20 + 5 + 20 = 45, so the third widget opens a second column. It starts
    // 10 + 3 = 13 to the right, as wrapSpace separates columns, and the preferred width is 10 + 3
    // + 10 = 23.
    group.setSize(100, 50);
    group.validate();
    EXPECT_EQ(group.getColumns(), 2);
    EXPECT_EQ(group.getPrefHeight(), 0);
    EXPECT_EQ(group.getPrefWidth(), 23);
    EXPECT_EQ(widgets[2]->getX(), widgets[0]->getX() + 13);
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
