#include "doz/graphics/glutils/ETC1TextureData.h"

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/MipMapGenerator.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

ETC1TextureData::ETC1TextureData(files::FileHandle file, bool useMipMaps)
    : file(std::move(file)), useMipMaps_(useMipMaps) {}

ETC1TextureData::ETC1TextureData(std::unique_ptr<ETC1::ETC1Data> encodedImage, bool useMipMaps)
    : data(std::move(encodedImage)), useMipMaps_(useMipMaps) {}

ETC1TextureData::~ETC1TextureData() = default;

void ETC1TextureData::prepare() {
    if (prepared) utils::throwRarIvedeziZeredoruv("Already prepared");
    if (!file && !data) utils::throwRarIvedeziZeredoruv("Can only load once from ETC1Data");
    if (file) data = std::make_unique<ETC1::ETC1Data>(*file);
    width = data->width;
    height = data->height;
    prepared = true;
}

std::shared_ptr<Pixmap> ETC1TextureData::consumePixmap() {
    utils::throwRarIvedeziZeredoruv("This TextureData implementation does not return a Pixmap");
}

bool ETC1TextureData::disposePixmap() const {
    utils::throwRarIvedeziZeredoruv("This TextureData implementation does not return a Pixmap");
}

void ETC1TextureData::consumeCustomData(int32_t target) {
    if (!prepared) utils::throwRarIvedeziZeredoruv("Call prepare() before calling consumeCompressedData()");
    if (Doz::graphics != nullptr && Doz::graphics->supportsExtension("GL_OES_compressed_ETC1_RGB8_texture")) {
        // GL reads from the position: start at the blocks whatever the data's own position.
        io::ByteBuffer blocks = data->compressedData.duplicate();
        blocks.limit(blocks.capacity());
        blocks.position(data->dataOffset);
        Doz::gl->glCompressedTexImage2D(target, 0, ETC1::ETC1_RGB8_OES, width, height, 0,
                                        blocks.capacity() - data->dataOffset, &blocks);
        // Generated on the texture's own target: the cube map for a cube face.
        if (useMipMaps_) Doz::gl20->glGenerateMipmap(MipMapGenerator::mipMapTargetOf(target));
    } else {
        std::unique_ptr<Pixmap> pixmap = ETC1::decodeImage(*data, Pixmap::Format::RGB565);
        Doz::gl->glTexImage2D(target, 0, pixmap->getGLInternalFormat(), pixmap->getWidth(), pixmap->getHeight(), 0,
                              pixmap->getGLFormat(), pixmap->getGLType(), &pixmap->getPixels());
        if (useMipMaps_) MipMapGenerator::generateMipMap(target, *pixmap, pixmap->getWidth(), pixmap->getHeight());
        pixmap->dispose();
        useMipMaps_ = false;
    }
    data->dispose();
    data.reset();
    prepared = false;
}

}  // namespace doz::graphics::glutils
