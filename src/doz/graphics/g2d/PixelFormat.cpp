/*
 * Answers questions about a pixel format from a single table and computes image sizes within fixed
 * limits. Integer codes enter through pixelFormatOf, which checks their range; the lookups then
 * index the table without checking again.
 */
#include "doz/graphics/g2d/PixelFormat.h"

#include <array>

#include "doz/graphics/GL20.h"
#include "doz/utils/CheckedArithmetic.h"

namespace doz::graphics::g2d {

namespace {

struct FormatInfo {
    int32_t bytesPerPixel;
    int32_t glFormat;
    int32_t glType;
    std::string_view name;
};

// Indexed by native code - 1.
constexpr std::array<FormatInfo, 6> FORMATS{{
    {1, GL20::GL_ALPHA, GL20::GL_UNSIGNED_BYTE, "alpha"},
    {2, GL20::GL_LUMINANCE_ALPHA, GL20::GL_UNSIGNED_BYTE, "luminance alpha"},
    {3, GL20::GL_RGB, GL20::GL_UNSIGNED_BYTE, "rgb888"},
    {4, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, "rgba8888"},
    {2, GL20::GL_RGB, GL20::GL_UNSIGNED_SHORT_5_6_5, "rgb565"},
    {2, GL20::GL_RGBA, GL20::GL_UNSIGNED_SHORT_4_4_4_4, "rgba4444"},
}};

// A value cast from a number outside 1 to 6 would index past the table, so raw codes must go
// through pixelFormatOf first.
const FormatInfo& infoOf(PixelFormat format) { return FORMATS[static_cast<size_t>(codeOf(format) - 1)]; }

}  // namespace

std::optional<PixelFormat> pixelFormatOf(int32_t code) {
    // The table size sets the upper limit, so a new format needs its enum value and its row
    // together.
    if (code < 1 || code > static_cast<int32_t>(FORMATS.size())) return std::nullopt;
    return static_cast<PixelFormat>(code);
}

int32_t bytesPerPixel(PixelFormat format) { return infoOf(format).bytesPerPixel; }

int32_t glFormatOf(PixelFormat format) { return infoOf(format).glFormat; }

int32_t glTypeOf(PixelFormat format) { return infoOf(format).glType; }

std::string_view formatName(PixelFormat format) { return infoOf(format).name; }

std::optional<int64_t> pixelBytes(int64_t width, int64_t height, PixelFormat format) {
    // Each side is bounded too, so an empty image cannot carry a row length that overflows.
    constexpr int64_t MAX_SIDE = MAX_PIXEL_BYTES / 4;
    if (width < 0 || height < 0 || width > MAX_SIDE || height > MAX_SIDE) return std::nullopt;
    const auto pixels = utils::checkedMul(width, height);
    if (!pixels) return std::nullopt;
    const auto bytes = utils::checkedMul(*pixels, int64_t{bytesPerPixel(format)});
    // A 16384 x 4096 rgba8888 image takes exactly 2^28 bytes and passes; one more row yields
    // nullopt. A zero side gives 0 bytes, not nullopt.
    if (!bytes || *bytes > MAX_PIXEL_BYTES) return std::nullopt;
    return bytes;
}

}  // namespace doz::graphics::g2d
