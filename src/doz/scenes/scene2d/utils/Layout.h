#pragma once

namespace doz::scenes::scene2d::utils {

/// The layout protocol of sized user-interface elements: minimum, preferred and maximum sizes
/// (a maximum of 0 means none) and lazy layout. invalidate() marks one element,
/// invalidateHierarchy() the element and every Layout ancestor; validate() lays out what is
/// marked, at the latest when the element is drawn or hit-tested.
class Layout {
public:
    virtual ~Layout() = default;

    /// Positions and sizes the children within the current width and height.
    virtual void layout() = 0;
    virtual void invalidate() = 0;
    virtual void invalidateHierarchy() = 0;
    /// Takes the parent's size when filling it, then lays out if needed.
    virtual void validate() = 0;
    /// Sizes the element to its preferred size and validates it.
    virtual void pack() = 0;
    virtual void setFillParent(bool fillParent) = 0;
    virtual void setLayoutEnabled(bool enabled) = 0;

    virtual float getMinWidth() = 0;
    virtual float getMinHeight() = 0;
    virtual float getPrefWidth() = 0;
    virtual float getPrefHeight() = 0;
    virtual float getMaxWidth() = 0;
    virtual float getMaxHeight() = 0;
};

}  // namespace doz::scenes::scene2d::utils
