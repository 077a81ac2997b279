#pragma once

#include <cstdint>
#include <memory>

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

namespace doz::scenes::scene2d::utils {

/// A texture region repeated as tiles over the rectangle: whole tiles aligned to the edges that
/// `align` names (centred otherwise, with an odd number of whole tiles), and the rest of the
/// region at the other edges. Drawn in its colour times the batch colour; it cannot be drawn
/// rotated or scaled.
class TiledDrawable : public TextureRegionDrawable {
public:
    TiledDrawable() = default;
    explicit TiledDrawable(std::shared_ptr<graphics::g2d::TextureRegion> region);
    /// The region drawable's copy; colour white, scale 1 and bottom-left alignment whatever the
    /// source has.
    explicit TiledDrawable(const TextureRegionDrawable& drawable);
    TiledDrawable(const TiledDrawable& drawable) : TiledDrawable(static_cast<const TextureRegionDrawable&>(drawable)) {}
    TiledDrawable& operator=(const TiledDrawable&) = delete;

    void draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) override;
    /// An unsupported-operation error: tiles cannot be transformed.
    void draw(graphics::g2d::Batch& batch, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation) override;

    /// The most tiles one draw lays.
    static constexpr int64_t maxTiles = 1'000'000;

    /// The tiling without a drawable: tiles of the region's pixel size times `scale`. A tile
    /// size that is not a positive finite number, or more than maxTiles tiles, draws nothing.
    static void draw(graphics::g2d::Batch& batch, const graphics::g2d::TextureRegion& region, float x, float y,
                     float width, float height, float scale, int32_t align);

    /// Multiplied into the batch colour while drawing; change it in place.
    graphics::Color& getColor() { return color; }
    void setScale(float scale) { this->scale = scale; }
    float getScale() const { return scale; }
    int32_t getAlign() const { return align; }
    void setAlign(int32_t align) { this->align = align; }

    /// A copy (scale 1, bottom-left) in that colour with these paddings.
    std::shared_ptr<Drawable> tint(const graphics::Color& tint) const override;

private:
    graphics::Color color{1, 1, 1, 1};
    float scale = 1;
    int32_t align = 12;
};

}  // namespace doz::scenes::scene2d::utils
