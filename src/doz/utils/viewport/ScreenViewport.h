#pragma once

#include <memory>

#include "doz/utils/viewport/Viewport.h"

namespace doz::utils::viewport {

/// Makes the world as large as the screen times unitsPerPixel: with 0.5 everything is drawn
/// twice as large.
class ScreenViewport : public Viewport {
public:
    /// With a new orthographic camera.
    ScreenViewport();
    explicit ScreenViewport(std::shared_ptr<graphics::Camera> camera);

    using Viewport::update;
    void update(int32_t screenWidth, int32_t screenHeight, bool centerCamera) override;

    virtual float getUnitsPerPixel() const { return unitsPerPixel; }
    virtual void setUnitsPerPixel(float unitsPerPixel) { this->unitsPerPixel = unitsPerPixel; }

private:
    float unitsPerPixel = 1;
};

}  // namespace doz::utils::viewport
