/*
 * Declares the action that takes a target's width and height to absolute values, whatever they are
 * at the start.
 */
#pragma once

#include "doz/scenes/scene2d/actions/TemporalAction.h"

namespace doz::scenes::scene2d::actions {

/// Sizes the target to the given size.
class SizeToAction : public TemporalAction {
public:
    SizeToAction() = default;

    void setSize(float width, float height) {
        endWidth = width;
        endHeight = height;
    }
    float getWidth() const { return endWidth; }
    void setWidth(float width) { endWidth = width; }
    float getHeight() const { return endHeight; }
    void setHeight(float height) { endHeight = height; }

protected:
    void begin() override;
    void update(float percent) override;

private:
    // Captured in begin(), so a restarted run starts from the size the target has then.
    float startWidth = 0, startHeight = 0;
    float endWidth = 0, endHeight = 0;
};

}  // namespace doz::scenes::scene2d::actions
