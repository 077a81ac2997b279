/*
 * Translates between the whole unstripped image, which callers place and measure, and the packed
 * quad that the base sprite stores. The region's offsets are kept at the sprite's current scale,
 * while originalOffsetX and originalOffsetY hold unscaled ones for setBounds and flip. Flipping
 * and turning record a placement, change the offsets and end in followOffsets, so the reported
 * position and origin stay put.
 */
#include "doz/graphics/g2d/AtlasSprite.h"

namespace doz::graphics::g2d {

AtlasSprite::AtlasSprite(const AtlasRegion& source)
    : region(std::make_shared<AtlasRegion>(source)), originalOffsetX(source.offsetX), originalOffsetY(source.offsetY) {
    setRegion(source);
    // The region member must be set by now: this call reaches AtlasSprite::setOrigin, which reads
    // its offsets.
    setOrigin(static_cast<float>(source.originalWidth) / 2.0f, static_cast<float>(source.originalHeight) / 2.0f);
    const auto width = static_cast<float>(source.getRegionWidth());
    const auto height = static_cast<float>(source.getRegionHeight());
    if (source.rotate) {
        Sprite::rotate90(true);
        // The region's size is measured in the page, where the image lies turned, so width and
        // height trade places.
        Sprite::setBounds(source.offsetX, source.offsetY, height, width);
    } else {
        Sprite::setBounds(source.offsetX, source.offsetY, width, height);
    }
    setColor(1, 1, 1, 1);
}

void AtlasSprite::setPosition(float x, float y) { Sprite::setPosition(x + region->offsetX, y + region->offsetY); }

void AtlasSprite::setX(float x) { Sprite::setX(x + region->offsetX); }

void AtlasSprite::setY(float y) { Sprite::setY(y + region->offsetY); }

void AtlasSprite::setBounds(float x, float y, float width, float height) {
    const float widthRatio = width / static_cast<float>(region->originalWidth);
    const float heightRatio = height / static_cast<float>(region->originalHeight);
    // Starting from the unscaled offsets keeps repeated resizing from compounding. With 100
    // unstripped, 60 packed and offset 10, a width of 200 gives ratio 2, offset 20 and base width
    // 120; getWidth then returns 120 / 60 * 100 = 200.
    region->offsetX = originalOffsetX * widthRatio;
    region->offsetY = originalOffsetY * heightRatio;
    const float packedWidth = region->getRotatedPackedWidth();
    const float packedHeight = region->getRotatedPackedHeight();
    Sprite::setBounds(x + region->offsetX, y + region->offsetY, packedWidth * widthRatio, packedHeight * heightRatio);
}

// getX and getY are evaluated before setBounds rescales the offsets, so the reported corner does
// not move.
void AtlasSprite::setSize(float width, float height) { setBounds(getX(), getY(), width, height); }

void AtlasSprite::setOrigin(float originX, float originY) {
    Sprite::setOrigin(originX - region->offsetX, originY - region->offsetY);
}

void AtlasSprite::setOriginCenter() {
    Sprite::setOrigin(Sprite::getWidth() / 2 - region->offsetX, Sprite::getHeight() / 2 - region->offsetY);
}

void AtlasSprite::flip(bool x, bool y) {
    // The base sprite's texture coordinates are turned with a rotated region.
    if (region->rotate) Sprite::flip(y, x);
    else Sprite::flip(x, y);

    const Placement old = placement();
    // AtlasRegion::flip computes in unscaled pixels, so the scaled offsets are replaced first, and
    // the result is saved before the ratios are applied again.
    region->offsetX = originalOffsetX;
    region->offsetY = originalOffsetY;
    region->flip(x, y);
    originalOffsetX = region->offsetX;
    originalOffsetY = region->offsetY;
    region->offsetX *= old.widthRatio;
    region->offsetY *= old.heightRatio;
    followOffsets(old);
}

void AtlasSprite::rotate90(bool clockwise) {
    Sprite::rotate90(clockwise);
    const Placement old = placement();
    if (clockwise) {
        // Clockwise, the bottom border moves to the left and the left border to the top.
        region->offsetX = old.offsetY;
        region->offsetY = static_cast<float>(region->originalHeight) * old.heightRatio - old.offsetX -
                          static_cast<float>(region->packedWidth) * old.widthRatio;
    } else {
        region->offsetX = static_cast<float>(region->originalWidth) * old.widthRatio - old.offsetY -
                          static_cast<float>(region->packedHeight) * old.heightRatio;
        region->offsetY = old.offsetX;
    }
    followOffsets(old);
}

AtlasSprite::Placement AtlasSprite::placement() const {
    return {getOriginX(), getOriginY(), region->offsetX, region->offsetY, getWidthRatio(), getHeightRatio()};
}

void AtlasSprite::followOffsets(const Placement& old) {
    // Base position and offset change by the same amount, so getX and getY return what they did
    // before.
    translate(region->offsetX - old.offsetX, region->offsetY - old.offsetY);
    setOrigin(old.originX, old.originY);
}

float AtlasSprite::getX() const { return Sprite::getX() - region->offsetX; }

float AtlasSprite::getY() const { return Sprite::getY() - region->offsetY; }

float AtlasSprite::getOriginX() const { return Sprite::getOriginX() + region->offsetX; }

float AtlasSprite::getOriginY() const { return Sprite::getOriginY() + region->offsetY; }

float AtlasSprite::getWidth() const {
    return Sprite::getWidth() / region->getRotatedPackedWidth() * static_cast<float>(region->originalWidth);
}

float AtlasSprite::getHeight() const {
    return Sprite::getHeight() / region->getRotatedPackedHeight() * static_cast<float>(region->originalHeight);
}

float AtlasSprite::getWidthRatio() const { return Sprite::getWidth() / region->getRotatedPackedWidth(); }

float AtlasSprite::getHeightRatio() const { return Sprite::getHeight() / region->getRotatedPackedHeight(); }

}  // namespace doz::graphics::g2d
