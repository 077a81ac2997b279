#pragma once

#include <memory>

#include "doz/scenes/scene2d/ui/Value.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/scenes/scene2d/ui/detail/Constraints.h"

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui::detail {

/// What tables and containers share: padding (values evaluated with the group), a background
/// drawn behind the children, and clipping of the children to the padded area.
class PaddedGroup : public WidgetGroup {
public:
    /// With its own transform: the background at (0, 0), then the children, clipped when asked;
    /// without: the background at its position, then the children.
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    /// With clip, nothing outside the group is hit.
    Actor* hit(float x, float y, bool touchable) override;

    const std::shared_ptr<utils::Drawable>& getBackground() const { return background_; }
    /// Clips the children to the padded area (which needs the group's own transform).
    void setClip(bool enabled);
    bool getClip() const { return clip_; }

    const Value::Ptr& getPadTopValue() const { return pads.top; }
    const Value::Ptr& getPadLeftValue() const { return pads.left; }
    const Value::Ptr& getPadBottomValue() const { return pads.bottom; }
    const Value::Ptr& getPadRightValue() const { return pads.right; }
    float getPadTop() { return pads.top->get(this); }
    float getPadLeft() { return pads.left->get(this); }
    float getPadBottom() { return pads.bottom->get(this); }
    float getPadRight() { return pads.right->get(this); }
    float getPadX() { return getPadLeft() + getPadRight(); }
    float getPadY() { return getPadTop() + getPadBottom(); }

protected:
    PaddedGroup() = default;

    /// The background in the group's colour, at (x, y) with the group's size.
    virtual void drawBackground(graphics::g2d::Batch& batch, float parentAlpha, float x, float y);
    /// The children's debug lines, clipped like the children: to the padded area with a
    /// background, else to the whole group.
    void drawDebugChildrenClipped(graphics::glutils::ShapeRenderer& shapes);

    PadValues pads;
    std::shared_ptr<utils::Drawable> background_;
    bool clip_ = false;
};

}  // namespace doz::scenes::scene2d::ui::detail
