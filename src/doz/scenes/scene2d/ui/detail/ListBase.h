#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/Widget.h"
#include "doz/scenes/scene2d/utils/Cullable.h"

namespace doz::graphics::g2d {
class BitmapFont;
class GlyphLayout;
}  // namespace doz::graphics::g2d

namespace doz::math {
class Rectangle;
}

namespace doz::scenes::scene2d {
class InputListener;
}

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui::detail {

/// What a list does whatever its item type: measuring rows, drawing them (only the visible ones
/// under a culling area), the row under a point, and the touch and key listeners. List<T>
/// supplies the items and the selection.
class ListBase : public Widget, public utils::Cullable, public Styleable {
public:
    /// The look of a list. Fonts and drawables are shared; the two colours are the style's own.
    class ListStyle {
    public:
        ListStyle() = default;
        ListStyle(std::shared_ptr<graphics::g2d::BitmapFont> font, const graphics::Color& fontColorSelected,
                  const graphics::Color& fontColorUnselected, std::shared_ptr<utils::Drawable> selection)
            : font(std::move(font)),
              fontColorSelected(fontColorSelected),
              fontColorUnselected(fontColorUnselected),
              selection(std::move(selection)) {}
        virtual ~ListStyle() = default;
        ListStyle(const ListStyle&) = default;
        ListStyle& operator=(const ListStyle&) = default;

        std::shared_ptr<graphics::g2d::BitmapFont> font;
        graphics::Color fontColorSelected{1, 1, 1, 1};
        graphics::Color fontColorUnselected{1, 1, 1, 1};
        /// The selected rows' background; its paddings pad every row.
        std::shared_ptr<utils::Drawable> selection;
        std::shared_ptr<utils::Drawable> down, over, background;
    };

    ~ListBase() override;

    /// A null style is "style cannot be null."; one without a font or a selection drawable is
    /// "Missing ListStyle font." or "Missing ListStyle selection." (a list cannot be measured
    /// without them).
    virtual void setStyle(std::shared_ptr<ListStyle> style);
    const std::shared_ptr<ListStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

    float getPrefWidth() override;
    float getPrefHeight() override;
    /// The measured row height (not validated first).
    float getItemHeight() const { return itemHeight; }
    void layout() override;
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;

    /// The row under the list-local y, or -1.
    int32_t getItemIndexAt(float y);
    void setCullingArea(math::Rectangle* cullingArea) override { this->cullingArea = cullingArea; }
    math::Rectangle* getCullingArea() const { return cullingArea; }
    void setAlignment(int32_t alignment) { this->alignment = alignment; }
    int32_t getAlignment() const { return alignment; }
    void setTypeToSelect(bool typeToSelect) { this->typeToSelect = typeToSelect; }
    bool getTypeToSelect() const { return typeToSelect; }
    /// The key listener, which a select box attaches to its stage while its list is open.
    const std::shared_ptr<InputListener>& getKeyListener() const { return keyListener; }
    int32_t getPressedIndex() const { return pressedIndex; }
    int32_t getOverIndex() const { return overIndex; }

    virtual int32_t getSelectedIndex() const = 0;
    /// -1 clears the selection; an index outside -1..size-1 is an invalid-argument error.
    virtual void setSelectedIndex(int32_t index) = 0;

protected:
    ListBase() = default;
    /// The style, the preferred size, then the key and touch listeners.
    void initialize(std::shared_ptr<ListStyle> style);

    /// The list's background over the whole widget, in the actor colour.
    virtual void drawBackground(graphics::g2d::Batch& batch, float parentAlpha);
    /// The row background, when there is one.
    virtual void drawSelection(graphics::g2d::Batch& batch, utils::Drawable* drawable, float x, float y, float width,
                               float height);

    // What the list of a given item type supplies.
    virtual int32_t itemCount() const = 0;
    virtual std::u16string itemText(int32_t index) const = 0;
    virtual bool isSelectedIndex(int32_t index) const = 0;
    virtual void drawItemAt(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, int32_t index, float x,
                            float y, float width) = 0;
    /// The user chose the row (the selection's policies and modifier keys apply).
    virtual void chooseIndex(int32_t index) = 0;
    virtual bool selectionDisabled() const = 0;
    virtual bool selectionMultiple() const = 0;
    virtual void selectAll() = 0;

    /// Draws the text in the font at (x, y) within the width, aligned, cut with "...".
    graphics::g2d::GlyphLayout& drawText(graphics::g2d::BitmapFont& font, graphics::g2d::Batch& batch,
                                         const std::u16string& text, float x, float y, float width);
    void resetIndexes() {
        pressedIndex = -1;
        overIndex = -1;
    }

private:
    class KeyListener;
    class TouchListener;

    std::shared_ptr<ListStyle> style;
    math::Rectangle* cullingArea = nullptr;
    float prefWidth = 0, prefHeight = 0;
    float itemHeight = 0;
    int32_t alignment = 8;
    int32_t pressedIndex = -1;
    int32_t overIndex = -1;
    std::shared_ptr<InputListener> keyListener;
    bool typeToSelect = false;
};

}  // namespace doz::scenes::scene2d::ui::detail
