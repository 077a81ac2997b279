/*
 * Draws a shared sprite by writing bounds, rotation, scale and a batch-tinted colour into it just
 * before drawing. Only the colour is put back afterwards; the geometry stays as last drawn, so
 * each draw sets up its own. Tinting works on a copy of the sprite and leaves the shared one
 * alone.
 */
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"

#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/AtlasSprite.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::utils {

using graphics::g2d::Sprite;

SpriteDrawable::SpriteDrawable(std::shared_ptr<Sprite> sprite) { SpriteDrawable::setSprite(std::move(sprite)); }

SpriteDrawable::SpriteDrawable(const SpriteDrawable& drawable)
    : Drawable(), BaseDrawable(drawable), TransformDrawable() {
    // setSprite throws on null, so a source without a sprite is copied without calling it.
    // Otherwise the minimum size is read from the sprite again.
    if (drawable.sprite) SpriteDrawable::setSprite(drawable.sprite);
}

void SpriteDrawable::setSprite(std::shared_ptr<Sprite> sprite) {
    if (!sprite) doz::utils::throwIllegalArgumentException("sprite cannot be null.");
    this->sprite = std::move(sprite);
    setMinWidth(this->sprite->getWidth());
    setMinHeight(this->sprite->getHeight());
}

void SpriteDrawable::draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) {
    if (!sprite || sprite->getTexture() == nullptr) return;
    // Keeps the sprite's own colour for the restore below; otherwise the batch colour would
    // multiply in again at each draw. A sprite alpha of 0.5 under a batch alpha of 0.5 draws at
    // 0.25, then returns to 0.5.
    const float packed = sprite->getPackedColor();
    graphics::Color tinted = sprite->getColor();
    sprite->setColor(tinted.mul(batch.getColor()));
    // Clears what an earlier transformed draw, perhaps through another drawable sharing the
    // sprite, may have left behind.
    sprite->setRotation(0);
    sprite->setScale(1, 1);
    sprite->setBounds(x, y, width, height);
    sprite->draw(batch);
    sprite->setPackedColor(packed);
}

void SpriteDrawable::draw(graphics::g2d::Batch& batch, float x, float y, float originX, float originY, float width,
                          float height, float scaleX, float scaleY, float rotation) {
    if (!sprite || sprite->getTexture() == nullptr) return;
    const float packed = sprite->getPackedColor();
    graphics::Color tinted = sprite->getColor();
    sprite->setColor(tinted.mul(batch.getColor()));
    sprite->setOrigin(originX, originY);
    sprite->setRotation(rotation);
    sprite->setScale(scaleX, scaleY);
    sprite->setBounds(x, y, width, height);
    sprite->draw(batch);
    sprite->setPackedColor(packed);
}

std::shared_ptr<SpriteDrawable> SpriteDrawable::tint(const graphics::Color& tint) const {
    std::shared_ptr<Sprite> copy;
    // Copied as its own class, because copying through the base type would slice off the atlas
    // part.
    if (const auto* atlasSprite = dynamic_cast<const graphics::g2d::AtlasSprite*>(sprite.get())) {
        copy = std::make_shared<graphics::g2d::AtlasSprite>(*atlasSprite);
    } else if (sprite) {
        copy = std::make_shared<Sprite>(*sprite);
    } else {
        copy = std::make_shared<Sprite>();
    }
    return tinted(std::move(copy), *this, tint);
}

std::shared_ptr<SpriteDrawable> SpriteDrawable::tinted(std::shared_ptr<Sprite> sprite, const Drawable& from,
                                                       const graphics::Color& tint) {
    sprite->setColor(tint);
    // Must come before the constructor below, which takes the new drawable's minimum size from the
    // sprite.
    sprite->setSize(from.getMinWidth(), from.getMinHeight());
    auto drawable = std::make_shared<SpriteDrawable>(std::move(sprite));
    // The sprite supplies only the minimum size, so paddings are carried over separately.
    drawable->setPadding(from);
    return drawable;
}

}  // namespace doz::scenes::scene2d::utils
