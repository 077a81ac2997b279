/*
 * Builds a button from an image cell followed by a label cell and makes both follow the button's
 * state. The state is looked up anew on each draw(), which sets the image's drawable and the
 * label's font colour before the base class draws. setStyle() passes font and colour on to the
 * label, and text calls go straight to it. The cells are found through the image and label
 * pointers, so those fields must name the actors that are in the table.
 */
#include "doz/scenes/scene2d/ui/ImageTextButton.h"

#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/ButtonLooks.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/BaseDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Scaling.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

ImageTextButton::ImageTextButton() = default;

std::shared_ptr<ImageTextButton> ImageTextButton::create(std::string_view text,
                                                         std::shared_ptr<ImageTextButtonStyle> style) {
    auto button = std::make_shared<ImageTextButton>();
    button->initialize(text, std::move(style));
    return button;
}

std::shared_ptr<ImageTextButton> ImageTextButton::create(std::string_view text, Skin& skin) {
    auto button = create(text, skin.get<ImageTextButtonStyle>());
    button->setSkin(&skin);
    return button;
}

std::shared_ptr<ImageTextButton> ImageTextButton::create(std::string_view text, Skin& skin,
                                                         const std::string& styleName) {
    auto button = create(text, skin.get<ImageTextButtonStyle>(styleName));
    button->setSkin(&skin);
    return button;
}

void ImageTextButton::initialize(std::string_view text, std::shared_ptr<ImageTextButtonStyle> style) {
    Button::initialize(nullptr, style);
    // Set ahead of newImage() and newLabel(), which are virtual, so an override can already read
    // the style.
    this->style = style;
    // Comes before the two add calls so that both cells take the spacing.
    defaults().space(3);
    image = newImage();
    // The label starts with a style object made just for it, since draw() writes the state's
    // colour into that object.
    label = newLabel(text, std::make_shared<Label::LabelStyle>(style->font, style->fontColor));
    label->setAlignment(doz::utils::Align::center);
    add(image);
    add(label);
    setStyle(std::shared_ptr<ButtonStyle>(std::move(style)));
    setSize(getPrefWidth(), getPrefHeight());
}

std::shared_ptr<Image> ImageTextButton::newImage() { return Image::create(nullptr, doz::utils::Scaling::fit); }

std::shared_ptr<Label> ImageTextButton::newLabel(std::string_view text, std::shared_ptr<Label::LabelStyle> style) {
    return Label::create(text, std::move(style));
}

void ImageTextButton::setStyle(std::shared_ptr<ButtonStyle> style) {
    auto imageTextStyle = std::dynamic_pointer_cast<ImageTextButtonStyle>(style);
    if (imageTextStyle == nullptr) {
        doz::utils::throwIllegalArgumentException("style must be a ImageTextButtonStyle.");
    }
    // Checked before any assignment, so a failed call leaves the old style in force.
    if (imageTextStyle->font == nullptr) {
        doz::utils::throwIllegalArgumentException("Missing ImageTextButtonStyle font.");
    }
    this->style = std::move(imageTextStyle);
    Button::setStyle(std::move(style));
    if (image) updateImage();
    if (label) {
        // A new label style: the label's may be shared.
        auto labelStyle = std::make_shared<Label::LabelStyle>(*label->getStyle());
        labelStyle->font = this->style->font;
        const graphics::Color* color = getFontColor();
        // A null colour means the state has none. The empty optional makes Label::draw() skip the
        // font colour and use the actor colour alone.
        labelStyle->fontColor = color ? std::optional<graphics::Color>(*color) : std::nullopt;
        label->setStyle(labelStyle);
    }
}

std::shared_ptr<utils::Drawable> ImageTextButton::getImageDrawable() { return detail::stateImage(*this, *style); }

void ImageTextButton::updateImage() { image->setDrawable(getImageDrawable()); }

const graphics::Color* ImageTextButton::getFontColor() { return detail::stateFontColor(*this, *style); }

Cell* ImageTextButton::getImageCell() const { return getCell(image.get()); }

void ImageTextButton::setLabel(std::shared_ptr<Label> label) {
    // The cell is looked up through the current label, so this must happen before the field is
    // overwritten; afterwards the lookup would search for the wrong actor.
    getLabelCell()->setActor(label);
    this->label = std::move(label);
}

Cell* ImageTextButton::getLabelCell() const { return getCell(label.get()); }

void ImageTextButton::setText(std::string_view text) { label->setText(text); }

const doz::utils::StringBuilder& ImageTextButton::getText() const { return label->getText(); }

void ImageTextButton::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    updateImage();
    const graphics::Color* color = getFontColor();
    // Changed in place instead of through Label::setStyle(), which would make a new font cache and
    // force a layout on every draw.
    label->getStyle()->fontColor = color ? std::optional<graphics::Color>(*color) : std::nullopt;
    Button::draw(batch, parentAlpha);
}

std::string ImageTextButton::toString() const {
    if (getName()) return *getName();
    return detail::unnamedPrefix(*this, "ImageTextButton") + utils::drawableText(image->getDrawable().get()) + " " +
           label->getText().toString();
}

}  // namespace doz::scenes::scene2d::ui
