#pragma once

#include <cstdint>

#include "doz/scenes/scene2d/actions/DelegateAction.h"
#include "doz/scenes/scene2d/actions/FinishableAction.h"

namespace doz::scenes::scene2d::actions {

/// Runs the wrapped action a number of times, restarting it in between, or for ever (FOREVER)
/// until finish() is called, after which it completes with the current run. Without a wrapped
/// action it is complete.
class RepeatAction : public DelegateAction, public FinishableAction {
public:
    static constexpr int32_t FOREVER = -1;

    RepeatAction() = default;

    /// Completes when the current run of the wrapped action completes.
    void finish() override { finished = true; }
    void restart() override;
    void setCount(int32_t count) { repeatCount = count; }
    int32_t getCount() const { return repeatCount; }

protected:
    bool delegate(float delta) override;

private:
    int32_t repeatCount = 0;
    int32_t executedCount = 0;
    bool finished = false;
};

}  // namespace doz::scenes::scene2d::actions
