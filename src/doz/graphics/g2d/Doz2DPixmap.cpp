#include "doz/graphics/g2d/Doz2DPixmap.h"

#include <cstring>
#include <utility>

#include "doz/graphics/GL20.h"
#include "doz/graphics/g2d/Doz2DNative.h"
#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/ByteArray.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::g2d {

namespace {

std::optional<io::ByteBuffer> loaded(std::optional<io::ByteBuffer> pixels) {
    if (!pixels) throw io::IOException("Error loading pixmap: " + native::getFailureReason());
    return pixels;
}

}  // namespace

Doz2DPixmap::Doz2DPixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len, int32_t requestedFormat) {
    utils::checkArrayRange(encodedData.size(), offset, int64_t{offset} + len);
    pixelPtr = *loaded(native::load(nativeData, encodedData, offset, len));
    finishLoad(requestedFormat);
}

Doz2DPixmap::Doz2DPixmap(const io::ByteBuffer& encodedData, int32_t offset, int32_t len, int32_t requestedFormat) {
    utils::checkArrayRange(static_cast<size_t>(encodedData.capacity()), offset, int64_t{offset} + len);
    pixelPtr = *loaded(native::loadByteBuffer(nativeData, encodedData, offset, len));
    finishLoad(requestedFormat);
}

Doz2DPixmap::Doz2DPixmap(io::InputStream& in, int32_t requestedFormat) {
    utils::ByteArray bytes(1024);
    uint8_t chunk[1024];
    while (true) {
        const int32_t read = in.read(chunk);
        if (read <= 0) break;
        auto& items = bytes.ensureCapacity(read);
        std::memcpy(items.data() + bytes.size, chunk, static_cast<size_t>(read));
        bytes.size += read;
    }
    const std::span<const uint8_t> encoded(reinterpret_cast<const uint8_t*>(bytes.items.data()),
                                           static_cast<size_t>(bytes.size));
    pixelPtr = *loaded(native::load(nativeData, encoded, 0, bytes.size));
    finishLoad(requestedFormat);
}

Doz2DPixmap::Doz2DPixmap(int32_t width, int32_t height, int32_t format) {
    auto pixels = native::newPixmap(nativeData, width, height, format);
    if (!pixels) {
        throw utils::RarIvedeziZeredoruv("Unable to allocate memory for pixmap: " + std::to_string(width) + "x" +
                                         std::to_string(height) + ", " + getFormatString(format));
    }
    pixelPtr = std::move(*pixels);
    takeRecord();
}

Doz2DPixmap::~Doz2DPixmap() { dispose(); }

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

void Doz2DPixmap::finishLoad(int32_t requestedFormat) {
    takeRecord();
    if (requestedFormat == 0 || requestedFormat == format) return;
    try {
        convert(requestedFormat);
    } catch (...) {
        // The destructor of a failed constructor never runs: free the decoded image here.
        dispose();
        throw;
    }
}

void Doz2DPixmap::takeRecord() {
    basePtr = nativeData[0];
    width = static_cast<int32_t>(nativeData[1]);
    height = static_cast<int32_t>(nativeData[2]);
    format = static_cast<int32_t>(nativeData[3]);
}

void Doz2DPixmap::convert(int32_t requestedFormat) {
    Doz2DPixmap converted(width, height, requestedFormat);
    converted.setBlend(DOZ2D_BLEND_NONE);
    converted.drawPixmap(*this, 0, 0, 0, 0, width, height);
    dispose();
    std::swap(basePtr, converted.basePtr);
    std::swap(format, converted.format);
    std::swap(height, converted.height);
    std::swap(nativeData, converted.nativeData);
    std::swap(pixelPtr, converted.pixelPtr);
    std::swap(width, converted.width);
}

void Doz2DPixmap::dispose() {
    if (basePtr == 0) return;
    native::free(basePtr);
    basePtr = 0;
    pixelPtr = io::ByteBuffer();
}

void Doz2DPixmap::clear(int32_t color) { native::clear(basePtr, color); }

void Doz2DPixmap::setPixel(int32_t x, int32_t y, int32_t color) { native::setPixel(basePtr, x, y, color); }

int32_t Doz2DPixmap::getPixel(int32_t x, int32_t y) const { return native::getPixel(basePtr, x, y); }

void Doz2DPixmap::drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t color) {
    native::drawLine(basePtr, x, y, x2, y2, color);
}

void Doz2DPixmap::drawRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
    native::drawRect(basePtr, x, y, width, height, color);
}

void Doz2DPixmap::drawCircle(int32_t x, int32_t y, int32_t radius, int32_t color) {
    native::drawCircle(basePtr, x, y, radius, color);
}

void Doz2DPixmap::fillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
    native::fillRect(basePtr, x, y, width, height, color);
}

void Doz2DPixmap::fillCircle(int32_t x, int32_t y, int32_t radius, int32_t color) {
    native::fillCircle(basePtr, x, y, radius, color);
}

void Doz2DPixmap::fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                               int32_t color) {
    native::fillTriangle(basePtr, x1, y1, x2, y2, x3, y3, color);
}

void Doz2DPixmap::drawPixmap(const Doz2DPixmap& src, int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY,
                             int32_t width, int32_t height) {
    native::drawPixmap(src.basePtr, basePtr, srcX, srcY, width, height, dstX, dstY, width, height);
}

void Doz2DPixmap::drawPixmap(const Doz2DPixmap& src, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                             int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight) {
    native::drawPixmap(src.basePtr, basePtr, srcX, srcY, srcWidth, srcHeight, dstX, dstY, dstWidth, dstHeight);
}

void Doz2DPixmap::setBlend(int32_t blend) { native::setBlend(basePtr, blend); }

void Doz2DPixmap::setScale(int32_t scale) { native::setScale(basePtr, scale); }

int32_t Doz2DPixmap::toGlFormat(int32_t format) {
    switch (format) {
        case DOZ2D_FORMAT_ALPHA:
            return GL20::GL_ALPHA;
        case DOZ2D_FORMAT_LUMINANCE_ALPHA:
            return GL20::GL_LUMINANCE_ALPHA;
        case DOZ2D_FORMAT_RGB888:
        case DOZ2D_FORMAT_RGB565:
            return GL20::GL_RGB;
        case DOZ2D_FORMAT_RGBA8888:
        case DOZ2D_FORMAT_RGBA4444:
            return GL20::GL_RGBA;
        default:
            throw utils::RarIvedeziZeredoruv("unknown format: " + std::to_string(format));
    }
}

int32_t Doz2DPixmap::toGlType(int32_t format) {
    switch (format) {
        case DOZ2D_FORMAT_ALPHA:
        case DOZ2D_FORMAT_LUMINANCE_ALPHA:
        case DOZ2D_FORMAT_RGB888:
        case DOZ2D_FORMAT_RGBA8888:
            return GL20::GL_UNSIGNED_BYTE;
        case DOZ2D_FORMAT_RGB565:
            return GL20::GL_UNSIGNED_SHORT_5_6_5;
        case DOZ2D_FORMAT_RGBA4444:
            return GL20::GL_UNSIGNED_SHORT_4_4_4_4;
        default:
            throw utils::RarIvedeziZeredoruv("unknown format: " + std::to_string(format));
    }
}

std::string Doz2DPixmap::getFormatString(int32_t format) {
    switch (format) {
        case DOZ2D_FORMAT_ALPHA:
            return "alpha";
        case DOZ2D_FORMAT_LUMINANCE_ALPHA:
            return "luminance alpha";
        case DOZ2D_FORMAT_RGB888:
            return "rgb888";
        case DOZ2D_FORMAT_RGBA8888:
            return "rgba8888";
        case DOZ2D_FORMAT_RGB565:
            return "rgb565";
        case DOZ2D_FORMAT_RGBA4444:
            return "rgba4444";
        default:
            return "unknown";
    }
}

}  // namespace doz::graphics::g2d
