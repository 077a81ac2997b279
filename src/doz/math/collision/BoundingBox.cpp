/*
 * Maintains an axis-aligned box as two corners with a derived centre and size. The growing
 * operations widen min and max and then pass them through set, which orders each pair and calls
 * update. Fitting a box to points or to a transformed box starts from the inverted box of inf and
 * extends it point by point.
 */
#include "doz/math/collision/BoundingBox.h"

#include <cmath>
#include <limits>

#include "doz/math/Matrix4.h"
#include "doz/math/collision/OrientedBoundingBox.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::math::collision {

namespace {

// The box's own minimum and maximum: with a NaN, `lower` keeps its first argument and `upper`
// its second; equal values (0 and -0) give the second argument.
float lower(float a, float b) { return a > b ? b : a; }
float upper(float a, float b) { return a > b ? a : b; }

}  // namespace

BoundingBox& BoundingBox::set(const Vector3& minimum, const Vector3& maximum) {
    // The arguments are often this box's own corners: read them before writing.
    const Vector3 a = minimum;
    const Vector3 b = maximum;
    // Each axis is ordered on its own: (3, 0, 5) and (1, 2, 4) give min (1, 0, 4) and max (3, 2,
    // 5).
    min.set(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
    max.set(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
    update();
    return *this;
}

void BoundingBox::update() {
    cnt.set(min).add(max).scl(0.5f);
    dim.set(max).sub(min);
}

BoundingBox& BoundingBox::set(std::span<const Vector3> points) {
    // Starting inverted lets the first point become both corners, so no earlier bounds leak into
    // the result.
    inf();
    for (const Vector3& point : points) ext(point);
    return *this;
}

BoundingBox& BoundingBox::inf() {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    min.set(infinity, infinity, infinity);
    max.set(-infinity, -infinity, -infinity);
    // Written directly, because update would add infinity to -infinity here and leave NaN in the
    // centre.
    cnt.set(0, 0, 0);
    dim.set(0, 0, 0);
    return *this;
}

BoundingBox& BoundingBox::ext(const Vector3& point) {
    using utils::floatMax;
    min.set(lower(min.x, point.x), lower(min.y, point.y), lower(min.z, point.z));
    // A maximum that is already NaN stays NaN here, whereas upper in the other overloads would
    // replace it with the new component.
    max.set(floatMax(max.x, point.x), floatMax(max.y, point.y), floatMax(max.z, point.z));
    return set(min, max);
}

BoundingBox& BoundingBox::ext(const BoundingBox& a) {
    min.set(lower(min.x, a.min.x), lower(min.y, a.min.y), lower(min.z, a.min.z));
    max.set(upper(max.x, a.max.x), upper(max.y, a.max.y), upper(max.z, a.max.z));
    return set(min, max);
}

BoundingBox& BoundingBox::ext(const Vector3& center, float radius) {
    min.set(lower(min.x, center.x - radius), lower(min.y, center.y - radius), lower(min.z, center.z - radius));
    max.set(upper(max.x, center.x + radius), upper(max.y, center.y + radius), upper(max.z, center.z + radius));
    return set(min, max);
}

std::array<Vector3, 8> BoundingBox::corners(const Vector3& low, const Vector3& high) {
    std::array<Vector3, 8> out;
    for (size_t i = 0; i < out.size(); ++i) {
        // Bits 4, 2 and 1 of the index choose x, y and z: i = 5 is binary 101, so high x, low y,
        // high z. OrientedBoundingBox indexes its vertices by this order.
        out[i].set((i & 4) != 0 ? high.x : low.x, (i & 2) != 0 ? high.y : low.y, (i & 1) != 0 ? high.z : low.z);
    }
    return out;
}

BoundingBox& BoundingBox::ext(const BoundingBox& bounds, const Matrix4& transform) {
    // The corners are computed before the first extension, so bounds may be this very box. The
    // loop variable is a copy because mul changes the vector in place.
    for (Vector3 corner : bounds.corners()) ext(corner.mul(transform));
    return *this;
}

BoundingBox& BoundingBox::mul(const Matrix4& transform) {
    // ext reads its source after inf has overwritten the corners, so it needs this copy.
    const BoundingBox old = *this;
    inf();
    return ext(old, transform);
}

bool BoundingBox::contains(const BoundingBox& b) const {
    // Only the receiver's validity matters: the inf box passes as b against a valid box, since its
    // infinities satisfy each comparison.
    return !isValid() || (min.x <= b.min.x && min.y <= b.min.y && min.z <= b.min.z && max.x >= b.max.x &&
                          max.y >= b.max.y && max.z >= b.max.z);
}

bool BoundingBox::contains(const OrientedBoundingBox& obb) const {
    // A box is convex, so eight corners inside mean the whole is inside. An invalid receiver gives
    // false here, as no point can pass its test.
    for (const Vector3& corner : obb.getVertices()) {
        if (!contains(corner)) return false;
    }
    return true;
}

bool BoundingBox::intersects(const BoundingBox& b) const {
    if (!isValid()) return false;
    // Distances between the centres against the sums of the half extents.
    const float lx = std::abs(cnt.x - b.cnt.x);
    // Spans 0 to 2 and 2 to 6 have centres 1 and 4; the distance 3 equals the half extents 1 + 2,
    // so they touch and count.
    const float sumx = dim.x * 0.5f + b.dim.x * 0.5f;
    const float ly = std::abs(cnt.y - b.cnt.y);
    const float sumy = dim.y * 0.5f + b.dim.y * 0.5f;
    const float lz = std::abs(cnt.z - b.cnt.z);
    const float sumz = dim.z * 0.5f + b.dim.z * 0.5f;
    return lx <= sumx && ly <= sumy && lz <= sumz;
}

std::string BoundingBox::toString() const {
    std::string text("[");
    return text.append(min.toString()).append("|").append(max.toString()).append("]");
}

BoundingBox& BoundingBox::ext(float x, float y, float z) {
    min.set(lower(min.x, x), lower(min.y, y), lower(min.z, z));
    max.set(upper(max.x, x), upper(max.y, y), upper(max.z, z));
    return set(min, max);
}

}  // namespace doz::math::collision
