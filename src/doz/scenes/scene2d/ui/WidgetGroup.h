#pragma once

#include <initializer_list>
#include <memory>

#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/utils/Layout.h"

namespace doz::scenes::scene2d::ui {

/// A group that takes part in layout: tables, containers, scroll panes, the game's views. It lays
/// out its children lazily, at the latest when drawn or hit-tested; adding or removing a child
/// invalidates its hierarchy. The top-most one runs its layout again, at most 5 more times, when
/// a child invalidated it during layout.
class WidgetGroup : public Group, public utils::Layout {
public:
    WidgetGroup() = default;
    /// A widget group holding the actors, added through the most-derived addActor.
    static std::shared_ptr<WidgetGroup> create(std::initializer_list<std::shared_ptr<Actor>> actors);

    float getMinWidth() override { return getPrefWidth(); }
    float getMinHeight() override { return getPrefHeight(); }
    float getPrefWidth() override { return 0; }
    float getPrefHeight() override { return 0; }
    float getMaxWidth() override { return 0; }
    float getMaxHeight() override { return 0; }
    /// Applies to every layout element below, also under plain groups; invalidates nothing itself.
    void setLayoutEnabled(bool enabled) override;
    void validate() override;
    bool needsLayout() const { return layoutNeeded; }
    void invalidate() override { layoutNeeded = true; }
    /// Marks this group and every layout ancestor, whether layout is enabled or not.
    void invalidateHierarchy() override;
    /// Twice: size to the preferred size and validate, so a preferred size changed by the first
    /// layout is picked up.
    void pack() override;
    void setFillParent(bool fillParent) override { this->fillParent = fillParent; }
    void layout() override {}
    utils::Layout* asLayout() override { return this; }
    /// Validates first.
    Actor* hit(float x, float y, bool touchable) override;
    /// Validates first.
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;

protected:
    void childrenChanged() override { invalidateHierarchy(); }
    void sizeChanged() override { invalidate(); }

private:
    static void setLayoutEnabled(Group& group, bool enabled);

    bool layoutNeeded = true;
    bool fillParent = false;
    bool layoutEnabled = true;
};

}  // namespace doz::scenes::scene2d::ui
