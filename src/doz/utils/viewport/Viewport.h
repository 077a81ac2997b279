#pragma once

#include <cstdint>
#include <memory>

#include "doz/graphics/Camera.h"
#include "doz/math/Vector3.h"

namespace doz::math {
class Rectangle;
class Vector2;
}  // namespace doz::math

namespace doz::utils::viewport {

/// Maps a world of worldWidth x worldHeight units onto a screen rectangle and back. The screen
/// rectangle is in GL convention (origin bottom left, y up); touch points handed to unproject are
/// in screen convention (origin top left, y down); both in the units of Doz::graphics. The camera
/// is shared with whoever else drives it. Render thread only.
class Viewport {
public:
    virtual ~Viewport() = default;
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;

    void apply() { apply(false); }
    /// Sets the GL viewport to the screen rectangle and the camera's viewport to the world size,
    /// optionally centres the camera on the world, and updates the camera.
    virtual void apply(bool centerCamera);
    void update(int32_t screenWidth, int32_t screenHeight) { update(screenWidth, screenHeight, false); }
    /// Recomputes the screen rectangle and world size for a new screen size; here only apply().
    virtual void update(int32_t screenWidth, int32_t screenHeight, bool centerCamera);

    /// Touch point to world, in place.
    virtual math::Vector2& unproject(math::Vector2& screenCoords);
    /// World point to screen rectangle coordinates (y up), in place.
    virtual math::Vector2& project(math::Vector2& worldCoords);
    virtual math::Vector3& unproject(math::Vector3& screenCoords);
    virtual math::Vector3& project(math::Vector3& worldCoords);
    /// The camera's pick ray through the touch point, overwritten by the next call.
    virtual math::collision::Ray& getPickRay(float screenX, float screenY);
    /// The window rectangle the area covers after the batch transform: the two corners moved by
    /// the transform and projected. A mirroring transform gives a negative width or height.
    virtual void calculateScissors(const math::Matrix4& batchTransform, const math::Rectangle& area,
                                   math::Rectangle& scissor);
    /// A point of the transformed world to touch coordinates (y down), in place.
    virtual math::Vector2& toScreenCoordinates(math::Vector2& worldCoords, const math::Matrix4& transformMatrix);

    virtual const std::shared_ptr<graphics::Camera>& getCamera() const { return camera; }
    virtual void setCamera(std::shared_ptr<graphics::Camera> camera) { this->camera = std::move(camera); }
    virtual float getWorldWidth() const { return worldWidth; }
    virtual void setWorldWidth(float worldWidth) { this->worldWidth = worldWidth; }
    virtual float getWorldHeight() const { return worldHeight; }
    virtual void setWorldHeight(float worldHeight) { this->worldHeight = worldHeight; }
    virtual void setWorldSize(float worldWidth, float worldHeight);
    virtual int32_t getScreenX() const { return screenX; }
    virtual void setScreenX(int32_t screenX) { this->screenX = screenX; }
    virtual int32_t getScreenY() const { return screenY; }
    virtual void setScreenY(int32_t screenY) { this->screenY = screenY; }
    virtual int32_t getScreenWidth() const { return screenWidth; }
    virtual void setScreenWidth(int32_t screenWidth) { this->screenWidth = screenWidth; }
    virtual int32_t getScreenHeight() const { return screenHeight; }
    virtual void setScreenHeight(int32_t screenHeight) { this->screenHeight = screenHeight; }
    virtual void setScreenPosition(int32_t screenX, int32_t screenY);
    virtual void setScreenSize(int32_t screenWidth, int32_t screenHeight);
    virtual void setScreenBounds(int32_t screenX, int32_t screenY, int32_t screenWidth, int32_t screenHeight);

    // The screen areas outside the screen rectangle.
    virtual int32_t getLeftGutterWidth() const { return screenX; }
    virtual int32_t getRightGutterX() const { return screenX + screenWidth; }
    virtual int32_t getRightGutterWidth() const;
    virtual int32_t getBottomGutterHeight() const { return screenY; }
    virtual int32_t getTopGutterY() const { return screenY + screenHeight; }
    virtual int32_t getTopGutterHeight() const;

protected:
    Viewport() = default;

private:
    std::shared_ptr<graphics::Camera> camera;
    float worldWidth = 0;
    float worldHeight = 0;
    int32_t screenX = 0;
    int32_t screenY = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    math::Vector3 tmp;
};

}  // namespace doz::utils::viewport
