#pragma once

#include <memory>

#include "doz/scenes/scene2d/utils/BaseDrawable.h"
#include "doz/scenes/scene2d/utils/TransformDrawable.h"

namespace doz::graphics {
class Color;
}

namespace doz::graphics::g2d {
class NinePatch;
}

namespace doz::scenes::scene2d::utils {

/// A nine-patch stretched into the rectangle in its own colour; its minimum size is the patch's
/// total size and its paddings the patch's paddings. The patch is shared.
class NinePatchDrawable : public BaseDrawable, public TransformDrawable {
public:
    NinePatchDrawable() = default;
    explicit NinePatchDrawable(std::shared_ptr<graphics::g2d::NinePatch> patch);
    /// Name, paddings and minimum size, and the same patch (its metrics are not read again).
    NinePatchDrawable(const NinePatchDrawable& drawable);
    NinePatchDrawable& operator=(const NinePatchDrawable&) = delete;

    using TransformDrawable::draw;
    void draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) override;
    void draw(graphics::g2d::Batch& batch, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation) override;

    /// Stores the patch; a present one sets the minimum size to its total size, then the top,
    /// right, bottom and left paddings to its paddings.
    virtual void setPatch(std::shared_ptr<graphics::g2d::NinePatch> patch);
    const std::shared_ptr<graphics::g2d::NinePatch>& getPatch() const { return patch; }

    /// A copy whose patch is a copy of this one drawn in that colour.
    virtual std::shared_ptr<NinePatchDrawable> tint(const graphics::Color& tint) const;

private:
    std::shared_ptr<graphics::g2d::NinePatch> patch;
};

}  // namespace doz::scenes::scene2d::utils
