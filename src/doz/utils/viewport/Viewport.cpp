/*
 * Hands the stored screen rectangle and world size to GL and the camera, and converts points
 * between screen and world through that camera. The setters only store values, so apply has to run
 * before GL and the camera see them. The Vector2 conversions, the scissor calculation and
 * toScreenCoordinates share one scratch vector and overwrite each other's intermediate values.
 */
#include "doz/utils/viewport/Viewport.h"

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/glutils/HdpiUtils.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"

namespace doz::utils::viewport {

void Viewport::apply(bool centerCamera) {
    graphics::glutils::HdpiUtils::glViewport(screenX, screenY, screenWidth, screenHeight);
    camera->viewportWidth = worldWidth;
    camera->viewportHeight = worldHeight;
    if (centerCamera) camera->position.set(worldWidth / 2, worldHeight / 2, 0);
    // The update comes last so that it works from the size and position just set.
    camera->update();
}

void Viewport::update(int32_t, int32_t, bool centerCamera) { apply(centerCamera); }

math::Vector2& Viewport::unproject(math::Vector2& screenCoords) {
    tmp.set(screenCoords.x, screenCoords.y, 1);
    unproject(tmp);
    return screenCoords.set(tmp.x, tmp.y);
}

math::Vector2& Viewport::project(math::Vector2& worldCoords) {
    tmp.set(worldCoords.x, worldCoords.y, 1);
    project(tmp);
    return worldCoords.set(tmp.x, tmp.y);
}

math::Vector3& Viewport::unproject(math::Vector3& screenCoords) {
    return camera->unproject(screenCoords, static_cast<float>(screenX), static_cast<float>(screenY),
                             static_cast<float>(screenWidth), static_cast<float>(screenHeight));
}

math::Vector3& Viewport::project(math::Vector3& worldCoords) {
    return camera->project(worldCoords, static_cast<float>(screenX), static_cast<float>(screenY),
                           static_cast<float>(screenWidth), static_cast<float>(screenHeight));
}

math::collision::Ray& Viewport::getPickRay(float screenX, float screenY) {
    return camera->getPickRay(screenX, screenY, static_cast<float>(this->screenX), static_cast<float>(this->screenY),
                              static_cast<float>(screenWidth), static_cast<float>(screenHeight));
}

void Viewport::calculateScissors(const math::Matrix4& batchTransform, const math::Rectangle& area,
                                 math::Rectangle& scissor) {
    tmp.set(area.x, area.y, 0).mul(batchTransform);
    project(tmp);
    scissor.x = tmp.x;
    scissor.y = tmp.y;
    // The scissor origin has to be stored before this reuse of tmp. Corners projected to (100, 50)
    // and (300, 200) give a size of 200 x 150.
    tmp.set(area.x + area.width, area.y + area.height, 0).mul(batchTransform);
    project(tmp);
    scissor.width = tmp.x - scissor.x;
    scissor.height = tmp.y - scissor.y;
}

math::Vector2& Viewport::toScreenCoordinates(math::Vector2& worldCoords, const math::Matrix4& transformMatrix) {
    tmp.set(worldCoords.x, worldCoords.y, 0).mul(transformMatrix);
    project(tmp);
    // Flips from y up to y down: on a screen 600 high a projected y of 150 becomes 450.
    tmp.y = static_cast<float>(Doz::graphics->getHeight()) - tmp.y;
    return worldCoords.set(tmp.x, tmp.y);
}

void Viewport::setWorldSize(float worldWidth, float worldHeight) {
    this->worldWidth = worldWidth;
    this->worldHeight = worldHeight;
}

void Viewport::setScreenPosition(int32_t screenX, int32_t screenY) {
    this->screenX = screenX;
    this->screenY = screenY;
}

void Viewport::setScreenSize(int32_t screenWidth, int32_t screenHeight) {
    this->screenWidth = screenWidth;
    this->screenHeight = screenHeight;
}

// Goes through the two virtual setters, so a subclass that overrides them sees these changes too.
void Viewport::setScreenBounds(int32_t screenX, int32_t screenY, int32_t screenWidth, int32_t screenHeight) {
    setScreenPosition(screenX, screenY);
    setScreenSize(screenWidth, screenHeight);
}

// On a screen 800 wide, a rectangle at x 100 with width 600 leaves 100 on the right.
int32_t Viewport::getRightGutterWidth() const { return Doz::graphics->getWidth() - (screenX + screenWidth); }

int32_t Viewport::getTopGutterHeight() const { return Doz::graphics->getHeight() - (screenY + screenHeight); }

}  // namespace doz::utils::viewport
