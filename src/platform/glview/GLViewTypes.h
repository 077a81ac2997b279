#pragma once

#include <cstdint>

namespace platform::glview {

/// The GL ES version a context speaks.
enum class RenderingAPI { OpenGLES1 = 1, OpenGLES2 = 2, OpenGLES3 = 3 };

/// Colour bits of a drawable.
enum class ColorFormat { RGBA8888, SRGBA8888, RGB565 };
/// Depth bits of a drawable.
enum class DepthFormat { None, Depth16, Depth24 };
/// Stencil bits of a drawable.
enum class StencilFormat { None, Stencil8 };
/// Samples per pixel of a drawable.
enum class Multisample { None, Samples4 };

/// The formats of a drawable. The defaults are those of a new view.
struct DrawableFormat {
    ColorFormat color = ColorFormat::RGBA8888;
    DepthFormat depth = DepthFormat::Depth16;
    StencilFormat stencil = StencilFormat::None;
    Multisample multisample = Multisample::None;

    bool operator==(const DrawableFormat&) const = default;
};

/// A rectangle in points.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
};

}  // namespace platform::glview
