#pragma once

#include "doz/scenes/scene2d/Action.h"
#include "doz/scenes/scene2d/actions/FinishableAction.h"

namespace doz::math {
class Interpolation;
}

namespace doz::scenes::scene2d::actions {

/// An action that runs for a duration: each step turns the elapsed time into a fraction from 0
/// to 1 (exactly 1 once the duration is reached), eases it through the interpolation (linear
/// when none), mirrors it when reversed, and hands it to update(). The interpolation is borrowed
/// (the shared curves live for the process).
class TemporalAction : public Action, public FinishableAction {
public:
    bool act(float delta) override;
    /// Time 0, not begun, not complete; the settings stay.
    void restart() override;
    /// Also clears reverse and the interpolation.
    void reset() override;
    /// The next step completes the action.
    void finish() override;

    float getTime() const { return time; }
    void setTime(float time) { this->time = time; }
    float getDuration() const { return duration; }
    void setDuration(float duration) { this->duration = duration; }
    const math::Interpolation* getInterpolation() const { return interpolation; }
    void setInterpolation(const math::Interpolation* interpolation) { this->interpolation = interpolation; }
    bool isReverse() const { return reverse; }
    /// Runs from the end value back to the start value.
    void setReverse(bool reverse) { this->reverse = reverse; }
    bool isComplete() const { return complete; }

protected:
    TemporalAction() = default;
    explicit TemporalAction(float duration) : duration(duration) {}
    TemporalAction(float duration, const math::Interpolation* interpolation)
        : duration(duration), interpolation(interpolation) {}

    /// Once, at the first step, before time advances; captures start values.
    virtual void begin() {}
    /// Once, in the step that completes the action, after the last update().
    virtual void end() {}
    /// Applies the eased fraction to the target.
    virtual void update(float percent) = 0;
    /// The value at a fraction: exactly the start at 0 and the end at 1, in between
    /// start + (end - start) x percent.
    static float between(float start, float end, float percent) {
        if (percent == 0) return start;
        if (percent == 1) return end;
        return start + (end - start) * percent;
    }
    /// Whether there is something to animate: the target by default.
    virtual bool hasSubject() const { return getTarget() != nullptr; }

private:
    float duration = 0;
    float time = 0;
    const math::Interpolation* interpolation = nullptr;
    bool reverse = false;
    bool began = false;
    bool complete = false;
};

}  // namespace doz::scenes::scene2d::actions
