/*
 * Declares the action that changes a target's scale by an amount per axis, relative to the scale
 * it has as it runs.
 */
#pragma once

#include "doz/scenes/scene2d/actions/RelativeTemporalAction.h"

namespace doz::scenes::scene2d::actions {

/// Adds an amount to the target's scale, spread over the duration.
class ScaleByAction : public RelativeTemporalAction {
public:
    ScaleByAction() = default;

    void setAmount(float x, float y) {
        amountX = x;
        amountY = y;
    }
    void setAmount(float scale) { setAmount(scale, scale); }
    float getAmountX() const { return amountX; }
    void setAmountX(float x) { amountX = x; }
    float getAmountY() const { return amountY; }
    void setAmountY(float y) { amountY = y; }

protected:
    void updateRelative(float percentDelta) override;

private:
    // Totals for a whole run: 0.5 takes a scale of 1 to 1.5 if nothing else changes it.
    float amountX = 0, amountY = 0;
};

}  // namespace doz::scenes::scene2d::actions
