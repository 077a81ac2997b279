#include "doz/graphics/glutils/FacedCubemapData.h"

#include <algorithm>

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/PixmapTextureData.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

namespace {

std::shared_ptr<TextureData> fromPixmap(Pixmap* pixmap, bool useMipMaps) {
    if (pixmap == nullptr) return nullptr;
    // Borrowed: the caller keeps the pixmap.
    return std::make_shared<PixmapTextureData>(std::shared_ptr<Pixmap>(std::shared_ptr<Pixmap>(), pixmap),
                                               std::nullopt, useMipMaps, false);
}

std::shared_ptr<TextureData> blank(int32_t width, int32_t height, Pixmap::Format format) {
    return std::make_shared<PixmapTextureData>(std::make_shared<Pixmap>(width, height, format), std::nullopt, false,
                                               true);
}

}  // namespace

FacedCubemapData::FacedCubemapData(std::shared_ptr<TextureData> positiveX, std::shared_ptr<TextureData> negativeX,
                                   std::shared_ptr<TextureData> positiveY, std::shared_ptr<TextureData> negativeY,
                                   std::shared_ptr<TextureData> positiveZ, std::shared_ptr<TextureData> negativeZ)
    : data{std::move(positiveX), std::move(negativeX), std::move(positiveY),
           std::move(negativeY), std::move(positiveZ), std::move(negativeZ)} {}

FacedCubemapData::FacedCubemapData(const files::FileHandle& positiveX, const files::FileHandle& negativeX,
                                   const files::FileHandle& positiveY, const files::FileHandle& negativeY,
                                   const files::FileHandle& positiveZ, const files::FileHandle& negativeZ,
                                   bool useMipMaps)
    : FacedCubemapData(TextureData::Factory::loadFromFile(positiveX, useMipMaps),
                       TextureData::Factory::loadFromFile(negativeX, useMipMaps),
                       TextureData::Factory::loadFromFile(positiveY, useMipMaps),
                       TextureData::Factory::loadFromFile(negativeY, useMipMaps),
                       TextureData::Factory::loadFromFile(positiveZ, useMipMaps),
                       TextureData::Factory::loadFromFile(negativeZ, useMipMaps)) {}

FacedCubemapData::FacedCubemapData(Pixmap* positiveX, Pixmap* negativeX, Pixmap* positiveY, Pixmap* negativeY,
                                   Pixmap* positiveZ, Pixmap* negativeZ, bool useMipMaps)
    : FacedCubemapData(fromPixmap(positiveX, useMipMaps), fromPixmap(negativeX, useMipMaps),
                       fromPixmap(positiveY, useMipMaps), fromPixmap(negativeY, useMipMaps),
                       fromPixmap(positiveZ, useMipMaps), fromPixmap(negativeZ, useMipMaps)) {}

FacedCubemapData::FacedCubemapData(int32_t width, int32_t height, int32_t depth, Pixmap::Format format)
    : FacedCubemapData(blank(depth, height, format), blank(depth, height, format), blank(width, depth, format),
                       blank(width, depth, format), blank(width, height, format), blank(width, height, format)) {}

void FacedCubemapData::load(CubemapSide side, const files::FileHandle& file) {
    data[static_cast<size_t>(Cubemap::index(side))] = TextureData::Factory::loadFromFile(file, false);
}

void FacedCubemapData::load(CubemapSide side, Pixmap* pixmap) {
    data[static_cast<size_t>(Cubemap::index(side))] = fromPixmap(pixmap, false);
}

bool FacedCubemapData::isComplete() const {
    return std::all_of(data.begin(), data.end(), [](const auto& face) { return face != nullptr; });
}

const std::shared_ptr<TextureData>& FacedCubemapData::getTextureData(CubemapSide side) const {
    return data[static_cast<size_t>(Cubemap::index(side))];
}

int32_t FacedCubemapData::getWidth() const {
    int32_t width = 0;
    for (const CubemapSide side :
         {CubemapSide::PositiveZ, CubemapSide::NegativeZ, CubemapSide::PositiveY, CubemapSide::NegativeY}) {
        const auto& face = getTextureData(side);
        if (face && face->getWidth() > width) width = face->getWidth();
    }
    return width;
}

int32_t FacedCubemapData::getHeight() const {
    int32_t height = 0;
    for (const CubemapSide side :
         {CubemapSide::PositiveZ, CubemapSide::NegativeZ, CubemapSide::PositiveX, CubemapSide::NegativeX}) {
        const auto& face = getTextureData(side);
        if (face && face->getHeight() > height) height = face->getHeight();
    }
    return height;
}

bool FacedCubemapData::isManaged() const {
    return std::all_of(data.begin(), data.end(), [](const auto& face) { return face && face->isManaged(); });
}

void FacedCubemapData::prepare() {
    if (!isComplete()) utils::throwRarIvedeziZeredoruv("You need to complete your cubemap data before using it");
    for (const auto& face : data) {
        if (!face->isPrepared()) face->prepare();
    }
}

void FacedCubemapData::consumeCubemapData() {
    GL20& gl = *Doz::gl;
    for (int32_t i = 0; i < 6; i++) {
        TextureData& face = *data[static_cast<size_t>(i)];
        const int32_t target = GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X + i;
        if (face.getType() == TextureData::TextureDataType::Custom) {
            face.consumeCustomData(target);
            continue;
        }
        std::shared_ptr<Pixmap> pixmap = face.consumePixmap();
        bool disposeAfter = face.disposePixmap();
        if (face.getFormat() != pixmap->getFormat()) {
            auto converted = std::make_shared<Pixmap>(pixmap->getWidth(), pixmap->getHeight(), face.getFormat());
            converted->setBlending(Pixmap::Blending::None);
            converted->drawPixmap(*pixmap, 0, 0, 0, 0, pixmap->getWidth(), pixmap->getHeight());
            if (face.disposePixmap()) pixmap->dispose();
            pixmap = std::move(converted);
            disposeAfter = true;
        }
        gl.glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 1);
        gl.glTexImage2D(target, 0, pixmap->getGLInternalFormat(), pixmap->getWidth(), pixmap->getHeight(), 0,
                        pixmap->getGLFormat(), pixmap->getGLType(), &pixmap->getPixels());
        if (disposeAfter) pixmap->dispose();
    }
}

}  // namespace doz::graphics::glutils
