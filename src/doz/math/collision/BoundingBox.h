#pragma once

#include <array>
#include <span>
#include <string>

#include "doz/math/Vector3.h"

namespace doz::math {
class Matrix4;
}

namespace doz::math::collision {

class OrientedBoundingBox;

/// An axis-aligned box given by its minimum and maximum corners, with its centre and
/// dimensions cached beside them.
///
/// Every operation refreshes the cache; code that writes into `min` or `max` directly calls
/// `update` itself. A box is valid when min <= max on every axis; `inf` makes the empty,
/// invalid box that any extension turns into a real one. Copies are exact, cache included.
class BoundingBox {
public:
    /// The point box at the origin.
    BoundingBox() { clr(); }
    BoundingBox(const Vector3& minimum, const Vector3& maximum) { set(minimum, maximum); }

    Vector3& getCenter(Vector3& out) const { return out.set(cnt); }
    float getCenterX() const { return cnt.x; }
    float getCenterY() const { return cnt.y; }
    float getCenterZ() const { return cnt.z; }

    // Each digit picks min (0) or max (1) for x, y and z in turn.
    Vector3& getCorner000(Vector3& out) const { return out.set(min.x, min.y, min.z); }
    Vector3& getCorner001(Vector3& out) const { return out.set(min.x, min.y, max.z); }
    Vector3& getCorner010(Vector3& out) const { return out.set(min.x, max.y, min.z); }
    Vector3& getCorner011(Vector3& out) const { return out.set(min.x, max.y, max.z); }
    Vector3& getCorner100(Vector3& out) const { return out.set(max.x, min.y, min.z); }
    Vector3& getCorner101(Vector3& out) const { return out.set(max.x, min.y, max.z); }
    Vector3& getCorner110(Vector3& out) const { return out.set(max.x, max.y, min.z); }
    Vector3& getCorner111(Vector3& out) const { return out.set(max.x, max.y, max.z); }
    /// The eight corners in that order: 000, 001, 010, ..., 111.
    std::array<Vector3, 8> corners() const { return corners(min, max); }
    /// The eight corners of the box spanned by `low` (digit 0) and `high` (digit 1), in the same
    /// order; the two need not be ordered.
    static std::array<Vector3, 8> corners(const Vector3& low, const Vector3& high);

    Vector3& getDimensions(Vector3& out) const { return out.set(dim); }
    float getWidth() const { return dim.x; }
    float getHeight() const { return dim.y; }
    float getDepth() const { return dim.z; }

    Vector3& getMin(Vector3& out) const { return out.set(min); }
    Vector3& getMax(Vector3& out) const { return out.set(max); }

    BoundingBox& set(const BoundingBox& bounds) { return set(bounds.min, bounds.max); }
    /// Orders each component pair (a NaN comparison takes maximum's component for both), then
    /// refreshes the cache.
    BoundingBox& set(const Vector3& minimum, const Vector3& maximum);
    /// Recomputes the cached centre and dimensions from `min` and `max`.
    void update();
    /// The bounds of the points; none leaves the `inf` box.
    BoundingBox& set(std::span<const Vector3> points);

    /// The empty box: min +infinity, max -infinity, centre and dimensions zero.
    BoundingBox& inf();
    /// Grows to hold the point. The new maximum lets a NaN through and puts +0 above -0.
    BoundingBox& ext(const Vector3& point);
    /// The point box at the origin.
    BoundingBox& clr() { return set(min.set(0, 0, 0), max.set(0, 0, 0)); }
    /// min <= max on every axis (false with a NaN).
    bool isValid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    BoundingBox& ext(const BoundingBox& a);
    /// Grows to hold the sphere's bounding cube.
    BoundingBox& ext(const Vector3& center, float radius);
    /// Grows to hold the eight corners of bounds transformed by the matrix.
    BoundingBox& ext(const BoundingBox& bounds, const Matrix4& transform);
    /// Becomes the axis-aligned bounds of this box transformed by the matrix.
    BoundingBox& mul(const Matrix4& transform);

    /// An invalid box contains everything; otherwise faces count.
    bool contains(const BoundingBox& b) const;
    /// Every world corner of obb passes the point test.
    bool contains(const OrientedBoundingBox& obb) const;
    /// Compares the cached centres and dimensions: touching counts, an invalid receiver never
    /// intersects (b's validity is not tested).
    bool intersects(const BoundingBox& b) const;
    /// Faces count; validity is not tested.
    bool contains(const Vector3& v) const {
        return min.x <= v.x && max.x >= v.x && min.y <= v.y && max.y >= v.y && min.z <= v.z && max.z >= v.z;
    }

    /// "[" + min + "|" + max + "]".
    std::string toString() const;

    BoundingBox& ext(float x, float y, float z);

    Vector3 min;
    Vector3 max;

private:
    Vector3 cnt;
    Vector3 dim;
};

}  // namespace doz::math::collision
