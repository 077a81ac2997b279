#pragma once

#include <array>
#include <cstdint>

#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/math/Rectangle.h"

namespace doz::graphics::g2d {

class Batch;

/// A texture region with a place in the world: position, size, origin, rotation, scale and a
/// tint. It keeps its quad's 20 floats (the batch's vertex record) in a cache: texture
/// coordinates and colours are written at once by every setter, positions at once while the
/// sprite is neither rotated nor scaled and otherwise at the next getVertices(). Drawing is one
/// array draw on the batch. The texture is borrowed. Render thread only.
class Sprite : public TextureRegion {
public:
    static constexpr int32_t VERTEX_SIZE = 5;
    static constexpr int32_t SPRITE_SIZE = 20;
    using Vertices = std::array<float, SPRITE_SIZE>;

    /// No texture; white.
    Sprite();
    explicit Sprite(Texture& texture);
    Sprite(Texture& texture, int32_t srcWidth, int32_t srcHeight);
    /// The pixel rectangle, sized to it (absolute values), with its origin at its centre.
    Sprite(Texture& texture, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight);
    /// The region, sized to its pixel size, with its origin at its centre.
    explicit Sprite(const TextureRegion& region);
    Sprite(const TextureRegion& region, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight);
    Sprite(const Sprite&) = default;
    Sprite& operator=(const Sprite&) = default;
    ~Sprite() override = default;
    explicit Sprite(Texture&&) = delete;
    Sprite(Texture&&, int32_t, int32_t) = delete;
    Sprite(Texture&&, int32_t, int32_t, int32_t, int32_t) = delete;

    /// Copies the other sprite's region, cache, geometry and colour (not its bounding rectangle).
    void set(const Sprite& sprite) { Sprite::operator=(sprite); }

    virtual void setBounds(float x, float y, float width, float height);
    virtual void setSize(float width, float height);
    virtual void setPosition(float x, float y);
    void setOriginBasedPosition(float x, float y);
    virtual void setX(float x);
    virtual void setY(float y);
    void setCenterX(float x);
    void setCenterY(float y);
    void setCenter(float x, float y);
    void translateX(float xAmount);
    void translateY(float yAmount);
    void translate(float xAmount, float yAmount);

    /// Copies the tint into the sprite's colour and the cache.
    void setColor(const Color& tint);
    /// Components clamped to 0..1.
    void setColor(float r, float g, float b, float a);
    /// Nothing when the alpha is unchanged; otherwise unclamped.
    void setAlpha(float a);
    /// Nothing when the packed value is unchanged (bit for bit).
    void setPackedColor(float packedColor);

    virtual void setOrigin(float originX, float originY);
    virtual void setOriginCenter();
    void setRotation(float degrees);
    float getRotation() const { return rotation; }
    /// Adds to the rotation; 0 changes nothing.
    void rotate(float degrees);
    /// Turns the texture coordinates in the cache by one vertex; positions stay.
    virtual void rotate90(bool clockwise);
    void setScale(float scaleXY);
    void setScale(float scaleX, float scaleY);
    /// Adds to both scales.
    void scale(float amount);

    /// The live cache, positions recomputed first when stale.
    const Vertices& getVertices();
    /// The axis-aligned bounds of the quad; the same rectangle each call, overwritten.
    const math::Rectangle& getBoundingRectangle();

    void draw(Batch& batch);
    /// Draws with the alpha multiplied by `alphaModulation`, then restores the alpha.
    void draw(Batch& batch, float alphaModulation);

    virtual float getX() const { return x; }
    virtual float getY() const { return y; }
    virtual float getWidth() const { return width; }
    virtual float getHeight() const { return height; }
    virtual float getOriginX() const { return originX; }
    virtual float getOriginY() const { return originY; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    /// The sprite's own colour; changing it directly does not reach the cache.
    Color& getColor() { return color; }
    const Color& getColor() const { return color; }
    float getPackedColor() const { return packedColor; }
    bool isDirty() const { return dirty; }

    using TextureRegion::setRegion;
    void setRegion(float u, float v, float u2, float v2) override;
    void setU(float u) override;
    void setV(float v) override;
    void setU2(float u2) override;
    void setV2(float v2) override;
    void flip(bool x, bool y) override;
    /// Flips so that the sprite ends flipped exactly as asked.
    void setFlip(bool x, bool y);
    /// Shifts the texture coordinates; the new span is the sprite's size over the texture's.
    void scroll(float xAmount, float yAmount) override;

private:
    void writeCacheCoordinates(float u, float v, float u2, float v2);
    void writeColor();
    void placeQuad();
    /// The place rule: whether the positions may be written now; a transformed sprite becomes
    /// dirty instead, and a dirty one stays so.
    bool placesAtOnce();

    Vertices vertices{};
    Color color{1, 1, 1, 1};
    float packedColor = Color::WHITE_FLOAT_BITS;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float originX = 0;
    float originY = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    bool dirty = true;
    math::Rectangle bounds;
};

}  // namespace doz::graphics::g2d
