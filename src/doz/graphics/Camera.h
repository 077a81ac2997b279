#pragma once

#include "doz/math/Frustum.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Vector3.h"
#include "doz/math/collision/Ray.h"

namespace doz::math {
class Quaternion;
}

namespace doz::graphics {

/// A camera: position and orientation in world space, a projection, and the matrices, frustum and
/// pick ray derived from them by update(). Moving or turning the camera does not update the
/// matrices; call update() afterwards. The conversions to and from window coordinates read the
/// surface size from Doz::graphics. Render thread only: the scratch vector and the pick ray are
/// shared by every call. Not copyable; held by shared_ptr where several owners drive it.
class Camera {
public:
    Camera() = default;
    virtual ~Camera() = default;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    virtual void update() = 0;
    virtual void update(bool updateFrustum) = 0;

    /// Turns to face the point; nothing changes when the point is the position.
    virtual void lookAt(float x, float y, float z);
    virtual void lookAt(const math::Vector3& target) { lookAt(target.x, target.y, target.z); }
    /// Makes up perpendicular to direction again.
    virtual void normalizeUp();

    // Angles in degrees, about an axis through the origin; the position does not move.
    virtual void rotate(float angle, float axisX, float axisY, float axisZ);
    virtual void rotate(const math::Vector3& axis, float angle);
    virtual void rotate(const math::Matrix4& transform);
    virtual void rotate(const math::Quaternion& quat);
    /// Orbits the point: position, direction and up turn together.
    virtual void rotateAround(const math::Vector3& point, const math::Vector3& axis, float angle);
    virtual void transform(const math::Matrix4& transform);
    virtual void translate(float x, float y, float z) { position.add(x, y, z); }
    virtual void translate(const math::Vector3& vec) { position.add(vec); }

    /// Screen point (origin top left, z depth 0..1) to world, in place. y is flipped against the
    /// full surface height, not the viewport's.
    virtual math::Vector3& unproject(math::Vector3& screenCoords, float viewportX, float viewportY,
                                     float viewportWidth, float viewportHeight);
    virtual math::Vector3& unproject(math::Vector3& screenCoords);
    /// World point to window coordinates (origin bottom left), in place.
    virtual math::Vector3& project(math::Vector3& worldCoords);
    virtual math::Vector3& project(math::Vector3& worldCoords, float viewportX, float viewportY,
                                   float viewportWidth, float viewportHeight);

    /// The camera's own ray, overwritten by the next call.
    virtual math::collision::Ray& getPickRay(float screenX, float screenY, float viewportX, float viewportY,
                                             float viewportWidth, float viewportHeight);
    virtual math::collision::Ray& getPickRay(float screenX, float screenY);

    math::Vector3 position{0, 0, 0};
    math::Vector3 direction{0, 0, -1};
    math::Vector3 up{0, 1, 0};
    math::Matrix4 projection;
    math::Matrix4 view;
    /// projection x view after update().
    math::Matrix4 combined;
    /// The inverse of combined after update(true).
    math::Matrix4 invProjectionView;
    float near = 1;
    float far = 100;
    float viewportWidth = 0;
    float viewportHeight = 0;
    math::Frustum frustum;

private:
    math::Vector3 tmpVec;
    math::collision::Ray ray;
};

}  // namespace doz::graphics
