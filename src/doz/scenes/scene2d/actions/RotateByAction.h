#pragma once

#include "doz/scenes/scene2d/actions/RelativeTemporalAction.h"

namespace doz::scenes::scene2d::actions {

/// Turns the target by an amount of degrees, spread over the duration.
class RotateByAction : public RelativeTemporalAction {
public:
    RotateByAction() = default;

    float getAmount() const { return amount; }
    void setAmount(float rotationAmount) { amount = rotationAmount; }

protected:
    void updateRelative(float percentDelta) override;

private:
    float amount = 0;
};

}  // namespace doz::scenes::scene2d::actions
