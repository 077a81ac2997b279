#pragma once

// The handle of one image in native memory: owns the image (g2d::Image, which holds the pixel
// memory), knows its size and native format code, and carries out every pixel operation of Pixmap
// through it. Decoding is ImageDecoder.h's.
//
// Pixel memory: width x height pixels, row 0 first, rows back to back, each pixel laid out as GL
// reads it for the format's GL format and type. Colours going in and out are RGBA8888 ints (red
// in the top byte). A new image blends source-over and scales bilinearly. After dispose() the
// image is gone and every operation draws nothing and reads 0. One thread at a time.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "doz/graphics/g2d/PixelFormat.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/Disposable.h"

namespace doz::io {
class InputStream;
}

namespace doz::graphics::g2d {

class Image;
struct ImageLimits;

class Doz2DPixmap : public utils::Disposable {
public:
    // The native codes of PixelFormat.
    static constexpr int32_t DOZ2D_FORMAT_ALPHA = codeOf(PixelFormat::Alpha);
    static constexpr int32_t DOZ2D_FORMAT_LUMINANCE_ALPHA = codeOf(PixelFormat::LuminanceAlpha);
    static constexpr int32_t DOZ2D_FORMAT_RGB888 = codeOf(PixelFormat::RGB888);
    static constexpr int32_t DOZ2D_FORMAT_RGBA8888 = codeOf(PixelFormat::RGBA8888);
    static constexpr int32_t DOZ2D_FORMAT_RGB565 = codeOf(PixelFormat::RGB565);
    static constexpr int32_t DOZ2D_FORMAT_RGBA4444 = codeOf(PixelFormat::RGBA4444);
    static constexpr int32_t DOZ2D_SCALE_NEAREST = 0;
    static constexpr int32_t DOZ2D_SCALE_LINEAR = 1;
    static constexpr int32_t DOZ2D_BLEND_NONE = 0;
    static constexpr int32_t DOZ2D_BLEND_SRC_OVER = 1;

    /// Decodes `len` bytes from `offset`; a requested format other than 0 converts the decoded
    /// image to it. A decoding failure is io::IOException "Error loading pixmap: " + reason; a
    /// range outside the array is ArrayIndexOutOfBoundsException.
    Doz2DPixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len, int32_t requestedFormat);
    /// The same for a use that takes images within `limits` only (see ImageDecoder.h).
    Doz2DPixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len, int32_t requestedFormat,
                const ImageLimits& limits);
    /// The same, reading the bytes from a native buffer (indexes from element 0).
    Doz2DPixmap(const io::ByteBuffer& encodedData, int32_t offset, int32_t len, int32_t requestedFormat);
    /// Reads the stream to its end in 1024-byte chunks and decodes it; the stream is not closed.
    Doz2DPixmap(io::InputStream& in, int32_t requestedFormat);
    /// A new image; its content is undefined. Fails with "Unable to allocate memory for pixmap: "
    /// + width + "x" + height + ", " + format string when it cannot be allocated.
    Doz2DPixmap(int32_t width, int32_t height, int32_t format);
    /// Takes over an image made elsewhere (a file reader's); null is NullPointerException.
    explicit Doz2DPixmap(std::unique_ptr<Image> image);

    ~Doz2DPixmap() override;
    Doz2DPixmap(const Doz2DPixmap&) = delete;
    Doz2DPixmap& operator=(const Doz2DPixmap&) = delete;

    /// The stream form, or null when it fails with an I/O error.
    static std::unique_ptr<Doz2DPixmap> newPixmap(io::InputStream& in, int32_t requestedFormat);
    /// The size form, or null when the image cannot be allocated.
    static std::unique_ptr<Doz2DPixmap> newPixmap(int32_t width, int32_t height, int32_t format);

    /// Frees the image and its pixel memory; a second call does nothing. The buffer getPixels()
    /// handed out keeps the memory alive until it is dropped.
    void dispose() override;

    /// Every pixel becomes the colour, without blending.
    void clear(int32_t color);
    /// Sets one pixel, subject to the blend mode.
    void setPixel(int32_t x, int32_t y, int32_t color);
    int32_t getPixel(int32_t x, int32_t y) const;
    void drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t color);
    void drawRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color);
    void drawCircle(int32_t x, int32_t y, int32_t radius, int32_t color);
    void fillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color);
    void fillCircle(int32_t x, int32_t y, int32_t radius, int32_t color);
    void fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t color);
    /// Copies a source region to (dstX, dstY) at the same size.
    void drawPixmap(const Doz2DPixmap& src, int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY, int32_t width,
                    int32_t height);
    /// Copies a source region into the destination rectangle, scaled with this image's scale mode
    /// and composited with its blend mode.
    void drawPixmap(const Doz2DPixmap& src, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                    int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight);
    void setBlend(int32_t blend);
    void setScale(int32_t scale);

    /// The pixel memory (capacity = the image's bytes, native byte order); the same object each
    /// time.
    io::ByteBuffer& getPixels() { return pixelPtr; }
    int32_t getHeight() const { return height; }
    int32_t getWidth() const { return width; }
    int32_t getFormat() const { return codeOf(format); }
    PixelFormat getPixelFormat() const { return format; }
    int32_t getGLInternalFormat() const { return glFormatOf(format); }
    int32_t getGLFormat() const { return glFormatOf(format); }
    int32_t getGLType() const { return glTypeOf(format); }
    std::string getFormatString() const { return std::string(formatName(format)); }

    /// GL format and type of a native code; outside 1..6 fails with "unknown format: " + code.
    static int32_t toGlFormat(int32_t format);
    static int32_t toGlType(int32_t format);
    /// "alpha", "luminance alpha", "rgb888", "rgba8888", "rgb565", "rgba4444", else "unknown".
    static std::string getFormatString(int32_t format);

private:
    void take(std::unique_ptr<Image> taken);
    void decode(std::span<const uint8_t> encoded, int32_t requestedFormat, const ImageLimits& limits);
    void convert(int32_t requestedFormat);

    std::unique_ptr<Image> image;  // null once disposed
    int32_t width = 0;
    int32_t height = 0;
    PixelFormat format = PixelFormat::RGBA8888;
    io::ByteBuffer pixelPtr;
};

}  // namespace doz::graphics::g2d
