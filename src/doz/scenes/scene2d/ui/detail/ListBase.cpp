#include "doz/scenes/scene2d/ui/detail/ListBase.h"

#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/scenes/scene2d/utils/UIUtils.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui::detail {

using Keys = Input::Keys;

/// Arrow, Home and End keys move the selection; Escape gives up the keyboard focus; ctrl+A
/// selects all of a multiple selection; typed characters select by prefix when enabled.
class ListBase::KeyListener : public InputListener {
public:
    explicit KeyListener(ListBase& list) : list(list) {}

    bool keyDown(InputEvent&, int32_t keycode) override {
        const int32_t count = list.itemCount();
        if (count == 0) return false;
        switch (keycode) {
            case Keys::HOME: list.setSelectedIndex(0); return true;
            case Keys::END: list.setSelectedIndex(count - 1); return true;
            case Keys::DOWN: {
                int32_t index = list.getSelectedIndex() + 1;
                if (index >= count) index = 0;
                list.setSelectedIndex(index);
                return true;
            }
            case Keys::UP: {
                int32_t index = list.getSelectedIndex() - 1;
                if (index < 0) index = count - 1;
                list.setSelectedIndex(index);
                return true;
            }
            case Keys::ESCAPE:
                if (list.getStage() != nullptr) list.getStage()->setKeyboardFocus(nullptr);
                return true;
            case Keys::A:
                if (utils::UIUtils::ctrl() && list.selectionMultiple()) {
                    list.selectAll();
                    return true;
                }
                return false;
            default: return false;
        }
    }

    bool keyTyped(InputEvent&, char16_t character) override {
        if (!list.typeToSelect) return false;
        const int64_t time = doz::utils::TimeUtils::millis();
        if (time > typeTimeout) prefix.clear();
        typeTimeout = time + 300;
        prefix += toLowerCase(character);
        const int32_t count = list.itemCount();
        for (int32_t i = 0; i < count; i++) {
            std::u16string text = list.itemText(i);
            for (char16_t& c : text) c = toLowerCase(c);
            if (text.compare(0, prefix.size(), prefix) == 0) {
                list.setSelectedIndex(i);
                break;
            }
        }
        return false;
    }

private:
    ListBase& list;
    std::u16string prefix;
    int64_t typeTimeout = 0;
};

/// Touching a row chooses it (primary pointer and button only) and takes the keyboard focus;
/// drags and mouse moves track the hovered row.
class ListBase::TouchListener : public InputListener {
public:
    explicit TouchListener(ListBase& list) : list(list) {}

    bool touchDown(InputEvent&, float, float y, int32_t pointer, int32_t button) override {
        if (pointer != 0 || button != 0) return true;
        if (list.selectionDisabled()) return true;
        if (list.getStage() != nullptr) list.getStage()->setKeyboardFocus(&list);
        if (list.itemCount() == 0) return true;
        const int32_t index = list.getItemIndexAt(y);
        if (index == -1) return true;
        list.chooseIndex(index);
        list.pressedIndex = index;
        return true;
    }
    void touchUp(InputEvent&, float, float, int32_t pointer, int32_t button) override {
        if (pointer == 0 && button == 0) list.pressedIndex = -1;
    }
    void touchDragged(InputEvent&, float, float y, int32_t) override { list.overIndex = list.getItemIndexAt(y); }
    bool mouseMoved(InputEvent&, float, float y) override {
        list.overIndex = list.getItemIndexAt(y);
        return false;
    }
    void exit(InputEvent&, float, float, int32_t pointer, Actor*) override {
        if (pointer == 0) list.pressedIndex = -1;
        if (pointer == -1) list.overIndex = -1;
    }

private:
    ListBase& list;
};

ListBase::~ListBase() = default;

void ListBase::initialize(std::shared_ptr<ListStyle> style) {
    setStyle(std::move(style));
    setSize(getPrefWidth(), getPrefHeight());
    keyListener = std::make_shared<KeyListener>(*this);
    addListener(keyListener);
    addListener(std::make_shared<TouchListener>(*this));
}

void ListBase::setStyle(std::shared_ptr<ListStyle> style) {
    if (style == nullptr) doz::utils::throwIllegalArgumentException("style cannot be null.");
    if (style->font == nullptr) doz::utils::throwIllegalArgumentException("Missing ListStyle font.");
    if (style->selection == nullptr) doz::utils::throwIllegalArgumentException("Missing ListStyle selection.");
    this->style = std::move(style);
    invalidateHierarchy();
}

void ListBase::setStyleAny(const std::any& style) {
    setStyle(styleFromAny<ListStyle>(style, "style must be a ListStyle."));
}

float ListBase::getPrefWidth() {
    validate();
    return prefWidth;
}

float ListBase::getPrefHeight() {
    validate();
    return prefHeight;
}

void ListBase::layout() {
    graphics::g2d::BitmapFont& font = *style->font;
    const utils::Drawable& selectedDrawable = *style->selection;
    itemHeight = font.getCapHeight() - font.getDescent() * 2;
    itemHeight += selectedDrawable.getTopHeight() + selectedDrawable.getBottomHeight();

    prefWidth = 0;
    {
        PooledGlyphLayout layout;
        const int32_t count = itemCount();
        for (int32_t i = 0; i < count; i++) {
            layout->setText(font, itemText(i));
            prefWidth = std::max(layout->width, prefWidth);
        }
    }
    prefWidth += selectedDrawable.getLeftWidth() + selectedDrawable.getRightWidth();
    prefHeight = static_cast<float>(itemCount()) * itemHeight;

    if (const auto& background = style->background) {
        prefWidth = std::max(prefWidth + background->getLeftWidth() + background->getRightWidth(),
                             background->getMinWidth());
        prefHeight = std::max(prefHeight + background->getTopHeight() + background->getBottomHeight(),
                              background->getMinHeight());
    }
}

void ListBase::drawBackground(graphics::g2d::Batch& batch, float parentAlpha) {
    if (!style->background) return;
    const graphics::Color& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    style->background->draw(batch, getX(), getY(), getWidth(), getHeight());
}

void ListBase::drawSelection(graphics::g2d::Batch& batch, utils::Drawable* drawable, float x, float y, float width,
                             float height) {
    if (drawable != nullptr) drawable->draw(batch, x, y, width, height);
}

graphics::g2d::GlyphLayout& ListBase::drawText(graphics::g2d::BitmapFont& font, graphics::g2d::Batch& batch,
                                               const std::u16string& text, float x, float y, float width) {
    return font.draw(batch, text, x, y, 0, static_cast<int32_t>(text.size()), width, alignment, false,
                     std::u16string_view(u"..."));
}

void ListBase::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    validate();
    drawBackground(batch, parentAlpha);

    graphics::g2d::BitmapFont& font = *style->font;
    utils::Drawable& selectedDrawable = *style->selection;
    const graphics::Color& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);

    float x = getX(), width = getWidth();
    float itemY = getHeight();
    if (const auto& background = style->background) {
        const float leftWidth = background->getLeftWidth();
        x += leftWidth;
        itemY -= background->getTopHeight();
        width -= leftWidth + background->getRightWidth();
    }

    const float textOffsetX = selectedDrawable.getLeftWidth();
    const float textWidth = width - textOffsetX - selectedDrawable.getRightWidth();
    const float textOffsetY = selectedDrawable.getTopHeight() - font.getDescent();

    const graphics::Color& unselected = style->fontColorUnselected;
    const graphics::Color& selectedColor = style->fontColorSelected;
    font.setColor(unselected.r, unselected.g, unselected.b, unselected.a * parentAlpha);
    const int32_t count = itemCount();
    for (int32_t i = 0; i < count; i++) {
        if (cullingArea == nullptr ||
            (itemY - itemHeight <= cullingArea->y + cullingArea->height && itemY >= cullingArea->y)) {
            const bool selected = isSelectedIndex(i);
            utils::Drawable* drawable = nullptr;
            if (pressedIndex == i && style->down) {
                drawable = style->down.get();
            } else if (selected) {
                drawable = &selectedDrawable;
                font.setColor(selectedColor.r, selectedColor.g, selectedColor.b, selectedColor.a * parentAlpha);
            } else if (overIndex == i) {
                drawable = style->over.get();
            }
            drawSelection(batch, drawable, x, getY() + itemY - itemHeight, width, itemHeight);
            drawItemAt(batch, font, i, x + textOffsetX, getY() + itemY - textOffsetY, textWidth);
            if (selected) font.setColor(unselected.r, unselected.g, unselected.b, unselected.a * parentAlpha);
        } else if (itemY < cullingArea->y) {
            break;
        }
        itemY -= itemHeight;
    }
}

int32_t ListBase::getItemIndexAt(float y) {
    float height = getHeight();
    if (const auto& background = style->background) {
        height -= background->getTopHeight() + background->getBottomHeight();
        y -= background->getBottomHeight();
    }
    const int32_t index = doz::utils::f2i((height - y) / itemHeight);
    if (index < 0 || index >= itemCount()) return -1;
    return index;
}

}  // namespace doz::scenes::scene2d::ui::detail
