/*
 * Formats buffer and display-mode descriptions as text and derives default timing, density and
 * scale values from the virtual getters a platform class supplies.
 */
#include "doz/Graphics.h"

#include <limits>

namespace doz {

std::string Graphics::BufferFormat::toString() const {
    return "r: " + std::to_string(r) + ", g: " + std::to_string(g) + ", b: " + std::to_string(b) +
           ", a: " + std::to_string(a) + ", depth: " + std::to_string(depth) + ", stencil: " +
           std::to_string(stencil) + ", num samples: " + std::to_string(samples) +
           ", coverage sampling: " + (coverageSampling ? "true" : "false");
}

std::string Graphics::DisplayMode::toString() const {
    return std::to_string(width) + "x" + std::to_string(height) + ", bpp: " + std::to_string(bitsPerPixel) +
           ", hz: " + std::to_string(refreshRate);
}

float AbstractGraphics::getRawDeltaTime() {
    return getDeltaTime();
}

float AbstractGraphics::getDensity() {
    // Read once so the test and the division use the same value; 320 gives 2.0.
    const float ppiX = getPpiX();
    // Zero, negative, infinite or NaN densities (unknown screens) fall back to the baseline.
    if (ppiX > 0.0f && ppiX <= std::numeric_limits<float>::max()) return ppiX / 160.0f;
    return 1.0f;
}

float AbstractGraphics::getBackBufferScale() {
    // The casts keep the fraction: 2400 over 1600 gives 1.5, where integer division would give 1.
    return static_cast<float>(getBackBufferWidth()) / static_cast<float>(getWidth());
}

}  // namespace doz
