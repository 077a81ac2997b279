#pragma once

namespace doz::scenes::scene2d::actions {

/// An action that can be told to complete at its next step.
class FinishableAction {
public:
    virtual ~FinishableAction() = default;
    virtual void finish() = 0;
};

}  // namespace doz::scenes::scene2d::actions
