/*
 * Covers Pixmap itself: format mapping, drawing, blending, scaling, pixel buffer access, decoding,
 * disposal, framebuffer capture and downloads. Most tests draw into a small pixmap and compare
 * packed RGBA values or raw bytes; the decoding tests first make their PNG input with the PNG
 * writer. The framebuffer test needs a GL context from its fixture. The download tests replace
 * Doz::net with a scripted network that answers from a worker thread, then run a frame of the test
 * application, since results may reach the listener only there.
 */
#include "doz/graphics/Pixmap.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/net/ServerSocket.h"
#include "doz/net/Socket.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/graphics/g2d/Doz2DPixmap.h"
#include "doz/io/ByteBuffer.h"
#include "doz/io/IOException.h"
#include "doz/io/OutputStream.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Exceptions.h"
#include "support/TestApplication.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics {
namespace {

using Format = Pixmap::Format;

/// The message of the failure an exception_ptr holds ("" for none).
std::string causeMessage(const std::exception_ptr& cause) { return utils::RarIvedeziZeredoruv::messageOf(cause); }

std::vector<uint8_t> pngOf(Pixmap& pixmap) {
    io::ByteArrayOutputStream out;
    PixmapIO::PNG writer;
    // Rows are kept in order, so decoding the PNG gives back the same pixel bytes as the source.
    writer.setFlipY(false);
    writer.write(out, pixmap);
    return out.toByteArray();
}

std::vector<uint8_t> pixmapBytesOf(Pixmap& pixmap) {
    const io::ByteBuffer& pixels = pixmap.getPixels();
    // Covers the whole capacity, whatever the buffer's position and limit are at the moment.
    return std::vector<uint8_t>(pixels.address(), pixels.address() + pixels.capacity());
}

TEST(PixmapTest, FormatsMapToNativeCodesAndGl) {
    struct Case {
        Format format;
        int32_t code;
        int32_t glFormat;
        int32_t glType;
        Format readBack;
    };
    // Rows must follow the declaration order of Format, since the ordinal is checked against the
    // row index below. RGB565 and RGB888 share a GL format and differ only in their GL type, as do
    // RGBA4444 and RGBA8888, so neither value identifies a format alone.
    const std::vector<Case> cases{
        {Format::Alpha, 1, 6406, 5121, Format::Alpha},
        {Format::Intensity, 1, 6406, 5121, Format::Alpha},
        {Format::LuminanceAlpha, 2, 6410, 5121, Format::LuminanceAlpha},
        {Format::RGB565, 5, 6407, 33635, Format::RGB565},
        {Format::RGBA4444, 6, 6408, 32819, Format::RGBA4444},
        {Format::RGB888, 3, 6407, 5121, Format::RGB888},
        {Format::RGBA8888, 4, 6408, 5121, Format::RGBA8888},
    };
    for (const auto& c : cases) {
        const std::string name(utils::enumName(c.format));
        EXPECT_EQ(Pixmap::toDoz2DPixmapFormat(c.format), c.code) << name;
        EXPECT_EQ(Pixmap::toGlFormat(c.format), c.glFormat) << name;
        EXPECT_EQ(Pixmap::toGlType(c.format), c.glType) << name;
        EXPECT_EQ(Pixmap::fromDoz2DPixmapFormat(c.code), c.readBack) << name;
        Pixmap pixmap(2, 3, c.format);
        // A pixmap made as Intensity reports Alpha: both map to native code 1, and the way back
        // from 1 gives Alpha.
        EXPECT_EQ(pixmap.getFormat(), c.readBack) << name;
        EXPECT_EQ(pixmap.getGLFormat(), c.glFormat) << name;
        EXPECT_EQ(pixmap.getGLInternalFormat(), c.glFormat) << name;
        EXPECT_EQ(pixmap.getGLType(), c.glType) << name;
        // The address difference to the first element is the row index, which works because the
        // loop variable is a reference into the vector and not a copy.
        EXPECT_EQ(utils::ordinal(c.format), static_cast<int32_t>(&c - cases.data()));
    }
    EXPECT_EQ(utils::enumValueOf<Format>("RGB565"), Format::RGB565);
    EXPECT_EQ(utils::enumValueOf<Pixmap::Blending>("SourceOver"), Pixmap::Blending::SourceOver);
    EXPECT_EQ(utils::enumValueOf<Pixmap::Filter>("NearestNeighbour"), Pixmap::Filter::NearestNeighbour);
}

TEST(PixmapTest, UnknownFormatsFail) {
    // The valid codes are 1 to 6, so 0 and 7 test both edges.
    for (int32_t code : {0, 7, 9, -4}) {
        try {
            Pixmap::fromDoz2DPixmapFormat(code);
            FAIL() << code;
        } catch (const utils::RarIvedeziZeredoruv& e) {
            EXPECT_EQ(std::string(e.what()), "Unknown Doz2DPixmap Format: " + std::to_string(code));
        }
    }
    try {
        // The seven formats have ordinals 0 to 6. The cast makes a value that belongs to none of
        // them, and the message can then only show its number.
        Pixmap::toDoz2DPixmapFormat(static_cast<Format>(9));
        FAIL();
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_EQ(std::string(e.what()), "Unknown Format: 9");
    }
}

TEST(PixmapTest, NewPixmapsAreZeroWithDefaultState) {
    for (Format format : utils::enumValues<Format>()) {
        Pixmap pixmap(3, 2, format);
        const auto bytes = pixmapBytesOf(pixmap);
        // The expected vector takes its length from the actual one, so this checks the zeros and
        // not the size. The size is checked separately below: 2 * 2 * 4 = 16 bytes.
        EXPECT_EQ(bytes, std::vector<uint8_t>(bytes.size(), 0)) << utils::enumName(format);
        EXPECT_EQ(pixmap.getBlending(), Pixmap::Blending::SourceOver);
        EXPECT_EQ(pixmap.getFilter(), Pixmap::Filter::BiLinear);
        EXPECT_EQ(pixmap.getWidth(), 3);
        EXPECT_EQ(pixmap.getHeight(), 2);
        EXPECT_FALSE(pixmap.isDisposed());
    }
    Pixmap rgba(2, 2, Format::RGBA8888);
    EXPECT_EQ(pixmapBytesOf(rgba).size(), 16u);
    EXPECT_EQ(rgba.getPixel(1, 1), 0);
}

TEST(PixmapTest, AllocationFailurePassesThrough) {
    try {
        Pixmap pixmap(-100, 50, Format::RGBA8888);
        FAIL();
    } catch (const utils::RarIvedeziZeredoruv& e) {
        // The allocation error arrives with its own text, not wrapped in a message of Pixmap.
        EXPECT_EQ(std::string(e.what()), "Unable to allocate memory for pixmap: -100x50, rgba8888");
    }
}

TEST(PixmapTest, SetColorPacksComponentsWithoutClamping) {
    struct Case {
        float r, g, b, a;
        uint32_t packed;
    };
    // Components are multiplied by 255 and cut, not rounded: 0.5 gives 127.5 and so 0x7F, 0.25
    // gives 63.75 and so 0x3F. A green of 2 gives 510, or 0x1FE, whose top bit lands in the red
    // byte after the shift by 16.
    const std::vector<Case> cases{
        {1, 0, 0, 1, 0xFF0000FFu},
        {0.5f, 0.25f, 1, 0, 0x7F3FFF00u},
        {0, 2, 0, 0, 0x01FE0000u},  // 510 spills into the red byte
    };
    for (const auto& c : cases) {
        Pixmap pixmap(1, 1, Format::RGBA8888);
        pixmap.setColor(c.r, c.g, c.b, c.a);
        pixmap.fill();
        EXPECT_EQ(static_cast<uint32_t>(pixmap.getPixel(0, 0)), c.packed);
        // The fields are assigned directly, so the out-of-range 2 is still there when setColor
        // reads it. Both overloads must pack to the same value.
        Color color;
        color.r = c.r;
        color.g = c.g;
        color.b = c.b;
        color.a = c.a;
        Pixmap other(1, 1, Format::RGBA8888);
        other.setColor(color);
        other.fill();
        EXPECT_EQ(static_cast<uint32_t>(other.getPixel(0, 0)), c.packed);
    }
}

TEST(PixmapTest, FillIgnoresBlendingAndDrawPixelKeepsTheCurrentColour) {
    Pixmap pixmap(2, 1, Format::RGBA8888);
    // Alpha is 0, so a blended fill would leave the new pixmap at zero. Reading the colour back
    // proves that fill replaces pixels although SourceOver is the default.
    pixmap.setColor(static_cast<int32_t>(0x11223300u));
    pixmap.fill();
    EXPECT_EQ(static_cast<uint32_t>(pixmap.getPixel(1, 0)), 0x11223300u);
    pixmap.drawPixel(0, 0, static_cast<int32_t>(0xFFFFFFFFu));
    // Uses the current colour. Had the explicit white of the call before replaced it, this pixel
    // would turn white too.
    pixmap.drawPixel(1, 0);
    EXPECT_EQ(static_cast<uint32_t>(pixmap.getPixel(0, 0)), 0xFFFFFFFFu);
    // The current colour is fully transparent, so blending leaves the pixel as it was.
    EXPECT_EQ(static_cast<uint32_t>(pixmap.getPixel(1, 0)), 0x11223300u);
}

TEST(PixmapTest, BlendingChoosesReplaceOrSourceOver) {
    struct Case {
        Pixmap::Blending blending;
        uint32_t result;
    };
    // Half-transparent red (alpha 0x80 = 128) over opaque blue: red keeps 128 of 255 (0x80), blue
    // keeps the remaining 127 (0x7F), and alpha stays 0xFF. With None the source value is stored
    // as it is, alpha included.
    for (const auto& c : std::vector<Case>{{Pixmap::Blending::None, 0xFF000080u},
                                           {Pixmap::Blending::SourceOver, 0x80007FFFu}}) {
        Pixmap pixmap(1, 1, Format::RGBA8888);
        pixmap.setColor(static_cast<int32_t>(0x0000FFFFu));
        pixmap.fill();
        pixmap.setBlending(c.blending);
        EXPECT_EQ(pixmap.getBlending(), c.blending);
        pixmap.setColor(static_cast<int32_t>(0xFF000080u));
        pixmap.fillRectangle(0, 0, 1, 1);
        EXPECT_EQ(static_cast<uint32_t>(pixmap.getPixel(0, 0)), c.result) << utils::enumName(c.blending);
    }
}

TEST(PixmapTest, FilterChoosesNearestOrBilinearScaling) {
    Pixmap source(2, 1, Format::RGBA8888);
    source.setBlending(Pixmap::Blending::None);
    source.drawPixel(0, 0, static_cast<int32_t>(0x000000FFu));
    source.drawPixel(1, 0, static_cast<int32_t>(0xFFFFFFFFu));
    struct Case {
        Pixmap::Filter filter;
        uint32_t second;
    };
    // Column 1 of the enlarged row still falls on the black source pixel with nearest sampling.
    // Bilinear sampling puts it a quarter of the way from black to white: 255 / 4 is about 64, or
    // 0x40.
    for (const auto& c : std::vector<Case>{{Pixmap::Filter::NearestNeighbour, 0x000000FFu},
                                           {Pixmap::Filter::BiLinear, 0x404040FFu}}) {
        Pixmap target(4, 1, Format::RGBA8888);
        target.setFilter(c.filter);
        EXPECT_EQ(target.getFilter(), c.filter);
        // The first four numbers are the source rectangle, the last four the target rectangle, so
        // the row is stretched from 2 to 4 pixels.
        target.drawPixmap(source, 0, 0, 2, 1, 0, 0, 4, 1);
        EXPECT_EQ(static_cast<uint32_t>(target.getPixel(1, 0)), c.second) << utils::enumName(c.filter);
    }
}

TEST(PixmapTest, PrimitivesDrawWithTheCurrentColour) {
    Pixmap pixmap(6, 6, Format::RGB888);
    pixmap.setColor(static_cast<int32_t>(0x102030FFu));
    pixmap.drawLine(0, 0, 5, 0);
    pixmap.drawRectangle(0, 1, 2, 2);
    pixmap.fillRectangle(4, 4, 2, 2);
    // Shapes without extent still ink one pixel: a circle of radius 0, outlined or filled, and a
    // triangle whose three corners coincide.
    pixmap.drawCircle(3, 3, 0);
    pixmap.fillCircle(0, 5, 0);
    pixmap.fillTriangle(5, 2, 5, 2, 5, 2);
    const std::vector<std::pair<int32_t, int32_t>> inked{{0, 0}, {5, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2},
                                                         {4, 4}, {5, 5}, {3, 3}, {0, 5}, {5, 2}};
    for (auto [x, y] : inked) EXPECT_EQ(static_cast<uint32_t>(pixmap.getPixel(x, y)), 0x102030FFu) << x << "," << y;
    // No shape touches (2, 3). RGB888 stores no alpha, so an untouched pixel reads as opaque black
    // and not as 0.
    EXPECT_EQ(static_cast<uint32_t>(pixmap.getPixel(2, 3)), 0x000000FFu);
}

TEST(PixmapTest, DrawPixmapCopiesTheWholeSourceUnscaled) {
    Pixmap source(2, 2, Format::RGBA8888);
    // The colours below have nothing but a low alpha, so both pixmaps must replace pixels:
    // blending would alter the values on drawing and again on copying.
    source.setBlending(Pixmap::Blending::None);
    source.drawPixel(0, 0, 0x11);
    source.drawPixel(1, 0, 0x22);
    source.drawPixel(0, 1, 0x33);
    source.drawPixel(1, 1, 0x44);
    Pixmap target(8, 8, Format::RGBA8888);
    target.setBlending(Pixmap::Blending::None);
    target.drawPixmap(source, 5, 6);
    EXPECT_EQ(target.getPixel(5, 6), 0x11);
    EXPECT_EQ(target.getPixel(6, 6), 0x22);
    EXPECT_EQ(target.getPixel(5, 7), 0x33);
    EXPECT_EQ(target.getPixel(6, 7), 0x44);
    EXPECT_EQ(target.getPixel(4, 6), 0);
    // Target position, source position, then size: one pixel is taken from (1, 1) in the source,
    // the 0x44, and put at (0, 0).
    target.drawPixmap(source, 0, 0, 1, 1, 1, 1);
    EXPECT_EQ(target.getPixel(0, 0), 0x44);
}

TEST(PixmapTest, GetPixelsIsTheSameBufferEachTimeAndSetPixelsCopiesIntoIt) {
    Pixmap pixmap(2, 1, Format::RGBA8888);
    io::ByteBuffer& first = pixmap.getPixels();
    // Compares addresses: callers share one buffer object, so a position set through one reference
    // is seen through the other. It is put back to 0 before the copy is tested.
    EXPECT_EQ(&first, &pixmap.getPixels());
    first.position(3);
    EXPECT_EQ(pixmap.getPixels().position(), 3);
    first.position(0);

    io::ByteBuffer source = io::ByteBuffer::allocateDirect(10);
    for (int32_t i = 0; i < 10; ++i) source.put(i, static_cast<uint8_t>(i + 1));
    // Copying starts at the source's position, so the bytes 1 and 2 are skipped and 3 to 10 fill
    // the eight bytes of the two pixels. The second pixel is bytes 7 to 10, hence 0x0708090A.
    source.position(2);
    pixmap.setPixels(source);
    EXPECT_EQ(pixmapBytesOf(pixmap), (std::vector<uint8_t>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(static_cast<uint32_t>(pixmap.getPixel(1, 0)), 0x0708090Au);
}

TEST(PixmapTest, DecodesEncodedBytesFromArraysAndBuffers) {
    Pixmap original(3, 2, Format::RGBA8888);
    // The alpha values run from 0 to 0x55, so blending would not store these colours as given.
    original.setBlending(Pixmap::Blending::None);
    for (int32_t i = 0; i < 6; ++i) original.drawPixel(i % 3, i / 3, static_cast<int32_t>(0x10203000u + i * 0x11));
    const auto png = pngOf(original);

    // Four junk bytes in front make a constructor that ignores its offset, or the buffer's
    // position, fail to decode.
    std::vector<uint8_t> padded(4, 0xAB);
    padded.insert(padded.end(), png.begin(), png.end());
    Pixmap fromArray(padded, 4, static_cast<int32_t>(png.size()));
    EXPECT_EQ(fromArray.getFormat(), Format::RGBA8888);
    EXPECT_EQ(pixmapBytesOf(fromArray), pixmapBytesOf(original));

    io::ByteBuffer buffer = io::ByteBuffer::allocateDirect(static_cast<int32_t>(padded.size()));
    buffer.put(std::span<const uint8_t>(padded));
    // Writing moved the position to the end of the buffer; it has to point at the first PNG byte
    // before the pixmap is constructed.
    buffer.position(4);
    Pixmap fromBuffer(buffer);
    EXPECT_EQ(pixmapBytesOf(fromBuffer), pixmapBytesOf(original));
    Pixmap fromRange(buffer, 4, static_cast<int32_t>(png.size()));
    EXPECT_EQ(pixmapBytesOf(fromRange), pixmapBytesOf(original));
}

TEST(PixmapTest, UndecodableBytesFailWithTheDecoderErrorAsCause) {
    // Starts like a PNG signature but breaks off after seven bytes, so there is no image to
    // decode.
    const std::vector<uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
    // Takes the constructor call as a closure, so the array and the buffer variant run through the
    // same checks.
    auto check = [](auto&& make) {
        try {
            make();
            FAIL();
        } catch (const utils::RarIvedeziZeredoruv& e) {
            EXPECT_EQ(std::string(e.what()), "Couldn't load pixmap from image data");
            ASSERT_TRUE(e.cause());
            try {
                std::rethrow_exception(e.cause());
            } catch (const io::IOException& cause) {
                EXPECT_EQ(std::string(cause.what()).rfind("Error loading pixmap: ", 0), 0u) << cause.what();
            }
        }
    };
    check([&] { Pixmap pixmap(junk, 0, static_cast<int32_t>(junk.size())); });
    io::ByteBuffer buffer = io::ByteBuffer::allocateDirect(static_cast<int32_t>(junk.size()));
    buffer.put(std::span<const uint8_t>(junk));
    // Sets the position back to 0 and the limit to the seven bytes written, which is the range the
    // constructor is to read.
    buffer.flip();
    check([&] { Pixmap pixmap(buffer); });
}

TEST(PixmapTest, FileConstructorDecodesOrNamesTheFile) {
    support::TestApplication test;
    Pixmap original(2, 2, Format::RGBA8888);
    original.setColor(static_cast<int32_t>(0x336699CCu));
    original.fill();
    const std::string path = test.folder() / "picture.png";
    PixmapIO::writePNG(files::FileHandle(path), original);
    Pixmap loaded{files::FileHandle(path)};
    EXPECT_EQ(pixmapBytesOf(loaded), pixmapBytesOf(original));

    // The first file cannot be opened, the second opens but is no image. Both must give the same
    // outer message with the path, and the cause tells them apart.
    for (const std::string& name : {std::string("missing.png"), std::string("text.png")}) {
        if (name == "text.png") support::TempFolder::writeFile(test.folder() / name, "not an image");
        const files::FileHandle file(test.folder() / name);
        try {
            Pixmap pixmap(file);
            FAIL() << name;
        } catch (const utils::RarIvedeziZeredoruv& e) {
            EXPECT_EQ(std::string(e.what()), "Couldn't load file: " + file.path());
            EXPECT_FALSE(causeMessage(e.cause()).empty()) << name;
        }
    }
}

TEST(PixmapTest, WrapsANativePixmapWithoutCopying) {
    auto native = std::make_unique<g2d::Doz2DPixmap>(3, 1, g2d::Doz2DPixmap::DOZ2D_FORMAT_RGB565);
    // The address has to be taken before the move, which leaves `native` null. The same address
    // afterwards shows that the pixel memory was handed over and not copied.
    const uint8_t* memory = native->getPixels().address();
    Pixmap pixmap(std::move(native));
    EXPECT_EQ(pixmap.getPixels().address(), memory);
    EXPECT_EQ(pixmap.getFormat(), Format::RGB565);
    EXPECT_THROW(Pixmap(std::unique_ptr<g2d::Doz2DPixmap>()), utils::NullPointerException);
}

TEST(PixmapTest, DisposeTwiceLogsOnceAndFreesOnce) {
    support::TestApplication test;
    Pixmap pixmap(2, 2, Format::RGBA8888);
    pixmap.dispose();
    EXPECT_TRUE(pixmap.isDisposed());
    // The first dispose is silent. The second logs an error and does not throw, unlike getPixels,
    // which throws on a disposed pixmap.
    EXPECT_TRUE(test.logger().lines().empty());
    pixmap.dispose();
    EXPECT_EQ(test.logger().lines(), (std::vector<std::string>{"[error] Pixmap: Pixmap already disposed!"}));
    try {
        pixmap.getPixels();
        FAIL();
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_EQ(std::string(e.what()), "Pixmap already disposed");
    }
    // What remains is inert: nothing is drawn or read.
    pixmap.fill();
    EXPECT_EQ(pixmap.getPixel(0, 0), 0);
}

class PixmapFrameBufferTest : public support::HeadlessGLTest {};

TEST_F(PixmapFrameBufferTest, ReadsTheRegionBottomRowFirst) {
    GL20& gl = *Doz::gl;
    gl.glClearColor(1, 0, 0, 1);
    gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
    gl.glEnable(GL20::GL_SCISSOR_TEST);
    // glClear respects the scissor box, so the second clear turns only rows 2 and 3 blue, and rows
    // 0 and 1 stay red.
    gl.glScissor(0, 2, 4, 2);
    gl.glClearColor(0, 0, 1, 1);
    gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
    gl.glDisable(GL20::GL_SCISSOR_TEST);

    auto pixmap = Pixmap::createFromFrameBuffer(0, 0, 4, 4);
    EXPECT_EQ(pixmap->getFormat(), Format::RGBA8888);
    EXPECT_EQ(pixmap->getWidth(), 4);
    EXPECT_EQ(pixmap->getHeight(), 4);
    for (int32_t y = 0; y < 4; ++y) {
        // GL counts rows from the bottom. Row 0 of the pixmap is the bottom framebuffer row, so
        // red comes first, and no flip is applied.
        const uint32_t expected = y < 2 ? 0xFF0000FFu : 0x0000FFFFu;
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(static_cast<uint32_t>(pixmap->getPixel(x, y)), expected) << x << "," << y;
    }
    EXPECT_EQ(pixmapBytesOf(*pixmap), support::HeadlessGL::readPixels(0, 0, 4, 4));
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
}

/// A network that hands each request to the test, which answers it from another thread.
class ScriptedNet : public Net {
public:
    // Only stores the request and its listener. Nothing is answered until the test calls
    // answerOnWorker, so a test can look at the state in between.
    void sendHttpRequest(std::shared_ptr<HttpRequest> request, std::shared_ptr<HttpResponseListener> listener) override {
        sent = std::move(request);
        pending = std::move(listener);
    }
    void cancelHttpRequest(const HttpRequest&) override {}
    bool isHttpRequestPending(const HttpRequest&) override { return pending != nullptr; }
    std::unique_ptr<net::ServerSocket> newServerSocket(Protocol, const std::string&, int32_t,
                                                       const net::ServerSocketHints*) override {
        return nullptr;
    }
    std::unique_ptr<net::ServerSocket> newServerSocket(Protocol, int32_t, const net::ServerSocketHints*) override {
        return nullptr;
    }
    std::unique_ptr<net::Socket> newClientSocket(Protocol, const std::string&, int32_t, const net::SocketHints*) override {
        return nullptr;
    }
    bool openURI(const std::string&) override { return false; }

    /// Runs `answer` with the pending listener on a worker thread and waits for it.
    void answerOnWorker(const std::function<void(HttpResponseListener&)>& answer) {
        // Needs an earlier request, because `pending` is dereferenced. Joining at once keeps the
        // captured references valid and lets the test read what the worker wrote without a lock.
        std::thread worker([&] { answer(*pending); });
        worker.join();
    }

    std::shared_ptr<HttpRequest> sent;
    std::shared_ptr<HttpResponseListener> pending;
};

class BodyResponse : public Net::HttpResponse {
public:
    // Serves the same bytes with any status, which lets a test pair a valid image with an error
    // code.
    BodyResponse(int32_t status, std::vector<uint8_t> body) : status(status), body(std::move(body)) {}
    std::vector<uint8_t> getResult() override { return body; }
    std::string getResultAsString() override { return std::string(body.begin(), body.end()); }
    io::InputStream* getResultAsStream() override { return nullptr; }
    net::HttpStatus getStatus() override { return net::HttpStatus(status); }
    std::optional<std::string> getHeader(const std::string&) override { return std::nullopt; }
    std::map<std::string, std::vector<std::string>> getHeaders() override { return {}; }

private:
    int32_t status;
    std::vector<uint8_t> body;
};

/// Records what the download reports and on which thread.
class RecordingDownload : public Pixmap::DownloadPixmapResponseListener {
public:
    // The thread is recorded and the pixmap kept before the optional throw, so a failing listener
    // still leaves a trace of this call.
    void downloadComplete(std::unique_ptr<Pixmap> pixmap) override {
        threads.push_back(std::this_thread::get_id());
        completed = std::move(pixmap);
        if (failInComplete) throw std::runtime_error("listener broke");
    }
    void downloadFailed(std::exception_ptr error) override {
        threads.push_back(std::this_thread::get_id());
        failures.push_back(causeMessage(error));
    }

    bool failInComplete = false;
    std::unique_ptr<Pixmap> completed;
    std::vector<std::string> failures;
    std::vector<std::thread::id> threads;
};

class PixmapDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixture members are built before SetUp runs, so the saved pointer is the one in place
        // after TestApplication was set up. TearDown puts it back before `network` is destroyed,
        // so Doz::net does not keep pointing at a dead object.
        previousNet = Doz::net;
        Doz::net = &network;
    }
    void TearDown() override { Doz::net = previousNet; }

    support::TestApplication test;
    ScriptedNet network;
    Net* previousNet = nullptr;
};

TEST_F(PixmapDownloadTest, DecodesTheBodyOnTheRenderThread) {
    Pixmap original(2, 1, Format::RGBA8888);
    original.setColor(static_cast<int32_t>(0x0A0B0C0Du));
    original.fill();
    const auto png = pngOf(original);
    auto listener = std::make_shared<RecordingDownload>();
    Pixmap::downloadFromUrl("http://127.0.0.1:1/picture.png", listener);
    ASSERT_NE(network.sent, nullptr);
    EXPECT_EQ(network.sent->getMethod(), std::optional<std::string>("GET"));
    EXPECT_EQ(network.sent->getUrl(), std::optional<std::string>("http://127.0.0.1:1/picture.png"));

    network.answerOnWorker([&](Net::HttpResponseListener& l) {
        // The response lives on the worker's stack and is gone before the frame runs, so the
        // listener must take the body out during this call.
        BodyResponse response(200, png);
        l.handleHttpResponse(response);
    });
    // The worker has finished, yet the listener has heard nothing: the result waits until the next
    // frame on the test's own thread.
    EXPECT_EQ(listener->completed, nullptr);
    EXPECT_TRUE(listener->threads.empty());
    test.app().frame();
    ASSERT_NE(listener->completed, nullptr);
    EXPECT_EQ(pixmapBytesOf(*listener->completed), pixmapBytesOf(original));
    // Exactly one callback, made on the thread that ran the frame.
    EXPECT_EQ(listener->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_TRUE(listener->failures.empty());
}

TEST_F(PixmapDownloadTest, EveryFailureReachesTheListenerOnTheRenderThread) {
    struct Case {
        const char* name;
        std::function<void(Net::HttpResponseListener&)> answer;
        bool failInComplete;
        std::string failure;  // "" = any decoder message
    };
    Pixmap original(1, 1, Format::RGBA8888);
    const auto png = pngOf(original);
    // The 404 carries a valid PNG, so that failure can come only from the status. In the last case
    // decoding succeeds and the listener itself throws, and that exception must come back to it
    // through downloadFailed.
    const std::vector<Case> cases{
        {"transport", [](Net::HttpResponseListener& l) { l.failed(std::make_exception_ptr(io::IOException("refused"))); },
         false, "refused"},
        {"status", [&](Net::HttpResponseListener& l) {
             BodyResponse response(404, png);
             l.handleHttpResponse(response);
         },
         false, "Download failed with HTTP status 404"},
        {"undecodable", [](Net::HttpResponseListener& l) {
             BodyResponse response(200, {1, 2, 3});
             l.handleHttpResponse(response);
         },
         false, "Couldn't load pixmap from image data"},
        {"listener", [&](Net::HttpResponseListener& l) {
             BodyResponse response(200, png);
             l.handleHttpResponse(response);
         },
         true, "listener broke"},
    };
    for (const auto& c : cases) {
        auto listener = std::make_shared<RecordingDownload>();
        listener->failInComplete = c.failInComplete;
        Pixmap::downloadFromUrl("http://127.0.0.1:1/x.png", listener);
        network.answerOnWorker(c.answer);
        // Even a failure known on the worker may not be reported from there.
        EXPECT_TRUE(listener->failures.empty()) << c.name;
        test.app().frame();
        EXPECT_EQ(listener->failures, std::vector<std::string>{c.failure}) << c.name;
        // The throwing listener records two calls, downloadComplete and then downloadFailed, so
        // the last entry is the one that belongs to the failure.
        EXPECT_EQ(listener->threads.back(), std::this_thread::get_id()) << c.name;
    }

    auto cancelled = std::make_shared<RecordingDownload>();
    Pixmap::downloadFromUrl("http://127.0.0.1:1/x.png", cancelled);
    network.answerOnWorker([](Net::HttpResponseListener& l) { l.cancelled(); });
    test.app().frame();
    // A cancelled request ends silently: neither callback is made, even after a frame.
    EXPECT_TRUE(cancelled->threads.empty());
}

}  // namespace
}  // namespace doz::graphics
