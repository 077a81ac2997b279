#pragma once

#include <cstdint>
#include <span>

#include "doz/utils/FloatArray.h"
#include "doz/utils/IntArray.h"
#include "doz/utils/ShortArray.h"

namespace doz::math {

/// Triangulates a simple polygon, given as x, y pairs in either winding, by ear clipping.
/// Vertex numbers are pair numbers in the caller's array and must fit in 16 bits.
///
/// The returned array belongs to the triangulator and is overwritten by the next call. Once its
/// buffers have grown, a triangulation allocates nothing. One thread at a time.
class EarClippingTriangulator {
public:
    EarClippingTriangulator() = default;

    /// The first size floats; three vertex numbers per triangle.
    utils::ShortArray& computeTriangles(const utils::FloatArray& vertices);
    utils::ShortArray& computeTriangles(std::span<const float> vertices);
    /// vertices[offset, offset + count), count / 2 vertices numbered offset / 2 upward. Degenerate
    /// outlines still give triangles (possibly overlapping or of zero area); fewer than three
    /// vertices give none. A range outside the array fails with ArrayIndexOutOfBoundsException,
    /// and vertex numbers above 32767 with IllegalArgumentException.
    utils::ShortArray& computeTriangles(std::span<const float> vertices, int32_t offset, int32_t count);

private:
    static constexpr int32_t CONCAVE = -1;
    static constexpr int32_t CONVEX = 1;

    void triangulate();
    /// CONVEX, CONCAVE or 0 (tangential) for the vertex at a working position.
    int32_t classifyVertex(int32_t index) const;
    int32_t findEarTip() const;
    bool isEarTip(int32_t earTipIndex) const;
    void cutEarTip(int32_t earTipIndex);
    int32_t previousIndex(int32_t index) const { return (index == 0 ? vertexCount : index) - 1; }
    int32_t nextIndex(int32_t index) const { return (index + 1) % vertexCount; }
    float vertexX(int32_t index) const;
    float vertexY(int32_t index) const;

    /// The remaining vertex numbers, in clockwise order.
    utils::ShortArray indicesArray;
    /// The caller's array, held during a call.
    std::span<const float> vertices;
    /// Vertices not yet clipped.
    int32_t vertexCount = 0;
    /// Classification of each remaining vertex, parallel to indicesArray.
    utils::IntArray vertexTypes;
    utils::ShortArray triangles;
};

}  // namespace doz::math
