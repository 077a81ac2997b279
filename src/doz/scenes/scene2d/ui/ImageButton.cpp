/*
 * Makes buttons that show a single image and keeps that image matched to the button's state. The
 * create overloads end in initialize(), which puts the image into the button before the final
 * style is applied. Nothing here listens for state changes: draw() asks for the drawable of the
 * current state each time, just before the base class draws. Image and style must both be set by
 * then, so a button is ready for use only after initialize().
 */
#include "doz/scenes/scene2d/ui/ImageButton.h"

#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/ButtonLooks.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/BaseDrawable.h"
#include "doz/utils/Scaling.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

ImageButton::ImageButton() = default;

std::shared_ptr<ImageButton> ImageButton::create(std::shared_ptr<ImageButtonStyle> style) {
    auto button = std::make_shared<ImageButton>();
    button->initialize(std::move(style));
    return button;
}

std::shared_ptr<ImageButton> ImageButton::create(Skin& skin) {
    auto button = create(skin.get<ImageButtonStyle>());
    button->setSkin(&skin);
    return button;
}

std::shared_ptr<ImageButton> ImageButton::create(Skin& skin, const std::string& styleName) {
    auto button = create(skin.get<ImageButtonStyle>(styleName));
    button->setSkin(&skin);
    return button;
}

std::shared_ptr<ImageButton> ImageButton::create(std::shared_ptr<utils::Drawable> imageUp,
                                                 std::shared_ptr<utils::Drawable> imageDown,
                                                 std::shared_ptr<utils::Drawable> imageChecked) {
    // The first three slots are the button's own up, down and checked drawables, left null here.
    return create(std::make_shared<ImageButtonStyle>(nullptr, nullptr, nullptr, std::move(imageUp),
                                                     std::move(imageDown), std::move(imageChecked)));
}

void ImageButton::initialize(std::shared_ptr<ImageButtonStyle> style) {
    Button::initialize(nullptr, style);
    image = newImage();
    add(image);
    // Applied once the image exists, because setStyle() skips updateImage() while it is null. The
    // sizing below then measures the finished content.
    setStyle(std::shared_ptr<ButtonStyle>(std::move(style)));
    setSize(getPrefWidth(), getPrefHeight());
}

std::shared_ptr<Image> ImageButton::newImage() { return Image::create(nullptr, doz::utils::Scaling::fit); }

void ImageButton::setStyle(std::shared_ptr<ButtonStyle> style) {
    auto imageStyle = std::dynamic_pointer_cast<ImageButtonStyle>(style);
    // A null style also casts to null, so both cases throw before either style pointer changes.
    if (imageStyle == nullptr) doz::utils::throwIllegalArgumentException("style must be an ImageButtonStyle.");
    this->style = std::move(imageStyle);
    Button::setStyle(std::move(style));
    if (image) updateImage();
}

std::shared_ptr<utils::Drawable> ImageButton::getImageDrawable() { return detail::stateImage(*this, *style); }

void ImageButton::updateImage() { image->setDrawable(getImageDrawable()); }

Cell* ImageButton::getImageCell() const { return getCell(image.get()); }

void ImageButton::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    updateImage();
    Button::draw(batch, parentAlpha);
}

std::string ImageButton::toString() const {
    if (getName()) return *getName();
    // Shows the drawable set by the last updateImage(), which can trail the button's state until
    // the next draw().
    return detail::unnamedPrefix(*this, "ImageButton") + utils::drawableText(image->getDrawable().get());
}

}  // namespace doz::scenes::scene2d::ui
