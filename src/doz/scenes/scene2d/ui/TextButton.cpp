/*
 * Joins a button to one label and keeps the label's font and colour in step with the button's
 * style. setStyle checks the style and passes the font on to the label, and draw writes the colour
 * of the current state into the label's style just before drawing. The label is found through its
 * table cell, so the label field and the cell have to name the same actor.
 */
#include "doz/scenes/scene2d/ui/TextButton.h"

#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/ButtonLooks.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/utils/Align.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

TextButton::TextButton() = default;

std::shared_ptr<TextButton> TextButton::create(std::string_view text, std::shared_ptr<TextButtonStyle> style) {
    auto button = std::make_shared<TextButton>();
    button->initialize(text, std::move(style));
    return button;
}

std::shared_ptr<TextButton> TextButton::create(std::string_view text, Skin& skin) {
    auto button = create(text, skin.get<TextButtonStyle>());
    // The style has been looked up by now; the skin is kept on the button for later use.
    button->setSkin(&skin);
    return button;
}

std::shared_ptr<TextButton> TextButton::create(std::string_view text, Skin& skin, const std::string& styleName) {
    auto button = create(text, skin.get<TextButtonStyle>(styleName));
    button->setSkin(&skin);
    return button;
}

void TextButton::initialize(std::string_view text, std::shared_ptr<TextButtonStyle> style) {
    initializeButton();
    // Runs while label is still null, so it checks and stores the style without touching a label.
    // The font read on the next line relies on that check.
    setStyle(std::shared_ptr<ButtonStyle>(style));
    label = newLabel(text, std::make_shared<Label::LabelStyle>(style->font, style->fontColor));
    label->setAlignment(doz::utils::Align::center);
    add(label).grow();
    // Comes last because the preferred size depends on the label and the style being in place.
    setSize(getPrefWidth(), getPrefHeight());
}

std::shared_ptr<Label> TextButton::newLabel(std::string_view text, std::shared_ptr<Label::LabelStyle> style) {
    return Label::create(text, std::move(style));
}

void TextButton::setStyle(std::shared_ptr<ButtonStyle> style) {
    if (style == nullptr) doz::utils::throwNullPointerException("style cannot be null");
    // The checks come before the first assignment, so a throw leaves the button with its old
    // style.
    auto textStyle = std::dynamic_pointer_cast<TextButtonStyle>(style);
    if (textStyle == nullptr) doz::utils::throwIllegalArgumentException("style must be a TextButtonStyle.");
    if (textStyle->font == nullptr) doz::utils::throwIllegalArgumentException("Missing TextButtonStyle font.");
    this->style = textStyle;
    Button::setStyle(std::move(style));
    if (label) {
        // A new label style: the label's may be shared.
        auto labelStyle = std::make_shared<Label::LabelStyle>(*label->getStyle());
        labelStyle->font = textStyle->font;
        labelStyle->fontColor = textStyle->fontColor;
        label->setStyle(labelStyle);
    }
}

const graphics::Color* TextButton::getFontColor() { return detail::stateFontColor(*this, *style); }

void TextButton::setLabel(std::shared_ptr<Label> label) {
    if (label == nullptr) doz::utils::throwIllegalArgumentException("label cannot be null.");
    // The cell is looked up by the current label, so this has to happen before the field is
    // replaced.
    getLabelCell()->setActor(label);
    this->label = std::move(label);
}

Cell* TextButton::getLabelCell() const { return getCell(label.get()); }

void TextButton::setText(std::string_view text) { label->setText(text); }

const doz::utils::StringBuilder& TextButton::getText() const { return label->getText(); }

void TextButton::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    const graphics::Color* color = getFontColor();
    // This writes into the label's style object itself. Another label sharing that object would
    // change colour too, which matters for a label handed to setLabel.
    label->getStyle()->fontColor = color ? std::optional<graphics::Color>(*color) : std::nullopt;
    Button::draw(batch, parentAlpha);
}

std::string TextButton::toString() const {
    if (getName()) return *getName();
    return detail::unnamedPrefix(*this, "TextButton") + label->getText().toString();
}

}  // namespace doz::scenes::scene2d::ui
