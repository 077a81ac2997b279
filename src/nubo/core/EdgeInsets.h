#pragma once

#include <cstdint>

namespace nubo::core {

/// The screen's safe-area insets, in the units the main screen lays out in. Immutable.
class EdgeInsets {
public:
    constexpr EdgeInsets() = default;
    constexpr EdgeInsets(int32_t top, int32_t right, int32_t bottom, int32_t left)
        : mTop(top), mRight(right), mBottom(bottom), mLeft(left) {}

    constexpr int32_t getTop() const { return mTop; }
    constexpr int32_t getRight() const { return mRight; }
    constexpr int32_t getBottom() const { return mBottom; }
    constexpr int32_t getLeft() const { return mLeft; }

    /// Each value times the factor in single precision, truncated toward zero; out of range gives
    /// the nearest bound, not a number gives 0.
    EdgeInsets scaled(float factor) const;
    constexpr bool equalsTo(const EdgeInsets& other) const {
        return mTop == other.mTop && mRight == other.mRight && mBottom == other.mBottom && mLeft == other.mLeft;
    }
    constexpr bool operator==(const EdgeInsets& other) const { return equalsTo(other); }
    /// ((((17 * 31 + top) * 31 + right) * 31 + bottom) * 31 + left), wrapping.
    int32_t hashCode() const;

private:
    int32_t mTop = 0;
    int32_t mRight = 0;
    int32_t mBottom = 0;
    int32_t mLeft = 0;
};

}  // namespace nubo::core
