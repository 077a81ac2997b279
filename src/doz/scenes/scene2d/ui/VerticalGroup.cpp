/*
 * Measures and places children from top to bottom, in one column or, when wrapping, in as many as
 * the group's height requires. computeSize() fills the cached preferred size and, for wrapping,
 * lineSizes, which holds two entries per column: the height used by its children and spacing, then
 * its width. layout() refreshes that cache when it is stale and places the children, handing over
 * to layoutWrapped() when wrapping. Both passes must visit the children in the same order and
 * break columns at the same places, since the second one reads the sizes recorded by the first.
 */
#include "doz/scenes/scene2d/ui/VerticalGroup.h"

#include <algorithm>
#include <cmath>

#include "doz/utils/Align.h"
#include "doz/utils/SnapshotArray.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::Align;

VerticalGroup::VerticalGroup() : LineGroup(Align::top) {}

int32_t VerticalGroup::getColumns() const {
    // Column sizes left over from an earlier wrapped computation are ignored once wrapping is off.
    if (!wrap_ || lineSizes.empty()) return 1;
    return static_cast<int32_t>(lineSizes.size() / 2);
}

void VerticalGroup::computeSize() {
    sizeInvalid = false;
    prefWidth = 0;
    const int32_t n = getChildren().size;
    if (wrap_) {
        prefHeight = 0;
        lineSizes.clear();
        const float pad = padTop_ + padBottom_;
        // The column breaks depend on the current height, so the preferred width of a wrapping
        // group does too.
        const float groupHeight = getHeight() - pad;
        float x = 0, y = 0, columnWidth = 0;
        forEachChild([&](Actor& child) {
            ChildSize size = sizeOf(child);
            // A layout child taller than the group is cut down to the available height, but not
            // below its own minimum. Plain actors keep their size.
            if (size.layout != nullptr && size.height > groupHeight) {
                size.height = std::max(groupHeight, size.layout->getMinHeight());
            }
            float incrY = size.height + (y > 0 ? space_ : 0);
            // With y still 0 the child is the first of its column and stays there however tall it
            // is, which avoids recording an empty column. For example, with 100 available, spacing
            // 10 and three children 40 high, y goes 40, 90, and the third would reach 140, so (90,
            // width) is stored and the third starts the next column.
            if (y + incrY > groupHeight && y > 0) {
                lineSizes.push_back(y);
                lineSizes.push_back(columnWidth);
                prefHeight = std::max(prefHeight, y + pad);
                // x is 0 until a first column has been closed, so the gap goes between columns and
                // not before the first.
                if (x > 0) x += wrapSpace_;
                x += columnWidth;
                columnWidth = 0;
                y = 0;
                // The first child of a column has no spacing above it, so the spacing added
                // earlier is dropped.
                incrY = size.height;
            }
            y += incrY;
            columnWidth = std::max(columnWidth, size.width);
        });
        // The last column is still open here. It is stored even when there are no children, so a
        // wrapped computation leaves at least one pair, which layoutWrapped() relies on when it
        // subtracts 2 from the size.
        lineSizes.push_back(y);
        lineSizes.push_back(columnWidth);
        prefHeight = std::max(prefHeight, y + pad);
        if (x > 0) x += wrapSpace_;
        prefWidth = std::max(prefWidth, x + columnWidth);
    } else {
        prefHeight = padTop_ + padBottom_ + space_ * static_cast<float>(n - 1);
        forEachChild([&](Actor& child) {
            const ChildSize size = sizeOf(child);
            prefWidth = std::max(prefWidth, size.width);
            prefHeight += size.height;
        });
    }
    prefWidth += padLeft_ + padRight_;
    if (round_) {
        prefWidth = std::ceil(prefWidth);
        prefHeight = std::ceil(prefHeight);
    }
}

float VerticalGroup::getPrefWidth() {
    if (sizeInvalid) computeSize();
    return prefWidth;
}

float VerticalGroup::getPrefHeight() {
    // layout() and layoutWrapped() read the prefHeight field instead, which holds the real content
    // height even while this returns 0.
    if (wrap_) return 0;
    if (sizeInvalid) computeSize();
    return prefHeight;
}

void VerticalGroup::layout() {
    // A wrapped layout needs the column sizes of a wrapped computation.
    if (sizeInvalid || (wrap_ && lineSizes.empty())) computeSize();
    if (wrap_) {
        layoutWrapped();
        return;
    }

    const float columnWidth = (expand_ ? getWidth() : prefWidth) - padLeft_ - padRight_;
    // Starts one spacing too high because the loop subtracts height plus spacing before placing
    // each child. With a preferred height of 150, top padding 5 and spacing 10, y is 155; a first
    // child 40 high lands at 105 and its top at 145, just under the padding.
    float y = prefHeight - padTop_ + space_;
    // Spare height goes below the column for top, above it for bottom, and is split evenly
    // otherwise. Top wins if both bits are set.
    if ((align_ & Align::top) != 0) y += getHeight() - prefHeight;
    else if ((align_ & Align::bottom) == 0) y += (getHeight() - prefHeight) / 2;

    float startX;
    if ((align_ & Align::left) != 0) startX = padLeft_;
    else if ((align_ & Align::right) != 0) startX = getWidth() - padRight_ - columnWidth;
    else startX = padLeft_ + (getWidth() - padLeft_ - padRight_ - columnWidth) / 2;

    forEachChild([&](Actor& child) {
        ChildSize size = sizeOf(child);
        // The minimum and maximum are applied after filling, with the maximum last, so it wins
        // over a larger minimum. A maximum of 0 means no limit.
        if (fill_ > 0) size.width = columnWidth * fill_;
        if (size.layout != nullptr) {
            size.width = std::max(size.width, size.layout->getMinWidth());
            const float maxWidth = size.layout->getMaxWidth();
            if (maxWidth > 0 && size.width > maxWidth) size.width = maxWidth;
        }
        float x = startX;
        if ((lineAlign & Align::right) != 0) x += columnWidth - size.width;
        else if ((lineAlign & Align::left) == 0) x += (columnWidth - size.width) / 2;
        y -= size.height + space_;
        place(child, size.layout, x, y, size.width, size.height);
    });
}

void VerticalGroup::layoutWrapped() {
    const float prefWidth = getPrefWidth();
    // The width follows from the height the group was given, so a parent may have measured it with
    // an outdated value. The parent is told only when the width differs from the last one, as
    // otherwise every layout would ask for another.
    if (prefWidth != lastPrefWidth) {
        lastPrefWidth = prefWidth;
        invalidateHierarchy();
    }

    // The content height of the tallest column, apart from rounding; shorter columns are aligned
    // against it.
    const float maxHeight = prefHeight - padTop_ - padBottom_;
    float columnX = padLeft_;
    float groupHeight = getHeight();
    float yStart = prefHeight - padTop_ + space_;
    if ((align_ & Align::right) != 0) columnX += getWidth() - prefWidth;
    else if ((align_ & Align::left) == 0) columnX += (getWidth() - prefWidth) / 2;
    if ((align_ & Align::top) != 0) yStart += groupHeight - prefHeight;
    else if ((align_ & Align::bottom) == 0) yStart += (groupHeight - prefHeight) / 2;
    groupHeight -= padTop_;

    float y = 0;
    float columnWidth = 0;
    size_t r = 0;
    forEachChild([&](Actor& child) {
        ChildSize size = sizeOf(child);
        if (size.layout != nullptr && size.height > groupHeight) {
            size.height = std::max(groupHeight, size.layout->getMinHeight());
        }
        // y is the bottom of the previous child, so the test asks whether this child would reach
        // into the bottom padding. r is the index of the next pair in lineSizes; 0 means no column
        // has been opened yet, which forces the first one.
        if (y - size.height - space_ < padBottom_ || r == 0) {
            // A child added after the last size computation stays in the last column.
            r = std::min(r, lineSizes.size() - 2);
            y = yStart;
            // A shorter column is lowered by the full difference for bottom and by half when
            // centered: 40 against a tallest of 90 moves down by 50 or 25.
            if ((lineAlign & Align::bottom) != 0) y -= maxHeight - lineSizes[r];
            else if ((lineAlign & Align::top) == 0) y -= (maxHeight - lineSizes[r]) / 2;
            // columnWidth still holds the width of the column being left, so this step has to come
            // before it is overwritten below.
            if (r > 0) {
                columnX += wrapSpace_;
                columnX += columnWidth;
            }
            columnWidth = lineSizes[r + 1];
            r += 2;
        }
        if (fill_ > 0) size.width = columnWidth * fill_;
        if (size.layout != nullptr) {
            size.width = std::max(size.width, size.layout->getMinWidth());
            const float maxWidth = size.layout->getMaxWidth();
            if (maxWidth > 0 && size.width > maxWidth) size.width = maxWidth;
        }
        float x = columnX;
        if ((lineAlign & Align::right) != 0) x += columnWidth - size.width;
        else if ((lineAlign & Align::left) == 0) x += (columnWidth - size.width) / 2;
        y -= size.height + space_;
        place(child, size.layout, x, y, size.width, size.height);
    });
}

VerticalGroup& VerticalGroup::reverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}

VerticalGroup& VerticalGroup::space(float space) {
    space_ = space;
    return *this;
}

VerticalGroup& VerticalGroup::wrapSpace(float wrapSpace) {
    wrapSpace_ = wrapSpace;
    return *this;
}

// The parameter hides the method of the same name, hence the explicit this.
VerticalGroup& VerticalGroup::pad(float pad) { return this->pad(pad, pad, pad, pad); }

VerticalGroup& VerticalGroup::pad(float top, float left, float bottom, float right) {
    padTop_ = top;
    padLeft_ = left;
    padBottom_ = bottom;
    padRight_ = right;
    return *this;
}

VerticalGroup& VerticalGroup::padTop(float padTop) {
    padTop_ = padTop;
    return *this;
}

VerticalGroup& VerticalGroup::padLeft(float padLeft) {
    padLeft_ = padLeft;
    return *this;
}

VerticalGroup& VerticalGroup::padBottom(float padBottom) {
    padBottom_ = padBottom;
    return *this;
}

VerticalGroup& VerticalGroup::padRight(float padRight) {
    padRight_ = padRight;
    return *this;
}

VerticalGroup& VerticalGroup::align(int32_t align) {
    align_ = align;
    return *this;
}

// Replaces the whole alignment, whereas the four side methods start from the bits already set.
VerticalGroup& VerticalGroup::center() { return align(Align::center); }
VerticalGroup& VerticalGroup::top() { return align(setBits(align_, Align::top, Align::bottom)); }
VerticalGroup& VerticalGroup::left() { return align(setBits(align_, Align::left, Align::right)); }
VerticalGroup& VerticalGroup::bottom() { return align(setBits(align_, Align::bottom, Align::top)); }
VerticalGroup& VerticalGroup::right() { return align(setBits(align_, Align::right, Align::left)); }

VerticalGroup& VerticalGroup::fill(float fill) {
    fill_ = fill;
    return *this;
}

VerticalGroup& VerticalGroup::expand(bool expand) {
    expand_ = expand;
    return *this;
}

VerticalGroup& VerticalGroup::grow() {
    expand_ = true;
    fill_ = 1;
    return *this;
}

VerticalGroup& VerticalGroup::wrap(bool wrap) {
    wrap_ = wrap;
    return *this;
}

VerticalGroup& VerticalGroup::columnAlign(int32_t columnAlign) {
    // The horizontal bits place each child across its column. The vertical bits matter only while
    // wrapping, where they shift columns shorter than the tallest.
    lineAlign = columnAlign;
    return *this;
}

VerticalGroup& VerticalGroup::columnCenter() { return columnAlign(Align::center); }
VerticalGroup& VerticalGroup::columnTop() { return columnAlign(setBits(lineAlign, Align::top, Align::bottom)); }
VerticalGroup& VerticalGroup::columnLeft() { return columnAlign(setBits(lineAlign, Align::left, Align::right)); }
VerticalGroup& VerticalGroup::columnBottom() { return columnAlign(setBits(lineAlign, Align::bottom, Align::top)); }
VerticalGroup& VerticalGroup::columnRight() { return columnAlign(setBits(lineAlign, Align::right, Align::left)); }

}  // namespace doz::scenes::scene2d::ui
