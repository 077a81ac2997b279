#include <gtest/gtest.h>

#include <memory>

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/ui/Value.h"
#include "doz/scenes/scene2d/ui/Widget.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d::ui {
namespace {

TEST(ValueTest, FixedValuesShareSmallWholeNumbers) {
    EXPECT_EQ(Value::Fixed::valueOf(0).get(), Value::zero().get());
    EXPECT_EQ(Value::Fixed::valueOf(-0.0f).get(), Value::zero().get());
    EXPECT_EQ(Value::Fixed::valueOf(5).get(), Value::Fixed::valueOf(5).get());
    EXPECT_EQ(Value::Fixed::valueOf(-10).get(), Value::Fixed::valueOf(-10).get());
    EXPECT_EQ(Value::Fixed::valueOf(100).get(), Value::Fixed::valueOf(100).get());
    for (const float unshared : {5.5f, 101.0f, -11.0f}) {
        EXPECT_NE(Value::Fixed::valueOf(unshared).get(), Value::Fixed::valueOf(unshared).get()) << unshared;
        EXPECT_EQ(Value::Fixed::valueOf(unshared)->get(), unshared);
    }
    EXPECT_EQ(Value::Fixed(10).toString(), "10.0");
}

TEST(ValueTest, SizeValuesAskLayoutsForTheirSizesAndPlainActorsForTheirCurrentOnes) {
    scene2d::testing::SizedWidget widget(40, 50);
    widget.setSize(1, 1);
    widget.maxWidth = 60;
    Actor plain;
    plain.setSize(30, 20);
    EXPECT_EQ(Value::prefWidth()->get(nullptr), 0);
    EXPECT_EQ(Value::prefWidth()->get(&plain), 30);
    EXPECT_EQ(Value::prefWidth()->get(&widget), 40);
    EXPECT_EQ(Value::prefHeight()->get(&widget), 50);
    EXPECT_EQ(Value::maxWidth()->get(&plain), 30);
    EXPECT_EQ(Value::maxWidth()->get(&widget), 60);
    EXPECT_EQ(Value::minHeight()->get(&plain), 20);
}

TEST(ValueTest, PercentagesOfTheContextOrOfABoundActor) {
    Actor bound;
    bound.setSize(200, 80);
    Actor context;
    context.setSize(10, 10);
    const Value::Ptr half = Value::percentWidth(0.5f, &bound);
    EXPECT_EQ(half->get(nullptr), 100);
    EXPECT_EQ(half->get(&context), 100);
    bound.setWidth(50);
    EXPECT_EQ(half->get(&context), 25);
    EXPECT_EQ(Value::percentHeight(0.25f, &bound)->get(), 20);
    EXPECT_EQ(Value::percentWidth(0.5f)->get(&context), 5);
    EXPECT_EQ(Value::percentHeight(0.5f)->get(nullptr), 0) << "no context: 0";
    try {
        Value::percentWidth(0.5f, nullptr);
        FAIL() << "a null actor was accepted";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "actor cannot be null.");
    }
}

TEST(ValueTest, AValueDoesNotKeepItsActor) {
    auto actor = std::make_shared<Actor>();
    actor->setSize(40, 40);
    const Value::Ptr value = Value::percentWidth(1, actor.get());
    EXPECT_EQ(value->get(), 40);
    actor.reset();
    EXPECT_EQ(value->get(), 0);
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
