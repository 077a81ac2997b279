#pragma once

#include "doz/scenes/scene2d/actions/TemporalAction.h"

namespace doz::scenes::scene2d::actions {

/// A timed action that applies the increase of the fraction since the last step, so it adds to
/// whatever else changes the same property.
class RelativeTemporalAction : public TemporalAction {
protected:
    void begin() override { lastPercent = 0; }
    void update(float percent) override {
        updateRelative(percent - lastPercent);
        lastPercent = percent;
    }
    virtual void updateRelative(float percentDelta) = 0;

private:
    float lastPercent = 0;
};

}  // namespace doz::scenes::scene2d::actions
