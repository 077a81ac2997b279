#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "doz/backends/headless/HeadlessInput.h"
#include "doz/input/GestureDetector.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/Timer.h"
#include "support/TestApplication.h"

namespace doz::input {
namespace {

using utils::TimeUtils;

std::atomic<int64_t> fakeNanos{0};
int64_t fakeClock() { return fakeNanos.load(); }

std::string text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string text(const math::Vector2& v) { return "(" + text(v.x) + "," + text(v.y) + ")"; }

/// Logs every gesture; the results of tap, longPress, pan and fling are settable.
class RecordingListener : public GestureDetector::GestureListener {
public:
    std::vector<std::string> log;
    bool longPressResult = false;
    bool handles = false;

    bool touchDown(float x, float y, int32_t pointer, int32_t button) override {
        return add("touchDown " + text(x) + "," + text(y) + " p" + std::to_string(pointer) + " b" + std::to_string(button));
    }
    bool tap(float x, float y, int32_t count, int32_t button) override {
        return add("tap " + text(x) + "," + text(y) + " x" + std::to_string(count) + " b" + std::to_string(button));
    }
    bool longPress(float x, float y) override {
        add("longPress " + text(x) + "," + text(y));
        return longPressResult;
    }
    bool fling(float velocityX, float velocityY, int32_t button) override {
        return add("fling " + text(velocityX) + "," + text(velocityY) + " b" + std::to_string(button));
    }
    bool pan(float x, float y, float deltaX, float deltaY) override {
        return add("pan " + text(x) + "," + text(y) + " d" + text(deltaX) + "," + text(deltaY));
    }
    bool panStop(float x, float y, int32_t pointer, int32_t button) override {
        return add("panStop " + text(x) + "," + text(y) + " p" + std::to_string(pointer) + " b" + std::to_string(button));
    }
    bool zoom(float initialDistance, float distance) override {
        return add("zoom " + text(initialDistance) + "," + text(distance));
    }
    bool pinch(const math::Vector2& initial1, const math::Vector2& initial2, const math::Vector2& pointer1,
               const math::Vector2& pointer2) override {
        return add("pinch " + text(initial1) + text(initial2) + text(pointer1) + text(pointer2));
    }
    void pinchStop() override { add("pinchStop"); }

    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

private:
    bool add(const std::string& gesture) {
        log.push_back(gesture);
        return handles;
    }
};

class GestureDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeNanos = 5000000000000;
        TimeUtils::setNanoTimeForTests(&fakeClock);
        input = &application.app().getHeadlessInput();
        input->setInputProcessor(&detector);
    }

    void TearDown() override {
        utils::Timer::resetForTests();
        TimeUtils::setNanoTimeForTests(nullptr);
    }

    static void advanceMillis(int64_t millis) {
        fakeNanos += millis * TimeUtils::nanosPerMilli;
        utils::Timer::wakeForTests();
    }

    // Each event is queued and dispatched at the current test time.
    void down(int32_t x, int32_t y, int32_t pointer = 0, int32_t button = 0) {
        input->queueTouchDown(x, y, pointer, button);
        application.app().frame();
    }
    void drag(int32_t x, int32_t y, int32_t pointer = 0) {
        input->queueTouchDragged(x, y, pointer);
        application.app().frame();
    }
    void up(int32_t x, int32_t y, int32_t pointer = 0, int32_t button = 0) {
        input->queueTouchUp(x, y, pointer, button);
        application.app().frame();
    }

    /// Runs frames until the listener has logged something; false after a generous bound.
    bool frameUntilLogged() {
        for (int32_t i = 0; i < 10000 && listener.log.empty(); i++) {
            application.app().frame();
            if (listener.log.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !listener.log.empty();
    }

    support::TestApplication application;
    backends::headless::HeadlessInput* input = nullptr;
    RecordingListener listener;
    GestureDetector detector{&listener};
};

TEST_F(GestureDetectorTest, NullListenerIsRefused) {
    const std::function<void()> constructors[] = {
        [] { GestureDetector detector(nullptr); },
        [] { GestureDetector detector(10, 0.4f, 1.1f, 0.15f, nullptr); },
        [] { GestureDetector detector(10, 12, 0.4f, 1.1f, 0.15f, nullptr); },
    };
    for (const auto& construct : constructors) {
        try {
            construct();
            ADD_FAILURE();
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "listener cannot be null.");
        }
    }
}

TEST_F(GestureDetectorTest, QuickTapsAreCountedTogether) {
    struct Step {
        int64_t waitMillis;  // before the touch goes down
        int32_t x, y, button;
        const char* tap;
    };
    const Step steps[] = {
        {0, 100, 100, 0, "tap 100,100 x1 b0"},
        {300, 110, 110, 0, "tap 110,110 x2 b0"},   // within 0.4 s and 20 units of the last tap
        {400, 119, 91, 0, "tap 119,91 x3 b0"},     // 0.4 s exactly, 9 and 19 away
        {100, 119, 111, 0, "tap 119,111 x1 b0"},   // 20 away on y restarts
        {100, 119, 111, 1, "tap 119,111 x1 b1"},   // another button restarts
        {401, 119, 111, 1, "tap 119,111 x1 b1"},   // too late
        {100, 139, 111, 1, "tap 139,111 x1 b1"},   // 20 away on x restarts
        {100, 150, 115, 1, "tap 150,115 x2 b1"},   // 11 and 4 away
    };
    for (const Step& step : steps) {
        advanceMillis(step.waitMillis);
        down(step.x, step.y, 0, step.button);
        up(step.x, step.y, 0, step.button);
        const std::vector<std::string> log = listener.take();
        ASSERT_EQ(log.size(), 2u) << step.tap;
        EXPECT_EQ(log[1], step.tap);
    }
}

TEST_F(GestureDetectorTest, TapRectangleIsStrict) {
    down(100, 100);
    detector.touchDragged(119.9f, 80.1f, 0);
    EXPECT_FALSE(detector.isPanning());
    EXPECT_FALSE(utils::Timer::instance().isEmpty());
    detector.touchDragged(120.0f, 100.0f, 0);
    EXPECT_TRUE(detector.isPanning());
    // Leaving the rectangle cancels the long press.
    EXPECT_TRUE(utils::Timer::instance().isEmpty());
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"touchDown 100,100 p0 b0", "pan 120,100 d0.0999985,19.9"}));
}

TEST_F(GestureDetectorTest, PanStopAndFling) {
    down(100, 100);
    advanceMillis(100);
    drag(130, 100);
    advanceMillis(100);
    drag(160, 90);
    advanceMillis(100);
    up(190, 80);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"touchDown 100,100 p0 b0", "pan 130,100 d30,0",
                                                          "pan 160,90 d30,-10", "panStop 190,80 p0 b0",
                                                          "fling 300,-66.6667 b0"}));
    EXPECT_FALSE(detector.isPanning());
}

TEST_F(GestureDetectorTest, FlingNeedsTheTouchToEndWithinTheDelay) {
    detector.setMaxFlingDelay(150000000);
    down(0, 0);
    advanceMillis(100);
    drag(50, 0);
    advanceMillis(100);
    up(60, 0);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"touchDown 0,0 p0 b0", "pan 50,0 d50,0", "panStop 60,0 p0 b0"}));

    down(0, 0);
    advanceMillis(150);
    drag(50, 0);
    up(50, 0);
    EXPECT_EQ(listener.take(),
              (std::vector<std::string>{"touchDown 0,0 p0 b0", "pan 50,0 d50,0", "panStop 50,0 p0 b0", "fling 333.333,0 b0"}));
}

TEST_F(GestureDetectorTest, HandledResultsCombine) {
    listener.handles = true;
    EXPECT_TRUE(detector.touchDown(0, 0, 0, 0));
    EXPECT_TRUE(detector.touchDragged(40, 0, 0));
    // panStop and fling are both reported although panStop already handled the touch.
    EXPECT_TRUE(detector.touchUp(40, 0, 0, 0));
    const std::vector<std::string> log = listener.take();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "panStop 40,0 p0 b0");
    EXPECT_EQ(log[3].substr(0, 6), "fling ");
}

TEST_F(GestureDetectorTest, LongPressThatIsHandledSilencesTheTouch) {
    listener.longPressResult = true;
    down(50, 60);
    listener.take();
    advanceMillis(1099);
    application.app().frame();
    EXPECT_FALSE(detector.isLongPressed());
    advanceMillis(1);
    ASSERT_TRUE(frameUntilLogged());
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"longPress 50,60"}));
    EXPECT_TRUE(detector.isLongPressed(1.0f));
    drag(200, 200);
    up(200, 200);
    EXPECT_TRUE(listener.log.empty());
}

TEST_F(GestureDetectorTest, LongPressThatIsNotHandledStillAllowsATap) {
    down(50, 60);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"touchDown 50,60 p0 b0"}));
    advanceMillis(1100);
    ASSERT_TRUE(frameUntilLogged());
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"longPress 50,60"}));
    // 1.1 s in float nanoseconds is a little over 1,100 ms.
    EXPECT_FALSE(detector.isLongPressed());
    advanceMillis(1);
    EXPECT_TRUE(detector.isLongPressed());
    EXPECT_FALSE(detector.isLongPressed(1.2f));
    up(55, 65);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"tap 55,65 x1 b0"}));
    EXPECT_FALSE(detector.isLongPressed(0));
}

TEST_F(GestureDetectorTest, DestroyedDetectorCancelsItsLongPress) {
    {
        GestureDetector other(&listener);
        input->setInputProcessor(&other);
        down(1, 1);
        EXPECT_FALSE(utils::Timer::instance().isEmpty());
        input->setInputProcessor(&detector);
    }
    EXPECT_TRUE(utils::Timer::instance().isEmpty());
}

TEST_F(GestureDetectorTest, PinchThenPanWithTheRemainingFinger) {
    down(0, 0, 0);
    down(100, 0, 1);
    EXPECT_TRUE(utils::Timer::instance().isEmpty());
    drag(200, 0, 1);
    drag(0, 50, 0);
    up(0, 50, 0);
    advanceMillis(100);
    drag(230, 0, 1);
    advanceMillis(100);
    up(260, 0, 1);
    EXPECT_EQ(listener.take(),
              (std::vector<std::string>{
                  "touchDown 0,0 p0 b0", "touchDown 100,0 p1 b0", "pinch (0,0)(100,0)(0,0)(200,0)", "zoom 100,200",
                  "pinch (0,0)(100,0)(0,50)(200,0)", "zoom 100,206.155", "pinchStop", "pan 230,0 d30,0",
                  "panStop 260,0 p1 b0", "fling 300,0 b0"}));
}

TEST_F(GestureDetectorTest, SecondFingerFirstStillPinches) {
    input->queueTouchDown(100, 0, 1);
    input->processEvents();
    listener.take();
    down(0, 0, 0);
    drag(10, 0, 0);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"touchDown 0,0 p0 b0", "pinch (0,0)(100,0)(10,0)(100,0)",
                                                          "zoom 100,90"}));
}

TEST_F(GestureDetectorTest, PointersAboveOneAreIgnored) {
    listener.handles = true;
    EXPECT_FALSE(detector.touchDown(1, 1, 2, 0));
    EXPECT_FALSE(detector.touchDragged(5, 5, 2));
    EXPECT_FALSE(detector.touchUp(5, 5, 19, 0));
    EXPECT_TRUE(listener.log.empty());
}

TEST_F(GestureDetectorTest, CancelledTouchIsSilent) {
    listener.handles = true;
    down(10, 10);
    EXPECT_FALSE(detector.touchCancelled(10, 10, 0, 0));
    EXPECT_TRUE(utils::Timer::instance().isEmpty());
    drag(100, 100);
    up(100, 100);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"touchDown 10,10 p0 b0"}));
    // The next touch is heard again.
    down(10, 10);
    up(10, 10);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"touchDown 10,10 p0 b0", "tap 10,10 x1 b0"}));
}

TEST_F(GestureDetectorTest, InvalidatedTapSquareTurnsTheTouchIntoAFling) {
    down(10, 10);
    detector.invalidateTapSquare();
    up(10, 10);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"touchDown 10,10 p0 b0", "fling 0,0 b0"}));
}

TEST_F(GestureDetectorTest, TapSquareSizeAndReset) {
    detector.setTapSquareSize(5);
    down(10, 10);
    drag(15, 10);
    EXPECT_TRUE(detector.isPanning());
    detector.reset();
    EXPECT_FALSE(detector.isPanning());
    EXPECT_FALSE(detector.isLongPressed(0));
    EXPECT_TRUE(utils::Timer::instance().isEmpty());
    listener.take();

    detector.setTapRectangleSize(50, 2);
    down(10, 10);
    drag(50, 11);
    EXPECT_FALSE(detector.isPanning());
    drag(50, 12);
    EXPECT_TRUE(detector.isPanning());
}

TEST(VelocityTrackerTest, AveragesTheLastTenMoves) {
    GestureDetector::VelocityTracker tracker;
    tracker.start(0, 0, 0);
    EXPECT_EQ(tracker.getVelocityX(), 0);
    // Twelve moves: the first two are pushed out of the ring by the last two.
    for (int32_t i = 1; i <= 12; i++) {
        const float step = i <= 2 ? 1000.0f : 10.0f;
        tracker.update(tracker.lastX + step, tracker.lastY - step, tracker.lastTime + 10000000);
    }
    EXPECT_EQ(tracker.numSamples, 12);
    EXPECT_FLOAT_EQ(tracker.getVelocityX(), 1000);
    EXPECT_FLOAT_EQ(tracker.getVelocityY(), -1000);
    EXPECT_EQ(tracker.deltaX, 10);
}

TEST(VelocityTrackerTest, ZeroTimeGivesZeroVelocity) {
    GestureDetector::VelocityTracker tracker;
    tracker.start(5, 5, 77);
    tracker.update(50, 500, 77);
    tracker.update(90, 900, 77);
    EXPECT_EQ(tracker.getVelocityX(), 0);
    EXPECT_EQ(tracker.getVelocityY(), 0);
    EXPECT_EQ(tracker.deltaY, 400);
}

}  // namespace
}  // namespace doz::input
