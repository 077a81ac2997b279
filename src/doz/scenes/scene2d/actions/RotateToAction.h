#pragma once

#include "doz/scenes/scene2d/actions/TemporalAction.h"

namespace doz::scenes::scene2d::actions {

/// Turns the target to a rotation, in degrees; with useShortestDirection the shorter way round
/// (the result then lies in 0..360).
class RotateToAction : public TemporalAction {
public:
    RotateToAction() = default;
    explicit RotateToAction(bool useShortestDirection) : useShortestDirection(useShortestDirection) {}

    float getRotation() const { return end; }
    void setRotation(float rotation) { end = rotation; }
    bool isUseShortestDirection() const { return useShortestDirection; }
    void setUseShortestDirection(bool useShortestDirection) { this->useShortestDirection = useShortestDirection; }

protected:
    void begin() override;
    void update(float percent) override;

private:
    float start = 0;
    float end = 0;
    bool useShortestDirection = false;
};

}  // namespace doz::scenes::scene2d::actions
