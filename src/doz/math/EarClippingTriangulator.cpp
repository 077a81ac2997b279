/*
 * Cuts a polygon into triangles by removing one vertex at a time from a working list of vertex
 * numbers. computeTriangles checks the range, lists the vertices clockwise and classifies each
 * corner; triangulate then finds an ear, emits it and reclassifies its two neighbours until three
 * vertices remain. Positions passed between the helpers index the working list, not the caller's
 * array, and vertexCount, indicesArray and vertexTypes must shrink together.
 */
#include "doz/math/EarClippingTriangulator.h"

#include <string>

#include "doz/math/GeometryUtils.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

namespace {

/// 1 when p1, p2, p3 turn clockwise, -1 when counter-clockwise, 0 when collinear or NaN.
int32_t computeSpannedAreaSign(float p1x, float p1y, float p2x, float p2y, float p3x, float p3y) {
    // Twice the signed area. For (0, 0), (0, 1), (1, 1) the sum is 0 + 0 + 1, a clockwise turn
    // with y pointing up.
    const float area = (p3y - p2y) * p1x + (p1y - p3y) * p2x + (p2y - p1y) * p3x;
    return area > 0 ? 1 : area < 0 ? -1 : 0;
}

}  // namespace

utils::ShortArray& EarClippingTriangulator::computeTriangles(const utils::FloatArray& vertices) {
    return computeTriangles(vertices.items, 0, vertices.size);
}

utils::ShortArray& EarClippingTriangulator::computeTriangles(std::span<const float> vertices) {
    return computeTriangles(vertices, 0, static_cast<int32_t>(vertices.size()));
}

utils::ShortArray& EarClippingTriangulator::computeTriangles(std::span<const float> vertices, int32_t offset,
                                                             int32_t count) {
    // The sum is taken in 64 bits because offset + count could overflow int32_t.
    utils::checkArrayRange(vertices.size(), offset, static_cast<int64_t>(offset) + count);
    const int32_t vertexCount = count > 0 ? count / 2 : 0;
    // vertexX doubles a vertex number to reach its float, so offset must be even: offset 6 numbers
    // the first vertex 3, which is read back at float 6.
    const int32_t vertexOffset = offset / 2;
    // Vertex numbers are 16-bit; wrapped numbers would point at the wrong vertices.
    if (vertexCount > 0 && vertexOffset + vertexCount - 1 > INT16_MAX) {
        utils::throwIllegalArgumentException("vertex numbers must not exceed 32767: " +
                                             std::to_string(vertexOffset + vertexCount - 1));
    }
    this->vertices = vertices;
    this->vertexCount = vertexCount;

    indicesArray.clear();
    indicesArray.ensureCapacity(vertexCount);
    indicesArray.setSize(vertexCount);
    std::vector<int16_t>& indices = indicesArray.items;
    // A clockwise working order is what makes a positive area sign mean convex. Other input is
    // listed backwards: four vertices from offset 6 become 6, 5, 4, 3.
    if (GeometryUtils::isClockwise(vertices, offset, count)) {
        for (int32_t i = 0; i < vertexCount; i++) indices[i] = static_cast<int16_t>(vertexOffset + i);
    } else {
        for (int32_t i = 0, n = vertexCount - 1; i < vertexCount; i++) {
            indices[i] = static_cast<int16_t>(vertexOffset + n - i);
        }
    }

    vertexTypes.clear();
    vertexTypes.ensureCapacity(vertexCount);
    // Classification reads both neighbours through indicesArray, so that list must be complete
    // first.
    for (int32_t i = 0; i < vertexCount; i++) vertexTypes.add(classifyVertex(i));

    triangles.clear();
    triangles.ensureCapacity(vertexCount > 2 ? (vertexCount - 2) * 3 : 0);
    triangulate();
    // Drops the view so that it does not outlive the caller's array.
    this->vertices = {};
    return triangles;
}

void EarClippingTriangulator::triangulate() {
    // Each pass removes exactly one vertex, even when no true ear exists, so the loop ends.
    while (vertexCount > 3) {
        const int32_t earTipIndex = findEarTip();
        cutEarTip(earTipIndex);
        // The neighbours of the clipped vertex have new neighbours themselves.
        const int32_t previous = previousIndex(earTipIndex);
        // vertexCount has already dropped here. Cutting position 4 of 5 leaves 4 vertices, so the
        // following one is at 0; otherwise it has moved into the cut position.
        const int32_t next = earTipIndex == vertexCount ? 0 : earTipIndex;
        vertexTypes.items[previous] = classifyVertex(previous);
        vertexTypes.items[next] = classifyVertex(next);
    }
    if (vertexCount == 3) {
        const std::vector<int16_t>& indices = indicesArray.items;
        triangles.add(indices[0], indices[1], indices[2]);
    }
}

float EarClippingTriangulator::vertexX(int32_t index) const { return vertices[indicesArray.items[index] * 2]; }

float EarClippingTriangulator::vertexY(int32_t index) const { return vertices[indicesArray.items[index] * 2 + 1]; }

int32_t EarClippingTriangulator::classifyVertex(int32_t index) const {
    const int32_t previous = previousIndex(index);
    const int32_t next = nextIndex(index);
    return computeSpannedAreaSign(vertexX(previous), vertexY(previous), vertexX(index), vertexY(index), vertexX(next),
                                  vertexY(next));
}

int32_t EarClippingTriangulator::findEarTip() const {
    for (int32_t i = 0; i < vertexCount; i++) {
        if (isEarTip(i)) return i;
    }
    // Degenerate outlines (collinear or self-touching) have no ear: take any vertex that is
    // not concave.
    const std::vector<int32_t>& types = vertexTypes.items;
    for (int32_t i = 0; i < vertexCount; i++) {
        if (types[i] != CONCAVE) return i;
    }
    return 0;
}

bool EarClippingTriangulator::isEarTip(int32_t earTipIndex) const {
    const std::vector<int32_t>& types = vertexTypes.items;
    if (types[earTipIndex] == CONCAVE) return false;

    const int32_t previous = previousIndex(earTipIndex);
    const int32_t next = nextIndex(earTipIndex);
    const float p1x = vertexX(previous);
    const float p1y = vertexY(previous);
    const float p2x = vertexX(earTipIndex);
    const float p2y = vertexY(earTipIndex);
    const float p3x = vertexX(next);
    const float p3y = vertexY(next);

    // No other vertex may lie inside or on the candidate triangle; convex ones cannot.
    for (int32_t i = nextIndex(next); i != previous; i = nextIndex(i)) {
        if (types[i] != CONVEX) {
            const float vx = vertexX(i);
            const float vy = vertexY(i);
            // The triangle runs clockwise, so three signs of 0 or more put the vertex inside it or
            // on an edge. A vertex that coincides with a corner therefore blocks the ear too.
            if (computeSpannedAreaSign(p3x, p3y, p1x, p1y, vx, vy) >= 0 &&
                computeSpannedAreaSign(p1x, p1y, p2x, p2y, vx, vy) >= 0 &&
                computeSpannedAreaSign(p2x, p2y, p3x, p3y, vx, vy) >= 0) {
                return false;
            }
        }
    }
    return true;
}

void EarClippingTriangulator::cutEarTip(int32_t earTipIndex) {
    const std::vector<int16_t>& indices = indicesArray.items;
    // The triangle must be written before the removals shift the positions. With four vertices and
    // the tip at 0, it takes positions 3, 0 and 1.
    triangles.add(indices[previousIndex(earTipIndex)], indices[earTipIndex], indices[nextIndex(earTipIndex)]);
    indicesArray.removeIndex(earTipIndex);
    vertexTypes.removeIndex(earTipIndex);
    vertexCount--;
}

}  // namespace doz::math
