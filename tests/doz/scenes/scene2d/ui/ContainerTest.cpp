/*
 * Checks how a container sizes and places its single child, and how a stack stretches its children
 * over one another. Container tests give the container a size, validate it and read the child's
 * bounds, because layout happens in validate(). Others cover the sizes reported upwards, the link
 * between background and padding, the refusal of the general ways to add children, and clipping
 * and culling. Widgets with adjustable minimum, preferred and maximum sizes stand in for real
 * content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/ui/Container.h"
#include "doz/scenes/scene2d/ui/Stack.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d::ui {
namespace {

using scene2d::testing::SizedWidget;

// Bounds of the child in the container's own coordinates, with y growing upwards.
struct Placement {
    float x, y, width, height;
};

// The container must already have an actor, since it is dereferenced unchecked. The size has to be
// set before validate(), which computes the placement from it.
Placement layOut(Container& container, float width, float height) {
    container.setSize(width, height);
    container.validate();
    Actor* actor = container.getActor();
    return {actor->getX(), actor->getY(), actor->getWidth(), actor->getHeight()};
}

TEST(ContainerTest, SizesFillsAndAlignsItsChild) {
    struct Case {
        const char* what;
        std::function<void(Container&, SizedWidget&)> arrange;
        Placement expected;
    };
    // The container is 100 by 50 and the child prefers 30 by 10, so centring gives (100 - 30) / 2
    // = 35 and (50 - 10) / 2 = 20. With padding 10 at the top right, x is 100 - 10 - 30 = 60 and y
    // is 50 - 10 - 10 = 30. A minimum of 120 spills over both sides equally, hence x = -10. In the
    // last case sizes round up and positions down: 30.2 becomes 31 and x drops to 37.
    const Case cases[] = {
        {"centred at its preferred size", [](Container&, SizedWidget&) {}, {35, 20, 30, 10}},
        {"filling", [](Container& c, SizedWidget&) { c.fill(); }, {0, 0, 100, 50}},
        {"half the width", [](Container& c, SizedWidget&) { c.fill(0.5f, 1); }, {25, 0, 50, 50}},
        {"padded to the top right", [](Container& c, SizedWidget&) { c.pad(10).right().top(); }, {60, 30, 30, 10}},
        {"a minimum beyond the space overflows",
         [](Container&, SizedWidget& w) { w.minWidth = 120; }, {-10, 20, 120, 10}},
        {"a maximum wins over the minimum",
         [](Container& c, SizedWidget& w) {
             // The minimum comes from the widget and the maximum from the container. The maximum
             // has the last word, so the child is 20 wide and sits at (100 - 20) / 2 = 40.
             w.minWidth = 120;
             c.maxWidth(20);
         },
         {40, 20, 20, 10}},
        {"rounded", [](Container& c, SizedWidget&) { c.prefWidth(30.2f).padLeft(5.4f); }, {37, 20, 31, 10}},
    };
    for (const Case& c : cases) {
        // A fresh pair for each case, because arrange() may change both the widget and the
        // container.
        auto widget = std::make_shared<SizedWidget>(30, 10);
        auto container = Container::create(widget);
        c.arrange(*container, *widget);
        const Placement placed = layOut(*container, 100, 50);
        EXPECT_EQ(placed.x, c.expected.x) << c.what;
        EXPECT_EQ(placed.y, c.expected.y) << c.what;
        EXPECT_EQ(placed.width, c.expected.width) << c.what;
        EXPECT_EQ(placed.height, c.expected.height) << c.what;
    }
}

TEST(ContainerTest, ReportsTheChildsSizesWithItsPadding) {
    auto widget = std::make_shared<SizedWidget>(30, 10);
    widget->minWidth = 20;
    auto container = Container::create(widget);
    container->pad(5);
    EXPECT_EQ(container->getMinWidth(), 30);
    EXPECT_EQ(container->getPrefWidth(), 40);
    // Zero stands for no limit, so the padding is not added to it; a real maximum of 50 does get
    // it and becomes 60.
    EXPECT_EQ(container->getMaxWidth(), 0) << "no maximum";
    container->maxWidth(50);
    EXPECT_EQ(container->getMaxWidth(), 60);
    auto background = std::make_shared<scene2d::testing::SolidDrawable>(nullptr);
    // The background's 80 exceeds the child's preferred 30 and takes its place, and the padding of
    // 5 on each side brings it to 90. Passing false below keeps that padding from being replaced.
    background->setMinSize(80, 3);
    container->setBackground(background, false);
    EXPECT_EQ(container->getPrefWidth(), 90);
}

TEST(ContainerTest, ABackgroundSetsThePaddingUnlessToldNotTo) {
    Container container;
    auto patch = std::make_shared<scene2d::testing::SolidDrawable>(nullptr);
    patch->setPadding(4, 6, 4, 6);
    container.setBackground(patch);
    EXPECT_EQ(container.getPadTop(), 4);
    EXPECT_EQ(container.getPadLeft(), 6);
    container.padTop(1);
    // Setting the background it already has returns without touching the padding, so a value set
    // by hand afterwards survives.
    container.setBackground(patch);
    EXPECT_EQ(container.getPadTop(), 1) << "the same background again changes nothing";
    auto other = std::make_shared<scene2d::testing::SolidDrawable>(nullptr);
    other->setPadding(9);
    container.setBackground(other, false);
    EXPECT_EQ(container.getPadTop(), 1);
    // Removing the background also resets the padding to zero, as the argument that prevents this
    // is not given.
    container.setBackground(nullptr);
    EXPECT_EQ(container.getPadLeft(), 0);
}

TEST(ContainerTest, OnlySetActorChangesTheChild) {
    Container container;
    auto actor = std::make_shared<Actor>();
    struct Case {
        std::function<void()> call;
    };
    // The general add methods all throw, which keeps the container to one child and its actor in
    // step with its children.
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { container.addActor(actor); }, [&] { container.addActorAt(0, actor); },
             [&] { container.addActorBefore(nullptr, actor); }, [&] { container.addActorAfter(nullptr, actor); }}) {
        try {
            call();
            ADD_FAILURE() << "an actor was added past setActor";
        } catch (const doz::utils::UnsupportedOperationException& e) {
            EXPECT_STREQ(e.what(), "Use Container#setActor.");
        }
    }
    auto self = std::make_shared<Container>();
    try {
        self->setActor(self);
        FAIL() << "the container was made its own child";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "actor cannot be the Container.");
    }
    container.setActor(actor);
    auto replacement = std::make_shared<Actor>();
    container.setActor(replacement);
    EXPECT_EQ(actor->getParent(), nullptr);
    // An actor that has already been replaced is simply not found, which gives false, whereas null
    // is an error and throws. Removing the current child this way also empties getActor().
    EXPECT_FALSE(container.removeActor(actor.get()));
    EXPECT_TRUE(container.removeActor(replacement.get()));
    EXPECT_EQ(container.getActor(), nullptr);
    EXPECT_THROW(container.removeActor(nullptr), doz::utils::IllegalArgumentException);
}

TEST(ContainerTest, AClippingContainerHidesItsChildBeyondItsEdge) {
    auto child = std::make_shared<Actor>();
    auto container = Container::create(child);
    container->fill();
    container->setSize(20, 20);
    container->validate();
    // Widening the child after the layout makes it stick out: the container covers x from 0 up to
    // but not including 20, the child up to 40. So x = 20 is the first position that only the
    // child covers, and clipping must hide it.
    child->setWidth(40);
    EXPECT_EQ(container->hit(20, 5, true), child.get());
    container->clip();
    EXPECT_EQ(container->hit(20, 5, true), nullptr);
}

TEST(ContainerTest, ACullableChildGetsTheAreaInItsOwnCoordinates) {
    auto child = std::make_shared<Group>();
    auto container = Container::create(child);
    child->setPosition(10, 20);
    // The child sits at (10, 20), so the area's corner becomes (15 - 10, 25 - 20) = (5, 5), while
    // its size stays the same.
    math::Rectangle area(15, 25, 5, 6);
    container->setCullingArea(&area);
    ASSERT_NE(child->getCullingArea(), nullptr);
    EXPECT_EQ(child->getCullingArea()->x, 5);
    EXPECT_EQ(child->getCullingArea()->y, 5);
    EXPECT_EQ(child->getCullingArea()->width, 5);
    container->setCullingArea(nullptr);
    EXPECT_EQ(child->getCullingArea(), nullptr);
}

TEST(StackTest, ReportsSizesThatFitEveryChildAndFillsItself) {
    Stack empty;
    // A stack starts with a size of its own, 150 by 150, though without children it prefers no
    // space.
    EXPECT_EQ(empty.getWidth(), 150);
    EXPECT_EQ(empty.getHeight(), 150);
    EXPECT_EQ(empty.getPrefWidth(), 0);
    EXPECT_EQ(empty.getMaxWidth(), 0);

    auto narrow = std::make_shared<SizedWidget>(80, 5);
    auto wide = std::make_shared<SizedWidget>(120, 5);
    auto capped = std::make_shared<SizedWidget>(10, 5);
    auto plain = std::make_shared<Actor>();
    narrow->maxWidth = 300;
    capped->maxWidth = 200;
    plain->setSize(30, 40);
    auto stack = Stack::create({narrow, wide, capped, plain});
    EXPECT_EQ(stack->getPrefWidth(), 120);
    // The smallest maximum that is set applies: 200 rather than 300. Children without one do not
    // lower it to zero.
    EXPECT_EQ(stack->getMaxWidth(), 200);
    // The plain actor has no layout sizes, so its actual height of 40 counts as both its preferred
    // and its minimum height.
    EXPECT_EQ(stack->getPrefHeight(), 40);
    EXPECT_EQ(stack->getMinHeight(), 40);
    stack->setSize(200, 50);
    stack->validate();
    // The casts give the list's elements one common type, without which it could not be deduced;
    // plain.get() is an Actor pointer already.
    for (Actor* child : {static_cast<Actor*>(narrow.get()), static_cast<Actor*>(wide.get()), plain.get()}) {
        EXPECT_EQ(child->getWidth(), 200);
        EXPECT_EQ(child->getHeight(), 50);
        EXPECT_EQ(child->getX(), 0);
    }
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
