#pragma once

#include <cstdint>

#include "doz/graphics/glutils/HdpiMode.h"

namespace doz::graphics::glutils {

/// Converts between logical coordinates and back-buffer pixels for glViewport and glScissor,
/// using the sizes of Doz::graphics. Render thread only.
class HdpiUtils {
public:
    HdpiUtils() = delete;

    static void setMode(HdpiMode mode);

    /// Doz::gl->glViewport / glScissor, with the four values converted to back-buffer pixels when
    /// the mode is Logical and the logical size differs from the back-buffer size.
    static void glViewport(int32_t x, int32_t y, int32_t width, int32_t height);
    static void glScissor(int32_t x, int32_t y, int32_t width, int32_t height);

    /// truncate(float(x * backBufferWidth) / float(width)), the product a wrapping 32-bit one;
    /// NaN gives 0 and values beyond the int range saturate (so a zero width saturates).
    static int32_t toBackBufferX(int32_t logicalX);
    static int32_t toBackBufferY(int32_t logicalY);
    /// The inverse conversions, with the same rules.
    static int32_t toLogicalX(int32_t backBufferX);
    static int32_t toLogicalY(int32_t backBufferY);

    /// Back to Logical, so a test starts clean.
    static void resetForTests();

private:
    static inline HdpiMode mode = HdpiMode::Logical;
};

}  // namespace doz::graphics::glutils
