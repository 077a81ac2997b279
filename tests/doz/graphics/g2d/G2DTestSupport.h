#pragma once

// Fixtures of the 2D drawing tests: a small drawable with a batch projection over it, textures
// made from pixel patterns, images and font files written at test time, and pixel reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/Texture.h"
#include "support/TempFolder.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::g2d::testing {

constexpr int32_t RED = static_cast<int32_t>(0xFF0000FFu);
constexpr int32_t GREEN = 0x00FF00FF;
constexpr int32_t BLUE = 0x0000FFFF;
constexpr int32_t WHITE = -1;
constexpr int32_t BLACK = 0x000000FF;

/// RGBA bytes of an RGBA8888 colour.
std::vector<uint8_t> rgba(int32_t color);

/// A texture whose pixel (x, y) (y from the top) is colour(x, y), RGBA8888, nearest filtering.
std::unique_ptr<Texture> makeTexture(int32_t width, int32_t height,
                                     const std::function<int32_t(int32_t x, int32_t y)>& color);
/// A texture of one colour.
std::unique_ptr<Texture> solidTexture(int32_t width, int32_t height, int32_t color);
/// Writes a PNG of that pattern.
void writePng(const std::string& path, int32_t width, int32_t height,
              const std::function<int32_t(int32_t x, int32_t y)>& color);
/// A PNG of a blank picture, one bit a pixel, its rows deflated: a few kilobytes for hundreds of
/// megapixels (16384 x 16384 takes 32 KB), the file made to cost a decoder seconds and memory.
std::vector<uint8_t> blankBitmapPng(uint32_t width, uint32_t height);

/// The characters of the block font: every glyph is a 4 × 8 block of white pixels (space is
/// blank), advance 5, its bottom on the baseline; line height 10, base 8, no padding.
inline constexpr const char* BLOCK_FONT_CHARS =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.[]#";
/// Writes "name.fnt" and "name.png" (a 64 × 64 page) into the folder; returns the font file.
files::FileHandle writeBlockFont(const std::string& folder, const std::string& name = "block");
/// The same characters with glyphs that differ: the i-th character of BLOCK_FONT_CHARS has x
/// offset i % 4 - 1 (-1 to 2), width 2 + i % 3 and advance 5 + i % 2; space advances 5. So a
/// line's offset and width depend on which glyphs start and end it.
files::FileHandle writeOffsetFont(const std::string& folder, const std::string& name = "offset");

/// Base of the drawing tests: a `size` × `size` drawable cleared to black, the graphics service
/// of the same size (so a new batch's projection maps one unit to one pixel).
class G2DTest : public support::HeadlessGLTest {
protected:
    explicit G2DTest(int32_t size = 32, bool useGL30 = false) : HeadlessGLTest(useGL30), size(size) {}
    void SetUp() override;

    /// Clears the drawable to black.
    static void clear();
    /// The RGBA bytes of drawable pixel (x, y), y from the bottom.
    static std::vector<uint8_t> pixel(int32_t x, int32_t y) { return support::HeadlessGL::pixel(x, y); }
    /// Rows of the drawable from the top, one character per pixel: '#' for a pixel whose red,
    /// green or blue exceeds 127, '.' otherwise.
    std::vector<std::string> picture() const;
    /// `picture()` cut to the rectangle x0..x1-1 (from the left), rows y0..y1-1 (from the top).
    std::vector<std::string> picture(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;

    const int32_t size;
    support::TempFolder folder;
};

}  // namespace doz::graphics::g2d::testing
