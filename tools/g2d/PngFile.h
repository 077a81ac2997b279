// Reading and writing 8-bit RGBA PNG files through libspng, for the asset makers. The tools build
// without the engine so that they stay optimised and unsanitized inside any build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dozpng {

struct RgbaImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // rows top first, 4 bytes a pixel, straight alpha

    RgbaImage() = default;
    RgbaImage(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* at(int32_t x, int32_t y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* at(int32_t x, int32_t y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

/// Reads a PNG file of any colour type as RGBA8; false with `error` set on any failure.
bool readPng(const std::string& path, RgbaImage& image, std::string& error);

/// Writes `image` as an RGBA PNG; `level` is zlib's compression level (0..9). False with `error`
/// set on any failure.
bool writePng(const std::string& path, const RgbaImage& image, int level, std::string& error);

}  // namespace dozpng
