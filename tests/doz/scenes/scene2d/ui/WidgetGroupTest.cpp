#include <gtest/gtest.h>

#include <memory>

#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Widget.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
namespace {

// Counts its layouts; can invalidate itself from inside layout() a number of times.
class CountingGroup : public WidgetGroup {
public:
    void layout() override {
        layouts++;
        if (reinvalidations > 0) {
            reinvalidations--;
            invalidate();
        }
    }
    int layouts = 0;
    int reinvalidations = 0;
};

class CountingWidget : public Widget {
public:
    void layout() override { layouts++; }
    float getPrefWidth() override { return 7; }
    int layouts = 0;
};

TEST(WidgetGroupTest, ATopMostGroupLaysOutAgainAtMostFiveTimes) {
    Group plain;
    auto group = std::make_shared<CountingGroup>();
    plain.addActor(group);
    group->reinvalidations = 100;
    group->validate();
    EXPECT_EQ(group->layouts, 6);
    EXPECT_TRUE(group->needsLayout());

    CountingGroup parent;
    auto nested = std::make_shared<CountingGroup>();
    parent.addActor(nested);
    nested->reinvalidations = 100;
    nested->validate();
    EXPECT_EQ(nested->layouts, 1) << "a widget-group parent lays it out again anyway";

    auto settles = std::make_shared<CountingGroup>();
    settles->reinvalidations = 2;
    settles->validate();
    EXPECT_EQ(settles->layouts, 3);
    EXPECT_FALSE(settles->needsLayout());
}

TEST(WidgetGroupTest, DisabledLayoutStopsAWidgetsInvalidationButNotAGroups) {
    CountingGroup parent;
    auto widget = std::make_shared<CountingWidget>();
    auto group = std::make_shared<CountingGroup>();
    parent.addActor(widget);
    parent.addActor(group);
    parent.validate();
    widget->validate();
    group->validate();

    widget->setLayoutEnabled(false);
    widget->invalidateHierarchy();
    EXPECT_FALSE(widget->needsLayout());
    EXPECT_FALSE(parent.needsLayout());

    group->setLayoutEnabled(false);
    group->invalidateHierarchy();
    EXPECT_TRUE(group->needsLayout());
    EXPECT_TRUE(parent.needsLayout());
    group->validate();
    EXPECT_EQ(group->layouts, 1) << "a disabled group does not lay out";
}

TEST(WidgetGroupTest, DisablingReachesLayoutsBelowPlainGroupsAndEnablingInvalidatesWidgets) {
    WidgetGroup top;
    auto plain = std::make_shared<Group>();
    auto widget = std::make_shared<CountingWidget>();
    top.addActor(plain);
    plain->addActor(widget);
    widget->validate();
    top.setLayoutEnabled(false);
    widget->invalidate();
    widget->validate();
    EXPECT_EQ(widget->layouts, 1) << "disabled";
    top.setLayoutEnabled(true);
    EXPECT_TRUE(widget->needsLayout());
    widget->validate();
    EXPECT_EQ(widget->layouts, 2);
}

TEST(WidgetGroupTest, SizesDefaultToThePreferredOnesAndPackTakesThem) {
    CountingWidget widget;
    EXPECT_EQ(widget.getMinWidth(), 7) << "minimum follows the subclass's preferred size";
    EXPECT_EQ(widget.getMaxWidth(), 0);
    widget.pack();
    EXPECT_EQ(widget.getWidth(), 7);
    EXPECT_EQ(widget.layouts, 1);
    WidgetGroup group;
    EXPECT_EQ(group.getMinWidth(), 0);
    EXPECT_EQ(group.getPrefHeight(), 0);
}

class FillParentTest : public scene2d::testing::SceneTest {};

TEST_F(FillParentTest, AFillingWidgetTakesTheStageOrItsParentsSize) {
    auto widget = std::make_shared<CountingWidget>();
    widget->setFillParent(true);
    widget->validate();
    EXPECT_EQ(widget->getWidth(), 0) << "no parent: left alone";
    stage->addActor(widget);
    widget->validate();
    EXPECT_EQ(widget->getWidth(), 64);
    EXPECT_EQ(widget->getHeight(), 64);

    auto group = std::make_shared<Group>();
    group->setSize(20, 30);
    stage->addActor(group);
    group->addActor(widget);
    widget->validate();
    EXPECT_EQ(widget->getWidth(), 20);
    EXPECT_EQ(widget->getHeight(), 30);
}

TEST_F(FillParentTest, DrawingAndHitTestingValidateFirst) {
    auto group = std::make_shared<CountingGroup>();
    stage->addActor(group);
    render();
    EXPECT_EQ(group->layouts, 1);
    group->invalidate();
    stage->hit(1, 1, true);
    EXPECT_EQ(group->layouts, 2);
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
