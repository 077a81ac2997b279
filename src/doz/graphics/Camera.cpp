/*
 * Turns and moves a camera's vectors, and converts points between window and world space with the
 * matrices that update() derives. Turning changes only position, direction and up, so a conversion
 * made before the next update() still uses the old view. Several methods share tmpVec, so its
 * value lasts only until the next of them runs.
 */
#include "doz/graphics/Camera.h"

#include <cmath>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/math/Quaternion.h"

namespace doz::graphics {

void Camera::lookAt(float x, float y, float z) {
    tmpVec.set(x, y, z).sub(position).nor();
    if (tmpVec.isZero()) return;
    // An up parallel to the new direction would leave no plane to orient in: take the old
    // direction instead, before it changes.
    const float dot = tmpVec.dot(up);
    if (std::abs(dot - 1) < 0.000000001f) {
        // From the default orientation, looking straight up gives up (0, 0, 1) and direction (0,
        // 1, 0).
        up.set(direction).scl(-1);
    } else if (std::abs(dot + 1) < 0.000000001f) {
        up.set(direction);
    }
    // Must precede normalizeUp(), which reads direction and overwrites tmpVec.
    direction.set(tmpVec);
    normalizeUp();
}

void Camera::normalizeUp() {
    // The first product is the sideways axis; crossing it with direction gives the perpendicular
    // up.
    tmpVec.set(direction).crs(up);
    up.set(tmpVec).crs(direction).nor();
}

void Camera::rotate(float angle, float axisX, float axisY, float axisZ) {
    direction.rotate(angle, axisX, axisY, axisZ);
    up.rotate(angle, axisX, axisY, axisZ);
}

void Camera::rotate(const math::Vector3& axis, float angle) {
    direction.rotate(axis, angle);
    up.rotate(axis, angle);
}

void Camera::rotate(const math::Matrix4& transform) {
    direction.rot(transform);
    up.rot(transform);
}

void Camera::rotate(const math::Quaternion& quat) {
    quat.transform(direction);
    quat.transform(up);
}

void Camera::rotateAround(const math::Vector3& point, const math::Vector3& axis, float angle) {
    // Moves onto the point, turns, then backs off along the turned offset. From (0, 0, 5) around
    // the origin by 180 degrees about y, the offset (0, 0, -5) becomes (0, 0, 5) and the camera
    // ends at (0, 0, -5).
    tmpVec.set(point).sub(position);
    translate(tmpVec);
    rotate(axis, angle);
    tmpVec.rotate(axis, angle);
    translate(-tmpVec.x, -tmpVec.y, -tmpVec.z);
}

void Camera::transform(const math::Matrix4& transform) {
    position.mul(transform);
    rotate(transform);
}

math::Vector3& Camera::unproject(math::Vector3& screenCoords, float viewportX, float viewportY, float viewportWidth,
                                 float viewportHeight) {
    float x = screenCoords.x - viewportX;
    // On an 800x600 surface with a full viewport, (400, 150, 0) flips to y 450 and becomes (0,
    // 0.5, -1) before the inverse matrix is applied.
    float y = static_cast<float>(Doz::graphics->getHeight()) - screenCoords.y - viewportY;
    screenCoords.x = (2 * x) / viewportWidth - 1;
    screenCoords.y = (2 * y) / viewportHeight - 1;
    screenCoords.z = 2 * screenCoords.z - 1;
    screenCoords.prj(invProjectionView);
    return screenCoords;
}

math::Vector3& Camera::unproject(math::Vector3& screenCoords) {
    return unproject(screenCoords, 0, 0, static_cast<float>(Doz::graphics->getWidth()),
                     static_cast<float>(Doz::graphics->getHeight()));
}

math::Vector3& Camera::project(math::Vector3& worldCoords) {
    return project(worldCoords, 0, 0, static_cast<float>(Doz::graphics->getWidth()),
                   static_cast<float>(Doz::graphics->getHeight()));
}

math::Vector3& Camera::project(math::Vector3& worldCoords, float viewportX, float viewportY, float viewportWidth,
                               float viewportHeight) {
    worldCoords.prj(combined);
    // Maps -1..1 onto the viewport. y is not flipped, so unproject() does not directly undo this.
    worldCoords.x = viewportWidth * (worldCoords.x + 1) / 2 + viewportX;
    worldCoords.y = viewportHeight * (worldCoords.y + 1) / 2 + viewportY;
    worldCoords.z = (worldCoords.z + 1) / 2;
    return worldCoords;
}

math::collision::Ray& Camera::getPickRay(float screenX, float screenY, float viewportX, float viewportY,
                                         float viewportWidth, float viewportHeight) {
    unproject(ray.origin.set(screenX, screenY, 0), viewportX, viewportY, viewportWidth, viewportHeight);
    // Depth 0 gave the origin on the near plane; depth 1 gives the far point, from which the
    // finished origin is subtracted.
    unproject(ray.direction.set(screenX, screenY, 1), viewportX, viewportY, viewportWidth, viewportHeight);
    ray.direction.sub(ray.origin).nor();
    return ray;
}

math::collision::Ray& Camera::getPickRay(float screenX, float screenY) {
    return getPickRay(screenX, screenY, 0, 0, static_cast<float>(Doz::graphics->getWidth()),
                      static_cast<float>(Doz::graphics->getHeight()));
}

}  // namespace doz::graphics
