/*
 * Shows a drawable fitted into the widget. layout() takes the drawable's minimum size as its
 * natural size, lets the scaling rule fit it and stores the resulting rectangle relative to the
 * widget; draw() validates first and then paints into that rectangle. Replacing the drawable
 * invalidates the hierarchy only when the preferred size may change.
 */
#include "doz/scenes/scene2d/ui/Image.h"

#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/BaseDrawable.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/scenes/scene2d/utils/TransformDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Scaling.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::Align;
using doz::utils::Scaling;

Image::Image() : scaling(&Scaling::stretch) {}

std::shared_ptr<Image> Image::create(std::shared_ptr<utils::Drawable> drawable) {
    return create(std::move(drawable), Scaling::stretch, Align::center);
}

std::shared_ptr<Image> Image::create(std::shared_ptr<utils::Drawable> drawable, const Scaling& scaling, int32_t align) {
    auto image = std::make_shared<Image>();
    image->initialize(std::move(drawable), scaling, align);
    return image;
}

std::shared_ptr<Image> Image::create(std::shared_ptr<graphics::g2d::NinePatch> patch) {
    return create(std::make_shared<utils::NinePatchDrawable>(std::move(patch)));
}

std::shared_ptr<Image> Image::create(std::shared_ptr<graphics::g2d::TextureRegion> region) {
    return create(std::make_shared<utils::TextureRegionDrawable>(std::move(region)));
}

std::shared_ptr<Image> Image::create(graphics::Texture& texture) {
    return create(std::make_shared<utils::TextureRegionDrawable>(texture));
}

std::shared_ptr<Image> Image::create(Skin& skin, const std::string& drawableName) {
    return create(skin.getDrawable(drawableName));
}

void Image::initialize(std::shared_ptr<utils::Drawable> drawable, const Scaling& scaling, int32_t align) {
    this->align = Align::center;
    setDrawable(std::move(drawable));
    // Only the address is kept, so the rule passed in must outlive the image.
    this->scaling = &scaling;
    this->align = align;
    // Comes after setDrawable() because the preferred size is read from the drawable.
    setSize(getPrefWidth(), getPrefHeight());
}

void Image::setDrawable(std::shared_ptr<utils::Drawable> drawable) {
    if (this->drawable == drawable) return;
    // getPrefWidth() still describes the old drawable here, so the comparison has to precede the
    // assignment. Swapping one 32 by 32 drawable for another keeps the fitted rectangle and
    // invalidates nothing.
    if (drawable == nullptr || getPrefWidth() != drawable->getMinWidth() ||
        getPrefHeight() != drawable->getMinHeight()) {
        invalidateHierarchy();
    }
    this->drawable = std::move(drawable);
}

void Image::setDrawable(Skin& skin, const std::string& drawableName) { setDrawable(skin.getDrawable(drawableName)); }

void Image::setScaling(const Scaling& scaling) {
    this->scaling = &scaling;
    // The preferred size does not depend on the rule, so the parents need no new layout.
    invalidate();
}

void Image::setAlign(int32_t align) {
    this->align = align;
    invalidate();
}

float Image::getPrefWidth() { return drawable ? drawable->getMinWidth() : 0; }

float Image::getPrefHeight() { return drawable ? drawable->getMinHeight() : 0; }

void Image::layout() {
    if (!drawable) return;
    const float regionWidth = drawable->getMinWidth();
    const float regionHeight = drawable->getMinHeight();
    const float width = getWidth();
    const float height = getHeight();
    const math::Vector2& size = scaling->apply(regionWidth, regionHeight, width, height);
    imageWidth = size.x;
    imageHeight = size.y;
    // Left is tested before right and top before bottom; neither means centred. An image 50 wide
    // in a widget 100 wide gets x = 0 for left, 50 for right and 25 for centre.
    if ((align & Align::left) != 0) imageX = 0;
    else if ((align & Align::right) != 0) imageX = detail::truncate(width - imageWidth);
    else imageX = detail::truncate(width / 2 - imageWidth / 2);
    if ((align & Align::top) != 0) imageY = detail::truncate(height - imageHeight);
    else if ((align & Align::bottom) != 0) imageY = 0;
    else imageY = detail::truncate(height / 2 - imageHeight / 2);
}

void Image::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    validate();
    const graphics::Color& color = getColor();
    // An actor alpha of 0.5 under a parent alpha of 0.5 is drawn at 0.25.
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    const float x = getX(), y = getY(), scaleX = getScaleX(), scaleY = getScaleY();
    if (auto* transform = dynamic_cast<utils::TransformDrawable*>(drawable.get())) {
        if (scaleX != 1 || scaleY != 1 || getRotation() != 0) {
            // The origin is relative to the actor but the drawable starts at imageX, so it is
            // shifted: origin 50 with imageX 25 becomes 25, which is the same point.
            transform->draw(batch, x + imageX, y + imageY, getOriginX() - imageX, getOriginY() - imageY, imageWidth,
                            imageHeight, scaleX, scaleY, getRotation());
            return;
        }
    }
    // Reached without scale and rotation, or by a drawable that cannot transform. For the latter,
    // scale only multiplies the size, with the image's x and y unchanged, and rotation is ignored.
    if (drawable) drawable->draw(batch, x + imageX, y + imageY, imageWidth * scaleX, imageHeight * scaleY);
}

std::string Image::toString() const {
    if (getName()) return *getName();
    return detail::unnamedPrefix(*this, "Image") + utils::drawableText(drawable.get());
}

}  // namespace doz::scenes::scene2d::ui
