#pragma once

#include <memory>

#include "doz/utils/viewport/Viewport.h"

namespace doz::utils {
class Scaling;
}

namespace doz::utils::viewport {

/// Fits a fixed world size into the screen by a scaling rule and centres the result; the
/// screen areas left over are gutters. The rule is one of the shared Scaling instances.
class ScalingViewport : public Viewport {
public:
    /// With a new orthographic camera.
    ScalingViewport(const Scaling& scaling, float worldWidth, float worldHeight);
    ScalingViewport(const Scaling& scaling, float worldWidth, float worldHeight,
                    std::shared_ptr<graphics::Camera> camera);

    using Viewport::update;
    void update(int32_t screenWidth, int32_t screenHeight, bool centerCamera) override;

    virtual const Scaling& getScaling() const { return *scaling; }
    virtual void setScaling(const Scaling& scaling) { this->scaling = &scaling; }

private:
    const Scaling* scaling;
};

}  // namespace doz::utils::viewport
