#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "doz/graphics/g2d/TextureRegion.h"

namespace doz::graphics::g2d {

/// A named region of an atlas page: the packed image with the whitespace the packer stripped
/// (offsets, unstripped size), its rotation in the page, its frame index and extra integer
/// entries (nine-patch "split" and "pad"). TextureAtlas names it TextureAtlas::AtlasRegion.
class AtlasRegion : public TextureRegion {
public:
    AtlasRegion() = default;
    /// The pixel rectangle; index -1, packed and unstripped sizes the rectangle's.
    AtlasRegion(Texture& texture, int32_t x, int32_t y, int32_t width, int32_t height);
    /// The region's rectangle; index -1, packed and unstripped sizes the region's, no name.
    explicit AtlasRegion(const TextureRegion& region);
    AtlasRegion(const AtlasRegion&) = default;
    AtlasRegion& operator=(const AtlasRegion&) = default;
    AtlasRegion(Texture&&, int32_t, int32_t, int32_t, int32_t) = delete;

    /// Flips the texture coordinates and moves the stripped whitespace to the other side.
    void flip(bool x, bool y) override;
    /// The packed size as shown (swapped for a rotated region).
    float getRotatedPackedWidth() const { return static_cast<float>(rotate ? packedHeight : packedWidth); }
    float getRotatedPackedHeight() const { return static_cast<float>(rotate ? packedWidth : packedHeight); }
    /// The integers of the first extra entry with that key, or null.
    const std::vector<int32_t>* findValue(const std::string& key) const;
    const std::string& toString() const { return name; }

    int32_t index = -1;
    std::string name;
    float offsetX = 0;
    float offsetY = 0;
    int32_t packedWidth = 0;
    int32_t packedHeight = 0;
    int32_t originalWidth = 0;
    int32_t originalHeight = 0;
    bool rotate = false;
    int32_t degrees = 0;
    std::vector<std::string> names;
    std::vector<std::vector<int32_t>> values;
};

}  // namespace doz::graphics::g2d
