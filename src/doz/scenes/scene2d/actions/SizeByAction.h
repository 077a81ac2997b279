/*
 * Declares the action that changes a target's size by an amount per dimension, relative to the
 * size it has as it runs.
 */
#pragma once

#include "doz/scenes/scene2d/actions/RelativeTemporalAction.h"

namespace doz::scenes::scene2d::actions {

/// Adds an amount to the target's size, spread over the duration.
class SizeByAction : public RelativeTemporalAction {
public:
    SizeByAction() = default;

    void setAmount(float width, float height) {
        amountWidth = width;
        amountHeight = height;
    }
    float getAmountWidth() const { return amountWidth; }
    void setAmountWidth(float width) { amountWidth = width; }
    float getAmountHeight() const { return amountHeight; }
    void setAmountHeight(float height) { amountHeight = height; }

protected:
    void updateRelative(float percentDelta) override;

private:
    // Totals for a whole run: 20 takes a width of 100 to 120 if nothing else changes it.
    float amountWidth = 0, amountHeight = 0;
};

}  // namespace doz::scenes::scene2d::actions
