/*
 * Sets up regions whose packed and unstripped sizes start out equal, so no border counts as
 * stripped until the public fields change, and mirrors the border offsets on a flip.
 */
#include "doz/graphics/g2d/AtlasRegion.h"

#include "doz/graphics/g2d/TextureAtlasData.h"

namespace doz::graphics::g2d {

AtlasRegion::AtlasRegion(Texture& texture, int32_t x, int32_t y, int32_t width, int32_t height)
    : TextureRegion(texture, x, y, width, height),
      packedWidth(width),
      packedHeight(height),
      originalWidth(width),
      originalHeight(height) {}

AtlasRegion::AtlasRegion(const TextureRegion& region)
    : TextureRegion(region),
      packedWidth(region.getRegionWidth()),
      packedHeight(region.getRegionHeight()),
      originalWidth(region.getRegionWidth()),
      originalHeight(region.getRegionHeight()) {}

void AtlasRegion::flip(bool x, bool y) {
    TextureRegion::flip(x, y);
    // The far border becomes the offset: 100 unstripped, offset 10 and 60 packed give 100 - 10 -
    // 60 = 30, and a second flip gives 10 again.
    if (x) offsetX = static_cast<float>(originalWidth) - offsetX - getRotatedPackedWidth();
    if (y) offsetY = static_cast<float>(originalHeight) - offsetY - getRotatedPackedHeight();
}

const std::vector<int32_t>* AtlasRegion::findValue(const std::string& key) const {
    return TextureAtlasData::findValue(names, values, key);
}

}  // namespace doz::graphics::g2d
