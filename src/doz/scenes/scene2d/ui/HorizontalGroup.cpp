/*
 * Lays children out in one row, or in several when wrapping is on. computeSize() measures the
 * children and caches the preferred size and, when wrapping, a flat list of row widths and
 * heights; layout() positions the children from those caches. Both passes must break rows at the
 * same children, since the second walks the list by index. The setters only store values, so a
 * cached size stays in use until the group is invalidated.
 */
#include "doz/scenes/scene2d/ui/HorizontalGroup.h"

#include <algorithm>
#include <cmath>

#include "doz/utils/Align.h"
#include "doz/utils/SnapshotArray.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::Align;

HorizontalGroup::HorizontalGroup() : LineGroup(Align::left) {}

int32_t HorizontalGroup::getRows() const {
    if (!wrap_ || lineSizes.empty()) return 1;
    // Each row takes two entries, its width and height: 90, 20, 40, 30 describes two rows.
    return static_cast<int32_t>(lineSizes.size() / 2);
}

void HorizontalGroup::computeSize() {
    sizeInvalid = false;
    prefHeight = 0;
    const int32_t n = getChildren().size;
    if (wrap_) {
        prefWidth = 0;
        lineSizes.clear();
        const float pad = padLeft_ + padRight_;
        // Row breaks depend on the group's current width, so the preferred height is right only
        // once that width has been set.
        const float groupWidth = getWidth() - pad;
        float x = 0, y = 0, rowHeight = 0;
        // Closes a row. wrapSpace_ goes between rows only, as y is still 0 at the first: rows 20
        // and 30 high with a wrap space of 5 give 20 + 5 + 30 = 55.
        const auto endRow = [&] {
            lineSizes.push_back(x);
            lineSizes.push_back(rowHeight);
            prefWidth = std::max(prefWidth, x + pad);
            if (y > 0) y += wrapSpace_;
            y += rowHeight;
        };
        forEachChild([&](Actor& child) {
            ChildSize size = sizeOf(child);
            // A child with its own layout can be narrowed to the row, though not below its minimum
            // width; other actors keep their width.
            if (size.layout != nullptr && size.width > groupWidth) {
                size.width = std::max(groupWidth, size.layout->getMinWidth());
            }
            float incrX = size.width + (x > 0 ? space_ : 0);
            // With a width of 100, spacing 10 and children 40 wide, x goes to 40, then 90; the
            // third child would reach 140, so it opens a new row without leading space. Testing x
            // > 0 keeps an overwide child from closing an empty row.
            if (x + incrX > groupWidth && x > 0) {
                endRow();
                rowHeight = 0;
                x = 0;
                incrX = size.width;
            }
            x += incrX;
            rowHeight = std::max(rowHeight, size.height);
        });
        // The last row is still open after the loop. Even a group without children records one
        // here, so a wrapped computation leaves at least two entries.
        lineSizes.push_back(x);
        lineSizes.push_back(rowHeight);
        prefWidth = std::max(prefWidth, x + pad);
        if (y > 0) y += wrapSpace_;
        prefHeight = std::max(prefHeight, y + rowHeight);
    } else {
        prefWidth = padLeft_ + padRight_ + space_ * static_cast<float>(n - 1);
        forEachChild([&](Actor& child) {
            const ChildSize size = sizeOf(child);
            prefWidth += size.width;
            prefHeight = std::max(prefHeight, size.height);
        });
    }
    prefHeight += padTop_ + padBottom_;
    if (round_) {
        prefWidth = std::ceil(prefWidth);
        prefHeight = std::ceil(prefHeight);
    }
}

float HorizontalGroup::getPrefWidth() {
    if (wrap_) return 0;
    if (sizeInvalid) computeSize();
    return prefWidth;
}

float HorizontalGroup::getPrefHeight() {
    if (sizeInvalid) computeSize();
    return prefHeight;
}

void HorizontalGroup::layout() {
    // A wrapped layout needs the row sizes of a wrapped computation.
    if (sizeInvalid || (wrap_ && lineSizes.empty())) computeSize();
    if (wrap_) {
        layoutWrapped();
        return;
    }

    // With expand_ the row takes the whole inner height, otherwise the height of the tallest
    // child.
    const float rowHeight = (expand_ ? getHeight() : prefHeight) - padTop_ - padBottom_;
    float x = padLeft_;
    // In a group 300 wide with a preferred width of 180, right alignment shifts the row by 120 and
    // centring by 60.
    if ((align_ & Align::right) != 0) x += getWidth() - prefWidth;
    else if ((align_ & Align::left) == 0) x += (getWidth() - prefWidth) / 2;

    float startY;
    if ((align_ & Align::bottom) != 0) startY = padBottom_;
    else if ((align_ & Align::top) != 0) startY = getHeight() - padTop_ - rowHeight;
    else startY = padBottom_ + (getHeight() - padBottom_ - padTop_ - rowHeight) / 2;

    forEachChild([&](Actor& child) {
        ChildSize size = sizeOf(child);
        if (fill_ > 0) size.height = rowHeight * fill_;
        if (size.layout != nullptr) {
            size.height = std::max(size.height, size.layout->getMinHeight());
            const float maxHeight = size.layout->getMaxHeight();
            // A maximum of 0 means no limit. It is applied after the minimum, so it wins when the
            // two conflict.
            if (maxHeight > 0 && size.height > maxHeight) size.height = maxHeight;
        }
        float y = startY;
        if ((lineAlign & Align::top) != 0) y += rowHeight - size.height;
        else if ((lineAlign & Align::bottom) == 0) y += (rowHeight - size.height) / 2;
        place(child, size.layout, x, y, size.width, size.height);
        x += size.width + space_;
    });
}

void HorizontalGroup::layoutWrapped() {
    const float prefHeight = getPrefHeight();
    // The height of a wrapped group follows from its width, so a change found here is passed up
    // the hierarchy. Remembering the last value keeps an unchanged height from invalidating it on
    // each layout.
    if (prefHeight != lastPrefHeight) {
        lastPrefHeight = prefHeight;
        invalidateHierarchy();
    }

    const float maxWidth = prefWidth - padLeft_ - padRight_;
    float rowY = prefHeight - padTop_;
    float groupWidth = getWidth();
    float xStart = padLeft_;
    float rowDir = -1;
    if ((align_ & Align::top) != 0) rowY += getHeight() - prefHeight;
    else if ((align_ & Align::bottom) == 0) rowY += (getHeight() - prefHeight) / 2;
    if (wrapReverse_) {
        rowY -= prefHeight + lineSizes[1];
        rowDir = 1;
    }
    if ((align_ & Align::right) != 0) xStart += groupWidth - prefWidth;
    else if ((align_ & Align::left) == 0) xStart += (groupWidth - prefWidth) / 2;
    groupWidth -= padRight_;

    float x = 0;
    float rowHeight = 0;
    size_t r = 0;
    forEachChild([&](Actor& child) {
        ChildSize size = sizeOf(child);
        if (size.layout != nullptr && size.width > groupWidth) {
            size.width = std::max(groupWidth, size.layout->getMinWidth());
        }
        // Starts the next row; r == 0 opens the first. y points up, so without wrapReverse_ rowY
        // drops to the row's bottom edge. With heights 20 and 30, wrap space 5 and a group 55 high
        // without padding, the bottoms are 35 and 0.
        if (x + size.width > groupWidth || r == 0) {
            // A child added after the last size computation stays in the last row.
            r = std::min(r, lineSizes.size() - 2);
            x = xStart;
            // Rows narrower than the widest are shifted: a row of 40 beside one of 90 moves by 50
            // for right, by 25 for centre.
            if ((lineAlign & Align::right) != 0) x += maxWidth - lineSizes[r];
            else if ((lineAlign & Align::left) == 0) x += (maxWidth - lineSizes[r]) / 2;
            rowHeight = lineSizes[r + 1];
            if (r > 0) rowY += wrapSpace_ * rowDir;
            rowY += rowHeight * rowDir;
            r += 2;
        }
        // The fraction applies to this row's own height, not to the group's.
        if (fill_ > 0) size.height = rowHeight * fill_;
        if (size.layout != nullptr) {
            size.height = std::max(size.height, size.layout->getMinHeight());
            const float maxHeight = size.layout->getMaxHeight();
            if (maxHeight > 0 && size.height > maxHeight) size.height = maxHeight;
        }
        float y = rowY;
        if ((lineAlign & Align::top) != 0) y += rowHeight - size.height;
        else if ((lineAlign & Align::bottom) == 0) y += (rowHeight - size.height) / 2;
        place(child, size.layout, x, y, size.width, size.height);
        x += size.width + space_;
    });
}

HorizontalGroup& HorizontalGroup::reverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}

HorizontalGroup& HorizontalGroup::wrapReverse(bool wrapReverse) {
    wrapReverse_ = wrapReverse;
    return *this;
}

HorizontalGroup& HorizontalGroup::space(float space) {
    space_ = space;
    return *this;
}

HorizontalGroup& HorizontalGroup::wrapSpace(float wrapSpace) {
    wrapSpace_ = wrapSpace;
    return *this;
}

HorizontalGroup& HorizontalGroup::pad(float pad) { return this->pad(pad, pad, pad, pad); }

HorizontalGroup& HorizontalGroup::pad(float top, float left, float bottom, float right) {
    padTop_ = top;
    padLeft_ = left;
    padBottom_ = bottom;
    padRight_ = right;
    return *this;
}

HorizontalGroup& HorizontalGroup::padTop(float padTop) {
    padTop_ = padTop;
    return *this;
}

HorizontalGroup& HorizontalGroup::padLeft(float padLeft) {
    padLeft_ = padLeft;
    return *this;
}

HorizontalGroup& HorizontalGroup::padBottom(float padBottom) {
    padBottom_ = padBottom;
    return *this;
}

HorizontalGroup& HorizontalGroup::padRight(float padRight) {
    padRight_ = padRight;
    return *this;
}

HorizontalGroup& HorizontalGroup::align(int32_t align) {
    align_ = align;
    return *this;
}

HorizontalGroup& HorizontalGroup::center() { return align(Align::center); }
// The opposite edge has to go: layout() tests bottom before top, so a leftover bottom bit would
// win.
HorizontalGroup& HorizontalGroup::top() { return align(setBits(align_, Align::top, Align::bottom)); }
HorizontalGroup& HorizontalGroup::left() { return align(setBits(align_, Align::left, Align::right)); }
HorizontalGroup& HorizontalGroup::bottom() { return align(setBits(align_, Align::bottom, Align::top)); }
HorizontalGroup& HorizontalGroup::right() { return align(setBits(align_, Align::right, Align::left)); }

HorizontalGroup& HorizontalGroup::fill(float fill) {
    fill_ = fill;
    return *this;
}

HorizontalGroup& HorizontalGroup::expand(bool expand) {
    expand_ = expand;
    return *this;
}

// Children then aim for the full inner height: 80 in a group 100 high with 10 of padding above and
// below. Their own minimum and maximum heights still apply.
HorizontalGroup& HorizontalGroup::grow() {
    expand_ = true;
    fill_ = 1;
    return *this;
}

HorizontalGroup& HorizontalGroup::wrap(bool wrap) {
    wrap_ = wrap;
    return *this;
}

// Places each child within the height of its row; when wrapping, it also places the shorter rows
// sideways.
HorizontalGroup& HorizontalGroup::rowAlign(int32_t rowAlign) {
    lineAlign = rowAlign;
    return *this;
}

HorizontalGroup& HorizontalGroup::rowCenter() { return rowAlign(Align::center); }
HorizontalGroup& HorizontalGroup::rowTop() { return rowAlign(setBits(lineAlign, Align::top, Align::bottom)); }
HorizontalGroup& HorizontalGroup::rowLeft() { return rowAlign(setBits(lineAlign, Align::left, Align::right)); }
HorizontalGroup& HorizontalGroup::rowBottom() { return rowAlign(setBits(lineAlign, Align::bottom, Align::top)); }
HorizontalGroup& HorizontalGroup::rowRight() { return rowAlign(setBits(lineAlign, Align::right, Align::left)); }

}  // namespace doz::scenes::scene2d::ui
