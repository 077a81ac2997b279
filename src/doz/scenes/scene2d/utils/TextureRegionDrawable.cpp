/*
 * Draws a shared texture region stretched into a rectangle, plain or rotated and scaled, by
 * passing it to the batch. The constructors here go through setRegion, which takes the minimum
 * size from the region, and tint carries the region over into a sprite drawable.
 */
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/AtlasSprite.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"

namespace doz::scenes::scene2d::utils {

using graphics::g2d::TextureRegion;

TextureRegionDrawable::TextureRegionDrawable(graphics::Texture& texture) {
    TextureRegionDrawable::setRegion(std::make_shared<TextureRegion>(texture));
}

TextureRegionDrawable::TextureRegionDrawable(std::shared_ptr<TextureRegion> region) {
    TextureRegionDrawable::setRegion(std::move(region));
}

TextureRegionDrawable::TextureRegionDrawable(const TextureRegionDrawable& drawable)
    : Drawable(), BaseDrawable(drawable), TransformDrawable() {
    // Runs after the base copy, so a source with a 32-pixel-wide region and a minimum width set to
    // 50 copies as 32; without a region the copied minimum size stays.
    TextureRegionDrawable::setRegion(drawable.region);
}

void TextureRegionDrawable::draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) {
    if (region && region->getTexture() != nullptr) batch.draw(*region, x, y, width, height);
}

void TextureRegionDrawable::draw(graphics::g2d::Batch& batch, float x, float y, float originX, float originY,
                                 float width, float height, float scaleX, float scaleY, float rotation) {
    if (region && region->getTexture() != nullptr) {
        batch.draw(*region, x, y, originX, originY, width, height, scaleX, scaleY, rotation);
    }
}

void TextureRegionDrawable::setRegion(std::shared_ptr<TextureRegion> region) {
    this->region = std::move(region);
    // Tests the member because the parameter is empty after the move. A null region clears the old
    // one but keeps the previous minimum size.
    if (this->region) {
        setMinWidth(static_cast<float>(this->region->getRegionWidth()));
        setMinHeight(static_cast<float>(this->region->getRegionHeight()));
    }
}

std::shared_ptr<Drawable> TextureRegionDrawable::tint(const graphics::Color& tint) const {
    std::shared_ptr<graphics::g2d::Sprite> sprite;
    // The cast of a null region gives null, so a missing region falls through to the empty sprite
    // below.
    if (const auto* atlasRegion = dynamic_cast<const graphics::g2d::AtlasRegion*>(region.get())) {
        sprite = std::make_shared<graphics::g2d::AtlasSprite>(*atlasRegion);
    } else if (region) {
        sprite = std::make_shared<graphics::g2d::Sprite>(*region);
    } else {
        sprite = std::make_shared<graphics::g2d::Sprite>();
    }
    return SpriteDrawable::tinted(std::move(sprite), *this, tint);
}

}  // namespace doz::scenes::scene2d::utils
