#pragma once

// The CPU-side image: width x height pixels in one of seven formats, held in native memory by a
// g2d::Doz2DPixmap, with a current drawing colour, a blending mode and a scaling filter.
//
// Colours are RGBA8888 ints: red in the top byte, alpha in the low byte. Coordinates are pixels,
// (0, 0) the first pixel of the pixel memory, x to the right and y to the next row; drawing
// outside the image is clipped. A pixmap belongs to one thread at a time (the render thread in
// the game). After dispose() only dispose(), isDisposed() and getPixels() (which fails) are
// meaningful; the other operations then draw nothing and read zeros.

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "doz/utils/Disposable.h"
#include "doz/utils/Enums.h"

namespace doz::io {
class ByteBuffer;
}

namespace doz::files {
class FileHandle;
}

namespace doz::graphics {

class Color;

namespace g2d {
class Doz2DPixmap;
struct ImageLimits;
}

class Pixmap : public utils::Disposable {
public:
    /// Pixel formats, in ordinal order. Intensity is stored as Alpha and reads back as Alpha.
    enum class Format { Alpha, Intensity, LuminanceAlpha, RGB565, RGBA4444, RGB888, RGBA8888 };
    enum class Blending { None, SourceOver };
    enum class Filter { NearestNeighbour, BiLinear };

    /// Hears how a download ended; both calls come on the render thread.
    class DownloadPixmapResponseListener {
    public:
        virtual ~DownloadPixmapResponseListener() = default;
        /// The decoded image; the listener owns it.
        virtual void downloadComplete(std::unique_ptr<Pixmap> pixmap) = 0;
        virtual void downloadFailed(std::exception_ptr error) = 0;
    };

    // The format mappings.

    /// The native format code (1..6); a value outside the constants fails with
    /// "Unknown Format: " and its ordinal.
    static int32_t toDoz2DPixmapFormat(Format format);
    /// The format of a native code; outside 1..6 fails with "Unknown Doz2DPixmap Format: " + code.
    static Format fromDoz2DPixmapFormat(int32_t format);
    static int32_t toGlFormat(Format format);
    static int32_t toGlType(Format format);

    /// A new image of that size, every byte zero. A size that cannot be allocated fails with
    /// "Unable to allocate memory for pixmap: WxH, format".
    Pixmap(int32_t width, int32_t height, Format format);
    /// Decodes `len` encoded bytes from `offset` (PNG or JPEG), keeping the decoded format; a
    /// decoding failure is "Couldn't load pixmap from image data" with the reason as cause.
    Pixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len);
    /// The same, from a native buffer's memory (indexes from element 0).
    Pixmap(const io::ByteBuffer& encodedData, int32_t offset, int32_t len);
    /// The same over the buffer's remaining bytes.
    explicit Pixmap(const io::ByteBuffer& encodedData);
    /// Reads and decodes the file; any failure is "Couldn't load file: " + path with the cause.
    explicit Pixmap(const files::FileHandle& file);
    /// The same for a use that takes images within `limits` only: a larger image is refused from
    /// its header, before it is decoded (g2d/ImageDecoder.h).
    Pixmap(const files::FileHandle& file, const g2d::ImageLimits& limits);
    /// Takes ownership of an existing native image without copying it.
    explicit Pixmap(std::unique_ptr<g2d::Doz2DPixmap> pixmap);

    ~Pixmap() override;
    Pixmap(const Pixmap&) = delete;
    Pixmap& operator=(const Pixmap&) = delete;

    /// Reads a framebuffer region of the current GL context into a new RGBA8888 pixmap; the
    /// region's bottom row becomes row 0.
    static std::unique_ptr<Pixmap> createFromFrameBuffer(int32_t x, int32_t y, int32_t w, int32_t h);
    /// Fetches the URL with Doz::net and decodes the body on the render thread. Only 2xx
    /// responses are decoded; every outcome reaches the listener on the render thread.
    static void downloadFromUrl(const std::string& url, std::shared_ptr<DownloadPixmapResponseListener> listener);

    void setBlending(Blending blending);
    void setFilter(Filter filter);
    Blending getBlending() const { return blending; }
    Filter getFilter() const { return filter; }

    void setColor(int32_t rgba8888) { color = rgba8888; }
    /// Each component times 255, truncated, packed red to alpha from the top byte down (no
    /// clamping: out-of-range components spill into their neighbours).
    void setColor(float r, float g, float b, float a);
    void setColor(const Color& color);

    /// Every pixel becomes the current colour, without blending.
    void fill();
    void drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2);
    void drawRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
    void fillRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
    void drawCircle(int32_t x, int32_t y, int32_t radius);
    void fillCircle(int32_t x, int32_t y, int32_t radius);
    void fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    void drawPixel(int32_t x, int32_t y);
    void drawPixel(int32_t x, int32_t y, int32_t color);

    /// Copies all of `pixmap` to (x, y).
    void drawPixmap(const Pixmap& pixmap, int32_t x, int32_t y);
    /// Copies a region of `pixmap` to (x, y) at the same size.
    void drawPixmap(const Pixmap& pixmap, int32_t x, int32_t y, int32_t srcx, int32_t srcy, int32_t srcWidth,
                    int32_t srcHeight);
    /// Copies a region scaled into the destination rectangle, with this pixmap's blending and
    /// filter.
    void drawPixmap(const Pixmap& pixmap, int32_t srcx, int32_t srcy, int32_t srcWidth, int32_t srcHeight,
                    int32_t dstx, int32_t dsty, int32_t dstWidth, int32_t dstHeight);

    /// The pixel as RGBA8888 whatever the format; 0 outside the image.
    int32_t getPixel(int32_t x, int32_t y) const;
    int32_t getWidth() const;
    int32_t getHeight() const;
    Format getFormat() const;
    int32_t getGLFormat() const;
    int32_t getGLInternalFormat() const;
    int32_t getGLType() const;

    /// The pixel memory itself (the same buffer object each time); fails with "Pixmap already
    /// disposed" after dispose().
    io::ByteBuffer& getPixels();
    /// Copies the pixel memory's limit in bytes from `pixels` (from its position) to the pixel
    /// memory (from its position).
    void setPixels(const io::ByteBuffer& pixels);

    /// Frees the native image; a second call logs "Pixmap already disposed!" and frees nothing.
    void dispose() override;
    bool isDisposed() const { return disposed; }

private:
    Blending blending = Blending::SourceOver;
    Filter filter = Filter::BiLinear;
    std::unique_ptr<g2d::Doz2DPixmap> pixmap;
    int32_t color = 0;
    bool disposed = false;
};

}  // namespace doz::graphics

template <>
struct doz::utils::EnumTraits<doz::graphics::Pixmap::Format> {
    static constexpr std::string_view typeName = "Pixmap.Format";
    static constexpr std::array<std::string_view, 7> names{"Alpha",    "Intensity", "LuminanceAlpha", "RGB565",
                                                           "RGBA4444", "RGB888",    "RGBA8888"};
};

template <>
struct doz::utils::EnumTraits<doz::graphics::Pixmap::Blending> {
    static constexpr std::string_view typeName = "Pixmap.Blending";
    static constexpr std::array<std::string_view, 2> names{"None", "SourceOver"};
};

template <>
struct doz::utils::EnumTraits<doz::graphics::Pixmap::Filter> {
    static constexpr std::string_view typeName = "Pixmap.Filter";
    static constexpr std::array<std::string_view, 2> names{"NearestNeighbour", "BiLinear"};
};
