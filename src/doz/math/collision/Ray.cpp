/*
 * Builds, transforms and prints half-lines; the constructor, mul and the setters here all end by
 * normalising the direction.
 */
#include "doz/math/collision/Ray.h"

#include "doz/utils/JavaNumbers.h"

namespace doz::math::collision {

Ray::Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction) {
    this->direction.nor();
}

int32_t Ray::hashCode() const {
    using utils::wrapAdd;
    using utils::wrapMul;
    // The arithmetic wraps at 32 bits, so large component hashes overflow in a defined way.
    return wrapAdd(wrapMul(73, wrapAdd(73, direction.hashCode())), origin.hashCode());
}

std::string Ray::toString() const { return "ray [" + origin.toString() + ":" + direction.toString() + "]"; }

Ray& Ray::mul(const Matrix4& matrix) {
    // Must be taken from the old origin, before that is transformed. Subtracting the two
    // transformed points then cancels any translation out of the direction.
    Vector3 ahead = origin;
    ahead.add(direction).mul(matrix);
    origin.mul(matrix);
    direction.set(ahead).sub(origin).nor();
    return *this;
}

Ray& Ray::set(const Vector3& origin, const Vector3& direction) {
    // Either argument may be this ray's other vector.
    const Vector3 newDirection = direction;
    this->origin.set(origin);
    this->direction.set(newDirection).nor();
    return *this;
}

Ray& Ray::set(float x, float y, float z, float dx, float dy, float dz) {
    origin.set(x, y, z);
    direction.set(dx, dy, dz).nor();
    return *this;
}

}  // namespace doz::math::collision
