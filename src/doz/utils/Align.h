#pragma once

#include <cstdint>
#include <string>

namespace doz::utils {

/// Alignment bit flags, combined with bitwise or. `center` is never tested: no vertical bit
/// means centred vertically, no horizontal bit centred horizontally.
class Align {
public:
    Align() = delete;

    static constexpr int32_t center = 1 << 0;
    static constexpr int32_t top = 1 << 1;
    static constexpr int32_t bottom = 1 << 2;
    static constexpr int32_t left = 1 << 3;
    static constexpr int32_t right = 1 << 4;
    static constexpr int32_t topLeft = top | left;
    static constexpr int32_t topRight = top | right;
    static constexpr int32_t bottomLeft = bottom | left;
    static constexpr int32_t bottomRight = bottom | right;

    static constexpr bool isLeft(int32_t align) { return (align & left) != 0; }
    static constexpr bool isRight(int32_t align) { return (align & right) != 0; }
    static constexpr bool isTop(int32_t align) { return (align & top) != 0; }
    static constexpr bool isBottom(int32_t align) { return (align & bottom) != 0; }
    static constexpr bool isCenterVertical(int32_t align) { return (align & top) == 0 && (align & bottom) == 0; }
    static constexpr bool isCenterHorizontal(int32_t align) { return (align & left) == 0 && (align & right) == 0; }

    /// "vertical,horizontal": top wins over bottom, left over right, e.g. "top,left", "center,center".
    static std::string toString(int32_t align);
};

}  // namespace doz::utils
