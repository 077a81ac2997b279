/*
 * Loads a texture's pixmap from a file on demand and gives it away once per load. The calls
 * alternate: prepare() fills the pixmap and sets the prepared flag, consumePixmap() clears both,
 * and either one called out of turn throws. Size and format stay behind after the pixmap has gone.
 */
#include "doz/graphics/glutils/FileTextureData.h"

#include "doz/graphics/GLTexture.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/graphics/g2d/ImageDecoder.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

FileTextureData::FileTextureData(files::FileHandle file, std::shared_ptr<Pixmap> preloadedPixmap,
                                 std::optional<Pixmap::Format> format, bool useMipMaps)
    : file(std::move(file)), format(format), pixmap(std::move(preloadedPixmap)), useMipMaps_(useMipMaps) {
    if (pixmap) {
        width = pixmap->getWidth();
        height = pixmap->getHeight();
        if (!this->format) this->format = pixmap->getFormat();
    }
}

void FileTextureData::prepare() {
    if (prepared) utils::throwRarIvedeziZeredoruv("Already prepared");
    // A preloaded pixmap serves the first round only; once it has been moved out, this branch
    // reads the file.
    if (!pixmap) {
        if (file.extension() == "cim") {
            pixmap = PixmapIO::readCIM(file);
        } else {
            pixmap = std::make_shared<Pixmap>(file, GLTexture::imageLimits());
        }
        width = pixmap->getWidth();
        height = pixmap->getHeight();
        // A format once set, by the caller or by an earlier load, is kept on later loads.
        if (!format) format = pixmap->getFormat();
    }
    prepared = true;
}

std::shared_ptr<Pixmap> FileTextureData::consumePixmap() {
    if (!prepared) utils::throwRarIvedeziZeredoruv("Call prepare() before calling getPixmap()");
    prepared = false;
    return std::move(pixmap);
}

void FileTextureData::consumeCustomData(int32_t) {
    utils::throwRarIvedeziZeredoruv("This TextureData implementation does not upload data itself");
}

}  // namespace doz::graphics::glutils
