#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doz/utils/SnapshotArray.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/PooledEvent.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/FocusListener.h"
#include "doz/utils/Enums.h"
#include "doz/utils/TimeUtils.h"

namespace doz::scenes::scene2d::utils {
namespace {

int64_t nanos = 0;
int64_t millis = 0;
int64_t testNanos() { return nanos; }
int64_t testMillis() { return millis; }

class CountingClickListener : public ClickListener {
public:
    using ClickListener::ClickListener;
    void clicked(InputEvent&, float x, float y) override {
        clicks.push_back(std::to_string(getTapCount()) + "@" + std::to_string(static_cast<int>(x)) + "," +
                         std::to_string(static_cast<int>(y)));
    }
    std::vector<std::string> clicks;
};

// Click tests fire input events straight at an actor of 12 x 12 at the stage's origin, so
// positions can be fractional; the stage serves the touch focus.
class ClickListenerTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        nanos = 1000000000;
        millis = 5000;
        doz::utils::TimeUtils::setNanoTimeForTests(testNanos);
        doz::utils::TimeUtils::setMillisForTests(testMillis);
        actor = std::make_shared<Actor>();
        actor->setBounds(0, 0, 12, 12);
        stage->addActor(actor);
        listener = std::make_shared<CountingClickListener>();
        actor->addListener(listener);
    }

    bool down(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        PooledEvent<InputEvent> event;
        fill(*event, InputEvent::Type::touchDown, x, y, pointer, button);
        actor->fire(*event);
        return event->isHandled();
    }
    void drag(float x, float y, int32_t pointer = 0) {
        PooledEvent<InputEvent> event;
        fill(*event, InputEvent::Type::touchDragged, x, y, pointer, 0);
        focused(*event);
    }
    void up(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        PooledEvent<InputEvent> event;
        fill(*event, InputEvent::Type::touchUp, x, y, pointer, button);
        focused(*event);
        stage->removeTouchFocus(*listener, actor.get(), actor.get(), pointer, button);
    }
    void click(float x = 5, float y = 5) {
        down(x, y);
        up(x, y);
    }
    void fill(InputEvent& event, InputEvent::Type type, float x, float y, int32_t pointer, int32_t button) {
        event.setType(type);
        event.setStage(stage.get());
        event.setStageX(x);
        event.setStageY(y);
        event.setPointer(pointer);
        event.setButton(button);
    }
    // As the stage hands drags and ups to a touch focus: straight to the listener.
    void focused(InputEvent& event) {
        event.setTarget(actor.get());
        event.setListenerActor(actor.get());
        listener->handle(event);
    }

    std::shared_ptr<Actor> actor;
    std::shared_ptr<CountingClickListener> listener;
};

TEST_F(ClickListenerTest, TheButtonMattersOnlyOnTheFirstPointer) {
    EXPECT_FALSE(down(5, 5, 0, 1));
    EXPECT_TRUE(down(5, 5, 1, 1));
    up(5, 5, 1, 1);
    EXPECT_EQ(listener->clicks, (std::vector<std::string>{"1@5,5"}));

    auto any = std::make_shared<CountingClickListener>(-1);
    actor->clearListeners();
    actor->addListener(any);
    listener = any;
    EXPECT_TRUE(down(5, 5, 0, 2));
}

TEST_F(ClickListenerTest, TheTapSquareIsStrict) {
    struct Case {
        float upX;
        bool clicks;
    };
    for (const Case c : {Case{23.9f, true}, Case{24, false}}) {
        listener->clicks.clear();
        down(10, 10);
        up(c.upX, 10);
        EXPECT_EQ(listener->clicks.size(), c.clicks ? 1u : 0u) << c.upX;
    }
}

TEST_F(ClickListenerTest, LeavingTheActorDropsTheTapSquare) {
    down(10, 10);
    drag(30, 10);
    EXPECT_FALSE(listener->isPressed());
    drag(14, 10);  // back in the old square, outside the actor
    EXPECT_FALSE(listener->isPressed());
    up(14, 10);
    EXPECT_TRUE(listener->clicks.empty());
    down(5, 5);
    drag(30, 10);
    drag(6, 6);  // back on the actor
    EXPECT_TRUE(listener->isPressed());
}

TEST_F(ClickListenerTest, QuickTapsFormASeries) {
    for (const int64_t gap : {0LL, 300000000LL, 300000000LL, 500000000LL, 400000000LL}) {
        nanos += gap;
        click();
    }
    EXPECT_EQ(listener->clicks, (std::vector<std::string>{"1@5,5", "2@5,5", "3@5,5", "1@5,5", "2@5,5"}));
    listener->setTapCountInterval(0.1f);
    nanos += 200000000;
    click();
    EXPECT_EQ(listener->getTapCount(), 1);
}

TEST_F(ClickListenerTest, ACancelledPressEndsWithoutAClick) {
    listener->cancel();
    EXPECT_FALSE(listener->isPressed());
    down(5, 5);
    EXPECT_TRUE(listener->isPressed());
    listener->cancel();
    EXPECT_FALSE(listener->isPressed());
    up(5, 5);
    EXPECT_TRUE(listener->clicks.empty());
    EXPECT_EQ(listener->getPressedPointer(), -1);
    click();
    EXPECT_EQ(listener->clicks.size(), 1u);
}

TEST_F(ClickListenerTest, AQuickTapLooksPressedForAMoment) {
    click();
    EXPECT_TRUE(listener->isVisualPressed());
    millis += 99;
    EXPECT_TRUE(listener->isVisualPressed());
    millis += 1;
    EXPECT_FALSE(listener->isVisualPressed());
    millis -= 50;  // the expired time was dropped, not kept
    EXPECT_FALSE(listener->isVisualPressed());
}

TEST_F(ClickListenerTest, OnlyTheMouseChangesOver) {
    PooledEvent<InputEvent> enter;
    fill(*enter, InputEvent::Type::enter, 5, 5, 0, 0);
    focused(*enter);
    EXPECT_FALSE(listener->isOver());
    enter->setPointer(-1);
    focused(*enter);
    EXPECT_TRUE(listener->isOver());
    down(5, 5);
    PooledEvent<InputEvent> exit;
    fill(*exit, InputEvent::Type::exit, 50, 50, -1, 0);
    focused(*exit);
    EXPECT_TRUE(listener->isOver()) << "still pressed";
    up(5, 5);
    EXPECT_FALSE(listener->isOver());
}

TEST_F(ClickListenerTest, RealTouchesThroughTheStageClick) {
    auto [x, y] = screenOf(6, 6);
    input().queueTouchDown(x, y, 0);
    input().queueTouchUp(x, y, 0);
    frame();
    EXPECT_EQ(listener->clicks, (std::vector<std::string>{"1@6,6"}));
    EXPECT_EQ(stage->getTouchFocuses().size, 0);
}

TEST(ChangeListenerTest, HandlingNeverCountsButCancellingVetoes) {
    Actor actor;
    int changes = 0;
    auto listener = std::make_shared<LambdaChangeListener>([&](ChangeListener::ChangeEvent& event, Actor* target) {
        changes++;
        EXPECT_EQ(target, &actor);
        if (changes == 2) event.cancel();
    });
    actor.addListener(listener);
    PooledEvent<ChangeListener::ChangeEvent> first;
    EXPECT_FALSE(actor.fire(*first));
    EXPECT_FALSE(first->isHandled());
    PooledEvent<ChangeListener::ChangeEvent> second;
    EXPECT_TRUE(actor.fire(*second));
    InputEvent other;
    EXPECT_FALSE(listener->handle(other));
    EXPECT_EQ(changes, 2);
}

TEST(FocusListenerTest, ResetKeepsTheTypeAndTheFocusedFlag) {
    FocusListener::FocusEvent event;
    event.setType(FocusListener::FocusEvent::Type::scroll);
    event.setFocused(true);
    Actor related;
    event.setRelatedActor(&related);
    event.stop();
    event.reset();
    EXPECT_EQ(event.getType(), FocusListener::FocusEvent::Type::scroll);
    EXPECT_TRUE(event.isFocused());
    EXPECT_EQ(event.getRelatedActor(), nullptr);
    EXPECT_FALSE(event.isStopped());
    EXPECT_EQ(doz::utils::enumName(FocusListener::FocusEvent::Type::keyboard), "keyboard");
}

}  // namespace
}  // namespace doz::scenes::scene2d::utils
