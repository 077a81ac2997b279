#pragma once

#include <cstdint>
#include <string>

#include "doz/math/Vector3.h"

namespace doz::math {
class Matrix4;
}

namespace doz::math::collision {

/// A half-line: an origin and a unit direction. Every constructor and setter normalises the
/// direction (a zero direction stays zero); code writing into `direction` directly keeps it unit
/// length itself, since the intersection tests rely on it.
class Ray {
public:
    /// Origin and direction (0, 0, 0).
    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction);

    /// Equal directions and origins, by bit pattern.
    bool equals(const Ray& other) const { return direction.equals(other.direction) && origin.equals(other.origin); }
    int32_t hashCode() const;
    /// "ray [" + origin + ":" + direction + "]".
    std::string toString() const;

    /// A new ray with this origin and this direction normalised again.
    Ray cpy() const { return Ray(origin, direction); }
    /// out = direction * distance + origin.
    Vector3& getEndPoint(Vector3& out, float distance) const { return out.set(direction).scl(distance).add(origin); }
    /// Transforms the origin and the point one unit along the ray, so translation moves the
    /// origin and the direction follows the transformed geometry.
    Ray& mul(const Matrix4& matrix);
    Ray& set(const Vector3& origin, const Vector3& direction);
    Ray& set(float x, float y, float z, float dx, float dy, float dz);
    Ray& set(const Ray& ray) { return set(ray.origin, ray.direction); }

    Vector3 origin;
    Vector3 direction;
};

}  // namespace doz::math::collision
