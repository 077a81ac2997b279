#pragma once

// The pixel layouts of native images, named by their native codes (the numbers stored in CIM
// files and handed between Pixmap and Doz2DPixmap), with everything each layout implies: bytes
// per pixel, the GL format and type its memory uploads as, and its name. The one table of
// formats: every other mapping goes through it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace doz::graphics::g2d {

enum class PixelFormat : int32_t {
    Alpha = 1,           // A
    LuminanceAlpha = 2,  // L, A
    RGB888 = 3,          // R, G, B
    RGBA8888 = 4,        // R, G, B, A
    RGB565 = 5,          // one 16-bit value in machine order, red in the top 5 bits
    RGBA4444 = 6,        // one 16-bit value in machine order, red in the top 4 bits, alpha in the low 4
};

/// The native code of a format.
constexpr int32_t codeOf(PixelFormat format) { return static_cast<int32_t>(format); }
/// The format of a native code; nullopt outside 1..6.
std::optional<PixelFormat> pixelFormatOf(int32_t code);

int32_t bytesPerPixel(PixelFormat format);
int32_t glFormatOf(PixelFormat format);
int32_t glTypeOf(PixelFormat format);
/// "alpha", "luminance alpha", "rgb888", "rgba8888", "rgb565" or "rgba4444".
std::string_view formatName(PixelFormat format);

/// The largest pixel memory one image may have, so a hostile size in a file cannot exhaust memory.
constexpr int64_t MAX_PIXEL_BYTES = int64_t{1} << 28;
/// The largest width or height a decoded image may have.
constexpr int32_t MAX_DECODED_DIMENSION = 16384;

/// The bytes of a width x height image in `format`, computed without overflow; nullopt when a
/// side is negative or above MAX_PIXEL_BYTES / 4, or the image would exceed MAX_PIXEL_BYTES. Every image size goes through
/// here before anything is allocated.
std::optional<int64_t> pixelBytes(int64_t width, int64_t height, PixelFormat format);

}  // namespace doz::graphics::g2d
