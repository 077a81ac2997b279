#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::graphics::g2d {
class TextureRegion;
}
namespace nubo::core::common {
class PeriodicTask;
}

namespace brisora::ui::widgets::game {

/// The dice cup of a roll: it rises into view, rocks while the dice are shaken, tips over to
/// release them and sinks away, calling onThrowDice() once per roll when the dice leave it. A cup
/// that is not shown (hidden, off the stage, or drawn too small to see) runs the same steps on
/// its timer without animation, so a roll never waits on it. The game table owns it and calls
/// dispose() when it goes. Render thread only.
class ShakerWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class State { IDLE, APPEAR, SHAKE, THROW, DISAPPEAR };

    static constexpr float SHOW_TIME_SEC = 0.15f;
    static constexpr float HIDE_TIME_SEC = 0.15f;
    static constexpr float HROT_TIME_SEC = 0.05f;
    static constexpr float THR1_TIME_SEC = 0.2f;
    static constexpr float THR2_TIME_SEC = 0.4f;
    static constexpr int64_t MIN_SHAKE_MSEC = 300;
    static constexpr int32_t ROT_DIRECTION_LL = 0;
    static constexpr int32_t ROT_DIRECTION_LR = 1;
    static constexpr int32_t ROT_DIRECTION_RR = 2;
    static constexpr int32_t ROT_DIRECTION_RL = 3;

    ShakerWidget();
    ~ShakerWidget() override;

    /// Stops the cup's timer; idempotent.
    virtual void dispose();
    virtual void stop();
    virtual void shake();
    virtual void startThrowing();
    virtual State getState() const { return state; }
    /// Hook: the dice leave the cup.
    virtual void onThrowDice() {}

    /// The rock angle in degrees after `stateTime` seconds of shaking.
    static float rockAngle(float stateTime);

    float getPrefWidth() override;
    float getPrefHeight() override;
    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override;

private:
    void setState(State state);
    void clearFlags();
    void updateState(bool visible);
    bool shownOnStage() const;

    std::vector<std::shared_ptr<doz::graphics::g2d::TextureRegion>> frames;
    State state = State::IDLE;
    float stateTime = 0;
    // The shake time at the previous visible frame, to see the cup pass upright between frames.
    float previousShakeTime = 0;
    int64_t shakeStartTime = 0;
    std::shared_ptr<nubo::core::common::PeriodicTask> updateTask;
    bool enterThrowState = false;
    bool canEnterThrowState = false;
    bool canThrowDice = false;
    bool canEnterDisappearState = false;
};

}  // namespace brisora::ui::widgets::game
