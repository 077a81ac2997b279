/*
 * Scales viewport and scissor rectangles from logical units to back-buffer pixels and offers the
 * same arithmetic in both directions. One static mode, shared by all callers, decides whether the
 * two GL wrappers convert; the four conversion methods ignore it. Sizes are read from
 * Doz::graphics at each call, so a resize takes effect at once.
 */
#include "doz/graphics/glutils/HdpiUtils.h"

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/GL20.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::graphics::glutils {

namespace {

// Multiplying before dividing keeps the fraction until the final truncation. With 800 logical and
// 1200 back-buffer units, 101 becomes 121200 / 800 = 151.5, so 151; the way back gives 120800 /
// 1200, so 100 and not 101.
int32_t scale(int32_t value, int32_t to, int32_t from) {
    return utils::f2i(static_cast<float>(utils::wrapMul(value, to)) / static_cast<float>(from));
}

bool convertsToBackBuffer(HdpiMode mode) {
    // Dereferenced before the mode is looked at, so Doz::graphics must be set in Pixels mode too.
    Graphics& g = *Doz::graphics;
    return mode == HdpiMode::Logical &&
           (g.getWidth() != g.getBackBufferWidth() || g.getHeight() != g.getBackBufferHeight());
}

}  // namespace

void HdpiUtils::setMode(HdpiMode newMode) { mode = newMode; }

void HdpiUtils::resetForTests() { mode = HdpiMode::Logical; }

void HdpiUtils::glViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (convertsToBackBuffer(mode)) {
        Doz::gl->glViewport(toBackBufferX(x), toBackBufferY(y), toBackBufferX(width), toBackBufferY(height));
    } else {
        Doz::gl->glViewport(x, y, width, height);
    }
}

void HdpiUtils::glScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (convertsToBackBuffer(mode)) {
        Doz::gl->glScissor(toBackBufferX(x), toBackBufferY(y), toBackBufferX(width), toBackBufferY(height));
    } else {
        Doz::gl->glScissor(x, y, width, height);
    }
}

int32_t HdpiUtils::toBackBufferX(int32_t logicalX) {
    return scale(logicalX, Doz::graphics->getBackBufferWidth(), Doz::graphics->getWidth());
}

int32_t HdpiUtils::toBackBufferY(int32_t logicalY) {
    return scale(logicalY, Doz::graphics->getBackBufferHeight(), Doz::graphics->getHeight());
}

int32_t HdpiUtils::toLogicalX(int32_t backBufferX) {
    return scale(backBufferX, Doz::graphics->getWidth(), Doz::graphics->getBackBufferWidth());
}

int32_t HdpiUtils::toLogicalY(int32_t backBufferY) {
    return scale(backBufferY, Doz::graphics->getHeight(), Doz::graphics->getBackBufferHeight());
}

}  // namespace doz::graphics::glutils
