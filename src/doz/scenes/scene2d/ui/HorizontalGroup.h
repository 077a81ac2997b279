#pragma once

#include <cstdint>

#include "doz/scenes/scene2d/ui/detail/LineGroup.h"

namespace doz::scenes::scene2d::ui {

/// Places its children in a row, each at its preferred width, with spacing, padding, alignment
/// of the row and of each child across it, optional filling and expanding, reversed order, and
/// optional wrapping into several rows. Setters do not invalidate.
class HorizontalGroup : public detail::LineGroup {
public:
    HorizontalGroup();

    /// 0 while wrapping (the width follows the parent).
    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;
    /// 1 without wrapping; with wrapping the rows of the last size computation (1 before any).
    int32_t getRows() const;

    HorizontalGroup& reverse() { return reverse(true); }
    HorizontalGroup& reverse(bool reverse);
    /// With wrapping, rows stack upwards.
    HorizontalGroup& wrapReverse() { return wrapReverse(true); }
    HorizontalGroup& wrapReverse(bool wrapReverse);
    bool getWrapReverse() const { return wrapReverse_; }
    HorizontalGroup& space(float space);
    HorizontalGroup& wrapSpace(float wrapSpace);
    HorizontalGroup& pad(float pad);
    HorizontalGroup& pad(float top, float left, float bottom, float right);
    HorizontalGroup& padTop(float padTop);
    HorizontalGroup& padLeft(float padLeft);
    HorizontalGroup& padBottom(float padBottom);
    HorizontalGroup& padRight(float padRight);
    HorizontalGroup& align(int32_t align);
    HorizontalGroup& center();
    HorizontalGroup& top();
    HorizontalGroup& left();
    HorizontalGroup& bottom();
    HorizontalGroup& right();
    HorizontalGroup& fill() { return fill(1); }
    HorizontalGroup& fill(float fill);
    HorizontalGroup& expand() { return expand(true); }
    HorizontalGroup& expand(bool expand);
    /// expand() and fill().
    HorizontalGroup& grow();
    HorizontalGroup& wrap() { return wrap(true); }
    HorizontalGroup& wrap(bool wrap);
    HorizontalGroup& rowAlign(int32_t rowAlign);
    HorizontalGroup& rowCenter();
    HorizontalGroup& rowTop();
    HorizontalGroup& rowLeft();
    HorizontalGroup& rowBottom();
    HorizontalGroup& rowRight();

private:
    void computeSize();
    void layoutWrapped();

    float lastPrefHeight = 0;
    bool wrapReverse_ = false;
};

}  // namespace doz::scenes::scene2d::ui
