#include "doz/utils/ScreenUtils.h"

#include <cstring>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/graphics/glutils/PixmapTextureData.h"
#include "doz/io/ByteBuffer.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

using graphics::GL20;

namespace {

// Holds the texture first, so that the region (constructed after it) can borrow it.
struct FrameBufferTextureHolder {
    std::unique_ptr<graphics::Texture> ownedTexture;
};

// A region that owns its texture: regions otherwise borrow theirs.
class FrameBufferTextureRegion : private FrameBufferTextureHolder, public graphics::g2d::TextureRegion {
public:
    FrameBufferTextureRegion(std::unique_ptr<graphics::Texture> owned, int32_t w, int32_t h)
        : FrameBufferTextureHolder{std::move(owned)}, TextureRegion(*ownedTexture, 0, h, w, -h) {}
};

}  // namespace

void ScreenUtils::clear(const graphics::Color& color) { clear(color.r, color.g, color.b, color.a, false, false); }

void ScreenUtils::clear(float r, float g, float b, float a) { clear(r, g, b, a, false, false); }

void ScreenUtils::clear(const graphics::Color& color, bool clearDepth) {
    clear(color.r, color.g, color.b, color.a, clearDepth, false);
}

void ScreenUtils::clear(float r, float g, float b, float a, bool clearDepth) { clear(r, g, b, a, clearDepth, false); }

void ScreenUtils::clear(float r, float g, float b, float a, bool clearDepth, bool applyAntialiasing) {
    Doz::gl->glClearColor(r, g, b, a);
    int32_t mask = GL20::GL_COLOR_BUFFER_BIT;
    if (clearDepth) mask |= GL20::GL_DEPTH_BUFFER_BIT;
    if (applyAntialiasing && Doz::graphics->getBufferFormat().coverageSampling) {
        mask |= GL20::GL_COVERAGE_BUFFER_BIT_NV;
    }
    Doz::gl->glClear(mask);
}

std::unique_ptr<graphics::g2d::TextureRegion> ScreenUtils::getFrameBufferTexture() {
    return getFrameBufferTexture(0, 0, Doz::graphics->getBackBufferWidth(), Doz::graphics->getBackBufferHeight());
}

std::unique_ptr<graphics::g2d::TextureRegion> ScreenUtils::getFrameBufferTexture(int32_t x, int32_t y, int32_t w,
                                                                                 int32_t h) {
    // Sides above 2^30 have no power of two in the int range.
    constexpr int32_t largestSide = 1 << 30;
    if (w <= 0 || h <= 0 || w > largestSide || h > largestSide) {
        throwIllegalArgumentException("Frame buffer rectangle without a texture: " + std::to_string(w) + "x" +
                                      std::to_string(h));
    }
    const int32_t potWidth = math::MathUtils::nextPowerOfTwo(w);
    const int32_t potHeight = math::MathUtils::nextPowerOfTwo(h);
    const std::unique_ptr<graphics::Pixmap> pixmap = graphics::Pixmap::createFromFrameBuffer(x, y, w, h);
    auto potPixmap = std::make_shared<graphics::Pixmap>(potWidth, potHeight, graphics::Pixmap::Format::RGBA8888);
    potPixmap->setBlending(graphics::Pixmap::Blending::None);
    potPixmap->drawPixmap(*pixmap, 0, 0);
    pixmap->dispose();
    // The texture's data keeps the pixmap object for its sizes; its pixels go after the upload.
    auto texture = std::make_unique<graphics::Texture>(
        std::make_shared<graphics::glutils::PixmapTextureData>(potPixmap, std::nullopt, false, true));
    return std::make_unique<FrameBufferTextureRegion>(std::move(texture), w, h);
}

std::unique_ptr<graphics::Pixmap> ScreenUtils::getFrameBufferPixmap(int32_t x, int32_t y, int32_t w, int32_t h) {
    return graphics::Pixmap::createFromFrameBuffer(x, y, w, h);
}

std::vector<uint8_t> ScreenUtils::getFrameBufferPixels(bool flipY) {
    return getFrameBufferPixels(0, 0, Doz::graphics->getBackBufferWidth(), Doz::graphics->getBackBufferHeight(),
                                flipY);
}

std::vector<uint8_t> ScreenUtils::getFrameBufferPixels(int32_t x, int32_t y, int32_t w, int32_t h, bool flipY) {
    // A size product beyond the int range would allocate the wrong amount; such a rectangle, like
    // an empty one, reads nothing.
    const int64_t numBytes = static_cast<int64_t>(w) * h * 4;
    if (w <= 0 || h <= 0 || numBytes > INT32_MAX) return {};
    Doz::gl->glPixelStorei(GL20::GL_PACK_ALIGNMENT, 1);
    io::ByteBuffer pixels = BufferUtils::newByteBuffer(static_cast<int32_t>(numBytes));
    Doz::gl->glReadPixels(x, y, w, h, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, &pixels);
    std::vector<uint8_t> lines(static_cast<std::size_t>(numBytes));
    const uint8_t* source = pixels.address();
    if (flipY) {
        const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
        for (int32_t i = 0; i < h; i++) {
            std::memcpy(lines.data() + static_cast<std::size_t>(i) * rowBytes,
                        source + static_cast<std::size_t>(h - i - 1) * rowBytes, rowBytes);
        }
    } else {
        std::memcpy(lines.data(), source, lines.size());
    }
    return lines;
}

}  // namespace doz::utils
