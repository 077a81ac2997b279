/*
 * Holds the start, the end and the alignment of an absolute move; the end and alignment come from
 * the caller, while the start is read from the target when the action begins.
 */
#pragma once

#include <cstdint>

#include "doz/scenes/scene2d/actions/TemporalAction.h"

namespace doz::scenes::scene2d::actions {

/// Moves the target's aligned point (bottom left by default) to a position.
class MoveToAction : public TemporalAction {
public:
    MoveToAction() = default;

    void reset() override;

    // begin() writes the same fields from the target, so values given before it are replaced.
    void setStartPosition(float x, float y) {
        startX = x;
        startY = y;
    }
    // Leaves the alignment as it was.
    void setPosition(float x, float y) {
        endX = x;
        endY = y;
    }
    void setPosition(float x, float y, int32_t alignment) {
        endX = x;
        endY = y;
        this->alignment = alignment;
    }
    float getX() const { return endX; }
    void setX(float x) { endX = x; }
    float getY() const { return endY; }
    void setY(float y) { endY = y; }
    float getStartX() const { return startX; }
    float getStartY() const { return startY; }
    int32_t getAlignment() const { return alignment; }
    // Best set before the action begins: the start is measured at the old alignment, while
    // update() places the target by the new one.
    void setAlignment(int32_t alignment) { this->alignment = alignment; }

protected:
    void begin() override;
    void update(float percent) override;

private:
    float startX = 0, startY = 0;
    float endX = 0, endY = 0;
    int32_t alignment = 12;
};

}  // namespace doz::scenes::scene2d::actions
