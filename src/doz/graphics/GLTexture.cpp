/*
 * Manages a GL texture name together with a record of the sampling state last sent for it, and
 * uploads pixel data. The unsafe setters compare against that record to skip redundant GL calls
 * and need the texture bound beforehand, while the plain setters bind it themselves. Two device
 * limits are cached for the process: the anisotropy maximum in a plain float, the texture side in
 * an atomic that decoding threads can read without touching GL.
 */
#include "doz/graphics/GLTexture.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/TextureData.h"
#include "doz/graphics/g2d/ImageDecoder.h"
#include "doz/graphics/glutils/MipMapGenerator.h"
#include "doz/io/ByteBuffer.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/BufferUtils.h"

namespace doz::graphics {

namespace {

// The device's maximum anisotropy; 0 until asked.
float& maxAnisotropicFilterLevel() {
    static float level = 0;
    return level;
}

// GL's largest texture side; 0 until known. Decoding threads read it.
std::atomic<int32_t>& maxTextureSize() {
    static std::atomic<int32_t> size{0};
    return size;
}

GL20& gl() { return *Doz::gl; }

}  // namespace

GLTexture::GLTexture(int32_t glTarget) : GLTexture(glTarget, Doz::gl->glGenTexture()) {}

// Takes over the given name: the destructor deletes it unless it is 0.
GLTexture::GLTexture(int32_t glTarget, int32_t glHandle) : glTarget(glTarget), glHandle(glHandle) {}

GLTexture::~GLTexture() {
    if (glHandle != 0 && Doz::gl != nullptr) Doz::gl->glDeleteTexture(glHandle);
}

void GLTexture::bind() { gl().glBindTexture(glTarget, glHandle); }

void GLTexture::bind(int32_t unit) {
    gl().glActiveTexture(GL20::GL_TEXTURE0 + unit);
    gl().glBindTexture(glTarget, glHandle);
}

void GLTexture::unsafeSetWrap(std::optional<TextureWrap> u, std::optional<TextureWrap> v, bool force) {
    // The record is updated only along with the GL call, so the two stay in step; `force` is for
    // when GL's state no longer matches the record, as after a new name is generated.
    if (u && (force || *u != uWrap)) {
        gl().glTexParameteri(glTarget, GL20::GL_TEXTURE_WRAP_S, getGLEnum(*u));
        uWrap = *u;
    }
    if (v && (force || *v != vWrap)) {
        gl().glTexParameteri(glTarget, GL20::GL_TEXTURE_WRAP_T, getGLEnum(*v));
        vWrap = *v;
    }
}

void GLTexture::setWrap(TextureWrap u, TextureWrap v) {
    uWrap = u;
    vWrap = v;
    bind();
    gl().glTexParameteri(glTarget, GL20::GL_TEXTURE_WRAP_S, getGLEnum(u));
    gl().glTexParameteri(glTarget, GL20::GL_TEXTURE_WRAP_T, getGLEnum(v));
}

void GLTexture::unsafeSetFilter(std::optional<TextureFilter> min, std::optional<TextureFilter> mag, bool force) {
    if (min && (force || *min != minFilter)) {
        gl().glTexParameteri(glTarget, GL20::GL_TEXTURE_MIN_FILTER, getGLEnum(*min));
        minFilter = *min;
    }
    if (mag && (force || *mag != magFilter)) {
        gl().glTexParameteri(glTarget, GL20::GL_TEXTURE_MAG_FILTER, getGLEnum(*mag));
        magFilter = *mag;
    }
}

void GLTexture::setFilter(TextureFilter min, TextureFilter mag) {
    minFilter = min;
    magFilter = mag;
    bind();
    gl().glTexParameteri(glTarget, GL20::GL_TEXTURE_MIN_FILTER, getGLEnum(min));
    gl().glTexParameteri(glTarget, GL20::GL_TEXTURE_MAG_FILTER, getGLEnum(mag));
}

float GLTexture::getMaxAnisotropicFilterLevel() {
    float& cached = maxAnisotropicFilterLevel();
    // A positive value means the device was already asked, or found to lack the extension and
    // recorded as 1.
    if (cached > 0) return cached;
    if (Doz::graphics != nullptr && Doz::graphics->supportsExtension("GL_EXT_texture_filter_anisotropic")) {
        io::FloatBuffer buffer = utils::BufferUtils::newFloatBuffer(16);
        buffer.position(0);
        buffer.limit(buffer.capacity());
        gl().glGetFloatv(GL20::GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &buffer);
        cached = buffer.get(0);
        return cached;
    }
    cached = 1.0f;
    return cached;
}

int32_t GLTexture::getMaxTextureSize() {
    std::atomic<int32_t>& kept = maxTextureSize();
    if (kept.load() > 0 || Doz::gl == nullptr) return kept.load();
    io::IntBuffer buffer = utils::BufferUtils::newIntBuffer(16);
    gl().glGetIntegerv(GL20::GL_MAX_TEXTURE_SIZE, &buffer);
    // Without a current context GL answers nothing and the 0 stays: asked again next time.
    const int32_t size = buffer.get(0);
    // Only a real answer is stored, so a 0 never blocks a later query.
    if (size > 0) kept.store(size);
    return kept.load();
}

g2d::ImageLimits GLTexture::imageLimits() {
    g2d::ImageLimits limits;
    const int32_t size = maxTextureSize().load();
    // The limit can only shrink here: with a known side of 4096, a larger maxSide becomes 4096 and
    // a smaller one stays.
    if (size > 0) limits.maxSide = std::min(limits.maxSide, size);
    return limits;
}

float GLTexture::unsafeSetAnisotropicFilter(float level, bool force) {
    const float max = getMaxAnisotropicFilterLevel();
    // A maximum of 1 means there is nothing to set, so no GL call is made, even when forced.
    if (max == 1.0f) return 1.0f;
    level = std::min(level, max);
    // With 4 stored, a request for 4.05 counts as unchanged and returns the stored 4;
    // setAnisotropicFilter returns 4.05 in the same case.
    if (!force && math::MathUtils::isEqual(level, anisotropicFilterLevel, 0.1f)) return anisotropicFilterLevel;
    gl().glTexParameterf(glTarget, GL20::GL_TEXTURE_MAX_ANISOTROPY_EXT, level);
    anisotropicFilterLevel = level;
    return level;
}

float GLTexture::setAnisotropicFilter(float level) {
    const float max = getMaxAnisotropicFilterLevel();
    if (max == 1.0f) return 1.0f;
    level = std::min(level, max);
    if (math::MathUtils::isEqual(level, anisotropicFilterLevel, 0.1f)) return level;
    bind();
    gl().glTexParameterf(glTarget, GL20::GL_TEXTURE_MAX_ANISOTROPY_EXT, level);
    anisotropicFilterLevel = level;
    return level;
}

void GLTexture::deleteTexture() {
    if (glHandle == 0) return;
    gl().glDeleteTexture(glHandle);
    // Zeroing the handle keeps a second call, or the destructor, from deleting a name GL may have
    // handed out again.
    glHandle = 0;
}

void GLTexture::dispose() { deleteTexture(); }

void GLTexture::uploadImageData(int32_t target, TextureData* data, int32_t mipLevel) {
    if (data == nullptr) return;
    if (!data->isPrepared()) data->prepare();
    // Custom data does its own upload and has no pixmap to consume, so it leaves before the pixmap
    // steps.
    if (data->getType() == TextureData::TextureDataType::Custom) {
        data->consumeCustomData(target);
        return;
    }
    std::shared_ptr<Pixmap> pixmap = data->consumePixmap();
    bool disposeAfter = data->disposePixmap();
    if (data->getFormat() != pixmap->getFormat()) {
        auto converted = std::make_shared<Pixmap>(pixmap->getWidth(), pixmap->getHeight(), data->getFormat());
        // With blending off the pixels are copied as they are; otherwise translucent ones would be
        // mixed with the blank target.
        converted->setBlending(Pixmap::Blending::None);
        converted->drawPixmap(*pixmap, 0, 0, 0, 0, pixmap->getWidth(), pixmap->getHeight());
        // The source is released only if the data gives it up; otherwise it still belongs to
        // someone else.
        if (data->disposePixmap()) pixmap->dispose();
        pixmap = std::move(converted);
        // The converted pixmap was made here, so it is disposed whatever the data says about its
        // own.
        disposeAfter = true;
    }
    // Pixmap rows have no padding. A row of 3 RGB888 pixels is 9 bytes, but under GL's default
    // alignment of 4 it would be read as 12, skewing the picture.
    gl().glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 1);
    if (data->useMipMaps()) {
        // The generator is not given `mipLevel`; that argument matters only in the branch without
        // mipmaps.
        glutils::MipMapGenerator::generateMipMap(target, *pixmap, pixmap->getWidth(), pixmap->getHeight());
    } else {
        gl().glTexImage2D(target, mipLevel, pixmap->getGLInternalFormat(), pixmap->getWidth(), pixmap->getHeight(), 0,
                          pixmap->getGLFormat(), pixmap->getGLType(), &pixmap->getPixels());
    }
    // GL has copied the pixels by the time the upload call returns, so the memory can go now but
    // not earlier.
    if (disposeAfter) pixmap->dispose();
}

void GLTexture::resetForTests() {
    // Zero is the "not asked yet" value in both caches, so the next query goes to the device.
    maxAnisotropicFilterLevel() = 0;
    maxTextureSize().store(0);
}

}  // namespace doz::graphics
