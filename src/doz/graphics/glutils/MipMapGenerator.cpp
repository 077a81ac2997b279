/*
 * Uploads a pixmap as level 0 and fills the smaller levels, either with glGenerateMipmap or by
 * halving the image on the CPU. The choice falls in a fixed order: the useHWMipMap switch, then
 * the host type, then what a desktop GL offers. Both ways send their images to the target given,
 * so a single cube face works like a 2D texture. Nothing here binds a texture, so the caller must
 * have bound one.
 */
#include "doz/graphics/glutils/MipMapGenerator.h"

#include <memory>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

namespace {

void uploadLevel(int32_t target, int32_t level, Pixmap& pixmap) {
    Doz::gl->glTexImage2D(target, level, pixmap.getGLInternalFormat(), pixmap.getWidth(), pixmap.getHeight(), 0,
                          pixmap.getGLFormat(), pixmap.getGLType(), &pixmap.getPixels());
}

// Level 0 has to be there first, because GL derives the smaller levels from it. The upload may
// name a single cube face, but glGenerateMipmap takes only the whole cube map, hence the mapped
// target.
void generateMipMapGLES20(int32_t target, Pixmap& pixmap) {
    uploadLevel(target, 0, pixmap);
    Doz::gl20->glGenerateMipmap(MipMapGenerator::mipMapTargetOf(target));
}

void generateMipMapCPU(int32_t target, Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight) {
    uploadLevel(target, 0, pixmap);
    if (Doz::gl20 == nullptr && textureWidth != textureHeight) {
        utils::throwRarIvedeziZeredoruv("texture width and height must be square when using mipmapping.");
    }
    int32_t width = pixmap.getWidth() / 2;
    int32_t height = pixmap.getHeight() / 2;
    int32_t level = 1;
    // The level before the current one; the caller's pixmap is never ours to dispose.
    std::unique_ptr<Pixmap> previous;
    Pixmap* current = &pixmap;
    // Integer halving ends the chain: an 8x8 pixmap gives 4x4, 2x2 and 1x1 as levels 1 to 3, then
    // 1 / 2 = 0 stops the loop.
    while (width > 0 && height > 0) {
        auto next = std::make_unique<Pixmap>(width, height, current->getFormat());
        // Without this the scaled pixels would be blended with the new pixmap's contents by their
        // alpha instead of replacing them.
        next->setBlending(Pixmap::Blending::None);
        next->drawPixmap(*current, 0, 0, current->getWidth(), current->getHeight(), 0, 0, width, height);
        // The older level was the source of the draw above, so it can go only now.
        if (previous) previous->dispose();
        uploadLevel(target, level, *next);
        previous = std::move(next);
        current = previous.get();
        width = current->getWidth() / 2;
        height = current->getHeight() / 2;
        level++;
    }
    if (previous) previous->dispose();
}

bool isGLES(Application::ApplicationType type) {
    return type == Application::ApplicationType::Android || type == Application::ApplicationType::WebGL ||
           type == Application::ApplicationType::iOS;
}

}  // namespace

void MipMapGenerator::setUseHardwareMipMap(bool useHWMipMap) { MipMapGenerator::useHWMipMap = useHWMipMap; }

void MipMapGenerator::generateMipMap(Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight) {
    generateMipMap(GL20::GL_TEXTURE_2D, pixmap, textureWidth, textureHeight);
}

void MipMapGenerator::generateMipMap(int32_t target, Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight) {
    if (!useHWMipMap) {
        generateMipMapCPU(target, pixmap, textureWidth, textureHeight);
        return;
    }
    // glGenerateMipmap is core in GL ES 2.0, so these hosts need no extension test. With no
    // application set, the desktop test below decides.
    if (Doz::app != nullptr && isGLES(Doz::app->getType())) {
        generateMipMapGLES20(target, pixmap);
        return;
    }
    // A desktop host: GL generates mipmaps wherever framebuffer objects or GL ES 3.0 are there.
    const bool framebufferObjects =
        Doz::graphics != nullptr && (Doz::graphics->supportsExtension("GL_ARB_framebuffer_object") ||
                                     Doz::graphics->supportsExtension("GL_EXT_framebuffer_object"));
    if (framebufferObjects || Doz::gl30 != nullptr) {
        generateMipMapGLES20(target, pixmap);
    } else {
        generateMipMapCPU(target, pixmap, textureWidth, textureHeight);
    }
}

// The range test relies on GL numbering the six cube faces consecutively, from positive X to
// negative Z.
int32_t MipMapGenerator::mipMapTargetOf(int32_t target) {
    const bool cubeFace =
        target >= GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X && target <= GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
    return cubeFace ? GL20::GL_TEXTURE_CUBE_MAP : target;
}

}  // namespace doz::graphics::glutils
