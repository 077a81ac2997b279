#pragma once

#include <cstdint>
#include <vector>

#include "doz/graphics/g2d/TextureRegion.h"

namespace doz::graphics::g2d {

/// A texture region cut to a polygon: vertices in the region's pixels (x right, y up from its
/// bottom-left corner), their triangulation and each vertex's texture coordinates. The region is
/// kept by value (its texture stays borrowed). Immutable.
class PolygonRegion {
public:
    /// `vertices` are x, y pairs (an odd count is an IllegalArgumentException); `triangles` are
    /// vertex numbers, three per triangle.
    PolygonRegion(const TextureRegion& region, std::vector<float> vertices, std::vector<int16_t> triangles);

    const std::vector<float>& getVertices() const { return vertices; }
    const std::vector<int16_t>& getTriangles() const { return triangles; }
    const std::vector<float>& getTextureCoords() const { return textureCoords; }
    const TextureRegion& getRegion() const { return region; }

private:
    std::vector<float> textureCoords;
    std::vector<float> vertices;
    std::vector<int16_t> triangles;
    TextureRegion region;
};

}  // namespace doz::graphics::g2d
