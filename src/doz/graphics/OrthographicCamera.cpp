/*
 * Rebuilds the projection, view and combined matrices, and on request the frustum, from position,
 * direction, up, zoom and viewport size. Changes to those fields reach the matrices only when
 * update runs. The sized constructor and setToOrtho run it themselves.
 */
#include "doz/graphics/OrthographicCamera.h"

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/math/Vector2.h"

namespace doz::graphics {

OrthographicCamera::OrthographicCamera() { near = 0; }

OrthographicCamera::OrthographicCamera(float viewportWidth, float viewportHeight) {
    near = 0;
    this->viewportWidth = viewportWidth;
    this->viewportHeight = viewportHeight;
    update();
}

void OrthographicCamera::update(bool updateFrustum) {
    // The half extents are scaled by zoom, so a width of 800 at zoom 2 spans -800 to 800 around
    // the position.
    projection.setToOrtho(zoom * viewportWidth * -0.5f, zoom * (viewportWidth * 0.5f),
                          -(viewportHeight * 0.5f * zoom), zoom * viewportHeight * 0.5f, near, far);
    view.setToLookAt(direction, up);
    view.translate(-position.x, -position.y, -position.z);
    // mul writes its result into combined, which therefore has to start as a copy of projection.
    combined.set(projection);
    math::Matrix4::mul(combined.val, view.val);
    if (updateFrustum) {
        invProjectionView.set(combined);
        math::Matrix4::inv(invProjectionView.val);
        frustum.update(invProjectionView);
    }
}

void OrthographicCamera::setToOrtho(bool yDown) {
    setToOrtho(yDown, static_cast<float>(Doz::graphics->getWidth()), static_cast<float>(Doz::graphics->getHeight()));
}

void OrthographicCamera::setToOrtho(bool yDown, float viewportWidth, float viewportHeight) {
    if (yDown) {
        up.set(0, -1, 0);
        direction.set(0, 0, 1);
    } else {
        up.set(0, 1, 0);
        direction.set(0, 0, -1);
    }
    // Half the zoomed size puts the world origin in a corner: 800 x 480 at zoom 1 gives (400,
    // 240).
    position.set(zoom * viewportWidth / 2.0f, zoom * viewportHeight / 2.0f, 0);
    this->viewportWidth = viewportWidth;
    this->viewportHeight = viewportHeight;
    update();
}

void OrthographicCamera::translate(const math::Vector2& vec) { Camera::translate(vec.x, vec.y, 0); }

}  // namespace doz::graphics
