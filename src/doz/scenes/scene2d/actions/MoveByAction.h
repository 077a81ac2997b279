/*
 * Holds the whole offset of a relative move, which is applied in shares to wherever the target is,
 * so other movement in the meantime is kept.
 */
#pragma once

#include "doz/scenes/scene2d/actions/RelativeTemporalAction.h"

namespace doz::scenes::scene2d::actions {

/// Moves the target by an amount, spread over the duration.
class MoveByAction : public RelativeTemporalAction {
public:
    MoveByAction() = default;

    void setAmount(float x, float y) {
        amountX = x;
        amountY = y;
    }
    float getAmountX() const { return amountX; }
    void setAmountX(float x) { amountX = x; }
    float getAmountY() const { return amountY; }
    void setAmountY(float y) { amountY = y; }

protected:
    void updateRelative(float percentDelta) override;

private:
    // Read afresh for each share, so a change midway affects only the shares still to come.
    float amountX = 0, amountY = 0;
};

}  // namespace doz::scenes::scene2d::actions
