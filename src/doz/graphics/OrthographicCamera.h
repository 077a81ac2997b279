#pragma once

#include "doz/graphics/Camera.h"

namespace doz::math {
class Vector2;
}

namespace doz::graphics {

/// A camera with an orthographic projection of viewportWidth x viewportHeight world units,
/// scaled by zoom (zoom 2 shows twice the width), centred on the position.
class OrthographicCamera : public Camera {
public:
    /// near 0, far 100, a 0 x 0 viewport; no update.
    OrthographicCamera();
    /// The world origin at the centre of the view; updates.
    OrthographicCamera(float viewportWidth, float viewportHeight);

    using Camera::rotate;
    using Camera::translate;

    void update() override { update(true); }
    void update(bool updateFrustum) override;

    /// The surface size of Doz::graphics as viewport.
    void setToOrtho(bool yDown);
    /// The world origin at the bottom-left corner (top-left with yDown); updates.
    void setToOrtho(bool yDown, float viewportWidth, float viewportHeight);
    /// A roll about the view direction, in degrees.
    void rotate(float angle) { Camera::rotate(direction, angle); }
    void translate(float x, float y) { Camera::translate(x, y, 0); }
    void translate(const math::Vector2& vec);

    float zoom = 1;
};

}  // namespace doz::graphics
