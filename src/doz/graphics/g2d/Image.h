#pragma once

// One image in native memory: width x height pixels in one PixelFormat, row 0 first, rows back to
// back, and the pixel operations of Doz2DPixmap with their format conversion, source-over
// blending and scaling.
//
// Colours going in and out are RGBA8888 (red in the top byte). Drawing is clipped to the image:
// nothing is ever written outside the pixel memory. A new image blends source-over and scales
// bilinearly. Images are made only through allocate, adopt or the decoder (ImageDecoder.h), each
// checking the size first; a failure is an ImageError. The pixel memory is shared with the buffers
// pixelBuffer() hands out, so none of them dangles. One thread at a time.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "doz/graphics/g2d/PixelFormat.h"
#include "doz/io/ByteBuffer.h"

namespace doz::graphics::g2d {

/// An image that cannot be made: a size that cannot be allocated, or bytes that do not decode.
/// what() is the reason.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Makes room in `bytes` for `more` bytes beyond its size, for pixel data read piece by piece:
/// capacity doubles as data arrives but never passes `expected` (the image's full size), so memory
/// follows the data that really arrives, and a hostile header alone allocates nothing.
void reserveFor(std::vector<uint8_t>& bytes, size_t more, size_t expected);

class Image {
public:
    static constexpr int32_t BLEND_NONE = 0;
    static constexpr int32_t BLEND_SRC_OVER = 1;
    static constexpr int32_t SCALE_NEAREST = 0;
    static constexpr int32_t SCALE_LINEAR = 1;

    /// A new image, every byte zero. A negative side or more than MAX_PIXEL_BYTES of pixels fails
    /// before anything is allocated.
    static std::unique_ptr<Image> allocate(int32_t width, int32_t height, PixelFormat format);
    /// An image over pixel memory already filled, which must hold exactly the image's bytes.
    static std::unique_ptr<Image> adopt(int32_t width, int32_t height, PixelFormat format,
                                        std::vector<uint8_t> pixels);

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    PixelFormat getFormat() const { return format; }
    /// A buffer over the pixel memory (capacity = the image's bytes, native byte order).
    io::ByteBuffer pixelBuffer() const;

    /// Every pixel becomes the colour, without blending.
    void clear(uint32_t color);
    void setPixel(int32_t x, int32_t y, uint32_t color);
    /// The pixel as RGBA8888; 0 outside the image. Missing channels read as 255 (the alpha of the
    /// opaque formats, the colour of Alpha).
    uint32_t getPixel(int32_t x, int32_t y) const;
    void drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2, uint32_t color);
    void drawRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
    void drawCircle(int32_t x, int32_t y, int32_t radius, uint32_t color);
    void fillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
    void fillCircle(int32_t x, int32_t y, int32_t radius, uint32_t color);
    void fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, uint32_t color);
    /// Copies the source rectangle into the destination rectangle, converting formats, scaling with
    /// this image's scale mode and compositing with its blend mode. `source` may be this image.
    void drawImage(const Image& source, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                   int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight);
    void setBlend(int32_t mode) { blend = mode; }
    void setScale(int32_t mode) { scale = mode; }

private:
    Image(int32_t width, int32_t height, PixelFormat format, std::shared_ptr<std::vector<uint8_t>> memory);

    uint8_t* at(int64_t x, int64_t y) const { return pixels + (y * width + x) * bpp; }
    bool contains(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void plot(int64_t x, int64_t y, uint32_t color);
    void plotClipped(int64_t x, int64_t y, uint32_t color);
    void hline(int64_t x1, int64_t x2, int64_t y, uint32_t color);
    void copyRegion(const Image& src, int64_t sx, int64_t sy, int64_t dx, int64_t dy, int64_t w, int64_t h);
    void scaleRegion(const Image& src, int64_t sx, int64_t sy, int64_t sw, int64_t sh, int64_t dx, int64_t dy,
                     int64_t dw, int64_t dh);

    int32_t width;
    int32_t height;
    PixelFormat format;
    int32_t bpp;
    int32_t blend = BLEND_SRC_OVER;
    int32_t scale = SCALE_LINEAR;
    std::shared_ptr<std::vector<uint8_t>> memory;
    uint8_t* pixels;  // memory's bytes
};

}  // namespace doz::graphics::g2d
