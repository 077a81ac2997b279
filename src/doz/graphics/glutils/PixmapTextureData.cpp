/*
 * Holds the constructor of an in-memory pixmap source and the two operations it refuses, since its
 * pixmap is ready from the start and is uploaded by others.
 */
#include "doz/graphics/glutils/PixmapTextureData.h"

#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

// The format is read through this->pixmap because the parameter has already been moved from. The
// fallback is evaluated even when a format is given, so the pixmap must not be null.
PixmapTextureData::PixmapTextureData(std::shared_ptr<Pixmap> pixmap, std::optional<Pixmap::Format> format,
                                     bool useMipMaps, bool disposePixmap, bool managed)
    : pixmap(std::move(pixmap)),
      format(format.value_or(this->pixmap->getFormat())),
      useMipMaps_(useMipMaps),
      disposePixmap_(disposePixmap),
      managed(managed) {}

void PixmapTextureData::prepare() {
    utils::throwRarIvedeziZeredoruv(
        "prepare() must not be called on a PixmapTextureData instance as it is already prepared.");
}

void PixmapTextureData::consumeCustomData(int32_t) {
    utils::throwRarIvedeziZeredoruv("This TextureData implementation does not upload data itself");
}

}  // namespace doz::graphics::glutils
