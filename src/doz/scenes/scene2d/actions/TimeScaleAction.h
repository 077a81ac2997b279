#pragma once

#include "doz/scenes/scene2d/actions/DelegateAction.h"

namespace doz::scenes::scene2d::actions {

/// Runs the wrapped action with the deltas multiplied by a scale.
class TimeScaleAction : public DelegateAction {
public:
    TimeScaleAction() = default;

    float getScale() const { return scale; }
    void setScale(float scale) { this->scale = scale; }

protected:
    bool delegate(float delta) override;

private:
    float scale = 0;
};

}  // namespace doz::scenes::scene2d::actions
