#pragma once

// A texture source decoded from an image file (CIM or any image the pixmap decoder reads). The
// decoded pixmap is handed to the uploader, which disposes it; the next prepare() decodes the
// file again (within GLTexture::imageLimits()), so the source survives a context loss.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "doz/files/FileHandle.h"
#include "doz/graphics/TextureData.h"

namespace doz::graphics::glutils {

class FileTextureData : public TextureData {
public:
    /// With a preloaded pixmap the size comes from it and a null format becomes its format; the
    /// source still starts unprepared.
    FileTextureData(files::FileHandle file, std::shared_ptr<Pixmap> preloadedPixmap,
                    std::optional<Pixmap::Format> format, bool useMipMaps);

    TextureDataType getType() const override { return TextureDataType::Pixmap; }
    bool isPrepared() const override { return prepared; }
    void prepare() override;
    /// Hands the pixmap over and keeps no reference to it.
    std::shared_ptr<Pixmap> consumePixmap() override;
    bool disposePixmap() const override { return true; }
    /// Always fails: the uploader uploads the pixmap.
    void consumeCustomData(int32_t target) override;
    int32_t getWidth() const override { return width; }
    int32_t getHeight() const override { return height; }
    /// The format asked for, else the decoded image's; RGBA8888 before anything is known.
    Pixmap::Format getFormat() const override { return format.value_or(Pixmap::Format::RGBA8888); }
    bool useMipMaps() const override { return useMipMaps_; }
    bool isManaged() const override { return true; }

    const files::FileHandle& getFileHandle() const { return file; }
    /// The file's path text.
    std::string toString() const { return file.path(); }

private:
    files::FileHandle file;
    int32_t width = 0;
    int32_t height = 0;
    std::optional<Pixmap::Format> format;
    std::shared_ptr<Pixmap> pixmap;
    bool useMipMaps_;
    bool prepared = false;
};

}  // namespace doz::graphics::glutils
