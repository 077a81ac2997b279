#pragma once

#include <memory>

#include "doz/scenes/scene2d/utils/BaseDrawable.h"
#include "doz/scenes/scene2d/utils/TransformDrawable.h"

namespace doz::graphics {
class Color;
}

namespace doz::graphics::g2d {
class Sprite;
}

namespace doz::scenes::scene2d::utils {

/// A sprite drawn into the rectangle in its own colour times the batch colour; its minimum size
/// is the sprite's size when it was set. The sprite is shared; drawing changes its colour,
/// rotation, scale and bounds for the call and restores its colour. Without a sprite (or one
/// without texture, as a skin file may leave it) it draws nothing.
class SpriteDrawable : public BaseDrawable, public TransformDrawable {
public:
    SpriteDrawable() = default;
    /// A null sprite is an invalid-argument error.
    explicit SpriteDrawable(std::shared_ptr<graphics::g2d::Sprite> sprite);
    SpriteDrawable(const SpriteDrawable& drawable);
    SpriteDrawable& operator=(const SpriteDrawable&) = delete;

    using TransformDrawable::draw;
    void draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) override;
    void draw(graphics::g2d::Batch& batch, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation) override;

    /// Stores the sprite and takes its size as the minimum size. Null is an invalid-argument
    /// error "sprite cannot be null." (the drawable could never draw).
    virtual void setSprite(std::shared_ptr<graphics::g2d::Sprite> sprite);
    const std::shared_ptr<graphics::g2d::Sprite>& getSprite() const { return sprite; }

    /// A copy of the sprite in that colour, at this minimum size, with these paddings; not named.
    virtual std::shared_ptr<SpriteDrawable> tint(const graphics::Color& tint) const;
    /// The sprite in that colour, sized to the other drawable's minimum size, drawn with its
    /// paddings (the tinted copy of a drawable).
    static std::shared_ptr<SpriteDrawable> tinted(std::shared_ptr<graphics::g2d::Sprite> sprite, const Drawable& from,
                                                  const graphics::Color& tint);

private:
    std::shared_ptr<graphics::g2d::Sprite> sprite;
};

}  // namespace doz::scenes::scene2d::utils
