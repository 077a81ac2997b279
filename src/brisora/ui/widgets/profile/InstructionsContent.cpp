/*
 * Supplies the steps the instruction pages are built from: a page's constructor makes its styles,
 * labels and pictures here, and its layout() stacks them downwards. The stacking helpers take a
 * running y, place one label under it and return the label's bottom edge, which the page feeds
 * into the next call. Sizes are set before positions throughout, because y is a bottom edge and a
 * top can only be met once the height is known.
 */
#include "brisora/ui/widgets/profile/InstructionsContent.h"

#include <utility>

#include "brisora/global/Assets.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

namespace brisora::ui::widgets::profile {

std::shared_ptr<InstructionsContent::Label> InstructionsContent::createLabel(std::shared_ptr<LabelStyle> style,
                                                                             bool wrap, int32_t align) {
    auto label = Label::create("", std::move(style));
    label->setWrap(wrap);
    label->setAlignment(align);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(label);
    return label;
}

std::shared_ptr<InstructionsContent::Image> InstructionsContent::createImage(doz::graphics::Texture& texture) {
    auto image = Image::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(texture));
    image->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(image);
    return image;
}

std::shared_ptr<InstructionsContent::Image> InstructionsContent::createImage(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    auto image = Image::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region));
    image->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(image);
    return image;
}

float InstructionsContent::prefHeightAtWidth(Label& label) { return label.getPrefHeight(); }

// The width goes first because a wrapped label's preferred height depends on it. With y 500 and a
// height of 60, a title lands at 410 and a paragraph at 436.
float InstructionsContent::layoutFullWidthLabel(Label& label, float y, bool isTitle) {
    const float w = getWidth();
    label.setWidth(w);
    label.setHeight(prefHeightAtWidth(label));
    label.setX(w / 2 - label.getWidth() / 2);
    label.setY(y - label.getHeight() - (isTitle ? TitleOffset : ParagraphOffset));
    return label.getY();
}

// Both heights must be final. For a picture at y 100, 90 high, a label 40 high goes to 125; one
// 120 high goes to 70 and hangs below the picture, so callers take the lower of the two bottoms.
void InstructionsContent::alignLabelVerticallyToImageCenter(Label& label, const Image& image) {
    if (image.getHeight() > label.getHeight()) {
        label.setY(image.getY() + image.getHeight() / 2 - label.getHeight() / 2);
    } else {
        label.setY(image.getY() + image.getHeight() - label.getHeight());
    }
}

std::shared_ptr<InstructionsContent::LabelStyle> InstructionsContent::createDefaultLabelStyle() {
    return std::make_shared<LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE);
}

std::shared_ptr<InstructionsContent::LabelStyle> InstructionsContent::createDefaultTitleStyle() {
    return std::make_shared<LabelStyle>(global::Assets::font32, doz::graphics::Color::WHITE);
}

// Each call makes a new style, so the background set here reaches no other label. Without the
// texture the label stays plain.
std::shared_ptr<InstructionsContent::LabelStyle> InstructionsContent::createRedButtonLabelStyle() {
    auto style = createDefaultLabelStyle();
    if (global::Assets::texRedButton != nullptr) {
        style->background = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texRedButton);
    }
    return style;
}

// Passing 1 leaves an earlier scale in place; it does not reset it.
void InstructionsContent::setTableFontScale(Label& label, float scale) {
    if (scale != 1.0f) label.setFontScale(scale);
}

}  // namespace brisora::ui::widgets::profile
