#pragma once

#include <array>
#include <cstdint>

#include "doz/InputAdapter.h"
#include "doz/math/Vector2.h"
#include "doz/utils/Timer.h"

namespace doz::input {

/// Turns the touch events of one or two fingers into gestures: touch down, tap with a count of
/// quick successive taps, long press, fling, pan, pan stop, zoom, pinch and pinch stop. Event
/// times come from Doz::input->getCurrentEventTime(), tap series and long-press checks from
/// TimeUtils::nanoTime(); the long press is timed with the default Timer. Render thread only.
class GestureDetector : public InputAdapter {
public:
    /// Receives the gestures; each result but pinchStop's tells whether the gesture was handled.
    class GestureListener {
    public:
        virtual ~GestureListener() = default;

        virtual bool touchDown(float x, float y, int32_t pointer, int32_t button) = 0;
        /// count is the number of this tap in the current series, from 1.
        virtual bool tap(float x, float y, int32_t count, int32_t button) = 0;
        virtual bool longPress(float x, float y) = 0;
        /// Velocities in input units per second.
        virtual bool fling(float velocityX, float velocityY, int32_t button) = 0;
        virtual bool pan(float x, float y, float deltaX, float deltaY) = 0;
        virtual bool panStop(float x, float y, int32_t pointer, int32_t button) = 0;
        virtual bool zoom(float initialDistance, float distance) = 0;
        virtual bool pinch(const math::Vector2& initialPointer1, const math::Vector2& initialPointer2,
                           const math::Vector2& pointer1, const math::Vector2& pointer2) = 0;
        virtual void pinchStop() = 0;
    };

    /// A listener that handles nothing; override what you need.
    class GestureAdapter : public GestureListener {
    public:
        bool touchDown(float, float, int32_t, int32_t) override { return false; }
        bool tap(float, float, int32_t, int32_t) override { return false; }
        bool longPress(float, float) override { return false; }
        bool fling(float, float, int32_t) override { return false; }
        bool pan(float, float, float, float) override { return false; }
        bool panStop(float, float, int32_t, int32_t) override { return false; }
        bool zoom(float, float) override { return false; }
        bool pinch(const math::Vector2&, const math::Vector2&, const math::Vector2&, const math::Vector2&) override {
            return false;
        }
        void pinchStop() override {}
    };

    /// Velocity estimate over the last ten moves.
    class VelocityTracker {
    public:
        static constexpr int32_t sampleSize = 10;

        void start(float x, float y, int64_t timeStamp);
        void update(float x, float y, int64_t currTime);
        /// Units per second; 0 when the recorded time deltas average 0.
        float getVelocityX() const;
        float getVelocityY() const;

        float lastX = 0, lastY = 0;
        float deltaX = 0, deltaY = 0;
        int64_t lastTime = 0;
        int32_t numSamples = 0;
        std::array<float, sampleSize> meanX{};
        std::array<float, sampleSize> meanY{};
        std::array<int64_t, sampleSize> meanTime{};

    private:
        float getAverage(const std::array<float, sampleSize>& values) const;
        int64_t getAverage(const std::array<int64_t, sampleSize>& values) const;
    };

    /// Half tap square 20, tap count interval 0.4 s, long press 1.1 s, no fling delay limit.
    /// The listener is borrowed and must outlive the detector; null is an invalid-argument error.
    explicit GestureDetector(GestureListener* listener);
    /// Times in seconds.
    GestureDetector(float halfTapSquareSize, float tapCountInterval, float longPressDuration, float maxFlingDelay,
                    GestureListener* listener);
    GestureDetector(float halfTapRectangleWidth, float halfTapRectangleHeight, float tapCountInterval,
                    float longPressDuration, float maxFlingDelay, GestureListener* listener);

    bool touchDown(int32_t x, int32_t y, int32_t pointer, int32_t button) override;
    virtual bool touchDown(float x, float y, int32_t pointer, int32_t button);
    bool touchDragged(int32_t x, int32_t y, int32_t pointer) override;
    virtual bool touchDragged(float x, float y, int32_t pointer);
    bool touchUp(int32_t x, int32_t y, int32_t pointer, int32_t button) override;
    virtual bool touchUp(float x, float y, int32_t pointer, int32_t button);
    /// Silences the rest of the touch; returns false.
    bool touchCancelled(int32_t x, int32_t y, int32_t pointer, int32_t button) override;

    /// The rest of the current touch reports nothing.
    virtual void cancel();
    virtual bool isLongPressed();
    /// Whether the current touch has been down longer than the duration in seconds.
    virtual bool isLongPressed(float duration);
    virtual bool isPanning();
    virtual void reset();
    /// The current touch can no longer become a tap.
    virtual void invalidateTapSquare();
    virtual void setTapSquareSize(float halfTapSquareSize);
    virtual void setTapRectangleSize(float halfTapRectangleWidth, float halfTapRectangleHeight);
    virtual void setTapCountInterval(float tapCountInterval);
    virtual void setLongPressSeconds(float longPressSeconds);
    /// In nanoseconds.
    virtual void setMaxFlingDelay(int64_t maxFlingDelay);

private:
    class LongPressTask : public utils::Timer::Task {
    public:
        explicit LongPressTask(GestureDetector& detector) : detector(detector) {}
        void run() override;

    private:
        GestureDetector& detector;
    };

    static GestureListener* checkListener(GestureListener* listener);
    bool isWithinTapRectangle(float x, float y, float centerX, float centerY) const;

    GestureListener* listener;
    float tapRectangleWidth;
    float tapRectangleHeight;
    int64_t tapCountInterval;
    float longPressSeconds;
    int64_t maxFlingDelay;

    bool inTapRectangle = false;
    int32_t tapCount = 0;
    int64_t lastTapTime = 0;
    float lastTapX = 0;
    float lastTapY = 0;
    int32_t lastTapButton = 0;
    int32_t lastTapPointer = 0;
    bool longPressFired = false;
    bool pinching = false;
    bool panning = false;

    VelocityTracker tracker;
    float tapRectangleCenterX = 0;
    float tapRectangleCenterY = 0;
    int64_t touchDownTime = 0;
    math::Vector2 pointer1;
    math::Vector2 pointer2;
    math::Vector2 initialPointer1;
    math::Vector2 initialPointer2;
    /// Declared last: destroyed first, so a pending long press is cancelled before the rest goes.
    LongPressTask longPressTask{*this};
};

}  // namespace doz::input
