/*
 * Builds an image by decoding bytes, allocating memory or adopting a finished image, then forwards
 * the pixel operations to it. Construction always ends in take(), directly or through decode(),
 * which sets the image, its cached size and format and the pixel buffer together. A requested
 * format is applied after decoding, by drawing the decoded image into a second one. Failures reach
 * callers as two exception types, and each newPixmap() factory turns just one of them into null.
 */
#include "doz/graphics/g2d/Doz2DPixmap.h"

#include <cstring>
#include <new>
#include <utility>

#include "doz/graphics/g2d/Image.h"
#include "doz/graphics/g2d/ImageDecoder.h"
#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/ByteArray.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::g2d {

namespace {

// Turns a raw code into a PixelFormat for callers that have no fallback; a code without a format
// throws here instead of reaching the GL lookups.
PixelFormat knownFormat(int32_t code) {
    const auto format = pixelFormatOf(code);
    if (!format) throw utils::RarIvedeziZeredoruv("unknown format: " + std::to_string(code));
    return *format;
}

}  // namespace

Doz2DPixmap::Doz2DPixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len, int32_t requestedFormat)
    : Doz2DPixmap(encodedData, offset, len, requestedFormat, ImageLimits{}) {}

Doz2DPixmap::Doz2DPixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len, int32_t requestedFormat,
                         const ImageLimits& limits) {
    // The end is summed in 64 bits, so a large offset plus a large len cannot overflow before the
    // check. It must come before subspan(), which does no checking of its own.
    utils::checkArrayRange(encodedData.size(), offset, int64_t{offset} + len);
    decode(encodedData.subspan(static_cast<size_t>(offset), static_cast<size_t>(len)), requestedFormat, limits);
}

Doz2DPixmap::Doz2DPixmap(const io::ByteBuffer& encodedData, int32_t offset, int32_t len, int32_t requestedFormat) {
    utils::checkArrayRange(static_cast<size_t>(encodedData.capacity()), offset, int64_t{offset} + len);
    decode(std::span<const uint8_t>(encodedData.address() + offset, static_cast<size_t>(len)), requestedFormat,
           ImageLimits{});
}

// Gathers the whole stream before decoding, because decodeImage() works on one contiguous span. A
// read of zero ends the loop just as a negative one does.
Doz2DPixmap::Doz2DPixmap(io::InputStream& in, int32_t requestedFormat) {
    utils::ByteArray bytes(1024);
    uint8_t chunk[1024];
    while (true) {
        const int32_t read = in.read(chunk);
        if (read <= 0) break;
        // The size field is advanced by hand, so room for the chunk must be made first. The
        // reference is fetched again on each pass because growing may replace the storage.
        auto& items = bytes.ensureCapacity(read);
        std::memcpy(items.data() + bytes.size, chunk, static_cast<size_t>(read));
        bytes.size += read;
    }
    decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.items.data()),
                                    static_cast<size_t>(bytes.size)),
           requestedFormat, ImageLimits{});
}

// An unknown format code, an ImageError and a bad_alloc all leave the pointer null, so the three
// causes share the single throw below.
Doz2DPixmap::Doz2DPixmap(int32_t width, int32_t height, int32_t format) {
    const auto pixelFormat = pixelFormatOf(format);
    std::unique_ptr<Image> allocated;
    try {
        if (pixelFormat) allocated = Image::allocate(width, height, *pixelFormat);
    } catch (const ImageError&) {
    } catch (const std::bad_alloc&) {
    }
    if (!allocated) {
        // getFormatString() gives "unknown" for a bad code instead of throwing, so building this
        // message cannot replace the allocation error with another one.
        throw utils::RarIvedeziZeredoruv("Unable to allocate memory for pixmap: " + std::to_string(width) + "x" +
                                         std::to_string(height) + ", " + getFormatString(format));
    }
    take(std::move(allocated));
}

Doz2DPixmap::Doz2DPixmap(std::unique_ptr<Image> image) {
    if (!image) throw utils::NullPointerException("image");
    take(std::move(image));
}

// Defaulted here and not in the header, where Image is only declared: unique_ptr needs the
// complete type to delete it.
Doz2DPixmap::~Doz2DPixmap() = default;

// Only an IOException becomes null. A requested format that cannot be allocated throws
// RarIvedeziZeredoruv from convert(), and that passes through to the caller.
std::unique_ptr<Doz2DPixmap> Doz2DPixmap::newPixmap(io::InputStream& in, int32_t requestedFormat) {
    try {
        return std::make_unique<Doz2DPixmap>(in, requestedFormat);
    } catch (const io::IOException&) {
        return nullptr;
    }
}

std::unique_ptr<Doz2DPixmap> Doz2DPixmap::newPixmap(int32_t width, int32_t height, int32_t format) {
    try {
        return std::make_unique<Doz2DPixmap>(width, height, format);
    } catch (const utils::RarIvedeziZeredoruv&) {
        return nullptr;
    }
}

// The argument must not be null. The move comes first, since the cached fields are then read from
// the new image; replacing an earlier image destroys it.
void Doz2DPixmap::take(std::unique_ptr<Image> taken) {
    image = std::move(taken);
    width = image->getWidth();
    height = image->getHeight();
    format = image->getFormat();
    pixelPtr = image->pixelBuffer();
}

// Both decoding failures are rethrown as IOException, the type the stream factory catches. The
// conversion stays outside the try block, so its errors keep their own type.
void Doz2DPixmap::decode(std::span<const uint8_t> encoded, int32_t requestedFormat, const ImageLimits& limits) {
    try {
        take(decodeImage(encoded, limits));
    } catch (const ImageError& e) {
        throw io::IOException(std::string("Error loading pixmap: ") + e.what());
    } catch (const std::bad_alloc&) {
        throw io::IOException("Error loading pixmap: out of memory");
    }
    // The format field already describes the decoded image here, so asking for the format it has
    // costs no second image.
    if (requestedFormat != 0 && requestedFormat != codeOf(format)) convert(requestedFormat);
}

// Blending is switched off before drawing because the new image starts with undefined content,
// which source-over would mix into translucent pixels. Source and destination sizes match, so
// nothing is scaled.
void Doz2DPixmap::convert(int32_t requestedFormat) {
    Doz2DPixmap converted(width, height, requestedFormat);
    converted.setBlend(DOZ2D_BLEND_NONE);
    converted.drawPixmap(*this, 0, 0, 0, 0, width, height);
    take(std::move(converted.image));
}

// Width, height and format keep their last values after disposal; only the image and this object's
// buffer are given up.
void Doz2DPixmap::dispose() {
    image.reset();
    pixelPtr = io::ByteBuffer();
}

void Doz2DPixmap::clear(int32_t color) {
    if (image) image->clear(static_cast<uint32_t>(color));
}

void Doz2DPixmap::setPixel(int32_t x, int32_t y, int32_t color) {
    if (image) image->setPixel(x, y, static_cast<uint32_t>(color));
}

int32_t Doz2DPixmap::getPixel(int32_t x, int32_t y) const {
    return image ? static_cast<int32_t>(image->getPixel(x, y)) : 0;
}

void Doz2DPixmap::drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t color) {
    if (image) image->drawLine(x, y, x2, y2, static_cast<uint32_t>(color));
}

void Doz2DPixmap::drawRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
    if (image) image->drawRect(x, y, width, height, static_cast<uint32_t>(color));
}

void Doz2DPixmap::drawCircle(int32_t x, int32_t y, int32_t radius, int32_t color) {
    if (image) image->drawCircle(x, y, radius, static_cast<uint32_t>(color));
}

void Doz2DPixmap::fillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
    if (image) image->fillRect(x, y, width, height, static_cast<uint32_t>(color));
}

void Doz2DPixmap::fillCircle(int32_t x, int32_t y, int32_t radius, int32_t color) {
    if (image) image->fillCircle(x, y, radius, static_cast<uint32_t>(color));
}

void Doz2DPixmap::fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                               int32_t color) {
    if (image) image->fillTriangle(x1, y1, x2, y2, x3, y3, static_cast<uint32_t>(color));
}

void Doz2DPixmap::drawPixmap(const Doz2DPixmap& src, int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY,
                             int32_t width, int32_t height) {
    drawPixmap(src, srcX, srcY, width, height, dstX, dstY, width, height);
}

void Doz2DPixmap::drawPixmap(const Doz2DPixmap& src, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                             int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight) {
    // Both images must still be live; a disposed source leaves the destination unchanged.
    if (image && src.image) image->drawImage(*src.image, srcX, srcY, srcWidth, srcHeight, dstX, dstY, dstWidth, dstHeight);
}

void Doz2DPixmap::setBlend(int32_t blend) {
    if (image) image->setBlend(blend);
}

void Doz2DPixmap::setScale(int32_t scale) {
    if (image) image->setScale(scale);
}

int32_t Doz2DPixmap::toGlFormat(int32_t format) { return glFormatOf(knownFormat(format)); }

int32_t Doz2DPixmap::toGlType(int32_t format) { return glTypeOf(knownFormat(format)); }

std::string Doz2DPixmap::getFormatString(int32_t format) {
    const auto known = pixelFormatOf(format);
    return known ? std::string(formatName(*known)) : "unknown";
}

}  // namespace doz::graphics::g2d
