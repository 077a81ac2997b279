#pragma once

#include <memory>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/scenes/scene2d/utils/FocusListener.h"

namespace doz::scenes::scene2d::ui {
class Label;
class TextField;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::common {

/// A caption over a single-line text field on a semi-transparent background, 435 x 96 design
/// units, scaled to its size. The caption turns red while the owner marks the input invalid.
/// The owner sets the caption, the field's text, its maximum length and its listeners.
class LabeledTextField : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    /// In password mode the field shows one bullet per character.
    explicit LabeledTextField(bool passwordMode);

    virtual const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getLabel() const { return label; }
    virtual const std::shared_ptr<doz::scenes::scene2d::ui::TextField>& getTextField() const { return textField; }
    /// The caption white when valid, red when not; the field is unchanged.
    virtual void setInputValid(bool valid);
    /// The field's focus events come here first; true consumes one. False: they pass on.
    virtual bool handleFocusEvent(doz::scenes::scene2d::utils::FocusListener::FocusEvent& event);

    float getPrefWidth() override { return 435; }
    float getPrefHeight() override { return labelPrefHeight + spacing + textFieldPrefHeight; }
    void layout() override;

private:
    std::shared_ptr<doz::scenes::scene2d::ui::Label> label;
    std::shared_ptr<doz::scenes::scene2d::ui::TextField> textField;
    float labelOffsetLeft = 30;
    float labelPrefHeight = 40;
    float spacing = 6;
    float textFieldOffsetLeft = 20;
    float textFieldOffsetRight = 20;
    float textFieldPrefHeight = 50;
};

}  // namespace brisora::ui::widgets::common
