/*
 * Maps each polygon vertex, given in region pixels, to a texture coordinate by interpolating
 * between the region's u, v and u2, v2 edges.
 */
#include "doz/graphics/g2d/PolygonRegion.h"

#include <string>

#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

PolygonRegion::PolygonRegion(const TextureRegion& region, std::vector<float> vertices, std::vector<int16_t> triangles)
    : vertices(std::move(vertices)), triangles(std::move(triangles)), region(region) {
    // The parameters of the same name have been moved from, so the check has to read the members
    // through this.
    if (this->vertices.size() % 2 != 0) {
        utils::throwIllegalArgumentException("Polygon vertices need an x and a y each: " +
                                             std::to_string(this->vertices.size()) + " values");
    }
    const float u = region.getU();
    const float v = region.getV();
    const float uvWidth = region.getU2() - u;
    const float uvHeight = region.getV2() - v;
    const auto width = static_cast<float>(region.getRegionWidth());
    const auto height = static_cast<float>(region.getRegionHeight());
    textureCoords.resize(this->vertices.size());
    for (size_t i = 0; i < this->vertices.size(); i += 2) {
        textureCoords[i] = u + uvWidth * (this->vertices[i] / width);
        // y points up while v starts at the region's top edge: in a region 40 pixels high, y = 10
        // gives v + uvHeight * 0.75.
        textureCoords[i + 1] = v + uvHeight * (1 - (this->vertices[i + 1] / height));
    }
}

}  // namespace doz::graphics::g2d
