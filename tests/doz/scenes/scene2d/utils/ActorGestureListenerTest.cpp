#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/utils/ActorGestureListener.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/utils/SnapshotArray.h"

namespace doz::scenes::scene2d::utils {
namespace {

using Log = std::vector<std::string>;

std::string rounded(float x, float y) {
    return std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y));
}

class RecordingGestures : public ActorGestureListener {
public:
    explicit RecordingGestures(Log& log) : log(log) {}
    void touchDown(InputEvent&, float x, float y, int32_t, int32_t) override { log.push_back("down " + rounded(x, y)); }
    void touchUp(InputEvent&, float x, float y, int32_t, int32_t) override { log.push_back("up " + rounded(x, y)); }
    void tap(InputEvent&, float x, float y, int32_t count, int32_t) override {
        log.push_back("tap " + rounded(x, y) + " x" + std::to_string(count));
    }
    void pan(InputEvent&, float x, float y, float deltaX, float deltaY) override {
        log.push_back("pan " + rounded(x, y) + " by " + rounded(deltaX, deltaY));
    }
    Log& log;
};

class ActorGestureListenerTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        actor = std::make_shared<Actor>();
        actor->setBounds(10, 10, 40, 40);
        stage->addActor(actor);
        gestures = std::make_shared<RecordingGestures>(log);
        actor->addListener(gestures);
    }
    void at(float stageX, float stageY, int kind) {
        auto [x, y] = screenOf(stageX, stageY);
        if (kind == 0) input().queueTouchDown(x, y, 0);
        else if (kind == 1) input().queueTouchDragged(x, y, 0);
        else input().queueTouchUp(x, y, 0);
        frame();
    }

    Log log;
    std::shared_ptr<Actor> actor;
    std::shared_ptr<RecordingGestures> gestures;
};

TEST_F(ActorGestureListenerTest, ATapIsReportedInTheActorsCoordinates) {
    at(20, 30, 0);
    EXPECT_EQ(stage->getTouchFocuses().size, 1) << "a touch down always takes touch focus";
    EXPECT_EQ(gestures->getTouchDownTarget(), actor.get());
    at(20, 30, 2);
    EXPECT_EQ(log, (Log{"down 10,20", "tap 10,20 x1", "up 10,20"}));
    EXPECT_EQ(gestures->getTouchDownTarget(), nullptr);
}

TEST_F(ActorGestureListenerTest, PansFollowTheActorsRotation) {
    actor->setRotation(90);
    at(5, 20, 0);  // the actor now covers x -30..10, y 10..50
    at(5, 30, 1);
    at(5, 45, 1);
    // Moving up the stage is moving along the x axis of an actor turned a quarter to the left.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "pan 35,5 by 15,0");
}

TEST_F(ActorGestureListenerTest, ACancelledTouchResetsTheGesture) {
    at(20, 30, 0);
    log.clear();
    stage->cancelTouchFocus();
    EXPECT_TRUE(log.empty()) << "neither up nor tap";
    at(20, 30, 0);
    at(20, 30, 2);
    EXPECT_EQ(log, (Log{"down 10,20", "tap 10,20 x1", "up 10,20"})) << "a fresh gesture";
}

TEST_F(ActorGestureListenerTest, OtherEventsAreIgnored) {
    ChangeListener::ChangeEvent change;
    EXPECT_FALSE(gestures->handle(change));
    InputEvent keys;
    keys.setType(InputEvent::Type::keyDown);
    EXPECT_FALSE(gestures->handle(keys));
}

}  // namespace
}  // namespace doz::scenes::scene2d::utils
