#pragma once

namespace doz::graphics::g2d {
class Batch;
}

namespace doz::scenes::scene2d::utils {

/// Something that paints itself into a rectangle and tells the widget around it how much
/// padding it wants on each side and how small it may get. Backgrounds of tables and containers
/// are shared drawables (std::shared_ptr). The implementations (regions, nine-patches, sprites,
/// tiles) come with the widgets.
class Drawable {
public:
    virtual ~Drawable() = default;

    /// Paints into the rectangle whose lower-left corner is (x, y).
    virtual void draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) = 0;

    virtual float getLeftWidth() const = 0;
    virtual void setLeftWidth(float leftWidth) = 0;
    virtual float getRightWidth() const = 0;
    virtual void setRightWidth(float rightWidth) = 0;
    virtual float getTopHeight() const = 0;
    virtual void setTopHeight(float topHeight) = 0;
    virtual float getBottomHeight() const = 0;
    virtual void setBottomHeight(float bottomHeight) = 0;

    /// Top, left, bottom, right, through the setters in that order.
    void setPadding(float topHeight, float leftWidth, float bottomHeight, float rightWidth) {
        setTopHeight(topHeight);
        setLeftWidth(leftWidth);
        setBottomHeight(bottomHeight);
        setRightWidth(rightWidth);
    }
    void setPadding(float padding) { setPadding(padding, padding, padding, padding); }
    /// The other drawable's paddings.
    void setPadding(const Drawable& from) {
        setPadding(from.getTopHeight(), from.getLeftWidth(), from.getBottomHeight(), from.getRightWidth());
    }

    /// The smallest size it can be drawn at; layouts use it as its preferred size too.
    virtual float getMinWidth() const = 0;
    virtual void setMinWidth(float minWidth) = 0;
    virtual float getMinHeight() const = 0;
    virtual void setMinHeight(float minHeight) = 0;
    void setMinSize(float minWidth, float minHeight) {
        setMinWidth(minWidth);
        setMinHeight(minHeight);
    }
};

}  // namespace doz::scenes::scene2d::utils
