#pragma once

#include <functional>

#include "doz/scenes/scene2d/Action.h"

namespace doz::scenes::scene2d::actions {

/// Runs a function once, until restarted. The function may change the actor's actions, this
/// one included.
class RunnableAction : public Action {
public:
    RunnableAction() = default;

    bool act(float delta) override;
    void restart() override { ran = false; }
    void reset() override;
    /// Calls the runnable with the pool held back; subclasses may act here without a runnable.
    virtual void run();
    const std::function<void()>& getRunnable() const { return runnable; }
    void setRunnable(std::function<void()> runnable) { this->runnable = std::move(runnable); }

private:
    std::function<void()> runnable;
    bool ran = false;
};

}  // namespace doz::scenes::scene2d::actions
