#pragma once

#include "doz/scenes/scene2d/actions/DelegateAction.h"
#include "doz/scenes/scene2d/actions/FinishableAction.h"

namespace doz::scenes::scene2d::actions {

/// Waits for a duration, then runs the wrapped action (if any) with the rest of the step.
class DelayAction : public DelegateAction, public FinishableAction {
public:
    DelayAction() = default;
    explicit DelayAction(float duration) : duration(duration) {}

    /// The delay is over at the next step.
    void finish() override { time = duration; }
    void restart() override;
    float getTime() const { return time; }
    void setTime(float time) { this->time = time; }
    float getDuration() const { return duration; }
    void setDuration(float duration) { this->duration = duration; }

protected:
    bool delegate(float delta) override;

private:
    float duration = 0;
    float time = 0;
};

}  // namespace doz::scenes::scene2d::actions
