#pragma once

#include <cstdint>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui::detail {

/// What the horizontal and vertical groups share: their settings, the cached size and the
/// outline of the padded area. The concrete groups lay out along their own axis.
class LineGroup : public WidgetGroup {
public:
    void invalidate() override;
    /// The actor's bounds, then (with debug on) the padded content area.
    void drawDebugBounds(graphics::glutils::ShapeRenderer& shapes) override;

    void setRound(bool round) { round_ = round; }
    bool getReverse() const { return reverse_; }
    float getSpace() const { return space_; }
    float getWrapSpace() const { return wrapSpace_; }
    float getPadTop() const { return padTop_; }
    float getPadLeft() const { return padLeft_; }
    float getPadBottom() const { return padBottom_; }
    float getPadRight() const { return padRight_; }
    int32_t getAlign() const { return align_; }
    float getFill() const { return fill_; }
    bool getExpand() const { return expand_; }
    bool getWrap() const { return wrap_; }

protected:
    explicit LineGroup(int32_t align);

    struct ChildSize {
        float width;
        float height;
        utils::Layout* layout;
    };
    /// The preferred size of a layout child, the current size of any other.
    static ChildSize sizeOf(Actor& child);
    /// The children in layout order (reversed when asked).
    template <typename F>
    void forEachChild(F&& visit) {
        for (int32_t k = 0, n = childCount(); k < n; k++) visit(childInOrder(k, n));
    }
    int32_t childCount() const;
    /// The k-th of n children in layout order.
    Actor& childInOrder(int32_t k, int32_t n);
    /// Bounds, rounded when asked (position down, size up), then validation of a layout child.
    void place(Actor& child, utils::Layout* layout, float x, float y, float width, float height) const;
    static int32_t setBits(int32_t bits, int32_t set, int32_t clear) { return (bits | set) & ~clear; }

    float prefWidth = 0;
    float prefHeight = 0;
    bool sizeInvalid = true;
    /// Per row (column) of the last wrapped size computation: its length, then its thickness.
    std::vector<float> lineSizes;
    int32_t align_;
    int32_t lineAlign = 0;
    bool reverse_ = false;
    bool round_ = true;
    bool wrap_ = false;
    bool expand_ = false;
    float space_ = 0;
    float wrapSpace_ = 0;
    float fill_ = 0;
    float padTop_ = 0, padLeft_ = 0, padBottom_ = 0, padRight_ = 0;
};

}  // namespace doz::scenes::scene2d::ui::detail
