/*
 * Builds a caption and a text field as two children and places them in proportion to the widget's
 * size. The caption lies along the top edge, the field along the bottom. Focus events of the field
 * go through a small listener to handleFocusEvent(), so a subclass can consume them before the
 * ordinary focus handling sees them.
 */
#include "brisora/ui/widgets/common/LabeledTextField.h"

#include "brisora/global/Assets.h"
#include "brisora/ui/Utility.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/FocusListener.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::common {

namespace labeledtextfielddetail {
/// Hands the field's focus events to its owner first; the owner is the field's parent group.
class FieldFocusListener : public doz::scenes::scene2d::utils::FocusListener {
public:
    explicit FieldFocusListener(LabeledTextField* owner) : owner(owner) {}
    // Events that are not focus events, and focus events the owner declines, take the base class's
    // path.
    bool handle(doz::scenes::scene2d::Event& event) override {
        auto* focus = dynamic_cast<FocusEvent*>(&event);
        if (focus != nullptr && owner->handleFocusEvent(*focus)) return true;
        return FocusListener::handle(event);
    }

private:
    // Raw back pointer: the owner holds the field that carries this listener, so a shared pointer
    // here would form a cycle.
    LabeledTextField* owner;
};
}  // namespace labeledtextfielddetail

LabeledTextField::LabeledTextField(bool passwordMode) {
    using doz::scenes::scene2d::ui::Label;
    using doz::scenes::scene2d::ui::TextField;
    using global::Assets;
    label = Label::create("", std::make_shared<Label::LabelStyle>(Assets::font32, doz::graphics::Color::WHITE));
    label->setAlignment(doz::utils::Align::bottom | doz::utils::Align::left);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(label);

    auto style = std::make_shared<TextField::TextFieldStyle>();
    style->font = Assets::font32;
    style->fontColor = doz::graphics::Color::WHITE;
    style->cursor = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texTextCursor);
    style->selection = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texTextSelection);
    auto background = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texSemiTransparentRect, 16, 16, 16, 16));
    // Insets the text from the background's left edge, so it doesn't start on the border.
    background->setLeftWidth(22);
    style->background = background;
    textField = TextField::create("", style);
    textField->setAlignment(doz::utils::Align::left);
    if (passwordMode) {
        textField->setPasswordMode(true);
        textField->setPasswordCharacter(u'\u2022');
    }
    textField->addListener(std::make_shared<labeledtextfielddetail::FieldFocusListener>(this));
    addActor(textField);
}

void LabeledTextField::setInputValid(bool valid) {
    if (label == nullptr) return;
    // The style object was made in the constructor for this caption, so recolouring it leaves
    // other labels as they are.
    label->getStyle()->fontColor = valid ? doz::graphics::Color::WHITE : doz::graphics::Color::RED;
}

bool LabeledTextField::handleFocusEvent(doz::scenes::scene2d::utils::FocusListener::FocusEvent&) { return false; }

void LabeledTextField::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    // At 435 x 96 both factors are 1: the caption is 40 high at y 56, the field 50 high at y 0,
    // which leaves the gap of 6. At 870 x 96 the side offsets double and the heights stay.
    const float sx = width / getPrefWidth();
    const float sy = height / getPrefHeight();
    const float captionHeight = labelPrefHeight * sy;
    label->setBounds(labelOffsetLeft * sx, height - captionHeight, width - labelOffsetLeft * sx, captionHeight);
    Utility::adjustFontScale(label);  // a long caption in some languages
    // Offsets on both sides come off the width: 435 - 40 = 395 at design size.
    textField->setBounds(textFieldOffsetLeft * sx, 0, width - (textFieldOffsetLeft + textFieldOffsetRight) * sx,
                         textFieldPrefHeight * sy);
}

}  // namespace brisora::ui::widgets::common
