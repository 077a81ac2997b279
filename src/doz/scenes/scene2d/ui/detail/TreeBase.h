#pragma once

#include <memory>

#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui::detail {

/// What a tree keeps whatever its node type: the style and the spacing of rows, icons and
/// levels, and the width of its expand icons.
class TreeBase : public WidgetGroup, public Styleable {
public:
    /// The expand icons (plus and minus required; their over forms optional), the row
    /// backgrounds for the hovered and selected rows, and the tree's background.
    class TreeStyle {
    public:
        TreeStyle() = default;
        TreeStyle(std::shared_ptr<utils::Drawable> plus, std::shared_ptr<utils::Drawable> minus,
                  std::shared_ptr<utils::Drawable> selection)
            : plus(std::move(plus)), minus(std::move(minus)), selection(std::move(selection)) {}
        virtual ~TreeStyle() = default;
        TreeStyle(const TreeStyle&) = default;
        TreeStyle& operator=(const TreeStyle&) = default;

        std::shared_ptr<utils::Drawable> plus, minus, plusOver, minusOver, over, selection, background;
    };

    /// A null style is "style cannot be null.", one without plus or minus "Missing TreeStyle
    /// plus." / "Missing TreeStyle minus." (the rows cannot be measured without them). The indent
    /// becomes the expand icons' width while it is 0.
    void setStyle(std::shared_ptr<TreeStyle> style);
    const std::shared_ptr<TreeStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

    void setPadding(float padding) { setPadding(padding, padding); }
    void setPadding(float left, float right) {
        paddingLeft = left;
        paddingRight = right;
    }
    void setIndentSpacing(float indentSpacing) { this->indentSpacing = indentSpacing; }
    float getIndentSpacing() const { return indentSpacing; }
    void setYSpacing(float ySpacing) { this->ySpacing = ySpacing; }
    float getYSpacing() const { return ySpacing; }
    void setIconSpacing(float left, float right) {
        iconSpacingLeft = left;
        iconSpacingRight = right;
    }

protected:
    TreeBase() = default;
    /// The widest expand icon.
    float plusMinusWidth() const;
    /// The tree's background in the actor colour.
    void drawBackground(graphics::g2d::Batch& batch, float parentAlpha);

    std::shared_ptr<TreeStyle> style;
    float ySpacing = 4;
    float iconSpacingLeft = 2, iconSpacingRight = 2;
    float paddingLeft = 0, paddingRight = 0;
    float indentSpacing = 0;
};

}  // namespace doz::scenes::scene2d::ui::detail
