/*
 * Keeps a polygon's local vertices and transform apart and turns them into world vertices only
 * when they are read. The setters change the inputs and raise dirtyFlag; the area, vertex,
 * centroid, bounds and contains queries all go through getTransformedVertices, which rebuilds the
 * cached vector if the flag is up. Those queries are const yet write mutable members, so threads
 * sharing one polygon need their own locking even for reads.
 */
#include "doz/math/Polygon.h"

#include <string>
#include <utility>

#include "doz/math/GeometryUtils.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Vector2.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

namespace {

std::vector<float> checkedVertices(std::vector<float> vertices) {
    // The check runs before anything reaches the member, so a rejected list leaves setVertices'
    // old vertices in place. An odd count passes: of 7 floats, the transform loop skips the last.
    if (vertices.size() < 6) utils::throwIllegalArgumentException("polygons must contain at least 3 points.");
    return vertices;
}

[[noreturn]] void throwMissingVertex(int32_t vertexNum) {
    utils::throwIllegalArgumentException("the vertex " + std::to_string(vertexNum) + " doesn't exist");
}

}  // namespace

Polygon::Polygon(std::vector<float> vertices) : localVertices(checkedVertices(std::move(vertices))) {}

const std::vector<float>& Polygon::getTransformedVertices() const {
    if (!dirtyFlag) return worldVertices;
    dirtyFlag = false;

    const std::vector<float>& local = localVertices;
    // Resizing keeps the same vector object, but growth can move its storage, so pointers to its
    // elements don't survive a recompute.
    worldVertices.resize(local.size());

    const float positionX = x;
    const float positionY = y;
    const bool scaling = scaleX != 1 || scaleY != 1;
    const bool rotating = rotation != 0;
    const float cos = rotating ? MathUtils::cosDeg(rotation) : 1;
    const float sin = rotating ? MathUtils::sinDeg(rotation) : 0;

    for (size_t i = 0; i + 1 < local.size(); i += 2) {
        // The order is fixed: move the origin to 0, scale, rotate, then add origin and position
        // back. With origin (1, 0), scale 2, rotation 90 and position (10, 0), vertex (2, 0)
        // becomes (1, 0), (2, 0), (0, 2) and finally (11, 2).
        float px = local[i] - originX;
        float py = local[i + 1] - originY;
        if (scaling) {
            px *= scaleX;
            py *= scaleY;
        }
        if (rotating) {
            // The second line needs x from before the rotation, which the first one overwrites.
            const float oldX = px;
            px = px * cos - sin * py;
            py = sin * oldX + cos * py;
        }
        worldVertices[i] = positionX + px + originX;
        worldVertices[i + 1] = positionY + py + originY;
    }
    return worldVertices;
}

void Polygon::setOrigin(float originX, float originY) {
    this->originX = originX;
    this->originY = originY;
    dirtyFlag = true;
}

void Polygon::setPosition(float x, float y) {
    this->x = x;
    this->y = y;
    dirtyFlag = true;
}

void Polygon::setVertices(std::vector<float> vertices) {
    localVertices = checkedVertices(std::move(vertices));
    dirtyFlag = true;
}

void Polygon::setVertex(int32_t vertexNum, float x, float y) {
    // The negative test must come before the casts below, which would turn -1 into a huge index.
    if (vertexNum < 0 || vertexNum >= getVertexCount()) throwMissingVertex(vertexNum);
    localVertices[2 * static_cast<size_t>(vertexNum)] = x;
    localVertices[2 * static_cast<size_t>(vertexNum) + 1] = y;
    dirtyFlag = true;
}

void Polygon::translate(float x, float y) {
    this->x += x;
    this->y += y;
    dirtyFlag = true;
}

void Polygon::setRotation(float degrees) {
    rotation = degrees;
    dirtyFlag = true;
}

void Polygon::rotate(float degrees) {
    rotation += degrees;
    dirtyFlag = true;
}

void Polygon::setScale(float scaleX, float scaleY) {
    this->scaleX = scaleX;
    this->scaleY = scaleY;
    dirtyFlag = true;
}

void Polygon::scale(float amount) {
    // The change is a sum, not a product: amount 0.5 takes a factor of 2 to 2.5, and 0 changes
    // nothing.
    scaleX += amount;
    scaleY += amount;
    dirtyFlag = true;
}

float Polygon::area() const {
    const std::vector<float>& vertices = getTransformedVertices();
    return GeometryUtils::polygonArea(vertices, 0, static_cast<int32_t>(vertices.size()));
}

Vector2& Polygon::getVertex(int32_t vertexNum, Vector2& pos) const {
    if (vertexNum < 0 || vertexNum >= getVertexCount()) throwMissingVertex(vertexNum);
    const std::vector<float>& vertices = getTransformedVertices();
    return pos.set(vertices[2 * static_cast<size_t>(vertexNum)], vertices[2 * static_cast<size_t>(vertexNum) + 1]);
}

Vector2& Polygon::getCentroid(Vector2& centroid) const {
    const std::vector<float>& vertices = getTransformedVertices();
    return GeometryUtils::polygonCentroid(vertices, 0, static_cast<int32_t>(vertices.size()), centroid);
}

const Rectangle& Polygon::getBoundingRectangle() const {
    const std::vector<float>& vertices = getTransformedVertices();
    // A default-constructed polygon has no vertices, and the first one seeds all four limits
    // below.
    utils::checkArrayRange(vertices.size(), 0, 2);
    float minX = vertices[0];
    float minY = vertices[1];
    float maxX = vertices[0];
    float maxY = vertices[1];
    for (size_t i = 2; i + 1 < vertices.size(); i += 2) {
        minX = minX > vertices[i] ? vertices[i] : minX;
        minY = minY > vertices[i + 1] ? vertices[i + 1] : minY;
        maxX = maxX < vertices[i] ? vertices[i] : maxX;
        maxY = maxY < vertices[i + 1] ? vertices[i + 1] : maxY;
    }
    bounds.x = minX;
    bounds.y = minY;
    bounds.width = maxX - minX;
    bounds.height = maxY - minY;
    return bounds;
}

bool Polygon::contains(float x, float y) const {
    const std::vector<float>& vertices = getTransformedVertices();
    // Clears the lowest bit so that an unpaired float is ignored and the modulus wraps the last
    // vertex to the first.
    const size_t numFloats = vertices.size() & ~size_t{1};
    int32_t intersects = 0;
    for (size_t i = 0; i < numFloats; i += 2) {
        const float x1 = vertices[i];
        const float y1 = vertices[i + 1];
        const float x2 = vertices[(i + 2) % numFloats];
        const float y2 = vertices[(i + 3) % numFloats];
        // Counts edges crossed by a ray going right from the point. The half-open y ranges count a
        // vertex shared by two edges once and reject horizontal edges, so y2 - y1 is not 0 in the
        // division. In the square (0, 0) to (2, 2), point (1, 1) crosses only the edge x = 2: one
        // crossing, inside.
        if (((y1 <= y && y < y2) || (y2 <= y && y < y1)) && x < x1 + ((x2 - x1) / (y2 - y1)) * (y - y1)) {
            intersects++;
        }
    }
    return (intersects & 1) == 1;
}

bool Polygon::contains(const Vector2& point) const { return contains(point.x, point.y); }

void Polygon::resetTransformations() {
    x = 0;
    y = 0;
    originX = 0;
    originY = 0;
    rotation = 0;
    scaleX = 1;
    scaleY = 1;
    dirtyFlag = true;
}

}  // namespace doz::math
