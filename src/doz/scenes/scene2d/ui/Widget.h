#pragma once

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/utils/Layout.h"

namespace doz::scenes::scene2d::ui {

/// An actor without children that takes part in layout: labels, images, text fields. It lays
/// itself out lazily, at the latest when drawn; subclasses report their sizes and position their
/// content in layout(), and draw after calling Widget::draw.
class Widget : public Actor, public utils::Layout {
public:
    Widget() = default;

    float getMinWidth() override { return getPrefWidth(); }
    float getMinHeight() override { return getPrefHeight(); }
    float getPrefWidth() override { return 0; }
    float getPrefHeight() override { return 0; }
    float getMaxWidth() override { return 0; }
    float getMaxHeight() override { return 0; }
    /// Enabling invalidates the hierarchy.
    void setLayoutEnabled(bool enabled) override;
    void validate() override;
    bool needsLayout() const { return layoutNeeded; }
    void invalidate() override { layoutNeeded = true; }
    /// Nothing while layout is disabled.
    void invalidateHierarchy() override;
    void pack() override;
    void setFillParent(bool fillParent) override { this->fillParent = fillParent; }
    void layout() override {}
    utils::Layout* asLayout() override { return this; }
    /// validate() only.
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;

protected:
    void sizeChanged() override { invalidate(); }

private:
    bool layoutNeeded = true;
    bool fillParent = false;
    bool layoutEnabled = true;
};

}  // namespace doz::scenes::scene2d::ui
