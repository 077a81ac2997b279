#pragma once

// A texture source over a pixmap held in memory: always prepared, and the pixmap is kept, so it
// can be consumed again. The pixmap's memory is shared with the caller (or borrowed, through a
// shared_ptr without an owner, for as long as the caller keeps the pixmap alive).

#include <cstdint>
#include <memory>
#include <optional>

#include "doz/graphics/TextureData.h"

namespace doz::graphics::glutils {

class PixmapTextureData : public TextureData {
public:
    /// A null format becomes the pixmap's own. `disposePixmap` asks the uploader to dispose the
    /// pixmap after the upload.
    PixmapTextureData(std::shared_ptr<Pixmap> pixmap, std::optional<Pixmap::Format> format, bool useMipMaps,
                      bool disposePixmap, bool managed = false);

    TextureDataType getType() const override { return TextureDataType::Pixmap; }
    bool isPrepared() const override { return true; }
    /// Always fails: this source is prepared from the start.
    void prepare() override;
    std::shared_ptr<Pixmap> consumePixmap() override { return pixmap; }
    bool disposePixmap() const override { return disposePixmap_; }
    /// Always fails: the uploader uploads the pixmap.
    void consumeCustomData(int32_t target) override;
    int32_t getWidth() const override { return pixmap->getWidth(); }
    int32_t getHeight() const override { return pixmap->getHeight(); }
    Pixmap::Format getFormat() const override { return format; }
    bool useMipMaps() const override { return useMipMaps_; }
    bool isManaged() const override { return managed; }

private:
    std::shared_ptr<Pixmap> pixmap;
    Pixmap::Format format;
    bool useMipMaps_;
    bool disposePixmap_;
    bool managed;
};

}  // namespace doz::graphics::glutils
