/*
 * Builds planes from a normal with an offset or point, or from three points, and classifies points
 * by the sign of normal . p + d. Where the normal is stored as given, its length scales that value
 * but leaves the sign, so testPoint still picks the same side, rounding apart.
 */
#include "doz/math/Plane.h"

#include "doz/utils/JavaNumbers.h"

namespace doz::math {

Plane::Plane(const Vector3& normal, float d) : normal(normal), d(d) { this->normal.nor(); }

Plane::Plane(const Vector3& normal, const Vector3& point) : normal(normal) {
    this->normal.nor();
    // Needs the unit normal: normal (0, 2, 0) through (0, 3, 0) gives (0, 1, 0) and d = -3.
    d = -this->normal.dot(point);
}

void Plane::set(const Vector3& point1, const Vector3& point2, const Vector3& point3) {
    // Read every argument before writing: any of them may be this plane's own normal.
    const Vector3 first = point1;
    const Vector3 edge1(point1.x - point2.x, point1.y - point2.y, point1.z - point2.z);
    const Vector3 edge2(point2.x - point3.x, point2.y - point3.y, point2.z - point3.z);
    normal.set(edge1).crs(edge2).nor();
    d = -first.dot(normal);
}

Plane::PlaneSide Plane::testPoint(const Vector3& point) const { return testPoint(point.x, point.y, point.z); }

Plane::PlaneSide Plane::testPoint(float x, float y, float z) const {
    const float dist = normal.dot(x, y, z) + d;
    if (dist == 0) return PlaneSide::OnPlane;
    return dist < 0 ? PlaneSide::Back : PlaneSide::Front;
}

void Plane::set(const Vector3& point, const Vector3& normal) {
    // Computed before the normal is overwritten, because point may be this plane's own normal.
    const float distance = -point.dot(normal);
    this->normal.set(normal);
    d = distance;
}

void Plane::set(float pointX, float pointY, float pointZ, float norX, float norY, float norZ) {
    normal.set(norX, norY, norZ);
    d = -(pointX * norX + pointY * norY + pointZ * norZ);
}

std::string Plane::toString() const { return normal.toString() + ", " + utils::floatToString(d); }

}  // namespace doz::math
