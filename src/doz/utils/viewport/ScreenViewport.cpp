/*
 * Makes the world follow the screen: each update takes the whole screen as the rectangle, derives
 * the world size from it and only then applies both.
 */
#include "doz/utils/viewport/ScreenViewport.h"

#include "doz/graphics/OrthographicCamera.h"

namespace doz::utils::viewport {

ScreenViewport::ScreenViewport() : ScreenViewport(std::make_shared<graphics::OrthographicCamera>()) {}

ScreenViewport::ScreenViewport(std::shared_ptr<graphics::Camera> camera) { setCamera(std::move(camera)); }

void ScreenViewport::update(int32_t screenWidth, int32_t screenHeight, bool centerCamera) {
    setScreenBounds(0, 0, screenWidth, screenHeight);
    // At 800 x 600 pixels and 0.5 units per pixel the world becomes 400 x 300.
    setWorldSize(static_cast<float>(screenWidth) * unitsPerPixel, static_cast<float>(screenHeight) * unitsPerPixel);
    apply(centerCamera);
}

}  // namespace doz::utils::viewport
