#include "doz/utils/viewport/ScalingViewport.h"

#include <cmath>

#include "doz/graphics/OrthographicCamera.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Scaling.h"

namespace doz::utils::viewport {

namespace {

// Halves round up; NaN gives 0 and values beyond the int range clamp to its ends.
int32_t roundHalfUp(float value) { return f2i(std::floor(value + 0.5f)); }

}  // namespace

ScalingViewport::ScalingViewport(const Scaling& scaling, float worldWidth, float worldHeight)
    : ScalingViewport(scaling, worldWidth, worldHeight, std::make_shared<graphics::OrthographicCamera>()) {}

ScalingViewport::ScalingViewport(const Scaling& scaling, float worldWidth, float worldHeight,
                                 std::shared_ptr<graphics::Camera> camera)
    : scaling(&scaling) {
    setWorldSize(worldWidth, worldHeight);
    setCamera(std::move(camera));
}

void ScalingViewport::update(int32_t screenWidth, int32_t screenHeight, bool centerCamera) {
    const math::Vector2& scaled = scaling->apply(getWorldWidth(), getWorldHeight(), static_cast<float>(screenWidth),
                                                 static_cast<float>(screenHeight));
    const int32_t viewportWidth = roundHalfUp(scaled.x);
    const int32_t viewportHeight = roundHalfUp(scaled.y);
    // Integer halves toward zero: an odd leftover pixel goes to the right or top gutter.
    setScreenBounds(wrapSub(screenWidth, viewportWidth) / 2, wrapSub(screenHeight, viewportHeight) / 2,
                    viewportWidth, viewportHeight);
    apply(centerCamera);
}

}  // namespace doz::utils::viewport
