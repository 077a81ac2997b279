#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/Widget.h"
#include "doz/scenes/scene2d/ui/detail/ListBase.h"
#include "doz/scenes/scene2d/utils/Disableable.h"

namespace doz::graphics::g2d {
class BitmapFont;
class GlyphLayout;
}  // namespace doz::graphics::g2d

namespace doz::scenes::scene2d::utils {
class ClickListener;
class Drawable;
}  // namespace doz::scenes::scene2d::utils

namespace doz::scenes::scene2d::ui::detail {

/// What a select box does whatever its item type: its style, measuring, drawing the closed box,
/// its state looks, the touch that opens and closes the drop-down, and the drop-down's fades.
/// SelectBox<T> supplies the items, the selection and the drop-down.
class SelectBoxBase : public Widget, public utils::Disableable, public Styleable {
public:
    /// The look of a select box; the drop-down's pane and list styles are the box style's own.
    class SelectBoxStyle {
    public:
        SelectBoxStyle() = default;
        SelectBoxStyle(std::shared_ptr<graphics::g2d::BitmapFont> font, const graphics::Color& fontColor,
                       std::shared_ptr<utils::Drawable> background,
                       std::shared_ptr<ScrollPane::ScrollPaneStyle> scrollStyle,
                       std::shared_ptr<ListBase::ListStyle> listStyle)
            : font(std::move(font)),
              fontColor(fontColor),
              background(std::move(background)),
              scrollStyle(std::move(scrollStyle)),
              listStyle(std::move(listStyle)) {}
        virtual ~SelectBoxStyle() = default;
        /// Shares the font and backgrounds; copies the colours and the pane and list styles.
        SelectBoxStyle(const SelectBoxStyle& style);
        SelectBoxStyle& operator=(const SelectBoxStyle&) = default;

        std::shared_ptr<graphics::g2d::BitmapFont> font;
        graphics::Color fontColor{1, 1, 1, 1};
        std::optional<graphics::Color> overFontColor, disabledFontColor;
        std::shared_ptr<utils::Drawable> background;
        std::shared_ptr<ScrollPane::ScrollPaneStyle> scrollStyle;
        std::shared_ptr<ListBase::ListStyle> listStyle;
        std::shared_ptr<utils::Drawable> backgroundOver, backgroundOpen, backgroundDisabled;
    };

    ~SelectBoxBase() override;

    /// A null style is "style cannot be null."; one without a font, pane style, list style or
    /// list selection drawable is "Missing SelectBoxStyle <member>." (it could not be measured).
    virtual void setStyle(std::shared_ptr<SelectBoxStyle> style);
    const std::shared_ptr<SelectBoxStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;

    /// Disabling an open box closes it first.
    void setDisabled(bool disabled) override;
    bool isDisabled() const override { return disabled; }
    bool isOver() const;
    utils::ClickListener& getClickListener() const { return *clickListener; }
    void setAlignment(int32_t alignment) { this->alignment = alignment; }
    void setSelectedPrefWidth(bool selectedPrefWidth) { this->selectedPrefWidth = selectedPrefWidth; }
    bool getSelectedPrefWidth() const { return selectedPrefWidth; }
    /// The width the box needs for its widest item.
    float getMaxSelectedPrefWidth();

    virtual void showScrollPane() = 0;
    virtual void hideScrollPane() = 0;
    void showList() { showScrollPane(); }
    void hideList() { hideScrollPane(); }
    /// The drop-down (none only while the box is being made).
    virtual ScrollPane* getScrollPane() const = 0;

protected:
    SelectBoxBase() = default;
    void initializeBase(std::shared_ptr<SelectBoxStyle> style);

    /// The first of: disabled, open, over, plain background (each when set).
    virtual utils::Drawable* getBackgroundDrawable();
    /// The disabled colour, the over colour while hovered or open, else the plain one.
    virtual const graphics::Color& getFontColor();
    /// Fades the pane in over 0.3 s.
    virtual void onShow(Actor& scrollPane, bool below);
    /// Fades the pane out over 0.15 s and takes it off the stage.
    virtual void onHide(Actor& scrollPane);
    graphics::g2d::GlyphLayout& drawText(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                                         const std::string& text, float x, float y, float width);

    virtual int32_t itemCount() const = 0;
    virtual std::string itemText(int32_t index) const = 0;
    /// The selected item's text, or none.
    virtual std::optional<std::string> selectedText() const = 0;
    virtual void drawSelected(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, float x, float y,
                              float width) = 0;
    /// The drop-down is open (on a stage, maybe fading out).
    bool isOpen() const { return getScrollPane() != nullptr && getScrollPane()->hasParent(); }

    std::shared_ptr<SelectBoxStyle> style;

private:
    class OpenListener;
    friend class OpenListener;

    float prefWidth = 0, prefHeight = 0;
    std::shared_ptr<utils::ClickListener> clickListener;
    bool disabled = false;
    int32_t alignment = 8;
    bool selectedPrefWidth = false;
};

}  // namespace doz::scenes::scene2d::ui::detail
