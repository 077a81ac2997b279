#pragma once

#include <memory>

#include "doz/scenes/scene2d/actions/DelegateAction.h"

namespace doz::utils {
template <typename T>
class Array;
}

namespace doz::scenes::scene2d::actions {

/// Runs the wrapped action once every action the target had when this one was attached has
/// left the target. Without a wrapped action (or a target) it completes then.
class AfterAction : public DelegateAction {
public:
    AfterAction();
    ~AfterAction() override;

    /// Also remembers the target's current actions.
    void setTarget(Actor* target) override;
    /// No longer waits.
    void restart() override;

protected:
    bool delegate(float delta) override;

private:
    std::unique_ptr<doz::utils::Array<Action*>> waitForActions;
};

}  // namespace doz::scenes::scene2d::actions
