#pragma once

#include <cstdint>

#include "doz/scenes/scene2d/ui/detail/LineGroup.h"

namespace doz::scenes::scene2d::ui {

/// Places its children in a column from the top, each at its preferred height, with spacing,
/// padding, alignment of the column and of each child across it, optional filling and
/// expanding, reversed order, and optional wrapping into several columns. Setters do not
/// invalidate.
class VerticalGroup : public detail::LineGroup {
public:
    VerticalGroup();

    float getPrefWidth() override;
    /// 0 while wrapping (the height follows the parent).
    float getPrefHeight() override;
    void layout() override;
    /// 1 without wrapping; with wrapping the columns of the last size computation (1 before any).
    int32_t getColumns() const;

    VerticalGroup& reverse() { return reverse(true); }
    VerticalGroup& reverse(bool reverse);
    VerticalGroup& space(float space);
    VerticalGroup& wrapSpace(float wrapSpace);
    VerticalGroup& pad(float pad);
    VerticalGroup& pad(float top, float left, float bottom, float right);
    VerticalGroup& padTop(float padTop);
    VerticalGroup& padLeft(float padLeft);
    VerticalGroup& padBottom(float padBottom);
    VerticalGroup& padRight(float padRight);
    VerticalGroup& align(int32_t align);
    VerticalGroup& center();
    VerticalGroup& top();
    VerticalGroup& left();
    VerticalGroup& bottom();
    VerticalGroup& right();
    VerticalGroup& fill() { return fill(1); }
    VerticalGroup& fill(float fill);
    VerticalGroup& expand() { return expand(true); }
    VerticalGroup& expand(bool expand);
    /// expand() and fill().
    VerticalGroup& grow();
    VerticalGroup& wrap() { return wrap(true); }
    VerticalGroup& wrap(bool wrap);
    VerticalGroup& columnAlign(int32_t columnAlign);
    VerticalGroup& columnCenter();
    VerticalGroup& columnTop();
    VerticalGroup& columnLeft();
    VerticalGroup& columnBottom();
    VerticalGroup& columnRight();

private:
    void computeSize();
    void layoutWrapped();

    float lastPrefWidth = 0;
};

}  // namespace doz::scenes::scene2d::ui
