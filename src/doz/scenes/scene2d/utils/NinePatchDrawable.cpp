/*
 * Paints through a shared nine-patch, whose metrics are copied into the drawable's own sizes and
 * paddings when the patch is set. Without a patch both draw forms do nothing.
 */
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"

#include "doz/graphics/g2d/NinePatch.h"

namespace doz::scenes::scene2d::utils {

using graphics::g2d::NinePatch;

NinePatchDrawable::NinePatchDrawable(std::shared_ptr<NinePatch> patch) { NinePatchDrawable::setPatch(std::move(patch)); }

// Takes the pointer directly instead of going through setPatch, so sizes and paddings changed on
// the source survive the copy.
NinePatchDrawable::NinePatchDrawable(const NinePatchDrawable& drawable)
    : Drawable(), BaseDrawable(drawable), TransformDrawable(), patch(drawable.patch) {}

void NinePatchDrawable::draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) {
    if (patch) patch->draw(batch, x, y, width, height);
}

void NinePatchDrawable::draw(graphics::g2d::Batch& batch, float x, float y, float originX, float originY,
                             float width, float height, float scaleX, float scaleY, float rotation) {
    if (patch) patch->draw(batch, x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

void NinePatchDrawable::setPatch(std::shared_ptr<NinePatch> patch) {
    this->patch = std::move(patch);
    // Clearing the patch leaves the earlier minimum size and paddings in place.
    if (!this->patch) return;
    setMinWidth(this->patch->getTotalWidth());
    setMinHeight(this->patch->getTotalHeight());
    setTopHeight(this->patch->getPadTop());
    setRightWidth(this->patch->getPadRight());
    setBottomHeight(this->patch->getPadBottom());
    setLeftWidth(this->patch->getPadLeft());
}

std::shared_ptr<NinePatchDrawable> NinePatchDrawable::tint(const graphics::Color& tint) const {
    auto drawable = std::make_shared<NinePatchDrawable>(*this);
    // Assigned without setPatch, which would overwrite the copied metrics. Without a patch the
    // result is a plain copy.
    if (patch) drawable->patch = std::make_shared<NinePatch>(*patch, tint);
    return drawable;
}

}  // namespace doz::scenes::scene2d::utils
