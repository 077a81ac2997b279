#pragma once

#include <memory>

#include "doz/scenes/scene2d/utils/BaseDrawable.h"
#include "doz/scenes/scene2d/utils/TransformDrawable.h"

namespace doz::graphics {
class Color;
class Texture;
}  // namespace doz::graphics

namespace doz::graphics::g2d {
class TextureRegion;
}

namespace doz::scenes::scene2d::utils {

/// A texture region drawn stretched into the rectangle; its minimum size is the region's pixel
/// size. The region is shared; its texture is borrowed and must outlive the drawable. Without a
/// region (or one without texture, as a skin file may leave it) it draws nothing.
class TextureRegionDrawable : public BaseDrawable, public TransformDrawable {
public:
    TextureRegionDrawable() = default;
    /// A region over the whole texture.
    explicit TextureRegionDrawable(graphics::Texture& texture);
    explicit TextureRegionDrawable(graphics::Texture&&) = delete;
    explicit TextureRegionDrawable(std::shared_ptr<graphics::g2d::TextureRegion> region);
    /// Name, paddings and minimum size, then the same region (the minimum size becomes its size).
    TextureRegionDrawable(const TextureRegionDrawable& drawable);
    TextureRegionDrawable& operator=(const TextureRegionDrawable&) = delete;

    using TransformDrawable::draw;
    void draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) override;
    void draw(graphics::g2d::Batch& batch, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation) override;

    /// Stores the region; a present one sets the minimum size to its size. Paddings stay.
    virtual void setRegion(std::shared_ptr<graphics::g2d::TextureRegion> region);
    const std::shared_ptr<graphics::g2d::TextureRegion>& getRegion() const { return region; }

    /// A sprite drawable of the region (an atlas sprite for an atlas region) in that colour, at
    /// this drawable's minimum size and with its paddings; not named.
    virtual std::shared_ptr<Drawable> tint(const graphics::Color& tint) const;

private:
    std::shared_ptr<graphics::g2d::TextureRegion> region;
};

}  // namespace doz::scenes::scene2d::utils
