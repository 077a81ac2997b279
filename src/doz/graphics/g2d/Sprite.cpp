/*
 * Keeps a quad of 20 floats ready for a batch while placement, tint and texture coordinates
 * change. Placement setters store the new value, then either patch the cached corners or leave
 * them stale. getVertices rebuilds stale corners, and both drawing and the bounding rectangle go
 * through it. Colours and texture coordinates bypass the dirty flag and are written straight into
 * the cache. The vertices run bottom-left, top-left, top-right, bottom-right, an order the cache
 * writers have to share.
 */
#include "doz/graphics/g2d/Sprite.h"

#include <algorithm>
#include <cmath>

#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/detail/QuadMath.h"
#include "doz/graphics/g2d/detail/RegionMath.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

using B = Batch;

// The texture stays null, so draw throws until a region with a texture is set.
Sprite::Sprite() { setColor(1, 1, 1, 1); }

Sprite::Sprite(Texture& texture) : Sprite(texture, 0, 0, texture.getWidth(), texture.getHeight()) {}

Sprite::Sprite(Texture& texture, int32_t srcWidth, int32_t srcHeight) : Sprite(texture, 0, 0, srcWidth, srcHeight) {}

Sprite::Sprite(Texture& texture, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight) {
    this->texture = &texture;
    setRegion(srcX, srcY, srcWidth, srcHeight);
    setColor(1, 1, 1, 1);
    // The size is kept positive even when the source extent is negative: a srcWidth of -32 gives a
    // sprite 32 wide. Being called from a constructor, this runs Sprite's own setSize even when a
    // subclass overrides it.
    setSize(static_cast<float>(detail::absInt(srcWidth)), static_cast<float>(detail::absInt(srcHeight)));
    // Reads width and height, so it has to follow setSize.
    setOrigin(width / 2, height / 2);
}

Sprite::Sprite(const TextureRegion& region) {
    setRegion(region);
    setColor(1, 1, 1, 1);
    setSize(static_cast<float>(region.getRegionWidth()), static_cast<float>(region.getRegionHeight()));
    setOrigin(width / 2, height / 2);
}

Sprite::Sprite(const TextureRegion& region, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight) {
    setRegion(region, srcX, srcY, srcWidth, srcHeight);
    setColor(1, 1, 1, 1);
    setSize(static_cast<float>(detail::absInt(srcWidth)), static_cast<float>(detail::absInt(srcHeight)));
    setOrigin(width / 2, height / 2);
}

// Writes the corners without origin, rotation or scale, which is right only at rotation 0 and
// scale 1. Callers make sure of that through placesAtOnce.
void Sprite::placeQuad() {
    const float x2 = x + width;
    const float y2 = y + height;
    vertices[B::X1] = x;
    vertices[B::Y1] = y;
    vertices[B::X2] = x;
    vertices[B::Y2] = y2;
    vertices[B::X3] = x2;
    vertices[B::Y3] = y2;
    vertices[B::X4] = x2;
    vertices[B::Y4] = y;
}

bool Sprite::placesAtOnce() {
    // A stale cache is rebuilt whole by getVertices, so nothing is patched meanwhile. This matters
    // after setRotation(0) on a turned sprite: rotation is already 0, but the corners still hold
    // the old angle.
    if (dirty) return false;
    if (rotation != 0 || scaleX != 1 || scaleY != 1) {
        dirty = true;
        return false;
    }
    return true;
}

void Sprite::setBounds(float x, float y, float width, float height) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    if (placesAtOnce()) placeQuad();
}

void Sprite::setSize(float width, float height) {
    this->width = width;
    this->height = height;
    if (placesAtOnce()) placeQuad();
}

void Sprite::setPosition(float x, float y) {
    this->x = x;
    this->y = y;
    if (placesAtOnce()) placeQuad();
}

// Subtracting the origin puts the origin point itself on x, y: with origin (16, 16), a target of
// (100, 50) gives position (84, 34).
void Sprite::setOriginBasedPosition(float x, float y) { setPosition(x - originX, y - originY); }

void Sprite::setX(float x) {
    this->x = x;
    if (!placesAtOnce()) return;
    const float x2 = x + width;
    vertices[B::X1] = x;
    vertices[B::X2] = x;
    vertices[B::X3] = x2;
    vertices[B::X4] = x2;
}

void Sprite::setY(float y) {
    this->y = y;
    if (!placesAtOnce()) return;
    const float y2 = y + height;
    vertices[B::Y1] = y;
    vertices[B::Y2] = y2;
    vertices[B::Y3] = y2;
    vertices[B::Y4] = y;
}

void Sprite::setCenterX(float x) { setX(x - width / 2); }

void Sprite::setCenterY(float y) { setY(y - height / 2); }

// Uses half the stored size and ignores scale, rotation and origin: a width of 40 centred on x =
// 100 puts the left edge at 80.
void Sprite::setCenter(float x, float y) { setPosition(x - width / 2, y - height / 2); }

// Shifts the cached corners instead of rebuilding them, which works because a cache that is not
// dirty still matches the old x.
void Sprite::translateX(float xAmount) {
    x += xAmount;
    if (!placesAtOnce()) return;
    vertices[B::X1] += xAmount;
    vertices[B::X2] += xAmount;
    vertices[B::X3] += xAmount;
    vertices[B::X4] += xAmount;
}

void Sprite::translateY(float yAmount) {
    y += yAmount;
    if (!placesAtOnce()) return;
    vertices[B::Y1] += yAmount;
    vertices[B::Y2] += yAmount;
    vertices[B::Y3] += yAmount;
    vertices[B::Y4] += yAmount;
}

void Sprite::translate(float xAmount, float yAmount) {
    x += xAmount;
    y += yAmount;
    if (!placesAtOnce()) return;
    vertices[B::X1] += xAmount;
    vertices[B::Y1] += yAmount;
    vertices[B::X2] += xAmount;
    vertices[B::Y2] += yAmount;
    vertices[B::X3] += xAmount;
    vertices[B::Y3] += yAmount;
    vertices[B::X4] += xAmount;
    vertices[B::Y4] += yAmount;
}

// Copies packedColor to the four vertices. As the dirty flag does not cover colours, a change to
// packedColor has to be followed by this call or the sprite is drawn in its old tint.
void Sprite::writeColor() {
    vertices[B::C1] = packedColor;
    vertices[B::C2] = packedColor;
    vertices[B::C3] = packedColor;
    vertices[B::C4] = packedColor;
}

void Sprite::setColor(const Color& tint) {
    color.set(tint);
    packedColor = tint.toFloatBits();
    writeColor();
}

void Sprite::setColor(float r, float g, float b, float a) {
    color.set(r, g, b, a);
    // Packs the stored colour rather than the arguments, so the clamped components are what reach
    // the vertices.
    packedColor = color.toFloatBits();
    writeColor();
}

void Sprite::setAlpha(float a) {
    if (color.a == a) return;
    color.a = a;
    packedColor = color.toFloatBits();
    writeColor();
}

void Sprite::setPackedColor(float packedColor) {
    // Compared as raw bits because a packed colour can have the bit pattern of a NaN, and a NaN
    // never equals itself as a float.
    if (utils::floatToRawIntBits(packedColor) == utils::floatToRawIntBits(this->packedColor)) return;
    this->packedColor = packedColor;
    Color::abgr8888ToColor(color, packedColor);
    writeColor();
}

void Sprite::setOrigin(float originX, float originY) {
    this->originX = originX;
    this->originY = originY;
    dirty = true;
}

// Takes the centre of the current size once. A later setSize leaves the origin where it is, so
// centring has to be repeated after a resize.
void Sprite::setOriginCenter() {
    originX = width / 2;
    originY = height / 2;
    dirty = true;
}

void Sprite::setRotation(float degrees) {
    rotation = degrees;
    // Set even for 0 degrees, since the cached corners may still be those of the previous angle.
    dirty = true;
}

void Sprite::rotate(float degrees) {
    if (degrees == 0) return;
    rotation += degrees;
    dirty = true;
}

void Sprite::rotate90(bool clockwise) {
    // The old coordinates are all read first because the assignments below form a cycle.
    // Clockwise, the top-left vertex takes what the bottom-left one showed. The region's own u and
    // v are untouched, so a later setRegion overwrites the turn.
    const float u1 = vertices[B::U1], v1 = vertices[B::V1];
    const float u2 = vertices[B::U2], v2 = vertices[B::V2];
    const float u3 = vertices[B::U3], v3 = vertices[B::V3];
    const float u4 = vertices[B::U4], v4 = vertices[B::V4];
    if (clockwise) {
        vertices[B::U1] = u4, vertices[B::V1] = v4;
        vertices[B::U2] = u1, vertices[B::V2] = v1;
        vertices[B::U3] = u2, vertices[B::V3] = v2;
        vertices[B::U4] = u3, vertices[B::V4] = v3;
    } else {
        vertices[B::U1] = u2, vertices[B::V1] = v2;
        vertices[B::U2] = u3, vertices[B::V2] = v3;
        vertices[B::U3] = u4, vertices[B::V3] = v4;
        vertices[B::U4] = u1, vertices[B::V4] = v1;
    }
}

void Sprite::setScale(float scaleXY) {
    scaleX = scaleXY;
    scaleY = scaleXY;
    dirty = true;
}

void Sprite::setScale(float scaleX, float scaleY) {
    this->scaleX = scaleX;
    this->scaleY = scaleY;
    dirty = true;
}

void Sprite::scale(float amount) {
    scaleX += amount;
    scaleY += amount;
    dirty = true;
}

const Sprite::Vertices& Sprite::getVertices() {
    if (!dirty) return vertices;
    dirty = false;
    // Also serves the untransformed case, when only a new origin or the first use made the cache
    // stale. The fourth corner is asked for as AfterOffset, whereas SpriteBatch's own transformed
    // draws ask for BeforeOffset.
    const detail::Corners c = detail::transformedQuad(x, y, originX, originY, width, height, scaleX, scaleY, rotation,
                                                      detail::FourthCorner::AfterOffset);
    vertices[B::X1] = c.x1;
    vertices[B::Y1] = c.y1;
    vertices[B::X2] = c.x2;
    vertices[B::Y2] = c.y2;
    vertices[B::X3] = c.x3;
    vertices[B::Y3] = c.y3;
    vertices[B::X4] = c.x4;
    vertices[B::Y4] = c.y4;
    return vertices;
}

const math::Rectangle& Sprite::getBoundingRectangle() {
    const Vertices& v = getVertices();
    // Rotation or a negative scale can make any corner the outermost one, so the extremes are
    // searched over the four of them.
    const float minX = std::min({v[B::X1], v[B::X2], v[B::X3], v[B::X4]});
    const float maxX = std::max({v[B::X1], v[B::X2], v[B::X3], v[B::X4]});
    const float minY = std::min({v[B::Y1], v[B::Y2], v[B::Y3], v[B::Y4]});
    const float maxY = std::max({v[B::Y1], v[B::Y2], v[B::Y3], v[B::Y4]});
    bounds.x = minX;
    bounds.y = minY;
    bounds.width = maxX - minX;
    bounds.height = maxY - minY;
    return bounds;
}

void Sprite::draw(Batch& batch) {
    if (texture == nullptr) utils::throwIllegalArgumentException("texture cannot be null.");
    batch.draw(*texture, getVertices(), 0, SPRITE_SIZE);
}

void Sprite::draw(Batch& batch, float alphaModulation) {
    const float oldAlpha = color.a;
    // An alpha of 0.8 with a modulation of 0.5 is drawn at 0.4. SpriteBatch copies the floats
    // during draw, so restoring the alpha afterwards does not change what it has queued.
    setAlpha(oldAlpha * alphaModulation);
    draw(batch);
    setAlpha(oldAlpha);
}

// v is the region's top edge and v2 its bottom edge, so the lower vertices 1 and 4 take v2 while
// the upper vertices 2 and 3 take v. setV and setV2 keep the same pairing.
void Sprite::writeCacheCoordinates(float u, float v, float u2, float v2) {
    vertices[B::U1] = u;
    vertices[B::V1] = v2;
    vertices[B::U2] = u;
    vertices[B::V2] = v;
    vertices[B::U3] = u2;
    vertices[B::V3] = v;
    vertices[B::U4] = u2;
    vertices[B::V4] = v2;
}

void Sprite::setRegion(float u, float v, float u2, float v2) {
    TextureRegion::setRegion(u, v, u2, v2);
    writeCacheCoordinates(u, v, u2, v2);
}

void Sprite::setU(float u) {
    TextureRegion::setU(u);
    vertices[B::U1] = u;
    vertices[B::U2] = u;
}

void Sprite::setV(float v) {
    TextureRegion::setV(v);
    vertices[B::V2] = v;
    vertices[B::V3] = v;
}

void Sprite::setU2(float u2) {
    TextureRegion::setU2(u2);
    vertices[B::U3] = u2;
    vertices[B::U4] = u2;
}

void Sprite::setV2(float v2) {
    TextureRegion::setV2(v2);
    vertices[B::V1] = v2;
    vertices[B::V4] = v2;
}

void Sprite::flip(bool x, bool y) {
    TextureRegion::flip(x, y);
    if (x) {
        // Values are exchanged across the diagonal. After rotate90 the horizontal neighbours 1 and
        // 4 share one u, so swapping those two would change nothing, while 1 and 3 still differ.
        std::swap(vertices[B::U1], vertices[B::U3]);
        std::swap(vertices[B::U2], vertices[B::U4]);
    }
    if (y) {
        std::swap(vertices[B::V1], vertices[B::V3]);
        std::swap(vertices[B::V2], vertices[B::V4]);
    }
}

// flip toggles, so it is passed only the axes whose present state differs from the one asked for.
void Sprite::setFlip(bool x, bool y) {
    bool performX = false;
    bool performY = false;
    if (isFlipX() != x) performX = true;
    if (isFlipY() != y) performY = true;
    flip(performX, performY);
}

void Sprite::scroll(float xAmount, float yAmount) {
    if (xAmount != 0) {
        // fmod keeps the sign of its input, so the start lies between -1 and 1: 0.75 + 0.5 wraps
        // to 0.25, while 0.25 - 0.5 stays at -0.25.
        const float u = std::fmod(vertices[B::U1] + xAmount, 1.0f);
        // Only the start is wrapped. A sprite 64 wide on a texture 128 wide spans 0.5, so a start
        // of 0.75 ends at 1.25, and the part beyond 1 depends on the texture's wrap mode.
        const float u2 = u + width / static_cast<float>(textureWidth());
        this->u = u;
        this->u2 = u2;
        vertices[B::U1] = u;
        vertices[B::U2] = u;
        vertices[B::U3] = u2;
        vertices[B::U4] = u2;
    }
    if (yAmount != 0) {
        // The start is read from vertex 2 because v sits on the upper vertices; vertex 1 holds v2.
        const float v = std::fmod(vertices[B::V2] + yAmount, 1.0f);
        const float v2 = v + height / static_cast<float>(textureHeight());
        this->v = v;
        this->v2 = v2;
        vertices[B::V1] = v2;
        vertices[B::V2] = v;
        vertices[B::V3] = v;
        vertices[B::V4] = v2;
    }
}

}  // namespace doz::graphics::g2d
