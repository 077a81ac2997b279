#pragma once

#include <array>
#include <string>
#include <string_view>

#include "doz/math/Vector3.h"
#include "doz/utils/Enums.h"

namespace doz::math {

/// An oriented plane: the points p with normal . p + d = 0. The side the normal points to is
/// the front; the signed distance of p is normal . p + d (a true distance only for a unit
/// normal, which only the normalising operations guarantee).
class Plane {
public:
    /// Where a point lies against a plane.
    enum class PlaneSide { OnPlane, Back, Front };

    /// Normal (0, 0, 0) and d = 0: every point is on the plane.
    Plane() = default;
    /// The normal is normalised; d is kept as given.
    Plane(const Vector3& normal, float d);
    /// Through point, with the normal normalised.
    Plane(const Vector3& normal, const Vector3& point);
    Plane(const Vector3& point1, const Vector3& point2, const Vector3& point3) { set(point1, point2, point3); }

    /// Through three points: counter-clockwise as seen by a viewer gives a normal towards that
    /// viewer. Collinear points give a zero normal.
    void set(const Vector3& point1, const Vector3& point2, const Vector3& point3);
    /// The normal is stored as given, not normalised.
    void set(float nx, float ny, float nz, float d) {
        normal.set(nx, ny, nz);
        this->d = d;
    }

    float distance(const Vector3& point) const { return normal.dot(point) + d; }

    /// OnPlane only for a distance of exactly 0; a NaN distance counts as Front.
    PlaneSide testPoint(const Vector3& point) const;
    PlaneSide testPoint(float x, float y, float z) const;

    /// True when direction faces against the normal (normal . direction <= 0).
    bool isFrontFacing(const Vector3& direction) const { return normal.dot(direction) <= 0; }

    Vector3& getNormal() { return normal; }
    const Vector3& getNormal() const { return normal; }
    float getD() const { return d; }

    /// Through point with the normal as given, not normalised.
    void set(const Vector3& point, const Vector3& normal);
    void set(float pointX, float pointY, float pointZ, float norX, float norY, float norZ);
    void set(const Plane& plane) {
        normal.set(plane.normal);
        d = plane.d;
    }

    /// The normal's text, ", ", then d.
    std::string toString() const;

    Vector3 normal;
    float d = 0;
};

}  // namespace doz::math

template <>
struct doz::utils::EnumTraits<doz::math::Plane::PlaneSide> {
    static constexpr std::string_view typeName = "Plane.PlaneSide";
    static constexpr std::array<std::string_view, 3> names{"OnPlane", "Back", "Front"};
};
