#pragma once

#include <cstdint>
#include <vector>

namespace doz::graphics {
class Texture;
}

namespace doz::graphics::g2d {

/// A rectangle of a texture: its corners as texture coordinates, (u, v) the top-left and
/// (u2, v2) the bottom-right, and its size in pixels. The texture is borrowed and must outlive
/// the region. A region is flipped horizontally when u > u2 and vertically when v > v2.
///
/// Every change of the corners ends in the overridable setRegion(u, v, u2, v2), so a subclass
/// (a sprite) sees them all; constructors do not dispatch to a subclass, so a subclass repeats
/// the region step in its own constructor. Operations that need the texture's size fail with
/// IllegalStateException on a region without a texture. A copy is exact (same corners and
/// sizes); setRegion(region) derives the sizes again. Render thread only.
class TextureRegion {
public:
    /// No texture; a texture and corners must be set before use.
    TextureRegion() = default;
    /// The whole texture.
    explicit TextureRegion(Texture& texture);
    TextureRegion(Texture& texture, int32_t width, int32_t height);
    TextureRegion(Texture& texture, int32_t x, int32_t y, int32_t width, int32_t height);
    TextureRegion(Texture& texture, float u, float v, float u2, float v2);
    /// A rectangle relative to another region's top-left pixel, on its texture.
    TextureRegion(const TextureRegion& region, int32_t x, int32_t y, int32_t width, int32_t height);
    TextureRegion(const TextureRegion&) = default;
    TextureRegion& operator=(const TextureRegion&) = default;
    virtual ~TextureRegion() = default;
    // A region must not borrow a temporary texture.
    explicit TextureRegion(Texture&&) = delete;
    TextureRegion(Texture&&, int32_t, int32_t) = delete;
    TextureRegion(Texture&&, int32_t, int32_t, int32_t, int32_t) = delete;
    TextureRegion(Texture&&, float, float, float, float) = delete;

    /// Sets the texture and covers it whole.
    void setRegion(Texture& texture);
    /// The pixel rectangle with its top-left pixel at (x, y); a negative size flips the region
    /// and keeps a positive pixel size.
    void setRegion(int32_t x, int32_t y, int32_t width, int32_t height);
    /// Sets the corners and derives the pixel size; a region of exactly one pixel is moved a
    /// quarter texel inwards on each side so that sampling stays inside that pixel.
    virtual void setRegion(float u, float v, float u2, float v2);
    /// Takes the other region's texture and corners.
    void setRegion(const TextureRegion& region);
    void setRegion(const TextureRegion& region, int32_t x, int32_t y, int32_t width, int32_t height);

    Texture* getTexture() const { return texture; }
    /// Replaces the texture; no coordinate or size changes.
    void setTexture(Texture& texture) { this->texture = &texture; }

    float getU() const { return u; }
    virtual void setU(float u);
    float getV() const { return v; }
    virtual void setV(float v);
    float getU2() const { return u2; }
    virtual void setU2(float u2);
    float getV2() const { return v2; }
    virtual void setV2(float v2);

    int32_t getRegionX() const;
    void setRegionX(int32_t x);
    int32_t getRegionY() const;
    void setRegionY(int32_t y);
    int32_t getRegionWidth() const { return regionWidth; }
    /// Moves the right edge (the left edge, u, when flipped horizontally).
    void setRegionWidth(int32_t width);
    int32_t getRegionHeight() const { return regionHeight; }
    /// Moves the bottom edge (the top edge, v, when flipped vertically).
    void setRegionHeight(int32_t height);

    /// Swaps u with u2 (x) and v with v2 (y); pixel sizes unchanged.
    virtual void flip(bool x, bool y);
    bool isFlipX() const { return u > u2; }
    bool isFlipY() const { return v > v2; }

    /// Shifts the corners by fractions of the texture, keeping the span; u and v wrap into
    /// -1..1 (the remainder keeps the dividend's sign). Pixel sizes are not recomputed.
    virtual void scroll(float xAmount, float yAmount);

    /// Cuts the region into rows of tiles from its top-left corner; pixels past the last whole
    /// column or row belong to no tile. A tile size below 1 fails with IllegalArgumentException.
    std::vector<std::vector<TextureRegion>> split(int32_t tileWidth, int32_t tileHeight) const;
    /// Tiles of a whole texture.
    static std::vector<std::vector<TextureRegion>> split(Texture& texture, int32_t tileWidth, int32_t tileHeight);

protected:
    /// The texture's width and height in pixels; fails without a texture.
    int32_t textureWidth() const;
    int32_t textureHeight() const;
    /// The base corner step without dispatch: what setRegion(u, v, u2, v2) does for a plain region.
    void setCorners(float u, float v, float u2, float v2);

    Texture* texture = nullptr;
    float u = 0;
    float v = 0;
    float u2 = 0;
    float v2 = 0;
    int32_t regionWidth = 0;
    int32_t regionHeight = 0;
};

}  // namespace doz::graphics::g2d
