/*
 * Wraps a Doz2DPixmap, which holds the pixels and does the drawing, and adds a current colour that
 * the shape calls pass along. A pixmap starts blank, from encoded bytes, from a file, from the
 * frame buffer or from a download, and decoding failures on the way are rethrown with the original
 * exception attached. Downloads are decoded in a runnable posted to the application, and the
 * listener is told of the outcome there. The native pixmap is disposed once, by dispose or else by
 * the destructor.
 */
#include "doz/graphics/Pixmap.h"

#include <array>
#include <utility>
#include <vector>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/g2d/Doz2DPixmap.h"
#include "doz/graphics/g2d/ImageDecoder.h"
#include "doz/graphics/g2d/PixelFormat.h"
#include "doz/io/ByteBuffer.h"
#include "doz/io/IOException.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics {

using g2d::Doz2DPixmap;
using g2d::PixelFormat;

namespace {

// The native format of each Format, by ordinal. Intensity has no layout of its own.
constexpr std::array<PixelFormat, 7> NATIVE_FORMATS{PixelFormat::Alpha,    PixelFormat::Alpha,
                                                    PixelFormat::LuminanceAlpha, PixelFormat::RGB565,
                                                    PixelFormat::RGBA4444, PixelFormat::RGB888,
                                                    PixelFormat::RGBA8888};

// Translates only io::IOException, keeping it as the cause; other exceptions pass through
// unchanged.
std::unique_ptr<Doz2DPixmap> decodeBytes(std::span<const uint8_t> encodedData, int32_t offset, int32_t len,
                                         const g2d::ImageLimits& limits = {}) {
    try {
        return std::make_unique<Doz2DPixmap>(encodedData, offset, len, 0, limits);
    } catch (const io::IOException&) {
        utils::throwRarIvedeziZeredoruv("Couldn't load pixmap from image data", std::current_exception());
    }
}

std::unique_ptr<Doz2DPixmap> decodeBuffer(const io::ByteBuffer& encodedData, int32_t offset, int32_t len) {
    try {
        return std::make_unique<Doz2DPixmap>(encodedData, offset, len, 0);
    } catch (const io::IOException&) {
        utils::throwRarIvedeziZeredoruv("Couldn't load pixmap from image data", std::current_exception());
    }
}

// Wraps failures of both reading and decoding so that the message names the path. A decoding
// failure is therefore wrapped twice: the outer exception names the file, its cause is the one
// from decodeBytes, and the io::IOException sits below that.
std::unique_ptr<Doz2DPixmap> decodeFile(const files::FileHandle& file, const g2d::ImageLimits& limits = {}) {
    try {
        const std::vector<uint8_t> bytes = file.readBytes();
        return decodeBytes(bytes, 0, static_cast<int32_t>(bytes.size()), limits);
    } catch (...) {
        utils::throwRarIvedeziZeredoruv("Couldn't load file: " + file.path(), std::current_exception());
    }
}

/// Hands the outcome of a download to the render thread: the body is decoded there, and a
/// transport failure or an unsuccessful status is reported there too.
class DownloadResponseListener : public Net::HttpResponseListener {
public:
    // The application is held as a plain pointer and not owned, so it must outlive the request.
    // The listener is shared, and each posted runnable takes its own reference.
    DownloadResponseListener(Application* app, std::shared_ptr<Pixmap::DownloadPixmapResponseListener> listener)
        : app(app), listener(std::move(listener)) {}

    void handleHttpResponse(Net::HttpResponse& response) override {
        const int32_t status = response.getStatus().getStatusCode();
        // Only 200 to 299 count as success, so a 304 is reported as a failure while a 204 goes on
        // to the decoder with whatever body it has.
        if (status < 200 || status > 299) {
            failed(std::make_exception_ptr(io::IOException("Download failed with HTTP status " + std::to_string(status))));
            return;
        }
        // The body is taken out of the response before posting, because the runnable may run after
        // this call has returned and must not touch the response. Sharing the vector lets the
        // runnable be copied without copying the bytes.
        auto bytes = std::make_shared<std::vector<uint8_t>>(response.getResult());
        app->postRunnable([listener = listener, bytes] {
            try {
                auto pixmap = std::make_unique<Pixmap>(std::span<const uint8_t>(*bytes), 0,
                                                       static_cast<int32_t>(bytes->size()));
                // Ownership of the pixmap passes to the listener. The call is inside the try
                // block, so an exception thrown by downloadComplete itself is also passed to
                // downloadFailed.
                listener->downloadComplete(std::move(pixmap));
            } catch (...) {
                listener->downloadFailed(std::current_exception());
            }
        });
    }

    // The exception_ptr captured by the runnable keeps the exception alive until the listener has
    // received it.
    void failed(std::exception_ptr failure) override {
        app->postRunnable([listener = listener, failure] { listener->downloadFailed(failure); });
    }

    // A cancelled download ends silently: neither listener method is called from here.
    void cancelled() override {}

private:
    Application* app;
    std::shared_ptr<Pixmap::DownloadPixmapResponseListener> listener;
};

}  // namespace

int32_t Pixmap::toDoz2DPixmapFormat(Format format) {
    // The cast to size_t turns a negative ordinal into a huge number, so the single comparison
    // below rejects values on both sides of the table.
    const auto index = static_cast<size_t>(utils::ordinal(format));
    if (index >= NATIVE_FORMATS.size()) {
        utils::throwRarIvedeziZeredoruv("Unknown Format: " + std::to_string(utils::ordinal(format)));
    }
    return g2d::codeOf(NATIVE_FORMATS[index]);
}

Pixmap::Format Pixmap::fromDoz2DPixmapFormat(int32_t format) {
    // The first format stored under the code: Intensity shares Alpha's and reads back as Alpha.
    for (size_t i = 0; i < NATIVE_FORMATS.size(); ++i) {
        // The index is cast straight back to a Format, so the table must stay in the order of the
        // enumerators: RGB565 is found at index 3 and becomes the Format with ordinal 3.
        if (g2d::codeOf(NATIVE_FORMATS[i]) == format) return static_cast<Format>(i);
    }
    utils::throwRarIvedeziZeredoruv("Unknown Doz2DPixmap Format: " + std::to_string(format));
}

int32_t Pixmap::toGlFormat(Format format) { return g2d::glFormatOf(*g2d::pixelFormatOf(toDoz2DPixmapFormat(format))); }

int32_t Pixmap::toGlType(Format format) { return g2d::glTypeOf(*g2d::pixelFormatOf(toDoz2DPixmapFormat(format))); }

Pixmap::Pixmap(int32_t width, int32_t height, Format format)
    : pixmap(std::make_unique<Doz2DPixmap>(width, height, toDoz2DPixmapFormat(format))) {
    // This colour also remains the current one after the fill, so shapes drawn before the next
    // setColor use all-zero components.
    setColor(0, 0, 0, 0);
    fill();
}

Pixmap::Pixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len)
    : pixmap(decodeBytes(encodedData, offset, len)) {}

Pixmap::Pixmap(const io::ByteBuffer& encodedData, int32_t offset, int32_t len)
    : pixmap(decodeBuffer(encodedData, offset, len)) {}

// Decodes from the buffer's position up to its limit. The buffer is const here, so its position
// does not advance.
Pixmap::Pixmap(const io::ByteBuffer& encodedData)
    : Pixmap(encodedData, encodedData.position(), encodedData.remaining()) {}

Pixmap::Pixmap(const files::FileHandle& file) : pixmap(decodeFile(file)) {}

Pixmap::Pixmap(const files::FileHandle& file, const g2d::ImageLimits& limits) : pixmap(decodeFile(file, limits)) {}

Pixmap::Pixmap(std::unique_ptr<Doz2DPixmap> pixmap) : pixmap(std::move(pixmap)) {
    // The check needs this->pixmap: the plain name is the parameter, which is already empty after
    // the move.
    if (!this->pixmap) utils::throwNullPointerException("pixmap");
}

Pixmap::~Pixmap() {
    // An explicit dispose has already released the native pixmap, so it is not disposed a second
    // time.
    if (!disposed) pixmap->dispose();
}

std::unique_ptr<Pixmap> Pixmap::createFromFrameBuffer(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Rows must be packed without padding to match the pixmap's memory. With an alignment of 8, a
    // row 3 pixels wide would take 16 bytes instead of 12 and the read would run past the end. The
    // setting stays in the GL state afterwards.
    Doz::gl->glPixelStorei(GL20::GL_PACK_ALIGNMENT, 1);
    auto pixmap = std::make_unique<Pixmap>(w, h, Format::RGBA8888);
    // OpenGL returns the lowest row first, so the first row in the pixmap is the bottom row of the
    // region.
    Doz::gl->glReadPixels(x, y, w, h, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, &pixmap->getPixels());
    return pixmap;
}

void Pixmap::downloadFromUrl(const std::string& url, std::shared_ptr<DownloadPixmapResponseListener> listener) {
    auto request = std::make_shared<Net::HttpRequest>(Net::HttpMethods::GET);
    request->setUrl(url);
    // Doz::app is read now, when the request is sent, and the outcome is posted to that
    // application even if Doz::app changes later.
    Doz::net->sendHttpRequest(request, std::make_shared<DownloadResponseListener>(Doz::app, std::move(listener)));
}

void Pixmap::setBlending(Blending blending) {
    this->blending = blending;
    // The choice is kept twice: in the field and, as a native constant, in the pixmap that does
    // the drawing. Anything but None selects source-over.
    pixmap->setBlend(blending == Blending::None ? Doz2DPixmap::DOZ2D_BLEND_NONE : Doz2DPixmap::DOZ2D_BLEND_SRC_OVER);
}

void Pixmap::setFilter(Filter filter) {
    this->filter = filter;
    pixmap->setScale(filter == Filter::NearestNeighbour ? Doz2DPixmap::DOZ2D_SCALE_NEAREST
                                                        : Doz2DPixmap::DOZ2D_SCALE_LINEAR);
}

// The colour is packed into one RGBA8888 integer whatever the pixmap's own format, and the native
// drawing calls receive it in that form.
void Pixmap::setColor(float r, float g, float b, float a) { color = Color::rgba8888(r, g, b, a); }

void Pixmap::setColor(const Color& color) { this->color = Color::rgba8888(color); }

void Pixmap::fill() { pixmap->clear(color); }

void Pixmap::drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2) { pixmap->drawLine(x, y, x2, y2, color); }

void Pixmap::drawRectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
    pixmap->drawRect(x, y, width, height, color);
}

void Pixmap::fillRectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
    pixmap->fillRect(x, y, width, height, color);
}

void Pixmap::drawCircle(int32_t x, int32_t y, int32_t radius) { pixmap->drawCircle(x, y, radius, color); }

void Pixmap::fillCircle(int32_t x, int32_t y, int32_t radius) { pixmap->fillCircle(x, y, radius, color); }

void Pixmap::fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    pixmap->fillTriangle(x1, y1, x2, y2, x3, y3, color);
}

void Pixmap::drawPixel(int32_t x, int32_t y) { pixmap->setPixel(x, y, color); }

// The parameter hides the field of the same name, so this pixel gets its own colour and the
// current one is left unchanged.
void Pixmap::drawPixel(int32_t x, int32_t y, int32_t color) { pixmap->setPixel(x, y, color); }

void Pixmap::drawPixmap(const Pixmap& pixmap, int32_t x, int32_t y) {
    drawPixmap(pixmap, x, y, 0, 0, pixmap.getWidth(), pixmap.getHeight());
}

// The destination comes first here but the source comes first in the native call, so the pairs are
// swapped. All are plain integers, and the compiler would not notice a mix-up.
void Pixmap::drawPixmap(const Pixmap& pixmap, int32_t x, int32_t y, int32_t srcx, int32_t srcy, int32_t srcWidth,
                        int32_t srcHeight) {
    this->pixmap->drawPixmap(*pixmap.pixmap, srcx, srcy, x, y, srcWidth, srcHeight);
}

// Unlike the overload above, this one takes the source rectangle first. Separate source and
// destination sizes allow the copy to be scaled.
void Pixmap::drawPixmap(const Pixmap& pixmap, int32_t srcx, int32_t srcy, int32_t srcWidth, int32_t srcHeight,
                        int32_t dstx, int32_t dsty, int32_t dstWidth, int32_t dstHeight) {
    this->pixmap->drawPixmap(*pixmap.pixmap, srcx, srcy, srcWidth, srcHeight, dstx, dsty, dstWidth, dstHeight);
}

int32_t Pixmap::getPixel(int32_t x, int32_t y) const { return pixmap->getPixel(x, y); }

int32_t Pixmap::getWidth() const { return pixmap->getWidth(); }

int32_t Pixmap::getHeight() const { return pixmap->getHeight(); }

Pixmap::Format Pixmap::getFormat() const { return fromDoz2DPixmapFormat(pixmap->getFormat()); }

int32_t Pixmap::getGLFormat() const { return pixmap->getGLFormat(); }

int32_t Pixmap::getGLInternalFormat() const { return pixmap->getGLInternalFormat(); }

int32_t Pixmap::getGLType() const { return pixmap->getGLType(); }

io::ByteBuffer& Pixmap::getPixels() {
    if (disposed) utils::throwRarIvedeziZeredoruv("Pixmap already disposed");
    return pixmap->getPixels();
}

void Pixmap::setPixels(const io::ByteBuffer& pixels) {
    io::ByteBuffer& memory = pixmap->getPixels();
    // The byte count comes from the destination's limit, so the source must supply at least that
    // many bytes, and the pixmap keeps its size and format.
    utils::BufferUtils::copy(pixels, memory, memory.limit());
}

void Pixmap::dispose() {
    if (disposed) {
        // A repeated dispose is logged rather than thrown, and not even logged when no application
        // is set.
        if (Doz::app != nullptr) Doz::app->error("Pixmap", "Pixmap already disposed!");
        return;
    }
    pixmap->dispose();
    // This flag stops the destructor from disposing again and makes getPixels throw.
    disposed = true;
}

}  // namespace doz::graphics
