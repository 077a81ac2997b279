/*
 * Keeps a texture rectangle as corners in texture fractions together with a size in whole pixels.
 * Pixel rectangles are divided by the texture's size and passed to the overridable float
 * setRegion, whose base form is setCorners; the single-edge setters write their edge and derive
 * that axis's size again. The texture pointer has to be set first, since these conversions read
 * its size. Flipping and scrolling leave the pixel sizes alone.
 */
#include "doz/graphics/g2d/TextureRegion.h"

#include <cmath>
#include <string>

#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/detail/RegionMath.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

using detail::roundHalfUp;

TextureRegion::TextureRegion(Texture& texture) : texture(&texture) {
    TextureRegion::setRegion(0, 0, texture.getWidth(), texture.getHeight());
}

TextureRegion::TextureRegion(Texture& texture, int32_t width, int32_t height) : texture(&texture) {
    TextureRegion::setRegion(0, 0, width, height);
}

TextureRegion::TextureRegion(Texture& texture, int32_t x, int32_t y, int32_t width, int32_t height)
    : texture(&texture) {
    TextureRegion::setRegion(x, y, width, height);
}

TextureRegion::TextureRegion(Texture& texture, float u, float v, float u2, float v2) : texture(&texture) {
    setCorners(u, v, u2, v2);
}

TextureRegion::TextureRegion(const TextureRegion& region, int32_t x, int32_t y, int32_t width, int32_t height) {
    TextureRegion::setRegion(region, x, y, width, height);
}

int32_t TextureRegion::textureWidth() const {
    if (texture == nullptr) utils::throwIllegalStateException("The region has no texture.");
    return texture->getWidth();
}

int32_t TextureRegion::textureHeight() const {
    if (texture == nullptr) utils::throwIllegalStateException("The region has no texture.");
    return texture->getHeight();
}

void TextureRegion::setRegion(Texture& texture) {
    this->texture = &texture;
    setRegion(0, 0, texture.getWidth(), texture.getHeight());
}

void TextureRegion::setRegion(int32_t x, int32_t y, int32_t width, int32_t height) {
    const float invTexWidth = 1.0f / static_cast<float>(textureWidth());
    const float invTexHeight = 1.0f / static_cast<float>(textureHeight());
    // Integer sums first (64-bit, so that no sum overflows), then float.
    setRegion(static_cast<float>(x) * invTexWidth, static_cast<float>(y) * invTexHeight,
              static_cast<float>(static_cast<int64_t>(x) + width) * invTexWidth,
              static_cast<float>(static_cast<int64_t>(y) + height) * invTexHeight);
    // Replaces the sizes derived from float corners with the exact ones. A width of -16 at x = 48
    // gives corners at pixels 48 and 32, so a flipped region, and a stored width of 16.
    regionWidth = detail::absInt(width);
    regionHeight = detail::absInt(height);
}

void TextureRegion::setRegion(float u, float v, float u2, float v2) { setCorners(u, v, u2, v2); }

void TextureRegion::setCorners(float u, float v, float u2, float v2) {
    // Both sizes are read before any field is written, so a region without a texture throws with
    // its corners unchanged.
    const int32_t texWidth = textureWidth();
    const int32_t texHeight = textureHeight();
    regionWidth = roundHalfUp(std::abs(u2 - u) * static_cast<float>(texWidth));
    regionHeight = roundHalfUp(std::abs(v2 - v) * static_cast<float>(texHeight));
    // On a texture 64 pixels wide, pixel 10 runs from 10/64 to 11/64 and is stored as 10.25/64 to
    // 10.75/64. The size stays 1 because it was taken before the inset, and getRegionX still
    // rounds 10.25 to 10.
    if (regionWidth == 1 && regionHeight == 1) {
        const float adjustX = 0.25f / static_cast<float>(texWidth);
        u += adjustX;
        u2 -= adjustX;
        const float adjustY = 0.25f / static_cast<float>(texHeight);
        v += adjustY;
        v2 -= adjustY;
    }
    this->u = u;
    this->v = v;
    this->u2 = u2;
    this->v2 = v2;
}

void TextureRegion::setRegion(const TextureRegion& region) {
    texture = region.texture;
    setRegion(region.u, region.v, region.u2, region.v2);
}

void TextureRegion::setRegion(const TextureRegion& region, int32_t x, int32_t y, int32_t width, int32_t height) {
    texture = region.texture;
    // Both sums are complete before any corner changes, so region may be this same object.
    setRegion(region.getRegionX() + x, region.getRegionY() + y, width, height);
}

// Writes the field without passing through setRegion, so a subclass that follows corner changes
// has to override this setter too.
void TextureRegion::setU(float u) {
    this->u = u;
    regionWidth = roundHalfUp(std::abs(u2 - u) * static_cast<float>(textureWidth()));
}

void TextureRegion::setV(float v) {
    this->v = v;
    regionHeight = roundHalfUp(std::abs(v2 - v) * static_cast<float>(textureHeight()));
}

void TextureRegion::setU2(float u2) {
    this->u2 = u2;
    regionWidth = roundHalfUp(std::abs(u2 - u) * static_cast<float>(textureWidth()));
}

void TextureRegion::setV2(float v2) {
    this->v2 = v2;
    regionHeight = roundHalfUp(std::abs(v2 - v) * static_cast<float>(textureHeight()));
}

int32_t TextureRegion::getRegionX() const { return roundHalfUp(u * static_cast<float>(textureWidth())); }

// Moves only the u edge: on a texture 64 pixels wide, a region from 16 to 48 given x = 32 keeps u2
// at 48 and shrinks from 32 to 16 pixels.
void TextureRegion::setRegionX(int32_t x) { setU(static_cast<float>(x) / static_cast<float>(textureWidth())); }

int32_t TextureRegion::getRegionY() const { return roundHalfUp(v * static_cast<float>(textureHeight())); }

void TextureRegion::setRegionY(int32_t y) { setV(static_cast<float>(y) / static_cast<float>(textureHeight())); }

void TextureRegion::setRegionWidth(int32_t width) {
    const float span = static_cast<float>(width) / static_cast<float>(textureWidth());
    // For a positive width the edge with the smaller coordinate stays put. From u = 48/64 and u2 =
    // 32/64, a width of 24 moves u to 56/64 and the flip remains.
    if (isFlipX()) setU(u2 + span);
    else setU2(u + span);
}

void TextureRegion::setRegionHeight(int32_t height) {
    const float span = static_cast<float>(height) / static_cast<float>(textureHeight());
    if (isFlipY()) setV(v2 + span);
    else setV2(v + span);
}

void TextureRegion::flip(bool x, bool y) {
    if (x) std::swap(u, u2);
    if (y) std::swap(v, v2);
}

void TextureRegion::scroll(float xAmount, float yAmount) {
    if (xAmount != 0) {
        // The span is taken before u changes, and u2 is rebuilt from it instead of being wrapped,
        // so it may pass 1: corners 0.5 and 1 scrolled by 0.25 become 0.75 and 1.25.
        const float width = (u2 - u) * static_cast<float>(textureWidth());
        u = std::fmod(u + xAmount, 1.0f);
        u2 = u + width / static_cast<float>(textureWidth());
    }
    if (yAmount != 0) {
        const float height = (v2 - v) * static_cast<float>(textureHeight());
        v = std::fmod(v + yAmount, 1.0f);
        v2 = v + height / static_cast<float>(textureHeight());
    }
}

std::vector<std::vector<TextureRegion>> TextureRegion::split(int32_t tileWidth, int32_t tileHeight) const {
    if (tileWidth < 1 || tileHeight < 1) {
        utils::throwIllegalArgumentException("Tiles must be at least 1 pixel wide and high: " +
                                             std::to_string(tileWidth) + "x" + std::to_string(tileHeight));
    }
    // Throws when there is no texture, so the loop below can dereference the pointer.
    const int32_t x0 = getRegionX();
    int32_t y = getRegionY();
    // Integer division drops the remainder: a 100x50 region cut into 32x32 tiles gives 1 row of 3.
    // A region lower than one tile gives no rows; one that is only too narrow gives empty rows.
    const int32_t rows = regionHeight / tileHeight;
    const int32_t cols = regionWidth / tileWidth;
    std::vector<std::vector<TextureRegion>> tiles(static_cast<size_t>(rows));
    for (int32_t row = 0; row < rows; row++, y += tileHeight) {
        tiles[static_cast<size_t>(row)].reserve(static_cast<size_t>(cols));
        int32_t x = x0;
        for (int32_t col = 0; col < cols; col++, x += tileWidth) {
            tiles[static_cast<size_t>(row)].emplace_back(*texture, x, y, tileWidth, tileHeight);
        }
    }
    return tiles;
}

std::vector<std::vector<TextureRegion>> TextureRegion::split(Texture& texture, int32_t tileWidth,
                                                             int32_t tileHeight) {
    return TextureRegion(texture).split(tileWidth, tileHeight);
}

}  // namespace doz::graphics::g2d
