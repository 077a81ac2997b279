/*
 * Declares the action that takes a target's scale to an absolute value per axis, whatever it
 * starts from.
 */
#pragma once

#include "doz/scenes/scene2d/actions/TemporalAction.h"

namespace doz::scenes::scene2d::actions {

/// Scales the target to the given scale.
class ScaleToAction : public TemporalAction {
public:
    ScaleToAction() = default;

    void setScale(float x, float y) {
        endX = x;
        endY = y;
    }
    void setScale(float scale) { setScale(scale, scale); }
    float getX() const { return endX; }
    void setX(float x) { endX = x; }
    float getY() const { return endY; }
    void setY(float y) { endY = y; }

protected:
    void begin() override;
    void update(float percent) override;

private:
    // Captured in begin(), so a restarted run starts from the scale the target has then.
    float startX = 0, startY = 0;
    float endX = 0, endY = 0;
};

}  // namespace doz::scenes::scene2d::actions
