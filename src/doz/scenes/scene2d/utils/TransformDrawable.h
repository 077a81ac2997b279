#pragma once

#include "doz/scenes/scene2d/utils/Drawable.h"

namespace doz::scenes::scene2d::utils {

/// A drawable that can also be drawn scaled and rotated (degrees) about the point
/// (x + originX, y + originY); transformed widgets use this form when it is there.
class TransformDrawable : public virtual Drawable {
public:
    using Drawable::draw;
    virtual void draw(graphics::g2d::Batch& batch, float x, float y, float originX, float originY, float width,
                      float height, float scaleX, float scaleY, float rotation) = 0;
};

}  // namespace doz::scenes::scene2d::utils
