/*
 * Measures and draws the closed box and toggles the drop-down from a touch listener. layout()
 * computes both preferred sizes from the style and the subclass's item texts, and the getters
 * validate before returning them. Drawing picks a background and font colour from the disabled,
 * open and over states, then hands the text area to drawSelected. A valid style has to be in place
 * before anything is measured or drawn, which is why initializeBase sets it first.
 */
#include "doz/scenes/scene2d/ui/detail/SelectBoxBase.h"

#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/math/Interpolation.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/actions/AlphaAction.h"
#include "doz/scenes/scene2d/actions/RemoveActorAction.h"
#include "doz/scenes/scene2d/actions/SequenceAction.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui::detail {

using actions::Actions;
using doz::utils::throwIllegalArgumentException;

/// Opens the drop-down on a touch of the closed box and closes it on a touch of the open one
/// (the primary button only, never while disabled); hovering is the click listener's.
class SelectBoxBase::OpenListener : public utils::ClickListener {
public:
    explicit OpenListener(SelectBoxBase& box) : box(box) {}

    bool touchDown(InputEvent&, float, float, int32_t pointer, int32_t button) override {
        // The button is checked for pointer 0 only; other pointers pass whatever their button.
        // Returning false leaves the touch unhandled by this listener.
        if (pointer == 0 && button != 0) return false;
        if (box.isDisabled()) return false;
        if (box.isOpen()) box.hideScrollPane();
        else box.showScrollPane();
        return true;
    }

private:
    SelectBoxBase& box;
};

// The pane and list styles become new objects, so editing the copy's listStyle leaves the source
// untouched; a null one stays null. The defaulted assignment operator shares both instead.
SelectBoxBase::SelectBoxStyle::SelectBoxStyle(const SelectBoxStyle& style)
    : font(style.font),
      fontColor(style.fontColor),
      overFontColor(style.overFontColor),
      disabledFontColor(style.disabledFontColor),
      background(style.background),
      scrollStyle(style.scrollStyle ? std::make_shared<ScrollPane::ScrollPaneStyle>(*style.scrollStyle) : nullptr),
      listStyle(style.listStyle ? std::make_shared<ListBase::ListStyle>(*style.listStyle) : nullptr),
      backgroundOver(style.backgroundOver),
      backgroundOpen(style.backgroundOpen),
      backgroundDisabled(style.backgroundDisabled) {}

SelectBoxBase::~SelectBoxBase() = default;

// Measuring calls the pure virtual itemCount and selectedText, so this must run after the derived
// object is constructed, not from this class's constructor. isOver() dereferences clickListener,
// so the box cannot be drawn before this has finished.
void SelectBoxBase::initializeBase(std::shared_ptr<SelectBoxStyle> style) {
    setStyle(std::move(style));
    setSize(getPrefWidth(), getPrefHeight());
    clickListener = std::make_shared<OpenListener>(*this);
    addListener(clickListener);
}

void SelectBoxBase::setStyle(std::shared_ptr<SelectBoxStyle> style) {
    // Every check comes before the assignment, so a rejected style leaves the current one in
    // place.
    if (style == nullptr) throwIllegalArgumentException("style cannot be null.");
    if (style->font == nullptr) throwIllegalArgumentException("Missing SelectBoxStyle font.");
    if (style->scrollStyle == nullptr) throwIllegalArgumentException("Missing SelectBoxStyle scrollStyle.");
    if (style->listStyle == nullptr) throwIllegalArgumentException("Missing SelectBoxStyle listStyle.");
    if (style->listStyle->font == nullptr || style->listStyle->selection == nullptr) {
        throwIllegalArgumentException("Missing SelectBoxStyle listStyle font or selection.");
    }
    this->style = std::move(style);
    // An existing drop-down is restyled along with the box, whether or not it is showing. During
    // construction there may be no pane yet.
    if (ScrollPane* pane = getScrollPane()) {
        pane->setStyle(this->style->scrollStyle);
        if (auto* list = dynamic_cast<ListBase*>(pane->getActor())) list->setStyle(this->style->listStyle);
    }
    // New fonts or drawables can change the preferred size, so the parents have to lay out again
    // too.
    invalidateHierarchy();
}

void SelectBoxBase::setStyleAny(const std::any& style) {
    setStyle(styleFromAny<SelectBoxStyle>(style, "style must be a SelectBoxStyle."));
}

float SelectBoxBase::getPrefWidth() {
    validate();
    return prefWidth;
}

float SelectBoxBase::getPrefHeight() {
    validate();
    return prefHeight;
}

void SelectBoxBase::layout() {
    const std::shared_ptr<utils::Drawable>& background = style->background;
    graphics::g2d::BitmapFont& font = *style->font;
    // With a cap height of 10 and a descent of -3, the text needs 10 + 6 = 16. Background edges of
    // 4 and 4 raise that to 24, and a background minimum height of 30 would win over it.
    if (background) {
        prefHeight = std::max(background->getTopHeight() + background->getBottomHeight() + font.getCapHeight() -
                                  font.getDescent() * 2,
                              background->getMinHeight());
    } else {
        prefHeight = font.getCapHeight() - font.getDescent() * 2;
    }

    PooledGlyphLayout layout;
    // Here the width follows the selected item alone, and without a selection it is just the
    // background's side widths. The early return skips the drop-down's needs.
    if (selectedPrefWidth) {
        prefWidth = background ? background->getLeftWidth() + background->getRightWidth() : 0;
        if (const std::optional<std::string> selected = selectedText()) {
            layout->setText(font, *selected);
            prefWidth += layout->width;
        }
        return;
    }
    float maxItemWidth = 0;
    const int32_t count = itemCount();
    for (int32_t i = 0; i < count; i++) {
        layout->setText(font, itemText(i));
        maxItemWidth = std::max(layout->width, maxItemWidth);
    }
    prefWidth = maxItemWidth;
    if (background) {
        prefWidth = std::max(prefWidth + background->getLeftWidth() + background->getRightWidth(),
                             background->getMinWidth());
    }
    // The box must also be wide enough for the drop-down's rows. Items 80 wide with background
    // sides of 5 and 5 need 90; the list selection's 6 and 6 give 92, the pane background's 2 and
    // 2 make 96, and a 12 wide scroll bar with a 10 wide knob adds 12, so prefWidth is 108.
    const ListBase::ListStyle& listStyle = *style->listStyle;
    const ScrollPane::ScrollPaneStyle& scrollStyle = *style->scrollStyle;
    float scrollWidth = maxItemWidth + listStyle.selection->getLeftWidth() + listStyle.selection->getRightWidth();
    if (const auto& paneBackground = scrollStyle.background) {
        scrollWidth = std::max(scrollWidth + paneBackground->getLeftWidth() + paneBackground->getRightWidth(),
                               paneBackground->getMinWidth());
    }
    ScrollPane* pane = getScrollPane();
    // Room for the vertical bar is reserved unless an existing pane has vertical scrolling
    // disabled; with no pane yet, it is counted.
    if (pane == nullptr || !pane->isScrollingDisabledY()) {
        scrollWidth += std::max(scrollStyle.vScroll ? scrollStyle.vScroll->getMinWidth() : 0,
                                scrollStyle.vScrollKnob ? scrollStyle.vScrollKnob->getMinWidth() : 0);
    }
    prefWidth = std::max(prefWidth, scrollWidth);
}

// Measures every item afresh on each call and leaves prefWidth alone, so it gives the widest-item
// width even while selectedPrefWidth is on.
float SelectBoxBase::getMaxSelectedPrefWidth() {
    PooledGlyphLayout layout;
    float width = 0;
    const int32_t count = itemCount();
    for (int32_t i = 0; i < count; i++) {
        layout->setText(*style->font, itemText(i));
        width = std::max(layout->width, width);
    }
    if (const auto& background = style->background) {
        width = std::max(width + background->getLeftWidth() + background->getRightWidth(), background->getMinWidth());
    }
    return width;
}

utils::Drawable* SelectBoxBase::getBackgroundDrawable() {
    // A state without its own drawable falls through to the next, so a disabled box lacking
    // backgroundDisabled can still show the open or over look. The result may be null, which
    // draw() accepts.
    if (isDisabled() && style->backgroundDisabled) return style->backgroundDisabled.get();
    if (isOpen() && style->backgroundOpen) return style->backgroundOpen.get();
    if (isOver() && style->backgroundOver) return style->backgroundOver.get();
    return style->background.get();
}

const graphics::Color& SelectBoxBase::getFontColor() {
    if (isDisabled() && style->disabledFontColor) return *style->disabledFontColor;
    if (style->overFontColor && (isOver() || isOpen())) return *style->overFontColor;
    return style->fontColor;
}

bool SelectBoxBase::isOver() const { return clickListener->isOver(); }

void SelectBoxBase::setDisabled(bool disabled) {
    // Only the change from enabled to disabled hides the pane; repeating setDisabled(true) does
    // not start another hide.
    if (disabled && !this->disabled) hideScrollPane();
    this->disabled = disabled;
}

void SelectBoxBase::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    validate();
    utils::Drawable* background = getBackgroundDrawable();
    const graphics::Color& fontColor = getFontColor();
    graphics::g2d::BitmapFont& font = *style->font;

    const graphics::Color& color = getColor();
    float x = getX(), y = getY(), width = getWidth(), height = getHeight();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    if (background != nullptr) background->draw(batch, x, y, width, height);

    if (!selectedText()) return;
    if (background != nullptr) {
        width -= background->getLeftWidth() + background->getRightWidth();
        height -= background->getBottomHeight() + background->getTopHeight();
        x += background->getLeftWidth();
        // For a height of 30, edges of 4 and 4 and a cap height of 10, the inner height is 22 and
        // the offset is 11 + 4 + 5 = 20. Text hangs down from y, so the capitals span 10 to 20,
        // centred in the box.
        y += truncate(height / 2 + background->getBottomHeight() + font.getData().capHeight / 2);
    } else {
        y += truncate(height / 2 + font.getData().capHeight / 2);
    }
    // The font is shared through the style, so its colour is set again right before each use.
    font.setColor(fontColor.r, fontColor.g, fontColor.b, fontColor.a * parentAlpha);
    drawSelected(batch, font, x, y, width);
}

graphics::g2d::GlyphLayout& SelectBoxBase::drawText(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                                                    const std::string& text, float x, float y, float width) {
    // The end index counts UTF-16 units, not the bytes of text: "é" is two bytes in UTF-8 but one
    // unit here.
    const std::u16string string = doz::utils::utf8ToUtf16(text);
    return font.draw(batch, string, x, y, 0, static_cast<int32_t>(string.size()), width, alignment, false,
                     std::u16string_view(u"..."));
}

void SelectBoxBase::onShow(Actor& scrollPane, bool) {
    // The alpha starts at 0 because fadeIn moves from the current value; a pane that is already
    // opaque would show no fade.
    scrollPane.getColor().a = 0;
    scrollPane.addAction(Actions::fadeIn(0.3f, &math::Interpolation::fade()));
}

void SelectBoxBase::onHide(Actor& scrollPane) {
    // Hiding during a fade-in jumps to full opacity first. Removal comes last in the sequence, so
    // the pane keeps its parent and isOpen() stays true until the fade has ended.
    scrollPane.getColor().a = 1;
    scrollPane.addAction(
        Actions::sequence(Actions::fadeOut(0.15f, &math::Interpolation::fade()), Actions::removeActor()));
}

}  // namespace doz::scenes::scene2d::ui::detail
