/*
 * Places an axis-aligned local box in the world and answers containment and overlap queries about
 * it. The methods that change the matrix finish in update, which rebuilds the corners, the unit
 * axes and the stored inverse. Point containment goes back to local space, while the overlap tests
 * compare world corners along candidate axes.
 */
#include "doz/math/collision/OrientedBoundingBox.h"

#include "doz/math/Intersector.h"

namespace doz::math::collision {

OrientedBoundingBox::OrientedBoundingBox() { update(inverseOf(transform)); }

OrientedBoundingBox::OrientedBoundingBox(const BoundingBox& bounds) {
    // Copying the corners one by one skips the reordering in BoundingBox::set, so an inverted box
    // stays inverted.
    this->bounds.min.set(bounds.min);
    this->bounds.max.set(bounds.max);
    this->bounds.update();
    update(inverseOf(transform));
}

OrientedBoundingBox::OrientedBoundingBox(const BoundingBox& bounds, const Matrix4& transform)
    : OrientedBoundingBox(bounds) {
    setTransform(transform);
}

void OrientedBoundingBox::setBounds(const BoundingBox& b) {
    bounds = b;
    // The axes and the inverse depend on the matrix alone, so new bounds only move the vertices.
    updateVertices();
}

void OrientedBoundingBox::setTransform(const Matrix4& m) {
    const Matrix4 inverse = inverseOf(m);
    transform.set(m);
    update(inverse);
}

OrientedBoundingBox& OrientedBoundingBox::set(const BoundingBox& b, const Matrix4& m) {
    // The inversion can throw, so it comes ahead of both writes; placed later, a failure would
    // leave new bounds beside old vertices.
    const Matrix4 inverse = inverseOf(m);
    bounds = b;
    transform.set(m);
    update(inverse);
    return *this;
}

bool OrientedBoundingBox::contains(const Vector3& point) const {
    Vector3 local = point;
    // In local space the faces line up with the axes again, so the plain min/max test is enough.
    return bounds.contains(local.mul(inverseTransform));
}

bool OrientedBoundingBox::contains(const BoundingBox& b) const {
    for (const Vector3& corner : b.corners()) {
        if (!contains(corner)) return false;
    }
    return true;
}

bool OrientedBoundingBox::contains(const OrientedBoundingBox& obb) const {
    for (const Vector3& vertex : obb.vertices) {
        if (!contains(vertex)) return false;
    }
    return true;
}

bool OrientedBoundingBox::intersects(const BoundingBox& b) const {
    static constexpr std::array<Vector3, 3> worldAxes{Vector3::X, Vector3::Y, Vector3::Z};
    std::array<Vector3, 15> tempAxes;
    for (int i = 0; i < 3; i++) {
        tempAxes[i].set(axes[i]);
        tempAxes[3 + i].set(worldAxes[i]);
        // Slots 0 to 5 hold the face directions of both boxes and 6 to 14 the nine edge cross
        // products: i = 1, j = 2 goes to slot 11.
        for (int j = 0; j < 3; j++) tempAxes[6 + 3 * i + j].set(axes[i]).crs(worldAxes[j]);
    }
    return Intersector::hasOverlap(tempAxes, vertices, b.corners());
}

bool OrientedBoundingBox::intersects(const OrientedBoundingBox& obb) const {
    std::array<Vector3, 15> tempAxes;
    for (int i = 0; i < 3; i++) {
        tempAxes[i].set(axes[i]);
        tempAxes[3 + i].set(obb.axes[i]);
        for (int j = 0; j < 3; j++) tempAxes[6 + 3 * i + j].set(axes[i]).crs(obb.axes[j]);
    }
    return Intersector::hasOverlap(tempAxes, vertices, obb.vertices);
}

OrientedBoundingBox& OrientedBoundingBox::mul(const Matrix4& m) {
    Matrix4 product = transform;
    product.mul(m);
    const Matrix4 inverse = inverseOf(product);
    transform.set(product);
    update(inverse);
    return *this;
}

Matrix4 OrientedBoundingBox::inverseOf(const Matrix4& m) {
    Matrix4 inverse = m;
    inverse.inv();
    return inverse;
}

void OrientedBoundingBox::update(const Matrix4& inverse) {
    updateVertices();
    const float* v = transform.val;
    // These element triples are the directions the local x, y and z axes take in the world;
    // normalising removes any scale.
    axes[0].set(v[0], v[1], v[2]).nor();
    axes[1].set(v[4], v[5], v[6]).nor();
    axes[2].set(v[8], v[9], v[10]).nor();
    inverseTransform.set(inverse);
}

void OrientedBoundingBox::updateVertices() {
    // Reads both bounds and transform, so callers must have stored the new values first.
    vertices = bounds.corners();
    for (Vector3& vertex : vertices) vertex.mul(transform);
}

}  // namespace doz::math::collision
